// The run unit without a window, against the simulated sensor answering at once. A gate in front of
// its sample call holds the device thread where a test needs a sample "in flight".
#include "app/Acquisition.h"
#include "app/AcquisitionRun.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/KeptRuns.h"
#include "app/TaskQueue.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <tuple>

using namespace std::chrono_literals;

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
    int First;    // the first new sample
    int Samples;  // the samples of the run on display then
    bool operator==(const TRefreshSeen&) const = default;
};

// Keeps the run it is handed, as the display does, and records what it is told.
class TRecordingView final : public TRunView {
public:
    void RunStarted() override { ++Started; }
    TRun& RunTakesDisplay(TRun run) override
    {
        ++Taken;
        Shown = std::move(run);
        return Shown;
    }
    void RunRefresh(int first) override { Refreshes.push_back({first, Shown.Samples()}); }
    void RunShortened() override { ShortenedTo.push_back(Shown.Settings.AcqTotalTime); }
    void RunEnded(const TRunEnd& end) override { Ends.push_back(end); }
    void RunWarning(const std::string& text) override { Warnings.push_back(text); }

    TRun Shown;
    int Started = 0, Taken = 0;
    std::vector<TRefreshSeen> Refreshes;
    std::vector<double> ShortenedTo;  // the run's total time when told
    std::vector<TRunEnd> Ends;
    std::vector<std::string> Warnings;
};

// A run opened earlier, on display when the record button is pressed.
TRun EarlierRun()
{
    TRun run;
    run.SetSamples(7);
    run.AcqData[2][6] = -1.25;
    run.Settings.AcqTimeStep = 0.005;
    run.Settings.AcqTotalTime = 6 * 0.005;
    run.SerialNumber = 3;
    run.Origin = TRunOrigin::File;
    run.FileName = "earlier.vkm";
    return run;
}

class AcquisitionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_STATE_HOME", State().c_str(), 1);
        ::setenv("VELKORA_SIM_SPEED", "0", 1);
        ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
        ASSERT_EQ(LoadDeviceLibrary("/nowhere/"), "");
        Simulator = DeviceLibrary;
        TVelkoraUSB gated = Simulator;
        gated.BTMakeAcquisition = GatedSample;
        UseDeviceLibrary(gated);
    }
    void TearDown() override
    {
        BeforeSample = nullptr;
        Run.reset();
        Dongle.reset();
        UnloadDeviceLibrary();
        for (const char* name : {"VELKORA_DEVICE_LIBRARY", "VELKORA_SIM_SPEED", "VELKORA_SIM_STALL_AFTER", "XDG_STATE_HOME"})
            ::unsetenv(name);
    }

    // What the window does at a press: the step and the point count sent, then the run started.
    void Press(int stepMs, int seconds, bool readBack = false)
    {
        TRunOrder order;
        order.Settings.AcqTimeStep = stepMs / 1000.0;
        order.Settings.AcqTotalTime = seconds;
        order.Settings.AccRange = Ranges.AccRange;
        order.Settings.GyroRange = Ranges.GyroRange;
        order.Points = PointCount(seconds, order.Settings.AcqTimeStep);
        order.SerialNumber = 57;
        order.ReadBack = readBack;
        Dongle->SetTimeStep(stepMs * 625);
        Dongle->SetPointCount(order.Points);
        Run->Start(order);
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
    // The simulator's own samples, scaled with the ranges the runs here are taken with.
    std::vector<std::array<double, 6>> Expected(int32_t count, int32_t streaming)
    {
        std::vector<std::array<double, 6>> out;
        int32_t status = 0;
        for (int32_t i = 0; i < count; ++i) {
            int16_t buffer[9]{};
            int32_t index = i, points = count, live = streaming;
            Simulator.BTMakeAcquisition(&status, &index, &points, &live, buffer);
            TRawSample raw{};
            std::copy_n(buffer, 6, raw.begin());
            out.push_back(ScaleSample(raw, Ranges));
        }
        return out;
    }

    TTestFolder State{"run"};
    TAcqSettings Ranges = DefaultAcqSettings();  // the ranges a press asks for
    TTaskQueue Loop;
    std::unique_ptr<TDevice> Dongle = std::make_unique<TDevice>(Loop.Poster());
    TRecordingView View;
    std::unique_ptr<TAcquisitionRun> Run = std::make_unique<TAcquisitionRun>(*Dongle, View);
};

} // namespace

// The run appends its samples to the run the view keeps, and nothing after them; the journal holds
// the same samples.
TEST_F(AcquisitionRun, LiveAndReadBackRunsTakeEverySampleAndRefreshAtTheirCadence)
{
    struct Case { bool readBack; int seconds; int32_t samples; float acc, gyro; std::vector<TRefreshSeen> refreshes; };
    const Case cases[] = {
        // on taking the display, after samples 0, 50 (100), 100 (200), at the end
        {false, 1, 101, 2.0f, 2000.0f, {{0, 0}, {0, 1}, {1, 51}, {51, 101}, {0, 101}}},
        {true, 2, 201, 8.0f, 250.0f, {{0, 0}, {0, 1}, {1, 101}, {101, 201}, {0, 201}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        View = {};
        Ranges.AccRange = c.acc;
        Ranges.GyroRange = c.gyro;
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
        EXPECT_TRUE(View.ShortenedTo.empty());
        ASSERT_EQ(View.Ends.size(), 1u);
        EXPECT_EQ(View.Ends[0].Samples, c.samples);
        EXPECT_FALSE(View.Ends[0].Silent);

        const TRun& run = View.Shown;
        EXPECT_EQ(run.Settings.AcqTotalTime, c.seconds);
        EXPECT_EQ(run.Settings.AcqTimeStep, 0.01);
        EXPECT_EQ(run.Settings.AccRange, c.acc);
        EXPECT_EQ(run.Settings.GyroRange, c.gyro);
        EXPECT_EQ(run.Time(c.samples - 1), c.seconds);
        EXPECT_EQ(run.SerialNumber, 57);
        EXPECT_EQ(run.Origin, TRunOrigin::Taken);
        EXPECT_EQ(run.Identity.StartMs, Run->StartedAt());
        for (const auto& channel : run.AcqData)
            EXPECT_EQ(channel.Length(), c.samples);  // no slot after the last sample
        ASSERT_TRUE(Dongle->WaitIdle(5s));
        if (c.readBack)
            Dongle->StartReadback();
        else
            Dongle->StartStream();
        ASSERT_TRUE(Dongle->WaitIdle(5s));
        const auto expected = Expected(c.samples, c.readBack ? 0 : 1);
        for (int32_t i = 0; i < c.samples; ++i)
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(run.AcqData[k][i], expected[static_cast<size_t>(i)][static_cast<size_t>(k)]) << i << " " << k;

        const auto kept = ListKeptRuns(JournalFolder());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept[0].Path, run.JournalPath);
        EXPECT_EQ(kept[0].Path, Run->JournalPath());
        TDataArray back[6];
        const TKeptRun journal = ReadKeptRun(kept[0].Path, &back);
        EXPECT_TRUE(journal.Finished);
        EXPECT_EQ(journal.Samples, c.samples);
        EXPECT_EQ(journal.SerialNumber, 57);
        EXPECT_EQ(std::memcmp(&journal.Settings, &run.Settings, sizeof run.Settings), 0);
        for (int k = 0; k < 6; ++k) {
            ASSERT_EQ(back[k].Length(), c.samples);
            EXPECT_EQ(std::memcmp(back[k].Data(), run.AcqData[k].Data(), sizeof(double) * static_cast<size_t>(c.samples)), 0) << k;
        }
    }
}

// A press handled while sample k is being fetched: samples 0 .. k − 1 stay, the one in flight goes.
TEST_F(AcquisitionRun, AStopKeepsWhatWasDeliveredAndDropsTheSampleInFlight)
{
    const TRun earlier = EarlierRun();
    struct Case { int32_t heldAt; int taken; std::vector<double> shortenedTo; };
    const Case cases[] = {
        {0, 0, {}},        // before the first sample: the earlier run stays on display as it was
        {51, 1, {0.5}},    // the refresh after sample 50 has been shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldAt);
        View = {};
        View.Shown = earlier;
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
        EXPECT_EQ(View.Taken, c.taken);
        EXPECT_EQ(View.ShortenedTo, c.shortenedTo);
        const TRun& run = View.Shown;
        if (c.heldAt == 0) {
            EXPECT_TRUE(View.Refreshes.empty());
            EXPECT_EQ(run.Origin, TRunOrigin::File);
            EXPECT_EQ(run.FileName, "earlier.vkm");
            EXPECT_EQ(run.SerialNumber, 3);
            EXPECT_EQ(std::memcmp(&run.Settings, &earlier.Settings, sizeof run.Settings), 0);
            ASSERT_EQ(run.Samples(), 7);
            EXPECT_EQ(run.AcqData[2][6], -1.25);
            EXPECT_TRUE(run.JournalPath.empty());
            EXPECT_TRUE(ListKeptRuns(JournalFolder()).empty());
        } else {
            EXPECT_EQ(run.Origin, TRunOrigin::Taken);
            EXPECT_EQ(run.Samples(), c.heldAt);
            EXPECT_EQ(run.Settings.AcqTotalTime, 0.5);
            EXPECT_EQ(run.Time(c.heldAt - 1), 0.5);
            const auto kept = ListKeptRuns(JournalFolder());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0].Samples, c.heldAt);
            EXPECT_EQ(kept[0].Settings.AcqTotalTime, 0.5);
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
    EXPECT_EQ(View.Shown.Samples(), 21);
    EXPECT_EQ(View.Shown.Settings.AcqTotalTime, 20 * 0.005);
    EXPECT_EQ(View.ShortenedTo, std::vector<double>{20 * 0.005});
    // The close from the second thread released the call; the device is free again.
    ASSERT_TRUE(Dongle->WaitIdle(5s));
    EXPECT_FALSE(Dongle->Pending());

    ::unsetenv("VELKORA_SIM_STALL_AFTER");
    Press(10, 1);
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(View.Ends.size(), 2u);
    EXPECT_EQ(View.Ends[1].Samples, 101);
    EXPECT_FALSE(View.Ends[1].Silent);
    EXPECT_EQ(View.Taken, 2);
    EXPECT_EQ(View.Shown.Samples(), 101);
    EXPECT_EQ(View.Shown.Settings.AcqTotalTime, 1.0);
}

// An error inside the run (here the refresh) keeps the samples, ends the run as a stop and is
// raised once, to be shown by the caller.
TEST_F(AcquisitionRun, AnErrorEndsTheRunAsAStopWouldAndIsRaisedOnce)
{
    class TFailingView final : public TRunView {
    public:
        void RunStarted() override {}
        TRun& RunTakesDisplay(TRun run) override
        {
            Shown = std::move(run);
            return Shown;
        }
        void RunRefresh(int) override
        {
            if (++Refreshes >= 3)
                throw std::runtime_error("refresh failed");
        }
        void RunShortened() override {}
        void RunEnded(const TRunEnd& end) override { Ends.push_back(end); }
        void RunWarning(const std::string&) override {}
        TRun Shown;
        int Refreshes = 0;
        std::vector<TRunEnd> Ends;
    } failing;
    Run = std::make_unique<TAcquisitionRun>(*Dongle, failing);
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
    EXPECT_EQ(failing.Ends[0].Samples, 51);  // sample 50 was in the run when its refresh failed
    EXPECT_EQ(failing.Shown.Samples(), 51);
    EXPECT_EQ(failing.Shown.Settings.AcqTotalTime, 0.5);
    ASSERT_TRUE(Dongle->WaitIdle(5s));
    const auto kept = ListKeptRuns(JournalFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Samples, 51);
    EXPECT_TRUE(kept[0].Finished);
}
