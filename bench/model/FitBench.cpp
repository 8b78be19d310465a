// Times each model's fit and the spectrum over 10 s and over an hour of 5 ms samples (a damped
// swing with noise), beside one plain pass over the same samples. Prints medians of several runs.
// Usage: fit_bench [repeats]
#include "model/Fit.h"
#include "model/Peak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

// The median is the middle element after sorting. With an even count it is the upper of the two
// middle values; for 4 runs that is index 2. The caller keeps repeats at least 1, so the vector is
// never empty.
double MedianMs(int repeats, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int r = 0; r < repeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double step = 0.005;
    // At 5 ms steps, 2001 points span 0 to 10 s, and 720001 points span 0 to 3600 s.
    for (const int n : {2001, 720001}) {
        // Reseeding for each size makes the samples repeatable from run to run.
        std::mt19937 random(3);
        std::normal_distribution<double> noise(0, 0.01);
        std::vector<double> y(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double t = i * step;
            y[static_cast<std::size_t>(i)] =
                0.8 * std::exp(-t / 900) * std::sin(2 * std::numbers::pi * t / 1.2034 + 0.3) + 0.02 + noise(random);
        }
        // The volatile store keeps the compiler from dropping work whose result is otherwise
        // unused.
        volatile double sink = 0;
        // A sum of squares is the baseline; each later time is printed as a multiple of it.
        const double plain = MedianMs(repeats, [&] {
            double s = 0;
            for (const double v : y)
                s += v * v;
            sink = s;
        });
        std::printf("%d samples: one plain pass %.3f ms\n", n, plain);
        const double spectrum = MedianMs(repeats, [&] { sink = DominantFrequency(y.data(), n, step)->Frequency; });
        std::printf("  spectrum peak      %9.3f ms  (%.0f x the plain pass)\n", spectrum, spectrum / plain);
        for (const TModel model : {TModel::Mean, TModel::Line, TModel::Parabola, TModel::Sine, TModel::DampedSine,
                                   TModel::Exponential}) {
            TFit fit;
            const double ms = MedianMs(repeats, [&] { fit = FitModel(model, y.data(), n, step, "g"); });
            // A failed fit still prints its time, followed by its error text.
            std::printf("  %-12s       %9.3f ms  (%.0f x)  %s\n", ModelName(model), ms, ms / plain,
                        fit.Ok() ? "" : fit.Error.c_str());
        }
        (void)sink;
    }
}
