// What a refresh of the main window costs with an hour of 5 ms samples (720,001 points), beside one
// pass reading the six channels and beside the two frames alone:
//  (1) after a load: every point of every channel is new, so it is all copied and drawn anew;
//  (2) during a run: 50 samples appended since the last refresh, at ~720,000 points and at 20,000.
// Plain timers, medians of several repeats, one run. Release build, offscreen, simulated sensor.
#include "BenchWindow.h"

#include <cmath>

#include "chart/Chart2D.h"
#include "display/MainDisplay.h"

namespace {

constexpr int kPoints = 720001;
constexpr double kStep = 0.005;
constexpr int kRepeats = 11;

double Value(int channel, int i, int round)
{
    return (channel < 3 ? 1.5 : 1500) * std::sin(i * 0.0007 + channel + round) + 0.01 * (i % 7);
}

// What an open leaves before its refresh: new values in every channel, both signals sized.
void Load(TfrmMain& main, int round)
{
    for (int k = 0; k < 6; ++k) {
        AcqData[k].SetLength(kPoints);
        for (int i = 0; i < kPoints; ++i)
            AcqData[k][i] = Value(k, i, round);
    }
    main.Acc().Signal().SetNbPts(kPoints);
    main.Speed().Signal().SetNbPts(kPoints);
    RebuildAfterOpen(main.Acc(), main.Speed());
}

// A live run's loop steps for the samples from `next` on, without its refreshes.
void Append(TfrmMain& main, int count, int& next)
{
    TSignal& acc = main.Acc().Signal();
    TSignal& speed = main.Speed().Signal();
    for (int n = 0; n < count; ++n) {
        const int i = next;
        for (TSignal* s : {&acc, &speed})
            for (int c = 0; c < 3; ++c)
                s->SetXData(c, i, i * kStep);
        for (int k = 0; k < 6; ++k)
            AcqData[k][i] = Value(k, i, 0);
        next = i + 1;
        acc.SetNbPts(next + 1);
        speed.SetNbPts(next + 1);
        for (auto& channel : AcqData)
            channel.SetLength(acc.NbPts());
    }
}

// DisplayTime's steps as a run's refresh takes them: points before `first` are in the charts.
void RunRefresh(TfrmMain& main, int first)
{
    const std::array<bool, 3> shown = {true, true, true};
    CopyBuffersToCharts(main.Acc(), main.Speed(), shown, shown, first);
    main.Acc().Paint2D();
    main.Speed().Paint2D();
    QCoreApplication::processEvents();
}

double Frames(TfrmMain& main)
{
    return MedianOf(kRepeats, [&] {
        main.Acc().Paint2D();
        main.Speed().Paint2D();
    });
}

// The run's refresh after 50 new samples, with `points` samples taken before.
void DuringARun(TfrmMain& main, int points, double baseline)
{
    for (TChart2D* chart : {&main.Acc(), &main.Speed()}) {
        chart->Signal().SetNbPts(1);
        chart->Signal().SetWidth((kPoints - 1) * kStep);
        chart->Signal().SetOffsetX(0);
    }
    for (auto& channel : AcqData)
        channel.SetLength(1);
    int next = 0;
    Append(main, points - 50 * kRepeats, next);
    RunRefresh(main, 0);
    std::vector<double> times;
    for (int r = 0; r < kRepeats; ++r) {
        const int first = next;
        Append(main, 50, next);
        const auto t0 = TClock::now();
        RunRefresh(main, first);
        times.push_back(Seconds(t0, TClock::now()));
    }
    const double frames = Frames(main);
    std::printf("(2) refresh during a run at %7d points, 50 new: %8.3f ms   frames alone %7.3f ms   "
                "baseline %7.3f ms\n",
                next + 1, Median(times) * 1e3, frames * 1e3, baseline * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;
    AcqSettings.AcqTimeStep = kStep;
    RunSettings = AcqSettings;

    Load(main, 0);
    main.RefreshMainDisplay();
    const double baseline = MedianOf(kRepeats, [] { ReadPass(kPoints); });

    std::vector<double> refresh;
    for (int r = 1; r <= kRepeats; ++r) {
        Load(main, r);
        const auto t0 = TClock::now();
        main.RefreshMainDisplay();
        refresh.push_back(Seconds(t0, TClock::now()));
    }
    // The frames of a refresh after a load: every column built from every sample.
    std::vector<double> frames;
    for (int r = 0; r < kRepeats; ++r) {
        for (TChart2D* chart : {&main.Acc(), &main.Speed()})
            for (std::size_t c = 0; c < 3; ++c)
                (void)chart->Signal().YData[c];  // writable access: the columns must be built anew
        const auto t0 = TClock::now();
        main.Acc().Paint2D();
        main.Speed().Paint2D();
        frames.push_back(Seconds(t0, TClock::now()));
    }
    // The copy alone, as the refresh after a load makes it.
    std::vector<double> copies;
    const std::array<bool, 3> shown = {true, true, true};
    for (int r = 1; r <= kRepeats; ++r) {
        Load(main, r);
        const auto t0 = TClock::now();
        CopyBuffersToCharts(main.Acc(), main.Speed(), shown, shown);
        copies.push_back(Seconds(t0, TClock::now()));
    }
    std::printf("    the copy alone: %.3f ms, %.2f x baseline\n", Median(copies) * 1e3, Median(copies) / baseline);
    const double copy = Median(refresh) - Median(frames);
    std::printf("baseline: one pass reading the six channels (%d points each): %.3f ms\n", kPoints, baseline * 1e3);
    std::printf("(1) refresh after a load: %.3f ms = frames %.3f ms + the rest %.3f ms, %.2f x baseline (target 3)\n",
                Median(refresh) * 1e3, Median(frames) * 1e3, copy * 1e3, copy / baseline);

    DuringARun(main, 20000, baseline);
    DuringARun(main, 720000, baseline);
    return 0;
}
