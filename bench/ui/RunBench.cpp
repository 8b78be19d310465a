// A whole hour's run at 5 ms (720,001 samples) through the real window and its run unit: the
// real-time button pressed with 3600 s in the total-time box and 5 ms in the step box, the simulated
// sensor answering at once. Prints the run's time against real time, the cost per sample outside the refreshes in
// the first and last tenth of the run (it must stay flat), the peak memory beside the bytes the
// arrays need, and the read-pass baseline. Release build, offscreen.
#include "BenchWindow.h"

#include <QLineEdit>
#include <QToolButton>
#include <sys/resource.h>

#include "chart/Chart2D.h"

namespace {

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct TShown {
    bool Speed;  // which chart
    int Points;  // the signals' point count: the same throughout one refresh
    TClock::time_point At;
};

// Notes when each chart's picture is handed over, then hands it on.
class TTimedHost final : public TChartHost {
public:
    TTimedHost(TChart2D& chart, bool speed, std::vector<TShown>& log) : Chart(chart), Inner(chart.Host), Speed(speed), Log(log)
    {
        chart.Host = this;
    }
    ~TTimedHost() override { Chart.Host = Inner; }
    void Present(const TBitmap& picture, int x, int y) override
    {
        Log.push_back({Speed, Chart.Signal().NbPts(), TClock::now()});
        if (Inner)
            Inner->Present(picture, x, y);
    }
    void SetPointer(TMousePointer pointer) override
    {
        if (Inner)
            Inner->SetPointer(pointer);
    }

private:
    TChart2D& Chart;
    TChartHost* Inner;
    bool Speed;
    std::vector<TShown>& Log;
};

// Per refresh (one point count): when its acceleration frame and its angular-speed frame ended.
struct TRefresh {
    int Points;
    TClock::time_point AccDone, SpeedDone;
};

std::vector<TRefresh> Refreshes(const std::vector<TShown>& log)
{
    std::vector<TRefresh> out;
    for (std::size_t k = 0; k < log.size(); ++k) {
        if (log[k].Speed || (k > 0 && log[k - 1].Points == log[k].Points))
            continue;  // not the first picture of a refresh
        for (std::size_t j = k + 1; j < log.size() && log[j].Points == log[k].Points; ++j)
            if (log[j].Speed) {
                out.push_back({log[k].Points, log[k].At, log[j].At});
                break;
            }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindow window(argc, argv);
    TfrmMain& main = *window.Main;
    std::vector<TShown> log;
    log.reserve(40000);
    TTimedHost accHost(main.Acc(), false, log), speedHost(main.Speed(), true, log);

    window.TypeRun("5", "3600");
    const long beforeKiB = PeakKiB();
    const auto t0 = TClock::now();
    window.RunToEnd();
    const double run = Seconds(t0, TClock::now());
    const long peakKiB = PeakKiB();

    const int points = main.Acc().Signal().NbPts();
    const double baseline = MedianOf(11, [&main, points] { ReadPass(main.Display.Run(), points); });
    std::printf("baseline: one pass reading the six channels (%d points each): %.3f ms\n", points, baseline * 1e3);
    std::printf("(3) run of %d samples: %.2f s, real time %.0f s: %.1f x faster (target 30 x, under 120 s)\n",
                main.Display.AcqNbPoints, run, (main.Display.AcqNbPoints - 1) * 0.005, (main.Display.AcqNbPoints - 1) * 0.005 / run);

    // Between the angular-speed frame of one refresh and the acceleration frame of the next: 50
    // samples, the event processing, the copy and one frame (taken as long as the other chart's).
    const std::vector<TRefresh> refreshes = Refreshes(log);
    std::vector<double> outside, frames, whole;
    for (std::size_t k = 1; k + 2 < refreshes.size(); ++k) {
        const TRefresh& a = refreshes[k];
        const TRefresh& b = refreshes[k + 1];
        const double frame = Seconds(b.AccDone, b.SpeedDone);
        const int samples = b.Points - a.Points;
        if (samples <= 0)
            continue;
        outside.push_back((Seconds(a.SpeedDone, b.AccDone) - frame) / samples);
        frames.push_back(2 * frame);
        whole.push_back(Seconds(a.SpeedDone, b.SpeedDone) / samples);
    }
    const std::size_t tenth = outside.size() / 10;
    if (tenth > 0) {
        const auto part = [&](const std::vector<double>& v, bool last) {
            return Median(last ? std::vector<double>(v.end() - static_cast<std::ptrdiff_t>(tenth), v.end())
                               : std::vector<double>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(tenth)));
        };
        std::printf("    per sample outside the refreshes: first tenth %.2f us, last tenth %.2f us (%zu refreshes each)\n",
                    part(outside, false) * 1e6, part(outside, true) * 1e6, tenth);
        std::printf("    per sample with the refreshes: first tenth %.2f us, last tenth %.2f us\n",
                    part(whole, false) * 1e6, part(whole, true) * 1e6);
        std::printf("    two frames per refresh: first tenth %.3f ms, last tenth %.3f ms\n", part(frames, false) * 1e3,
                    part(frames, true) * 1e3);
    }
    const double arrays = 2.0 * 3 * 4 * points * sizeof(double) + 6.0 * points * sizeof(double);
    std::printf("(4) peak memory %.1f MiB (%.1f MiB before the run); the arrays need %.1f MiB: XData, YData, "
                "XCopy, YCopy of 2 x 3 curves and the 6 channel buffers, %d points each\n",
                static_cast<double>(peakKiB) / 1024.0, static_cast<double>(beforeKiB) / 1024.0, arrays / (1024.0 * 1024.0), points);
    return 0;
}
