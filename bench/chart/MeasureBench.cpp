// One update of the measurements table over a whole hour-long run (720,001 samples × 6 channels),
// as a marker drag asks for it, beside one plain pass reading the six channels. Medians, Release.
#include "display/Measure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Runs f repeats times and returns the middle of the sorted wall-clock times in milliseconds; with
// 21 runs that is the eleventh, so a few runs slowed by the system move it little. repeats must be
// at least one.
template <class F>
double MedianMs(int repeats, F f)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = TClock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(TClock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main()
{
    constexpr int kSamples = 720'001;
    // Six channels of 720,001 samples, the first three within ±1.5 and the last three within ±900;
    // the phase offset k keeps the channels apart.
    std::vector<std::vector<double>> data(6, std::vector<double>(kSamples));
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < kSamples; ++i)
            data[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = std::sin(i * 0.001 + k) * (k < 3 ? 1.5 : 900);
    std::array<const double*, 6> channels{};
    for (std::size_t k = 0; k < 6; ++k)
        channels[k] = data[k].data();
    // Each result is stored into this volatile, so the compiler cannot drop the summing pass or
    // the Measure call as unread work.
    volatile double sink = 0;
    const double pass = MedianMs(21, [&] {
        double sum = 0;
        for (const auto& channel : data)
            for (double v : channel)
                sum += v;
        sink = sum;
    });
    const double measure = MedianMs(21, [&] {
        // At 0.005 s a sample, 720,001 samples span 0 to 3600 s, the window passed here.
        const TMeasure m = Measure(channels, kSamples, 0.005, 0, 3600);
        sink = *m.Channels[5].Integral;
    });
    (void)sink;
    std::printf("measurements over %d samples x 6: median %.2f ms; one pass reading them %.2f ms (%.1fx)\n", kSamples,
                measure, pass, measure / pass);
    return 0;
}
