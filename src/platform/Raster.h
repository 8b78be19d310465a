#pragma once
// Pixel primitives under the canvas, clipped to the bitmap: far-off coordinates cost nothing.
// Coordinates are 64-bit so that callers may pass any int and its neighbours without overflow.
#include <cstdint>
#include <span>

#include "platform/Graphics.h"

class TBitmap;

// Columns left..right-1 of row y, in the brush style (hatches are anchored at the bitmap origin).
void FillSpan(TBitmap& bmp, std::int64_t y, std::int64_t left, std::int64_t right, TColor color,
              TBrushStyle style);
// Columns left..right-1, rows top..bottom-1; empty when right <= left or bottom <= top.
void FillBox(TBitmap& bmp, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, TColor color, TBrushStyle style);
// A pen line that leaves out its end pixel; wide pens spread across the line's minor axis.
void StrokeLine(TBitmap& bmp, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                TColor color, int width, TPenStyle style);
// Inside of a polygon (even-odd rule, pixel centres), without its outline.
void FillPolygon(TBitmap& bmp, std::span<const TPoint> points, TColor color, TBrushStyle style);
