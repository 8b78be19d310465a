/*
 * Decodes and encodes UTF-8 by hand. On any error NextCodePoint returns U+FFFD with i moved only
 * one byte past the start, so decoding picks up again at the next byte. AppendUtf8 writes 1 to 4
 * bytes depending on the value's range.
 */
#include "platform/Utf8.h"

char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // The lead byte's high bits give the number of continuation bytes: 110xxxxx one, 1110xxxx two,
    // 11110xxx three; anything else, a stray continuation byte included, is an error.
    const int extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || start + 1 + static_cast<std::size_t>(extra) > text.size())
        return 0xFFFD;
    // 0x3F >> extra keeps the payload bits: 5 of a two-byte lead, 4 of a three-byte lead, 3 of a
    // four-byte lead.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[start + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        c = c << 6 | (next & 0x3F);
    }
    // An overlong form ("C0 AF" for "/") names a character it must not: replaced, never decoded.
    constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (c < shortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    // i moves past the whole sequence only once the sequence is known to be valid.
    i = start + 1 + static_cast<std::size_t>(extra);
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
