/*
 * Holds a picture as a vector of TColor, row by row with the top row first, and makes its canvas
 * at construction. Loading and saving are handed to the BMP reader and writer.
 */
#include "platform/Bitmap.h"

#include <algorithm>

#include "platform/BmpFile.h"
#include "platform/Canvas.h"

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    std::vector<TColor> pixels(static_cast<std::size_t>(width) * height, clWhite);
    const int keepW = std::min(width, FWidth);
    const int keepH = std::min(height, FHeight);
    // Copies the part both sizes share while Row still uses the old width; FWidth changes only
    // after the swap.
    for (int y = 0; y < keepH; ++y)
        std::copy_n(Row(y), keepW, pixels.data() + static_cast<std::size_t>(y) * width);
    FPixels.swap(pixels);
    FWidth = width;
    FHeight = height;
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return clInvalid;
    return Row(y)[x];
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    // Stores what ColorToRGB returns, so Pixel reads back that value rather than the colour given.
    Row(y)[x] = ColorToRGB(color);
}

void TBitmap::LoadFromFile(const std::string& path)
{
    TBmpImage image = ReadBmpFile(path);  // throws: this bitmap is not touched
    FPixels.swap(image.Pixels);
    FWidth = image.Width;
    FHeight = image.Height;
}

void TBitmap::SaveToFile(const std::string& path) const
{
    // PixelFormat chooses 32 or 24 bits per pixel for the written file.
    WriteBmpFile(path, FWidth, FHeight, FPixels.data(), PixelFormat == pf32bit ? 32 : 24);
}
