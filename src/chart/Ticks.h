#pragma once
// Where grid lines and rule ticks fall: the step rounding, and walks that visit only the lines
// able to land on the picture, however many the window's step would give.
#include <climits>
#include <cstdint>
#include <string>

// Rounds a step in place to 1, 2, 5 or 10 times a power of ten (midpoint thresholds 1.5, 3.5,
// 7.5). Zero, negative, NaN, infinite and steps above 1e300 become 1e-10.
void RoundStep(double& step);

// The general-format label of a linear rule's tick v, the labelled ticks being step apart: the
// general text at the rule's precision when it reads v to the step's decimals, else those decimals
// written out (trailing zeros dropped: 120, 120.05, 120.1); a whole number of up to six digits is
// written in full ("2000", not "2E03").
std::string TickLabel(long double v, int precision, int digits, long double step);

// A loop count given as a real number (it may be huge or NaN), as a 64-bit count: nothing below 1.
std::int64_t LoopCount(long double count);

// Finds the first k in [from, to) for which pred(k) holds, pred being false then true along k;
// to when there is none.
template <class Pred>
std::int64_t FirstWhere(std::int64_t from, std::int64_t to, Pred pred)
{
    while (from < to) {
        const std::int64_t mid = from + (to - from) / 2;
        if (pred(mid))
            to = mid;
        else
            from = mid + 1;
    }
    return from;
}

// For k = 0 .. count-1 of a monotone pixel function, visits in loop order every pixel value
// that lies within [lo, hi], once, with the last k giving it. A loop that draws the same thing
// for equal pixels therefore draws what the full loop would, in at most hi - lo + 1 visits.
template <class F, class Visit>
void WalkPixels(std::int64_t count, F pixelOf, std::int64_t lo, std::int64_t hi, Visit visit)
{
    if (count < 1 || lo > hi)
        return;
    const bool down = pixelOf(count - 1) < pixelOf(0);
    const auto g = [&](std::int64_t k) { return down ? -pixelOf(k) : pixelOf(k); };
    const std::int64_t from = down ? -hi : lo, to = down ? -lo : hi;
    std::int64_t k = FirstWhere(0, count, [&](std::int64_t j) { return g(j) >= from; });
    while (k < count) {
        const std::int64_t p = g(k);
        if (p > to)
            break;
        const std::int64_t next = FirstWhere(k + 1, count, [&](std::int64_t j) { return g(j) > p; });
        visit(down ? -p : p, next - 1);
        k = next;
    }
}

// The logarithmic secondary-tick walk of a rule, in a coordinate u that grows towards the end
// of the walk (x for the X rule, -y for the vertical ones). From start, ten steps per cycle:
// step m < 9 moves u by term(m+2) - term(m+1), term(j) being trunc(log10(j) * span) in pixels;
// step 9 stays. After each step, while u had not passed end before it, tick(u, m) is called.
// Cycles that stay wholly below lo are skipped and a cycle that does not move on ends the walk
// once its ticks are drawn, so the walk ends with the ticks of the plain one.
template <class Term, class Tick>
void WalkLogTicks(std::int64_t start, std::int64_t lo, std::int64_t end, Term term, Tick tick)
{
    std::int64_t step[10] = {};
    std::int64_t sum = 0, highest = INT64_MIN;  // cycle advance; highest point reached in a cycle
    for (int m = 0; m < 10; ++m) {
        if (m < 9)
            step[m] = term(m + 2) - term(m + 1);
        sum += step[m];
        highest = sum > highest ? sum : highest;
    }
    std::int64_t u = start;
    if (u + highest < lo) {
        if (sum <= 0)
            return;  // never reaches the range
        u += (lo - 1 - highest - u) / sum * sum;
    }
    for (;;) {
        for (int m = 0; m < 10; ++m) {
            if (u > end)
                return;
            u += step[m];
            tick(u, m);
        }
        if (sum == 0 || (sum < 0 && u + highest < lo))
            return;  // the next cycles repeat these ticks, or fall below the range
    }
}
