#pragma once
// Draws on a bitmap with a pen and a brush; (0, 0) is top-left, right/bottom edges exclusive.
// A line leaves out its end pixel; nothing is clipped but the bitmap's own edges.
#include <span>
#include <string_view>

#include "platform/Graphics.h"

class TBitmap;

class TCanvas {
public:
    explicit TCanvas(TBitmap& target) : Target(target) {}

    TPen Pen;
    TBrush Brush;
    TFont Font;  // text output; its PixelsPerInch is this canvas' resolution (a printer's says its own)

    TBitmap& Bitmap() { return Target; }
    TPoint PenPos() const { return {PenX, PenY}; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);                       // the end pixel is not drawn
    void Polyline(std::span<const TPoint> points);   // one line after another; the pen does not move
    void Polygon(std::span<const TPoint> points);    // brush inside, pen outline, closed
    void FillRect(int left, int top, int right, int bottom);   // brush only
    void FillRect(const TRect& r) { FillRect(r.Left, r.Top, r.Right, r.Bottom); }
    void Rectangle(int left, int top, int right, int bottom);  // pen outline, brush inside
    void Ellipse(int left, int top, int right, int bottom);    // inside the same box
    void SetPixel(int x, int y, TColor color);
    TColor Pixel(int x, int y) const;
    void Draw(int x, int y, const TBitmap& source);  // whole bitmap, top-left at (x, y)
    // utf8 with its top-left corner at (x, y) in the font's colour; over the brush colour when
    // the brush is solid, transparent otherwise.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;   // pixels, in the current font
    int TextHeight(std::string_view text) const;  // the face's line height: the same for any text

private:
    void Line(long long x0, long long y0, long long x1, long long y1);
    void Ring(long long ol, long long ot, long long orr, long long ob,
              long long il, long long it, long long ir, long long ib, TColor color);
    TBitmap& Target;
    int PenX = 0, PenY = 0;
};
