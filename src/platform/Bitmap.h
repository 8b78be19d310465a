#pragma once
// A picture of 32-bit pixels (TColor, 0x00BBGGRR) with its own canvas; reads and writes BMP files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class TCanvas;

enum TPixelFormat : std::uint8_t { pf24bit, pf32bit };

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);  // filled white
    ~TBitmap();
    // The canvas refers to its bitmap: a bitmap stays where it was made.
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Keeps the pixels both sizes share; new pixels are white. Negative sizes count as 0.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }

    TCanvas& Canvas() { return *FCanvas; }
    const TCanvas& Canvas() const { return *FCanvas; }

    TColor Pixel(int x, int y) const;  // clInvalid outside the bitmap
    void SetPixel(int x, int y, TColor color);  // ignored outside the bitmap
    TColor* Row(int y) { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
    const TColor* Row(int y) const { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }

    // Format written by SaveToFile; both are opened by every common viewer.
    TPixelFormat PixelFormat = pf24bit;

    // Throws EInOutError; a bitmap that fails to load keeps its picture.
    void LoadFromFile(const std::string& path);
    // Throws EInOutError; writes a temporary file first so a failed save leaves the old file.
    void SaveToFile(const std::string& path) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColor> FPixels;  // top row first
    std::unique_ptr<TCanvas> FCanvas;
};
