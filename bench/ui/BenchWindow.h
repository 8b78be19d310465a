#pragma once
// The real main window with the simulated sensor answering at once, on the offscreen platform,
// for the timer programs; medians and the read-pass baseline they are compared with.
#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Run.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "ui/Application.h"
#include "ui/ProgramWindows.h"
#include "ui/Slot.h"

// No box may wait for a click: messages go to the standard error stream.
class TQuietHost final : public TDialogHost {
public:
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return mrOk;
    }
    void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    void SetScreenCursor(TCursor) override {}
};

using TClock = std::chrono::steady_clock;

inline double Seconds(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double MedianOf(int repeats, F f)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = TClock::now();
        f();
        times.push_back(Seconds(t0, TClock::now()));
    }
    return Median(times);
}

// The baseline every figure stands beside: one pass reading the six channels once.
inline double ReadPass(const TRun& run, int points)
{
    volatile double sink = 0;
    double sum = 0;
    for (const auto& channel : run.AcqData)
        for (int i = 0; i < points; ++i)
            sum += channel[i];
    sink = sum;
    (void)sink;
    return sum;
}

// The first program argument when it is a number, else fallback.
inline const char* NumberArgument(int argc, char** argv, const char* fallback)
{
    return argc > 1 && std::isdigit(static_cast<unsigned char>(argv[1][0])) ? argv[1] : fallback;
}

// Notes when a widget has painted, the paint itself included.
class TPaintClock final : public QObject {
public:
    explicit TPaintClock(QWidget* widget) : Widget(widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Widget || event->type() != QEvent::Paint || Inside)
            return false;
        Inside = true;
        static_cast<QObject*>(Widget)->event(event);  // the paint, then the clock
        Inside = false;
        Painted = TClock::now();
        ++Paints;
        return true;
    }
    QWidget* Widget;
    bool Inside = false;
    TClock::time_point Painted;
    long Paints = 0;
};

// The program's start-up with the simulated sensor from the program's folder.
class TBenchWindow {
public:
    TBenchWindow(int& argc, char** argv)
    {
        setenv("VELKORA_SIM_SPEED", "0", 1);
        // The runs' journals go to a scratch folder on the disk, never the user's, and go with it.
        char state[] = "/tmp/velkora-bench-XXXXXX";
        if (mkdtemp(state)) {
            StateFolder = state;
            setenv("XDG_STATE_HOME", state, 1);
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        InitNumberFormat();
        App = std::make_unique<TVelkoraApplication>(argc, argv);
        KeepCNumericLocale();
        Q_INIT_RESOURCE(icons);
        InitFonts();
        SetDialogHost(&Host);
        const std::string problem = LoadDeviceLibrary(ExecutableFolder());
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            std::exit(1);
        }
        Device = std::make_unique<TDevice>(QtPoster(App.get()));
        MakeWindows();
        Main->resize(1280, 1024);
        Main->show();
        for (int i = 0; i < 100 && !(Main->windowHandle() && Main->windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    ~TBenchWindow()
    {
        DropWindows();
        Device.reset();
        SetDialogHost(nullptr);
        std::error_code code;
        if (!StateFolder.empty())
            std::filesystem::remove_all(StateFolder, code);
    }

    TQuietHost Host;
    std::unique_ptr<TVelkoraApplication> App;
    std::unique_ptr<TDevice> Device;
    std::unique_ptr<TProgramWindows> Windows;
    TfrmMain* Main = nullptr;
    TfrmParameters* Parameters = nullptr;
    TfrmTeskBT* Connection = nullptr;

    // New windows over the device, as the program makes them (none shown yet).
    void MakeWindows()
    {
        DropWindows();
        Windows = std::make_unique<TProgramWindows>(*Device);
        Main = &Windows->Main;
        Parameters = &Windows->Parameters;
        Connection = &Windows->Connection;
    }
    void DropWindows()
    {
        Main = nullptr;
        Parameters = nullptr;
        Connection = nullptr;
        Windows.reset();
    }
    std::string StateFolder;

    // The next run's step and total time, as typed into their boxes.
    void TypeRun(const char* stepMs, const char* totalSeconds)
    {
        Parameters->ebxStepTime->setText(stepMs);
        Main->ebxTotalTime->setText(totalSeconds);
    }

    // Presses the record button and lets the event loop run until the run has ended.
    void RunToEnd()
    {
        Main->btnTpsReel->click();
        while (Main->RunActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Device->WaitIdle(std::chrono::seconds(10));
        QCoreApplication::processEvents();
    }
};
