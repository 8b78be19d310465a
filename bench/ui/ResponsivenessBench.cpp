// How fast the real window answers during a run: from a posted click (the grid button), a repaint
// request of the chart (what an uncovered chart asks for) and a resize to the end of the
// acceleration chart's paint that answers it. (1) An hour's run at 5 ms with the simulated sensor
// answering at once, from sample 600,000 on: the window busiest; (2) a run at 100 ms in real time;
// (3) that hour on display while the Measurements window fits a sine over all of it, again and
// again (off the window's thread), (4) and while a marker moves over it.
// Medians and worst cases; a resize rebuilds both charts over every visible sample, so the two
// rebuilds are also given apart. Release, offscreen.
#include "BenchWindow.h"

#include <functional>

#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "chart/Chart2D.h"
#include "model/Fit.h"
#include "ui/ChartWidget.h"
#include "ui/FMeasurements.h"
#include "ui/ModelPanel.h"

#include <QComboBox>
#include <QLabel>

namespace {

enum TKind { Click, Repaint, Resize, KindCount };
const char* const KindNames[] = {"click", "repaint", "resize"};

// Times the two chart rebuilds of a resize: ChangeMainDisplay resizes the acceleration chart, rebuilds
// it, moves the angular speed chart and rebuilds that one; the charts' own resize events mark the
// steps.
class TResizeClock final : public QObject {
public:
    TResizeClock(QWidget* window, QWidget* first, QWidget* second) : Window(window), FirstChart(first), SecondChart(second)
    {
        for (QWidget* widget : {window, first, second})
            widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        if (watched == FirstChart)
            FirstAt = TClock::now();
        else if (watched == SecondChart)
            SecondAt = TClock::now();
        if (watched != Window || Inside)
            return false;
        Inside = true;
        FirstAt = SecondAt = {};
        static_cast<QObject*>(Window)->event(event);
        const auto end = TClock::now();
        Inside = false;
        if (FirstAt != TClock::time_point{} && SecondAt > FirstAt) {
            First.push_back(Seconds(FirstAt, SecondAt));
            Second.push_back(Seconds(SecondAt, end));
        }
        return true;
    }
    QWidget* Window;
    QWidget* FirstChart;
    QWidget* SecondChart;
    bool Inside = false;
    TClock::time_point FirstAt, SecondAt;
    std::vector<double> First, Second;
};

struct TProbe {
    TKind Kind = Click;
    TClock::time_point Asked;
    long PaintsBefore = 0;
    bool Waiting = false;
};

void Report(const char* what, std::vector<double> (&times)[KindCount])
{
    for (int k = 0; k < KindCount; ++k) {
        auto& v = times[k];
        if (v.empty())
            continue;
        std::printf("%s, %-7s: %3zu answers, median %6.1f ms, worst %6.1f ms\n", what, KindNames[k], v.size(),
                    Median(v) * 1e3, *std::max_element(v.begin(), v.end()) * 1e3);
    }
}

// Runs until the run ends (or, without a run, until `until` says so), probing every `every` once
// `from` samples are in.
void Probe(TBenchWindow& window, int from, std::chrono::milliseconds every, std::vector<double> (&times)[KindCount],
           const std::function<bool()>& until = {})
{
    TfrmMain& main = *window.Main;
    TPaintClock clock(main.MainGraph);
    TResizeClock resizes(&main, main.MainGraph, main.MainGraphSpeed);
    TProbe probe;
    int turn = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &main, [&] {
        if (probe.Waiting || main.Acc().Signal().NbPts() < from)
            return;
        probe = {static_cast<TKind>(turn++ % KindCount), TClock::now(), clock.Paints, true};
        switch (probe.Kind) {
        case Click: {
            const QPointF at(10, 10);
            QCoreApplication::postEvent(main.btnGrille, new QMouseEvent(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, {}));
            QCoreApplication::postEvent(main.btnGrille, new QMouseEvent(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, {}, {}));
            break;
        }
        case Repaint:
            main.MainGraph->update();
            break;
        case Resize:
            main.resize(main.width() + (turn % 2 ? 8 : -8), main.height());
            break;
        default:
            break;
        }
    });
    timer.start(static_cast<int>(every.count()));
    if (!until)
        main.btnTpsReel->click();
    while (until ? !until() : main.RunActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (probe.Waiting && clock.Paints > probe.PaintsBefore && clock.Painted > probe.Asked) {
            times[probe.Kind].push_back(Seconds(probe.Asked, clock.Painted));
            probe.Waiting = false;
        }
    }
    window.Device->WaitIdle(std::chrono::seconds(10));
    if (resizes.First.empty())
        return;
    std::printf("    %zu resizes: acceleration chart rebuilt in median %.1f ms (worst %.1f), angular speed chart in %.1f ms (worst %.1f)\n",
                resizes.First.size(), Median(resizes.First) * 1e3, *std::max_element(resizes.First.begin(), resizes.First.end()) * 1e3,
                Median(resizes.Second) * 1e3, *std::max_element(resizes.Second.begin(), resizes.Second.end()) * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;

    window.TypeRun("5", "3600");
    std::vector<double> hour[KindCount];
    const auto t0 = TClock::now();
    Probe(window, 600'000, std::chrono::milliseconds(150), hour);
    const double run = Seconds(t0, TClock::now());
    std::printf("(1) 3600 s at 5 ms, sensor answering at once: %d samples in %.1f s (%.1f x real time)\n",
                main.Acc().Signal().NbPts() - 1, run, 3600 / run);
    Report("    from sample 600,000", hour);

    {
        // The markers at the hour's ends and a sine fitted over all of it, then (3) the fit asked for
        // again every 250 ms (a fit takes about half of that), (4) X1 moved every 400 ms, which also
        // measures the hour again and finds the six spectra.
        main.Display.MarkerValues[0][0] = 0;
        main.Display.MarkerValues[0][1] = 3600;
        main.Display.ShowMarkers(main.Acc());
        main.btnMeasures->click();
        TModelPanel& model = *main.Measurements->Model;
        model.cbxModelChannel->setCurrentIndex(0);
        model.cbxModel->setCurrentIndex(static_cast<int>(TModel::Sine));
        int fits = 0;
        QObject::connect(&model, &TModelPanel::Changed, &main, [&] { ++fits; });
        for (const bool markers : {false, true}) {
            int asked = 0;
            QTimer again;
            QObject::connect(&again, &QTimer::timeout, &main, [&] {
                ++asked;
                if (!markers) {
                    model.Refit();
                    return;
                }
                main.Display.MarkerValues[0][0] = (asked % 2) * 0.005;
                main.Display.ShowMarkers(main.Acc());
                main.Measurements->Follow();
            });
            again.start(markers ? 400 : 250);
            fits = 0;
            std::vector<double> fitting[KindCount];
            const auto start = TClock::now();
            Probe(window, 0, std::chrono::milliseconds(150), fitting, [&] { return Seconds(start, TClock::now()) > 10; });
            if (!markers)
                std::printf("(3) the hour on display, a sine fitted over all of it, asked %d times in 10 s: %d results\n", asked, fits);
            else
                std::printf("(4) the same, X1 moved %d times in 10 s (measured again, spectra, fit): %d results\n", asked, fits);
            Report(markers ? "    while measuring and fitting" : "    while fitting", fitting);
        }
        main.Measurements->hide();
    }

    setenv("VELKORA_SIM_SPEED", "1", 1);
    // A first argument that is a number: the slow run's seconds.
    const char* seconds = NumberArgument(argc, argv, "20");
    window.TypeRun("100", seconds);
    std::vector<double> slow[KindCount];
    Probe(window, 0, std::chrono::milliseconds(170), slow);
    std::printf("(2) %s s at 100 ms in real time: %d samples\n", seconds, main.Acc().Signal().NbPts() - 1);
    Report("    whole run", slow);
    return 0;
}
