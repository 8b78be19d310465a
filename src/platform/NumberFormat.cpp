/*
 * Turns doubles and integers into text with module-wide separators and currency settings, which
 * InitNumberFormat reads once from the user's locale. Before that call, ".", "," and "$" are used.
 * FloatToStrF clamps its arguments and hands off to General, Exponent, Fixed or Currency. These
 * build on ToDecimal, which gives rounded significant digits, and FixedParts, which gives
 * fixed-point digits. Every formatter reads DecimalSeparator at call time, so SetDecimalSeparator
 * or a TSeparatorScope changes its output. AppendFixed and Format serve long outputs; StrToInt
 * parses typed input.
 */
#include "platform/NumberFormat.h"

#include "platform/Errors.h"
#include "platform/Translate.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <langinfo.h>
#include <limits>
#include <locale.h>

std::string DecimalSeparator = ".";
std::string ThousandSeparator = ",";

namespace {

std::string CurrencySymbol = "$";
bool CurrencyPrecedes = true;
bool CurrencySpaced = false;

// The decimal digits of |value| rounded to `significant` digits, and the exponent of the first one.
struct TDecimal {
    std::string Digits;  // exactly `significant` digits, the first non-zero unless value is 0
    int Exponent = 0;
};

TDecimal ToDecimal(double value, int significant)
{
    char buffer[64];
    // Scientific output with significant - 1 decimals: 1234.56 with 4 significant digits gives
    // "1.235e+03", read below as digits "1235" and exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    TDecimal decimal;
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            decimal.Digits += c;
    const std::string_view exponent = text.substr(e + 1);
    // from_chars refuses a leading '+', so it is skipped; to_chars always writes a sign there.
    std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0), exponent.data() + exponent.size(),
                    decimal.Exponent);
    return decimal;
}

std::string TrimZeros(std::string digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

std::string PaddedExponent(int exponent, int minDigits, bool alwaysSign)
{
    // Zero-padded to minDigits: (5, 3, true) gives "+005", and (-12, 0, false) gives "-12".
    std::string text = std::to_string(std::abs(exponent));
    if (static_cast<int>(text.size()) < minDigits)
        text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');
    return std::string(exponent < 0 ? "-" : alwaysSign ? "+" : "") + text;
}

// Mantissa with trailing zeros dropped, "E", a minus sign for negative exponents only.
std::string GeneralScientific(bool negative, const TDecimal& d, int expDigits)
{
    const std::string rest = TrimZeros(d.Digits.substr(1));
    return std::string(negative ? "-" : "") + d.Digits[0] + (rest.empty() ? "" : DecimalSeparator + rest) + "E" +
           PaddedExponent(d.Exponent, expDigits, false);
}

std::string NonFinite(double value)
{
    return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
}

std::string General(double value, int precision, int expDigits)
{
    if (value == 0)
        return "0";
    const bool negative = value < 0;
    const TDecimal d = ToDecimal(value, precision);
    // Scientific when the integer digits would exceed the precision or the value is below 0.0001.
    // At precision 15, 0.00001234 gives "1.234E-5".
    if (d.Exponent >= precision || d.Exponent < -4)
        return GeneralScientific(negative, d, expDigits);
    std::string integer, fraction;
    if (d.Exponent >= 0) {
        // 123.45 at precision 5 has digits "12345" and exponent 2, which gives integer "123" and
        // fraction "45".
        integer = d.Digits.substr(0, static_cast<std::size_t>(d.Exponent) + 1);
        fraction = d.Digits.substr(static_cast<std::size_t>(d.Exponent) + 1);
    } else {
        integer = "0";
        // 0.001234 has exponent -3, so two zeros come before the digits, giving "0.001234" once
        // trailing zeros go.
        fraction = std::string(static_cast<std::size_t>(-d.Exponent - 1), '0') + d.Digits;
    }
    fraction = TrimZeros(fraction);
    return std::string(negative ? "-" : "") + integer + (fraction.empty() ? "" : DecimalSeparator + fraction);
}

std::string Exponent(double value, int precision, int expDigits)
{
    const TDecimal d = ToDecimal(value, precision);
    const std::string rest = d.Digits.substr(1);
    // Unlike General, the digits keep their trailing zeros and the exponent always has a sign. The
    // exponent of zero is forced to 0.
    return std::string(value < 0 ? "-" : "") + d.Digits[0] + (rest.empty() ? "" : DecimalSeparator + rest) + "E" +
           PaddedExponent(value == 0 ? 0 : d.Exponent, expDigits, true);
}

// Fixed notation of |value|: integer digits and `decimals` fraction digits.
void FixedParts(double value, int decimals, std::string& integer, std::string& fraction)
{
    // The largest double has 309 integer digits, so even 30 decimals fit in 400 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed,
                                      decimals);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto point = text.find('.');
    integer = std::string(text.substr(0, point));
    fraction = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));
}

std::string Grouped(const std::string& integer)
{
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before each digit with a multiple of three digits after it: "1234567"
        // gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += ThousandSeparator;
        out += integer[i];
    }
    return out;
}

// Fixed (or grouped) notation; scientific when the value has more than `precision` integer digits.
std::string Fixed(double value, int precision, int decimals, bool grouped)
{
    std::string integer, fraction;
    FixedParts(value, decimals, integer, fraction);
    // For example 1e20 at precision 15 has 21 integer digits and comes out as "1E20".
    if (static_cast<int>(integer.size()) > precision)
        return GeneralScientific(value < 0, ToDecimal(value, precision), 0);
    // A minus sign only for values below zero, even when they round to zero.
    return std::string(value < 0 ? "-" : "") + (grouped ? Grouped(integer) : integer) +
           (fraction.empty() ? "" : DecimalSeparator + fraction);
}

std::string Currency(double value, int decimals)
{
    std::string integer, fraction;
    FixedParts(value, decimals, integer, fraction);
    const std::string amount = Grouped(integer) + (fraction.empty() ? "" : DecimalSeparator + fraction);
    const std::string space = CurrencySpaced ? " " : "";
    const std::string text = CurrencyPrecedes ? CurrencySymbol + space + amount : amount + space + CurrencySymbol;
    // The sign comes before the symbol: -1234.5 with 2 decimals and the defaults gives
    // "-$1,234.50".
    return (value < 0 ? "-" : "") + text;
}

} // namespace

void SetDecimalSeparator(std::string_view separator)
{
    DecimalSeparator = separator;
}

void InitNumberFormat()
{
    // Read the user's settings without touching the process locale, then pin numbers to "C".
    if (locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr))) {
        const std::string decimal = nl_langinfo_l(RADIXCHAR, user);
        const std::string thousands = nl_langinfo_l(THOUSEP, user);
        const std::string currency = nl_langinfo_l(CRNCYSTR, user);
        DecimalSeparator = decimal.empty() ? "." : decimal;
        // With no thousands separator in the locale, one is chosen that differs from the decimal
        // one.
        ThousandSeparator = thousands.empty() ? (DecimalSeparator == "," ? "." : ",") : thousands;
        // A position character and at least one symbol character are needed. Any first character
        // other than '-' puts the symbol after the amount, separated by a space.
        if (currency.size() > 1) {
            // The first character tells where the symbol goes: '-' before the amount, '+' after.
            CurrencyPrecedes = currency[0] == '-';
            CurrencySymbol = currency.substr(1);
            CurrencySpaced = !CurrencyPrecedes;
        }
        freelocale(user);
    }
    KeepCNumericLocale();
}

void KeepCNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // Precision is clamped to 1..18. Exponent digits are clamped to 0..4; decimals are clamped to
    // 0..18.
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case ffGeneral: return General(value, precision, std::clamp(digits, 0, 4));
    case ffExponent: return Exponent(value, precision, std::clamp(digits, 0, 4));
    case ffFixed: return Fixed(value, precision, std::clamp(digits, 0, 18), false);
    case ffNumber: return Fixed(value, precision, std::clamp(digits, 0, 18), true);
    case ffCurrency: return Currency(value, std::clamp(digits, 0, 18));
    }
    // A value outside the enumeration falls back to general format.
    return General(value, precision, 0);
}

std::string FormatFixed(double value, int decimals)
{
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

void AppendFixed(std::string& out, double value, int decimals)
{
    if (!std::isfinite(value)) {
        out += NonFinite(value);
        return;
    }
    decimals = std::clamp(decimals, 0, 30);
    const double magnitude = std::fabs(value);
    // Up to three decimals, |value| × 10^d needs at most 63 bits of mantissa: exact in extended
    // precision, so rounding it to a whole number (an exact half to even) gives the same digits
    // as the full decimal expansion, without building one. Files of an hour of samples need this.
    static constexpr long double Scale[] = {1, 10, 100, 1000};
    // The shortcut needs a 64-bit mantissa and fewer than 1e18 scaled units, so they fit a uint64.
    // The separator is capped so that 19 digits, the separator and a sign fit the 40-byte buffer.
    if (std::numeric_limits<long double>::digits >= 64 && decimals <= 3 && magnitude < 1e15 &&
        DecimalSeparator.size() <= 8) {
        const long double scaled = magnitude * Scale[decimals];
        auto units = static_cast<std::uint64_t>(scaled);  // truncated; the rest is exact too
        const long double rest = scaled - static_cast<long double>(units);
        // Round half to even: 2.5 with 0 decimals stays "2", and 3.5 becomes "4".
        if (rest > 0.5L || (rest == 0.5L && units % 2 == 1))
            ++units;
        // Written right to left: fraction, separator, integer, sign.
        char buffer[40];
        char* const end = buffer + sizeof buffer;
        char* p = end;
        // The fraction digits are written from units even when it is shorter: 0.05 with 2 decimals
        // gives units 5, written "05". The do-while then adds the integer "0".
        for (int k = 0; k < decimals; ++k, units /= 10)
            *--p = static_cast<char>('0' + units % 10);
        if (decimals > 0) {
            p -= DecimalSeparator.size();
            DecimalSeparator.copy(p, DecimalSeparator.size());
        }
        do
            *--p = static_cast<char>('0' + units % 10);
        while ((units /= 10) != 0);
        // A negative value keeps its sign even when it rounds to zero, as in "-0.00"; negative
        // zero is not below zero and gets none.
        if (value < 0)
            *--p = '-';
        out.append(p, end);
        return;
    }
    // Other cases take the same layout from to_chars' full fixed expansion.
    std::string integer, fraction;
    FixedParts(value, decimals, integer, fraction);
    if (value < 0)
        out += '-';
    out += integer;
    if (!fraction.empty())
        out += DecimalSeparator + fraction;
}

std::string Format(std::string_view format, std::initializer_list<TFormatArg> args)
{
    const auto invalid = [&] {
        return EConvertError(Arg(Tr("Numbers", "Format '%1' invalid or incompatible with argument"), {std::string(format)}));
    };
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i >= format.size())
            throw invalid();
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        int decimals = -1;
        if (format[i] == '.') {
            // "%." with no digits means 0 decimals. The value is capped at 99, and AppendFixed
            // later clamps it to 30.
            decimals = 0;
            while (++i < format.size() && format[i] >= '0' && format[i] <= '9')
                decimals = std::min(decimals * 10 + (format[i] - '0'), 99);
        }
        if (i >= format.size() || arg == args.end())
            throw invalid();
        const char kind = format[i];
        // %d and %s refuse a precision, and %f defaults to 6 decimals. Format("%.2f%%", {3.14159})
        // gives "3.14%".
        if (kind == 'd' && decimals < 0 && std::holds_alternative<long long>(*arg))
            out += std::to_string(std::get<long long>(*arg));
        else if (kind == 's' && decimals < 0 && std::holds_alternative<std::string>(*arg))
            out += std::get<std::string>(*arg);
        else if (kind == 'f' && std::holds_alternative<double>(*arg))
            out += FormatFixed(std::get<double>(*arg), decimals < 0 ? 6 : decimals);
        else
            throw invalid();
        ++arg;
    }
    return out;
}

int StrToInt(const std::string& text)
{
    // Leading spaces and tabs are skipped; text that is all blank leaves nothing to parse and is
    // refused.
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        i = text.size();
    const bool plus = i < text.size() && text[i] == '+';
    if (plus)
        ++i;
    int value = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value);
    // from_chars takes a '-' itself; a second sign or anything after the digits is refused.
    if (first == last || *first == '+' || (plus && *first == '-') || result.ec != std::errc() || result.ptr != last)
        throw EConvertError(Arg(Tr("Numbers", "'%1' is not a valid integer value"), {text}));
    return value;
}
