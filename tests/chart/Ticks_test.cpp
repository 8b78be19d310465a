#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "chart/Ticks.h"

TEST(RoundStep, RoundsToOneTwoOrFiveTimesAPowerOfTen)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct { double in, out; } cases[] = {
        {150, 200}, {149, 100}, {350, 500}, {349, 200}, {750, 1000}, {749, 500}, {1000, 1000},
        {12, 10},   {0.4, 0.5}, {2.5, 2},   {0.001, 0.001}, {4e-10, 5e-10}, {1e299, 1e299},
        // Out of reach of the decade search: the smallest step.
        {0, 1e-10}, {-3, 1e-10}, {1e-12, 1e-10}, {inf, 1e-10}, {-inf, 1e-10}, {2e300, 1e-10},
        {std::nan(""), 1e-10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        double step = c.in;
        RoundStep(step);
        EXPECT_DOUBLE_EQ(step, c.out);
    }
}

namespace {

// What a plain loop over every k visits: (pixel, last k) for each change of pixel within [lo, hi].
template <class F>
std::vector<std::pair<std::int64_t, std::int64_t>> PlainWalk(std::int64_t count, F f, std::int64_t lo,
                                                             std::int64_t hi)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t p = f(k);
        if (p < lo || p > hi)
            continue;
        if (!out.empty() && out.back().first == p)
            out.back().second = k;
        else
            out.emplace_back(p, k);
    }
    return out;
}

}  // namespace

TEST(WalkPixels, VisitsWhatThePlainLoopDrawsOncePerPixel)
{
    const struct { double step, ratio, offset; std::int64_t count, lo, hi; } cases[] = {
        {2, 62.7, 0, 8, 0, 667},         // the 0..10 window's grid
        {0.013, 15, -2, 3000, 0, 200},   // dense: many k per row
        {1, -7.5, 3, 100, 0, 300},       // falling pixels (a negative ratio)
        {0.5, 3, 1000, 500, 0, 50},      // starts far past the range
        {1, 40, 0, 0, 0, 10},            // no loop at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto f = [&](std::int64_t k) {
            return static_cast<std::int64_t>(std::trunc((static_cast<double>(k) * c.step - c.offset) * c.ratio));
        };
        std::vector<std::pair<std::int64_t, std::int64_t>> walked;
        WalkPixels(c.count, f, c.lo, c.hi, [&](std::int64_t p, std::int64_t k) { walked.emplace_back(p, k); });
        EXPECT_EQ(walked, PlainWalk(c.count, f, c.lo, c.hi));
    }
}

TEST(WalkPixels, EndsAtOnceOnAHugeCount)
{
    int visits = 0;
    WalkPixels(
        std::int64_t{1} << 62, [](std::int64_t k) { return k / 1'000'000'000; }, 0, 100,
        [&](std::int64_t, std::int64_t) { ++visits; });
    EXPECT_EQ(visits, 101);
    EXPECT_EQ(LoopCount(1e40L), std::int64_t{1} << 62);
    EXPECT_EQ(LoopCount(std::nan("")), 0);
    EXPECT_EQ(LoopCount(0.9L), 0);
}

TEST(WalkLogTicks, MatchesThePlainWalkAndEndsWhenItCannotMove)
{
    // The plain walk of the X rule, cut after a number of steps so that a stuck walk ends too.
    const auto plain = [](std::int64_t x, double span, std::int64_t lo, std::int64_t end, int steps) {
        std::vector<std::pair<std::int64_t, int>> out;
        for (int k = 0; k < steps && x <= end; ++k) {
            const int m = k % 10;
            if (m < 9)
                x += static_cast<std::int64_t>(std::trunc(std::log10(m + 2.0L) * span)) -
                     static_cast<std::int64_t>(std::trunc(std::log10(m + 1.0L) * span));
            if (x >= lo && x <= end)
                out.emplace_back(x, m);
        }
        return out;
    };
    const struct { std::int64_t start; double span; int steps; } cases[] = {
        {40, 209, 100000},      // one decade in 209 pixels
        {-5000, 209, 100000},   // starts far left: whole cycles are skipped
        {40, 0.5, 10},          // a cycle that does not move: the plain walk never ends
        {100, -30, 10000},      // walks away from the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        std::vector<std::pair<std::int64_t, int>> walked;
        const auto term = [&](int j) {
            return static_cast<std::int64_t>(std::trunc(std::log10(static_cast<long double>(j)) * c.span));
        };
        WalkLogTicks(c.start, 40, 668, term, [&](std::int64_t x, int m) {
            if (x >= 40 && x <= 668)
                walked.emplace_back(x, m);
        });
        EXPECT_EQ(walked, plain(c.start, c.span, 40, 668, c.steps));
    }
}

TEST(TickLabel, ReadsItsTickToTheStepsDecimals)
{
    const struct { long double v; int precision; long double step; const char* text; } cases[] = {
        {1000.2L, 4, 0.2L, "1000.2"},     // the general format would say 1000
        {1001, 4, 0.2L, "1001"},
        {120.05L, 4, 0.05L, "120.05"},    // not 120.1 twice
        {120.1L, 4, 0.05L, "120.1"},
        {120, 4, 0.05L, "120"},
        {2000, 3, 500, "2000"},           // not 2E03
        {-2000, 3, 500, "-2000"},
        {-1e-17L, 3, 0.5L, "0"},
        {0.5L, 3, 0.5L, "0.5"},
        {2.5e6L, 3, 5e5L, "2.5E6"},       // the general text reads it exactly
        {1234567, 3, 1, "1234567"},
        {0.0001234L, 4, 1e-7L, "0.0001234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickLabel(c.v, c.precision, 1, c.step), c.text) << static_cast<double>(c.v);
}
