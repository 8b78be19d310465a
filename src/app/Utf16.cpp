/*
 * Converts between UTF-8 and UTF-16, building surrogate pairs for code points above U+FFFF and
 * joining them on the way back.
 */
#include "app/Utf16.h"

#include "platform/Utf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

} // namespace

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c >= 0x10000) {
            // U+1F600 becomes 0xF600, giving 0xD83D and then 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* text)
{
    std::string out;
    for (const char16_t* p = text; *p; ++p) {
        char32_t c = *p;
        // p[1] is read only after *p is nonzero, and a terminator there fails the low-surrogate
        // test.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}
