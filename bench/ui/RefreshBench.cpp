// What a refresh of the main window costs with an hour of 5 ms samples (720,001 points) after a
// load, beside one pass reading the six channels and beside the two frames alone: every point of
// every channel is new, so it is all copied and drawn anew. The refreshes during a run are timed by
// run_bench, through the run itself.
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

// What an open leaves before its refresh: a new run on display, both signals sized.
void Load(TfrmMain& main, int round)
{
    TRun run;
    run.Settings.AcqTimeStep = kStep;
    run.Origin = TRunOrigin::File;
    run.SetSamples(kPoints);
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < kPoints; ++i)
            run.AcqData[k][i] = Value(k, i, round);
    main.Display.TakeRun(std::move(run));
    main.Display.RebuildAfterOpen();
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;
    Load(main, 0);
    main.RefreshMainDisplay();
    const double baseline = MedianOf(kRepeats, [&main] { ReadPass(main.Display.Run(), kPoints); });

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
    main.Display.Painting = false;
    for (int r = 1; r <= kRepeats; ++r) {
        Load(main, r);
        const auto t0 = TClock::now();
        main.Display.Refresh();
        copies.push_back(Seconds(t0, TClock::now()));
    }
    main.Display.Painting = true;
    std::printf("    the copy alone: %.3f ms, %.2f x baseline\n", Median(copies) * 1e3, Median(copies) / baseline);
    const double copy = Median(refresh) - Median(frames);
    std::printf("baseline: one pass reading the six channels (%d points each): %.3f ms\n", kPoints, baseline * 1e3);
    std::printf("(1) refresh after a load: %.3f ms = frames %.3f ms + the rest %.3f ms, %.2f x baseline (target 3)\n",
                Median(refresh) * 1e3, Median(frames) * 1e3, copy * 1e3, copy / baseline);
    return 0;
}
