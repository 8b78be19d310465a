#pragma once
// Reading UTF-8 one code point at a time, the same way wherever text is turned into glyphs,
// UTF-16 or a code page.
#include <cstddef>
#include <string>
#include <string_view>

// The code point starting at text[i], i moved past it. A malformed sequence (or an overlong form, a
// surrogate, or a value past U+10FFFF) gives U+FFFD and moves one byte on.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Appends code point c to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
