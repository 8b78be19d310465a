/*
 * Checks the number formatting helpers against fixed strings and against the C library. It covers
 * the general, exponent, fixed, number and currency forms, and fixed rounding of the exact binary
 * value with exact halves to even. It also covers taking the decimal separator from the locale
 * without changing the process locale, Format's directives, and StrToInt. Each test sets the
 * global DecimalSeparator, through ScopedSeparator where the old value must come back afterwards.
 */
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// Sets DecimalSeparator for one scope and restores the previous value in the destructor. The
// destructor also runs when an ASSERT leaves the test early.
struct ScopedSeparator {
    explicit ScopedSeparator(const char* separator) : Saved(DecimalSeparator) { DecimalSeparator = separator; }
    ~ScopedSeparator() { DecimalSeparator = Saved; }
    std::string Saved;
};

} // namespace

TEST(NumberFormat, FloatToStrFKinds)
{
    ScopedSeparator point(".");
    const double inf = std::numeric_limits<double>::infinity();
    // p is the precision in significant digits. d is the number of decimals in the fixed and
    // number forms, and the least number of exponent digits in the others. For example, 99999 at 4
    // digits rounds up to 1.000E5 and prints as 1E05 with d = 2.
    const struct { double v; TFloatFormat f; int p, d; const char* text; } cases[] = {
        {0.36, ffGeneral, 4, 1, "0.36"},
        {10, ffGeneral, 4, 1, "10"},
        {-2.5, ffGeneral, 3, 1, "-2.5"},
        {0.1 + 0.2, ffGeneral, 4, 1, "0.3"},
        {1234, ffGeneral, 4, 1, "1234"},
        {12346, ffGeneral, 4, 1, "1.235E4"},     // more integer digits than the precision
        {99999, ffGeneral, 4, 2, "1E05"},        // rounding adds a digit
        {0.0001, ffGeneral, 4, 1, "0.0001"},
        {1e-5, ffGeneral, 4, 1, "1E-5"},         // below 0.0001: scientific
        {-1.5e-7, ffGeneral, 4, 3, "-1.5E-007"},
        {0.0, ffGeneral, 4, 1, "0"},
        {-0.0, ffGeneral, 4, 1, "0"},
        {1234.5, ffExponent, 4, 2, "1.234E+03"},  // an exact half goes to even
        {-0.00012, ffExponent, 3, 1, "-1.20E-4"},
        {0.0, ffExponent, 2, 2, "0.0E+00"},
        {1.25, ffFixed, 4, 1, "1.2"},             // an exact half goes to even
        {2.0, ffFixed, 4, 3, "2.000"},
        {-0.004, ffFixed, 4, 2, "-0.00"},         // below zero keeps its sign
        {-0.0, ffFixed, 4, 2, "0.00"},
        {123456, ffFixed, 4, 1, "1.235E5"},
        {1234567.891, ffNumber, 10, 2, "1,234,567.89"},
        {-999.5, ffNumber, 10, 0, "-1,000"},
        {100.0, ffFixed, 10, 2, "100.00"},        // a log label
        {std::nan(""), ffGeneral, 4, 1, "NAN"},
        {inf, ffFixed, 4, 1, "INF"},
        {-inf, ffGeneral, 4, 1, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.v, c.f, c.p, c.d), c.text) << c.v << " kind " << int{c.f};
}

TEST(NumberFormat, FixedRoundsTheExactBinaryValue)
{
    ScopedSeparator point(".");
    const struct { double v; int d; const char* text; } cases[] = {
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {2.675, 2, "2.67"},  // 2.675 is just below the half
        {-0.004, 2, "-0.00"}, {-0.0, 2, "0.00"}, {1e21, 1, "1000000000000000000000.0"},
        {0.05, 1, "0.1"}, {-12.25, 1, "-12.2"}, {7, 0, "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.v, c.d), c.text) << c.v;
        // the C library agrees wherever the sign rule does
        if (c.v != 0 || !std::signbit(c.v)) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.*f", c.d, c.v);
            EXPECT_EQ(FormatFixed(c.v, c.d), buffer);
        }
    }
}

TEST(NumberFormat, FormatDirectives)
{
    ScopedSeparator comma(",");
    // Integers are passed as long long and reals as double. 0.125 is an exact half, so it rounds
    // to even: 0,12 with the comma separator.
    EXPECT_EQ(Format("%d;%d;%.2f;", {12LL, -3LL, 0.125}), "12;-3;0,12;");
    EXPECT_EQ(Format("X1=%s%s", {std::string("1,5"), std::string("s")}), "X1=1,5s");
    EXPECT_EQ(Format("%.2f %.1f 100%%", {1.005, -0.25}), "1,00 -0,2 100%");
    // A %d given a double, and a directive with no argument left, both throw rather than print.
    EXPECT_THROW(Format("%d", {1.5}), EConvertError);
    EXPECT_THROW(Format("%d %d", {1LL}), EConvertError);
    EXPECT_EQ(FloatToStrF(0.36, ffGeneral, 4, 1), "0,36");
}

TEST(NumberFormat, CommaLocaleSetsTheSeparatorButNotTheProcess)
{
    // setlocale(LC_ALL, "") picks the locale up from LC_ALL, and InitNumberFormat takes the
    // separator from it. The checks that follow show the C library back on "C" conventions, so
    // snprintf and strtod keep the point.
    ScopedSeparator restore(".");
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the fr_FR.UTF-8 locale is not installed (scripts/deps)";
    InitNumberFormat();
    ::unsetenv("LC_ALL");
    EXPECT_EQ(DecimalSeparator, ",");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");  // libraries keep "C"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2.5");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
    EXPECT_EQ(FormatFixed(-1234.5, 2), "-1234,50");
    EXPECT_EQ(FloatToStrF(0.36, ffGeneral, 4, 1), "0,36");
    EXPECT_EQ(FloatToStrF(12.5, ffCurrency, 4, 2), "12,50 €");
    // Leaves the process locale in the state later tests expect.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberFormat, StrToIntTakesWholeNumbersOnly)
{
    const struct { const char* text; int value; } good[] = {{"10", 10}, {"-5", -5}, {"+7", 7}, {"  3", 3}, {"0", 0},
                                                         {"2147483647", 2147483647}};
    for (const auto& c : good)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    // Leading blanks and one sign are accepted. A trailing blank, a fraction, two signs, an
    // exponent or a value one past 2147483647 throws.
    for (const char* bad : {"", "0.36", "0,36", "12 ", "abc", "2147483648", "+-1", "--1", "1e3"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    try {
        StrToInt("0.36");
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'0.36' is not a valid integer value");
    }
}

TEST(NumberFormat, FixedShortFormsAgreeWithTheFullDecimalExpansion)
{
    DecimalSeparator = ".";
    // Halves exact in binary go to even; the decimal look-alikes lie to one side of the half.
    const struct { double v; int d; const char* text; } cases[] = {
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {2.5, 0, "2"}, {3.5, 0, "4"}, {0.0625, 3, "0.062"},
        {2.675, 2, "2.67"}, {1.005, 2, "1.00"}, {999.995, 2, "1000.00"}, {-0.001, 2, "-0.00"},
        {-0.0, 2, "0.00"}, {0.07, 3, "0.070"}, {1e15, 2, "1000000000000000.00"},
    };
    for (const auto& c : cases) {
        std::string text = "x";
        // The "x" prefix checks that AppendFixed adds after the existing text instead of replacing
        // it. 999.995 shows that rounding can add an integer digit.
        AppendFixed(text, c.v, c.d);
        EXPECT_EQ(text, std::string("x") + c.text) << c.v;
    }
    // Against the full expansion, for values of every size a file holds.
    std::mt19937_64 random(7);
    for (int n = 0; n < 300000; ++n) {
        const int d = n % 4;
        double v = 0;
        switch (n % 3) {
        case 0: v = std::uniform_real_distribution<double>(-4000, 4000)(random); break;
        // Multiples of 1/16 between −62,500 and 62,500 are exact in binary. Many sit exactly on a
        // half at 0 to 3 decimals, so they exercise the tie rule.
        case 1: v = static_cast<double>(static_cast<std::int64_t>(random() % 2000000) - 1000000) / 16; break;
        // Random mantissas scaled by 2 to the power −50 to 49.
        default: v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), static_cast<int>(random() % 100) - 50);
        }
        char buffer[400];
        // to_chars formats the magnitude the way printf does in the C locale. The sign is added
        // from v < 0, so -0.0 gets none, while small negatives that round to zero keep theirs.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, d).ptr;
        const std::string expected = (v < 0 ? "-" : "") + std::string(buffer, end);
        // ASSERT stops at the first mismatch, and the hexfloat output shows the exact double that
        // failed.
        ASSERT_EQ(FormatFixed(v, d), expected) << std::hexfloat << v << " " << d;
    }
}
