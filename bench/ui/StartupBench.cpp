// Start-up with kept runs: the main window made, shown and its kept runs offered, to the end of
// the first paint of its acceleration chart, with no journal in the state folder and then with five
// hour-long runs kept (720,001 samples each), their files in the page cache (warm) and dropped from
// it (cold). Medians, Release, offscreen.
#include "BenchWindow.h"

#include "app/RunJournal.h"
#include "ui/ChartWidget.h"
#include "ui/RestoreBar.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSamples = 720'001;
constexpr int kRuns = 5;

void KeepHourRuns(TDataArray (&channels)[6])
{
    for (auto& channel : channels) {
        channel.SetLength(kSamples + 1);
        for (int i = 0; i < kSamples; ++i)
            channel[i] = std::sin(i * 0.001);
    }
    TAcqSettings settings{};
    settings.AcqTimeStep = 0.005;
    settings.AccRange = 2;
    settings.GyroRange = 2000;
    for (int r = 0; r < kRuns; ++r) {
        TRunJournal journal;
        journal.Begin(JournalFolder(), settings, 57, 1'760'000'000'000 + r * 3'600'000LL);
        journal.Append(channels, kSamples);
        journal.Finish();
    }
}

void DropFromCache()
{
    for (const auto& entry : std::filesystem::directory_iterator(JournalFolder())) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// A new main window to the end of its first paint.
double StartUp(TBenchWindow& window, size_t& offered)
{
    window.DropWindows();
    const auto t0 = TClock::now();
    window.MakeWindows();
    window.Main->resize(1280, 1024);
    window.Main->show();
    while (window.Main->MainGraph->Frame().isNull())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    const double seconds = Seconds(t0, TClock::now());
    offered = window.Main->RestoreBar->isVisible() ? 1 : 0;
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    const int repeats = std::max(1, std::atoi(NumberArgument(argc, argv, "5")));
    size_t offered = 0;
    std::vector<double> none, warm, cold;
    for (int r = 0; r < repeats; ++r)
        none.push_back(StartUp(window, offered));
    TDataArray channels[6];
    KeepHourRuns(channels);
    for (int r = 0; r < repeats; ++r)
        warm.push_back(StartUp(window, offered));
    for (int r = 0; r < repeats; ++r) {
        DropFromCache();
        cold.push_back(StartUp(window, offered));
    }
    std::printf("start-up to the first paint: no kept run %.1f ms; five hour-long runs kept: warm %.1f ms (+%.1f), "
                "cold %.1f ms (+%.1f); restore bar shown: %s\n",
                Median(none) * 1e3, Median(warm) * 1e3, (Median(warm) - Median(none)) * 1e3, Median(cold) * 1e3,
                (Median(cold) - Median(none)) * 1e3, offered ? "yes" : "no");
    return 0;
}
