#pragma once
// The base of the window tests: the program's three windows over the recording stand-in library
// and a scripted dialog host, made and shown the way the program makes them.
#include "UiTest.h"

#include "ui/ProgramWindows.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class TWindowTest : public QObject {
protected:
    // The stand-in library, the scripted host, no run kept from earlier tests.
    void PrepareWindows();
    // New windows, made as the program makes them, none shown yet.
    void MakeWindows();
    // New windows, the main one shown at 920 x 600: its first show.
    void ShowMainWindow();
    // The windows go, as when the program ends (the device stays).
    void DropWindows();
    void CloseWindows();
    // The device calls asked for so far made, and their answers delivered.
    void Settle();
    // Presses the record button and waits until the run has ended.
    void RunToEnd();
    // Waits until the run going has ended.
    void FinishRun();
    // Does `action` on the window while sample `index` is being fetched, and holds that sample until
    // the action is done: the samples before it have been delivered, that one is in flight.
    void DuringSample(int32_t index, std::function<void()> action);
    // The run's clock stands still from now on and moves only by PassSilence(), which takes it past
    // the longest silence a run waits out: a sensor is silent when the test says so, however busy
    // the machine.
    void HoldRunClock();
    void PassSilence();

    TScriptedHost Host;
    std::unique_ptr<TDevice> Device;
    std::unique_ptr<TProgramWindows> Windows;
    TfrmMain* Main = nullptr;
    TfrmParameters* Parameters = nullptr;
    TfrmTeskBT* Connection = nullptr;
    // The run on display and the next run's settings.
    const TRun& Shown() const { return Main->Display.Run(); }
    TAcqSettings& Next() const { return Main->Display.AcqSettings; }

private:
    std::shared_ptr<std::chrono::steady_clock::time_point> RunClock;
};
