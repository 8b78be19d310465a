// The recovery journal's cost: whole hour's runs at 5 ms (720,001 samples) through the real window,
// the simulated sensor answering at once, taken alternately with the journal off and on. Prints the
// processor time of each (target: on at most 5% over off), the time spent waiting on flushes, and
// the flushes of the first and last third of a run side by side (a flush must not grow with the
// run). Release build, offscreen; the journal goes to a scratch folder on the disk.
#include "BenchWindow.h"

#include <QLineEdit>
#include <QToolButton>
#include "chart/Chart2D.h"
#include <ctime>

namespace {

double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Ms(std::chrono::nanoseconds t)
{
    return std::chrono::duration<double, std::milli>(t).count();
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;
    window.TypeRun("5", "3600");

    // Pairs of runs (off, on); a first argument that is a number sets it. An hour's run takes a minute or more.
    const int pairs = std::max(1, std::atoi(NumberArgument(argc, argv, "2")));
    std::vector<double> off, on, offWall, onWall, waits;
    std::vector<std::pair<int32_t, std::chrono::nanoseconds>> flushes;
    for (int r = 0; r < 2 * pairs; ++r) {
        const bool journal = r % 2 == 1;  // off first: a cold start counts against the baseline
        main.KeepJournal = journal;
        const double cpu0 = ProcessorSeconds();
        const auto t0 = TClock::now();
        window.RunToEnd();
        const double wall = Seconds(t0, TClock::now());
        const double cpu = ProcessorSeconds() - cpu0;
        (journal ? on : off).push_back(cpu);
        (journal ? onWall : offWall).push_back(wall);
        if (journal) {
            waits.push_back(Ms(main.Run->Journal.FlushTime));
            if (flushes.empty())
                flushes = main.Run->Journal.FlushLog;
        }
        std::printf("run %d, journal %s: %d points, processor %.2f s, real %.2f s%s\n", r + 1, journal ? "on " : "off",
                    main.Acc().Signal().NbPts(), cpu, wall,
                    journal ? (", " + std::to_string(main.Run->Journal.FlushLog.size()) + " flushes").c_str() : "");
    }
    const double ratio = Median(on) / Median(off);
    std::printf("baseline, journal off: median processor time %.2f s (real %.2f s) per run of %d samples\n", Median(off),
                Median(offWall), main.Display.AcqNbPoints);
    std::printf("journal on: median processor time %.2f s (real %.2f s): ratio %.3f (target at most 1.05)\n", Median(on),
                Median(onWall), ratio);
    std::printf("waiting on flushes: median %.1f ms per run (%.2f%% of its real time)\n", Median(waits),
                100.0 * Median(waits) / 1e3 / Median(onWall));

    const std::size_t third = flushes.size() / 3;
    if (third > 0) {
        const auto part = [&](std::size_t from, std::size_t to) {
            std::vector<double> v;
            for (std::size_t k = from; k < to; ++k)
                v.push_back(Ms(flushes[k].second));
            return Median(v);
        };
        std::printf("one flush: first third (samples %d to %d) median %.3f ms, last third (samples %d to %d) median %.3f ms "
                    "(%zu flushes each)\n",
                    flushes[0].first, flushes[third - 1].first, part(0, third), flushes[flushes.size() - third].first,
                    flushes.back().first, part(flushes.size() - third, flushes.size()), third);
    }
    return 0;
}
