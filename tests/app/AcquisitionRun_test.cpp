// The run unit without a window, against the simulated sensor answering at once. A gate in front of
// its sample call holds the device thread where a test needs a sample "in flight".
#include "app/Acquisition.h"
#include "app/AcquisitionRun.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/KeptRuns.h"
#include "app/TaskQueue.h"
#include "chart/Chart2D.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

TVelkoraUSB Simulator;
std::function<void(int32_t index)> BeforeSample;  // runs on the device thread

int32_t GatedSample(int32_t* status, int32_t* index, int32_t* count, int32_t* streaming, int16_t* buffer)
{
    if (BeforeSample)
        BeforeSample(*index);
    return Simulator.BTMakeAcquisition(status, index, count, streaming, buffer);
}

struct TRefreshSeen {
    int First;   // the first point copied
    int Points;  // the signals' point count then
    bool operator==(const TRefreshSeen&) const = default;
};

class TRecordingView final : public TRunView {
public:
    void RunStarted() override { ++Started; }
    void RunTakesDisplay() override { ++Taken; }
    void RunRefresh(int first) override { Refreshes.push_back({first, Acc->NbPts()}); }
    void RunEnded(const TRunEnd& end) override { Ends.push_back(end); }
    void RunWarning(const std::string& text) override { Warnings.push_back(text); }

    TSignal* Acc = nullptr;
    int Started = 0, Taken = 0;
    std::vector<TRefreshSeen> Refreshes;
    std::vector<TRunEnd> Ends;
    std::vector<std::string> Warnings;
};

class AcquisitionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobals();
        State = fs::temp_directory_path() / ("velkora-run-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(State);
        ::setenv("XDG_STATE_HOME", State.c_str(), 1);
        ::setenv("VELKORA_SIM_SPEED", "0", 1);
        ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
        ASSERT_EQ(LoadDeviceLibrary("/nowhere/"), "");
        Simulator = DeviceLibrary;
        TVelkoraUSB gated = Simulator;
        gated.BTMakeAcquisition = GatedSample;
        UseDeviceLibrary(gated);
        for (TSignal* s : {&Acc, &Speed}) {
            s->SetNbCrv(3);
            s->SetNbPts(2048);
            s->SetWidth(2047.0);
        }
        for (auto& channel : AcqData)
            channel.SetLength(2048);
        View.Acc = &Acc;
    }
    void TearDown() override
    {
        BeforeSample = nullptr;
        Run.reset();
        Dongle.reset();
        UnloadDeviceLibrary();
        ::unsetenv("VELKORA_DEVICE_LIBRARY");
        ::unsetenv("VELKORA_SIM_SPEED");
        ::unsetenv("VELKORA_SIM_STALL_AFTER");
        fs::remove_all(State);
    }

    // What the window does at a press: the step and the total time applied, then the run started.
    void Press(int stepMs, int seconds, bool readBack = false)
    {
        const TRunBefore before;
        AcqSettings.AcqTimeStep = stepMs / 1000.0;
        AcqSettings.AcqTotalTime = seconds;
        AcqNbPoints = PointCount(seconds, AcqSettings.AcqTimeStep);
        Dongle->SetTimeStep(stepMs * 625);
        Dongle->SetPointCount(AcqNbPoints);
        Run->Start(readBack, before);
    }
    // poll: look for silence too, as the window's timer does (not with a clock that follows the samples).
    bool WaitForEnd(bool poll = true)
    {
        return Loop.RunUntil([&] {
            if (poll)
                Run->Poll();
            return !Run->Active();
        }, 30s);
    }
    static int32_t PointCount(double total, double step) { return static_cast<int32_t>(std::nearbyint(static_cast<long double>(total) / step)) + 1; }
    // The simulator's own samples, scaled with the ranges in force.
    std::vector<std::array<double, 6>> Expected(int32_t count, int32_t streaming)
    {
        std::vector<std::array<double, 6>> out;
        int32_t status = 0;
        for (int32_t i = 0; i < count; ++i) {
            int16_t buffer[9]{};
            int32_t index = i, points = count, live = streaming;
            Simulator.BTMakeAcquisition(&status, &index, &points, &live, buffer);
            std::copy_n(buffer, 6, RawSample.begin());
            ScaleSample();
            out.push_back(SampleValues);
        }
        return out;
    }

    fs::path State;
    TTaskQueue Loop;
    std::unique_ptr<TDevice> Dongle = std::make_unique<TDevice>(Loop.Poster());
    TChart2D AccChart, SpeedChart;
    TSignal& Acc = AccChart.Signal();
    TSignal& Speed = SpeedChart.Signal();
    TRecordingView View;
    std::unique_ptr<TAcquisitionRun> Run = std::make_unique<TAcquisitionRun>(*Dongle, Acc, Speed, View);
};

} // namespace

TEST_F(AcquisitionRun, LiveAndReadBackRunsTakeEverySampleAndRefreshAtTheirCadence)
{
    struct Case { bool readBack; int seconds; int32_t samples; std::vector<TRefreshSeen> refreshes; };
    const Case cases[] = {
        // the step-8 refresh, after samples 0, 50 (100), 100 (200), the final one
        {false, 1, 101, {{0, 101}, {0, 101}, {1, 51}, {51, 101}, {0, 102}}},
        {true, 2, 201, {{0, 201}, {0, 201}, {1, 101}, {101, 201}, {0, 202}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        View = {};
        View.Acc = &Acc;
        if (c.readBack) {
            Dongle->SetTimeStep(10 * 625);
            Dongle->SetPointCount(c.samples);
            Dongle->StartRecording();
        }
        Press(10, c.seconds, c.readBack);
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(View.Started, 1);
        EXPECT_EQ(View.Taken, 1);
        EXPECT_EQ(View.Refreshes, c.refreshes);
        ASSERT_EQ(View.Ends.size(), 1u);
        EXPECT_EQ(View.Ends[0].Samples, c.samples);
        EXPECT_FALSE(View.Ends[0].Silent);
        EXPECT_EQ(AcqSettings.AcqTotalTime, c.seconds);
        for (TSignal* s : {&Acc, &Speed}) {
            EXPECT_EQ(s->NbPts(), c.samples + 1);
            EXPECT_EQ(s->Width(), c.seconds);
            EXPECT_EQ(s->XData[2][static_cast<size_t>(c.samples - 1)], c.seconds);
            EXPECT_EQ(s->XData[2][static_cast<size_t>(c.samples)], 0.0);  // the trailing slot
        }
        ASSERT_TRUE(Dongle->WaitIdle(5s));
        if (c.readBack)
            Dongle->StartReadback();
        else
            Dongle->StartStream();
        ASSERT_TRUE(Dongle->WaitIdle(5s));
        const auto expected = Expected(c.samples, c.readBack ? 0 : 1);
        for (int32_t i = 0; i < c.samples; ++i)
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(AcqData[k][i], expected[static_cast<size_t>(i)][static_cast<size_t>(k)]) << i << " " << k;
        for (const auto& channel : AcqData) {
            EXPECT_EQ(channel.Length(), c.samples + 1);
            EXPECT_EQ(channel[c.samples], 0.0);
        }
        const auto kept = ListKeptRuns(JournalFolder());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept[0].Samples, c.samples);
        EXPECT_TRUE(kept[0].Finished);
    }
}

// A press handled while sample k is being fetched: samples 0 .. k − 1 stay, the one in flight goes.
TEST_F(AcquisitionRun, AStopKeepsWhatWasDeliveredAndDropsTheSampleInFlight)
{
    struct Case { int32_t heldAt; int32_t points; double total; int calls; };
    const Case cases[] = {
        {0, 2048, 0.0, 0},     // before the first sample: the charts and settings stay as they were
        {51, 52, 0.5, 1},      // the refresh after sample 50 has been shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldAt);
        View = {};
        View.Acc = &Acc;
        AcqSettings.AcqTotalTime = 0;
        RunSettings.AcqTotalTime = 0;
        AcqNbPoints = 7;
        std::atomic<bool> stopped = false;
        BeforeSample = [&](int32_t i) {
            if (i != c.heldAt)
                return;
            Loop.Post([&] { Run->Stop(TRunStop::User); stopped = true; });
            while (!stopped)
                std::this_thread::sleep_for(1ms);
        };
        Press(10, 10);
        ASSERT_TRUE(WaitForEnd());
        ASSERT_EQ(View.Ends.size(), 1u);
        EXPECT_EQ(View.Ends[0].Samples, c.heldAt);
        EXPECT_EQ(Acc.NbPts(), c.points);
        EXPECT_EQ(Speed.NbPts(), c.points);
        EXPECT_EQ(AcqData[5].Length(), c.points);
        EXPECT_EQ(AcqSettings.AcqTotalTime, c.total);
        EXPECT_EQ(Acc.Width(), c.heldAt ? c.total : 2047.0);
        EXPECT_EQ(View.Taken, c.calls);
        if (c.heldAt == 0) {
            EXPECT_EQ(AcqNbPoints, 7);
            EXPECT_EQ(RunSettings.AcqTotalTime, 0.0);
            EXPECT_TRUE(View.Refreshes.empty());
        }
        ASSERT_TRUE(Dongle->WaitIdle(5s));
        BeforeSample = nullptr;
    }
}

// Above 20 ms the charts also take new data once a second has passed since the last refresh.
TEST_F(AcquisitionRun, SlowStepsRefreshEverySecondToo)
{
    const auto base = TAcquisitionRun::TClock::now();
    for (const auto& [stepMs, seconds, firsts] : {std::tuple{100, 3, std::vector<int>{0, 0, 1, 11, 21, 0}},
                                                   std::tuple{20, 3, std::vector<int>{0, 0, 1, 51, 101, 0}}}) {
        SCOPED_TRACE(stepMs);
        View = {};
        View.Acc = &Acc;
        Run->Now = [&, stepMs = stepMs] { return base + Run->Samples() * std::chrono::milliseconds(stepMs); };
        Press(stepMs, seconds);
        ASSERT_TRUE(WaitForEnd(false));
        std::vector<int> seen;
        for (const auto& r : View.Refreshes)
            seen.push_back(r.First);
        EXPECT_EQ(seen, firsts);
    }
}

TEST_F(AcquisitionRun, ASilentSensorEndsTheRunAndANewRunStartsOnceItAnswers)
{
    ::setenv("VELKORA_SIM_STALL_AFTER", "20", 1);
    auto now = TAcquisitionRun::TClock::now();
    Run->Now = [&] { return now; };
    Press(5, 10);
    ASSERT_TRUE(Loop.RunUntil([&] { return Run->Samples() == 21; }, 10s));
    std::this_thread::sleep_for(50ms);
    Loop.RunPending();
    Run->Poll();
    EXPECT_TRUE(Run->Active());  // not yet two seconds
    EXPECT_FALSE(Dongle->Idle());
    now += 2001ms;
    Run->Poll();
    ASSERT_FALSE(Run->Active());
    ASSERT_EQ(View.Ends.size(), 1u);
    EXPECT_TRUE(View.Ends[0].Silent);
    EXPECT_EQ(View.Ends[0].Samples, 21);
    EXPECT_EQ(Acc.NbPts(), 22);
    EXPECT_EQ(AcqSettings.AcqTotalTime, 20 * 0.005);
    // The close from the second thread released the call; the device is free again.
    ASSERT_TRUE(Dongle->WaitIdle(5s));
    EXPECT_FALSE(Dongle->Pending());

    ::unsetenv("VELKORA_SIM_STALL_AFTER");
    Press(10, 1);
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(View.Ends.size(), 2u);
    EXPECT_EQ(View.Ends[1].Samples, 101);
    EXPECT_FALSE(View.Ends[1].Silent);
}

// An error inside the run (here the refresh) keeps the samples, ends the run as a stop and is
// raised once, to be shown by the caller.
TEST_F(AcquisitionRun, AnErrorEndsTheRunAsAStopWouldAndIsRaisedOnce)
{
    class TFailingView final : public TRunView {
    public:
        void RunStarted() override {}
        void RunTakesDisplay() override {}
        void RunRefresh(int) override
        {
            if (++Refreshes >= 3)
                throw std::runtime_error("refresh failed");
        }
        void RunEnded(const TRunEnd& end) override { Ends.push_back(end); }
        void RunWarning(const std::string&) override {}
        int Refreshes = 0;
        std::vector<TRunEnd> Ends;
    } failing;
    Run = std::make_unique<TAcquisitionRun>(*Dongle, Acc, Speed, failing);
    Press(10, 10);
    int errors = 0;
    for (int k = 0; k < 10000 && Run->Active(); ++k) {
        try {
            Loop.RunPending();
        } catch (const std::runtime_error&) {
            ++errors;
        }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(failing.Ends.size(), 1u);
    EXPECT_EQ(failing.Ends[0].Samples, 51);  // sample 50 was in the buffers when its refresh failed
    EXPECT_EQ(Acc.NbPts(), 52);
    ASSERT_TRUE(Dongle->WaitIdle(5s));
    const auto kept = ListKeptRuns(JournalFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Samples, 51);
    EXPECT_TRUE(kept[0].Finished);
}
