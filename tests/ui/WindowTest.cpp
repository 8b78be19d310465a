/*
 * Sets up and takes down the window tests around the recording device library and the scripted
 * dialog host. PrepareWindows resets the journals, the saved view, the recorder and the host, and
 * makes the device if there is none. MakeWindows or ShowMainWindow then builds the three windows
 * over that device. CloseWindows takes things down in a fixed order: hooks, windows, then the
 * device once it is idle, and the host and library last. DuringSample and HoldRunClock let a test
 * step into a run at a chosen sample or moment.
 */
#include "WindowTest.h"

#include "app/Global.h"
#include "app/RunJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <atomic>
#include <thread>

#include "ui/Slot.h"

#include <QToolButton>

void TWindowTest::PrepareWindows()
{
    QDir(QString::fromStdString(JournalFolder())).removeRecursively();
    QSettings().remove("view/projector");  // each test starts in the default view
    Recorder::Clear();
    Recorder::OnSample = nullptr;
    Recorder::SilentFrom = -1;
    UseDeviceLibrary(Recorder::Table());
    // The device outlives each test's windows; a new one is made only after CloseWindows has reset
    // it.
    if (!Device)
        Device = std::make_unique<TDevice>(QtPoster(QCoreApplication::instance()));
    // A fresh host drops file names and messages queued by an earlier test, while its address,
    // which SetDialogHost keeps, stays the same.
    Host = TScriptedHost{};
    SetDialogHost(&Host);
}

void TWindowTest::MakeWindows()
{
    DropWindows();
    Windows = std::make_unique<TProgramWindows>(*Device);
    Main = &Windows->Main;
    Parameters = &Windows->Parameters;
    Connection = &Windows->Connection;
}

void TWindowTest::ShowMainWindow()
{
    MakeWindows();
    Main->resize(920, 600);
    Main->show();
    QVERIFY(QTest::qWaitForWindowExposed(Main));
}

void TWindowTest::DropWindows()
{
    // The pointers are cleared before the windows are destroyed, so none of them ever points at a
    // deleted window.
    Main = nullptr;
    Parameters = nullptr;
    Connection = nullptr;
    Windows.reset();
}

void TWindowTest::CloseWindows()
{
    // The sample hook is cleared first, so the device thread cannot queue an action onto a window
    // that is about to be destroyed.
    Recorder::OnSample = nullptr;
    Recorder::SilentFrom = -1;
    DropWindows();
    if (Device) {
        // Outstanding device calls finish, and their queued answers are delivered, before the
        // device object goes.
        QVERIFY(Device->WaitIdle(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
        Device.reset();
    }
    SetDialogHost(nullptr);
    UnloadDeviceLibrary();
}

void TWindowTest::Settle()
{
    // An answer delivered in one round can ask for further device calls, so three wait-and-deliver
    // rounds let such follow-on requests finish too.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(Device->WaitIdle(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
    }
}

void TWindowTest::FinishRun()
{
    QTRY_VERIFY_WITH_TIMEOUT(!Main->RunActive(), 30000);
    Settle();
}

void TWindowTest::RunToEnd()
{
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    FinishRun();
}

void TWindowTest::DuringSample(int32_t index, std::function<void()> action)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared by copies of the hook, so the action fires once even if the same index
    // comes again.
    auto fired = std::make_shared<bool>(false);  // once: a later run passes the same index again
    Recorder::OnSample = [this, index, action, done, fired](int32_t i) {
        if (i != index || *fired)
            return;
        *fired = true;
        // The action runs on Main's thread through the event queue while the device thread waits
        // here, so the sample stays in flight.
        QMetaObject::invokeMethod(Main, [action, done] {
            action();
            *done = true;
        }, Qt::QueuedConnection);
        // The device thread polls for at most 10000 × 1 ms, about 10 s, and then answers the
        // sample even if the action never ran.
        for (int k = 0; k < 10000 && !*done; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
}

void TWindowTest::HoldRunClock()
{
    // The time point is shared with the run's clock function, so a later PassSilence moves what
    // Run->Now returns.
    RunClock = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    Main->Run->Now = [clock = RunClock] { return *clock; };
}

// Dereferences RunClock, so HoldRunClock must have been called first in the same test.
void TWindowTest::PassSilence()
{
    *RunClock += std::chrono::hours(2);
}
