#include "chart/Ticks.h"

#include <array>
#include <cmath>

namespace {

// 10^0 .. 10^310 by repeated multiplication in extended precision.
const std::array<long double, 311>& PowersOfTen()
{
    static const std::array<long double, 311> table = [] {
        std::array<long double, 311> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

long double Pow10(int n)
{
    const auto& t = PowersOfTen();
    return n >= 0 ? t[static_cast<std::size_t>(n)] : 1 / t[static_cast<std::size_t>(-n)];
}

}  // namespace

void RoundStep(double& step)
{
    // Beyond 1e300 (and for infinity) the decade search below would not end in the table.
    if (!(step > 0) || !(step <= 1e300)) {
        step = 1e-10;
        return;
    }
    int a = -10;
    long double c = 2;
    while (std::trunc(c) >= 1) {
        ++a;
        c = step / Pow10(a);
    }
    const int n = a - 1;
    const long double m = step / Pow10(n);
    if (m < 1.5)
        step = static_cast<double>(Pow10(n));
    else if (m < 3.5)
        step = static_cast<double>(2 * Pow10(n));
    else if (m < 7.5)
        step = static_cast<double>(5 * Pow10(n));
    else if (m < 10)
        step = static_cast<double>(10 * Pow10(n));
}

std::int64_t LoopCount(long double count)
{
    constexpr std::int64_t kMost = std::int64_t{1} << 62;  // k stays exact in a long double
    if (!(count >= 1))
        return 0;
    if (count >= static_cast<long double>(kMost))
        return kMost;
    return static_cast<std::int64_t>(count);
}
