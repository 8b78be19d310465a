/*
 * Rounds tick steps and writes tick labels. RoundStep snaps a step to 1, 2, 5 or 10 times a power
 * of ten from an extended-precision table; LoopCount bounds a tick count for a loop; TickLabel
 * keeps the general-format text unless it would write the tick differently from fixed text with
 * the step's decimals.
 */
#include "chart/Ticks.h"

#include "platform/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// 10^0 .. 10^310 by repeated multiplication in extended precision.
const std::array<long double, 311>& PowersOfTen()
{
    // Built once, on the first call.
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
    // Negative exponents divide by the table entry, so Pow10(-3) is 1 / 1000; n must lie within
    // -310..310.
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
    // a climbs from -9 until step / 10^a drops below 1: 0.37 stops at a = 0, so n = -1, m = 3.7
    // and the step becomes 0.5; a step below 1e-10 becomes 1e-10.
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
    // NaN and anything below 1 give 0; other counts truncate, so 3.9 gives 3.
    if (!(count >= 1))
        return 0;
    if (count >= static_cast<long double>(kMost))
        return kMost;
    return static_cast<std::int64_t>(count);
}

namespace {

// Decimals that write every multiple of step exactly: 0.05 needs 2, 500 none.
int StepDecimals(long double step)
{
    step = std::fabs(step);
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    long double scaled = step;
    for (int d = 0; d < 18; ++d, scaled *= 10)
        if (std::fabs(scaled - std::nearbyint(scaled)) <= scaled * 1e-9L)
            return d;
    return 18;
}

// value with d decimals, trailing zeros dropped as the general format drops them.
std::string Trimmed(double value, int d)
{
    std::string text = FormatFixed(value, d);
    // Zeros are stripped only after a separator, so 500 keeps them.
    if (text.find_first_of(".,") != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.' || text.back() == ',')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

} // namespace

std::string TickLabel(long double v, int precision, int digits, long double step)
{
    const std::string general = FloatToStrF(static_cast<double>(v), ffGeneral, precision, digits);
    if (!std::isfinite(v) || std::fabs(v) > 1e300L)
        return general;
    const std::string exact = Trimmed(static_cast<double>(v), StepDecimals(step));
    const bool whole = exact.find_first_of(".,") == std::string::npos;
    // Whole labels of up to 6 digits, sign not counted, keep the fixed text: 1500 at step 500.
    if (whole && exact.size() - (exact[0] == '-') <= 6)
        return exact;
    std::string read = general;
    for (char& c : read)
        if (c == ',')
            c = '.';
    // Were the general text 0.2 for 0.15 at step 0.05, reading it back gives 0.2, not 0.15, so the
    // fixed text is returned.
    if (Trimmed(std::strtod(read.c_str(), nullptr), StepDecimals(step)) == exact)
        return general;
    return exact;
}

