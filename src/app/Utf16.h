#pragma once
// UTF-8 <-> UTF-16 for the texts exchanged with the device library.
#include <string>

std::u16string Utf8ToUtf16(const std::string& text);   // invalid bytes become U+FFFD
std::string Utf16ToUtf8(const char16_t* text);         // up to the first 0; lone surrogates become U+FFFD
