#pragma once
// Numbers as the program shows and writes them, with one application-wide decimal separator.
// Never the C library's locale: the process runs with LC_NUMERIC "C", so no library formats or
// parses a number with a comma by accident; the user's separator lives here.
#include "platform/FloatFormat.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// The application's separators; the file operations change DecimalSeparator as they go.
extern std::string DecimalSeparator;
extern std::string ThousandSeparator;

// The file operations switch the separator as they go.
void SetDecimalSeparator(std::string_view separator);

// A file operation's separator for as long as it lasts: the window's numbers keep the user's after
// it (a French reader's decimal comma is not lost to the point a file was read or written with).
class TSeparatorScope {
public:
    explicit TSeparatorScope(std::string_view separator) : Saved(DecimalSeparator) { SetDecimalSeparator(separator); }
    ~TSeparatorScope() { DecimalSeparator = Saved; }
    TSeparatorScope(const TSeparatorScope&) = delete;
    TSeparatorScope& operator=(const TSeparatorScope&) = delete;

private:
    std::string Saved;
};

// Reads the user's locale once (separators, currency), then sets LC_NUMERIC to "C" for the process.
void InitNumberFormat();
// Sets LC_NUMERIC back to "C" after a library (the GUI toolkit) has set the locale from the environment.
void KeepCNumericLocale();

// Formats value with precision p (significant digits) and digits d, in the given kind.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// value with exactly `decimals` decimals, rounded to nearest (an exact half to even), a minus sign
// only below zero, no thousands separator, the application's decimal separator.
std::string FormatFixed(double value, int decimals);
// FormatFixed's text appended to out: the same digits, without a string per number.
void AppendFixed(std::string& out, double value, int decimals);

// A whole number typed by the user: optional spaces before, a sign, digits, within 32 bits.
// Anything else raises EConvertError with the platform's message.
int StrToInt(const std::string& text);

// printf-style "%d", "%s", "%.Nf" (and "%%") with the application's decimal separator.
// A directive that does not match its argument raises EConvertError.
using TFormatArg = std::variant<long long, double, std::string>;
std::string Format(std::string_view format, std::initializer_list<TFormatArg> args);
