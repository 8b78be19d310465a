#pragma once
// Windows BMP files: reads 1-, 4-, 8-, 16-, 24- and 32-bit pictures, writes 24- or 32-bit ones.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Graphics.h"

struct TBmpImage {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;  // top row first
};

// Both throw EInOutError with a message for the error box.
TBmpImage DecodeBmp(const std::vector<std::uint8_t>& bytes);
TBmpImage ReadBmpFile(const std::string& path);

std::vector<std::uint8_t> EncodeBmp(int width, int height, const TColor* pixels, int bitsPerPixel);
void WriteBmpFile(const std::string& path, int width, int height, const TColor* pixels,
                  int bitsPerPixel);
