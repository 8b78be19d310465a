/*
 * Converts the text of the two settings boxes to values and back. The parsers reject malformed
 * text with an EConvertError naming the box and clamp any accepted number into range. The two text
 * functions write a total time either rounded to milliseconds or exactly.
 */
#include "display/SettingsText.h"

#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/Translate.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <limits>
#include <system_error>

namespace {

std::string Trimmed(const std::string& text)
{
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    // A string of only spaces leaves first past last, which gives an empty string.
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

double ParseTotalTime(const std::string& text)
{
    std::string number = Trimmed(text);
    const auto digits = std::count_if(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    const auto points = std::count_if(number.begin(), number.end(), [](char c) { return c == '.' || c == ','; });
    // Every character must be a digit or a separator. "2,5" passes with 2 digits and 1 point,
    // while "-3" and "1e3" fail.
    if (digits == 0 || points > 1 || static_cast<size_t>(digits + points) != number.size())
        throw EConvertError(Arg(Tr("Settings", "Total time: '%1' is not a number of seconds from 1 to 3600"), {text}));
    std::replace(number.begin(), number.end(), ',', '.');
    double t = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), t);
    if (error == std::errc::result_out_of_range)
        t = std::numeric_limits<double>::infinity();  // hundreds of digits: more than an hour anyway
    // Clamping happens after parsing: 0.2 becomes 1 and 7200 becomes 3600.
    if (t > 3600)
        t = 3600;
    if (t < 1)
        t = 1;
    return t;
}

int ParseStepTime(const std::string& text)
{
    int v = 0;
    try {
        v = StrToInt(text);
    } catch (const EConvertError&) {
        throw EConvertError(Arg(Tr("Settings", "Step time: '%1' is not a whole number of milliseconds from 5 to 100"), {text}));
    }
    return std::clamp(v, 5, 100);
}

std::string TotalTimeText(double seconds)
{
    std::string text = FormatFixed(seconds, 3);
    const auto separator = text.find_first_of(".,");
    if (separator == std::string::npos)
        return text;
    // A separator is known to exist, so stripping stops at it at worst. "2.400" becomes "2.4", and
    // "10.000" becomes "10." and then "10".
    while (text.back() == '0')
        text.pop_back();
    if (text.size() == separator + 1)
        text.pop_back();
    return text;
}

std::string ExactTotalTimeText(double seconds)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return std::string(buffer, result.ptr);
}
