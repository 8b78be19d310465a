/*
 * Draws onto a target bitmap with the canvas' pen, brush and font. Pen and brush colours pass
 * through ColorToRGB before they reach the line and fill helpers. Lines go through the private
 * Line to StrokeLine, and filled areas go to FillBox, FillSpan or FillPolygon, one row at a time
 * where the shape needs it. MoveTo and LineTo share PenX and PenY. Rectangle and Ellipse accept
 * their corners in either order.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Raster.h"
#include "platform/Text.h"

void TCanvas::MoveTo(int x, int y)
{
    PenX = x;
    PenY = y;
}

void TCanvas::LineTo(int x, int y)
{
    // Drawing before moving keeps each segment's start at the old position, so successive LineTo
    // calls meet: one line's left-out end pixel is where the next one starts.
    Line(PenX, PenY, x, y);
    PenX = x;
    PenY = y;
}

void TCanvas::Line(long long x0, long long y0, long long x1, long long y1)
{
    StrokeLine(Target, x0, y0, x1, y1, ColorToRGB(Pen.Color), Pen.Width, Pen.Style);
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    // Starting at 1 pairs each point with the one before it, so fewer than two points draw
    // nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        Line(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    // The fill goes first so the outline is drawn over its edge; the last Line closes the shape
    // from the last point back to the first.
    FillPolygon(Target, points, ColorToRGB(Brush.Color), Brush.Style);
    Polyline(points);
    Line(points.back().X, points.back().Y, points.front().X, points.front().Y);
}

void TCanvas::FillRect(int left, int top, int right, int bottom)
{
    FillBox(Target, left, top, right, bottom, ColorToRGB(Brush.Color), Brush.Style);
}

// Fills the outer box less the inner one, row by row.
void TCanvas::Ring(long long ol, long long ot, long long orr, long long ob,
                   long long il, long long it, long long ir, long long ib, TColor color)
{
    // Only rows inside the bitmap are visited; columns are left to FillSpan.
    const long long top = std::max(ot, 0LL), bottom = std::min<long long>(ob, Target.Height());
    for (long long y = top; y < bottom; ++y) {
        // A row crossing a non-empty inner box gets two spans. For outer 0..10 and inner 2..8
        // these are columns 0-1 and 8-9. Other rows are filled whole.
        if (y >= it && y < ib && il < ir) {
            FillSpan(Target, y, ol, std::min(il, orr), color, bsSolid);
            FillSpan(Target, y, std::max(ir, ol), orr, color, bsSolid);
        } else {
            FillSpan(Target, y, ol, orr, color, bsSolid);
        }
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // Swapped corners are put in order. Widening to long long keeps l - before and r + after from
    // overflowing int.
    long long l = std::min(left, right), r = std::max(left, right);
    long long t = std::min(top, bottom), b = std::max(top, bottom);
    const TColor brush = ColorToRGB(Brush.Color);
    const long long w = std::clamp(Pen.Width, 1, 4096);
    if (Pen.Style == psClear) {
        FillBox(Target, l, t, r, b, brush, Brush.Style);
        return;
    }
    if (Pen.Style == psInsideFrame) {  // the whole pen stays inside the box
        FillBox(Target, l + w, t + w, r - w, b - w, brush, Brush.Style);
        Ring(l, t, r, b, l + w, t + w, r - w, b - w, ColorToRGB(Pen.Color));
        return;
    }
    // The pen is centred on the outline through columns l and r-1, rows t and b-1.
    const long long before = (w - 1) / 2, after = w / 2;
    // With w = 4, before is 1 and after is 2. The left pen band covers columns l-1 to l+2, so the
    // brush starts at l+3, and the right band is kept clear the same way.
    FillBox(Target, l + after + 1, t + after + 1, r - 1 - before, b - 1 - before, brush, Brush.Style);
    // A box with no width or height gets no outline.
    if (r - l < 1 || b - t < 1)
        return;
    if (Pen.Style == psSolid || Pen.Style == psUserStyle) {
        // Solid pens draw the whole outline as one ring whose inner edge is where the brush
        // stopped.
        Ring(l - before, t - before, r + after, b + after,
             l + after + 1, t + after + 1, r - 1 - before, b - 1 - before, ColorToRGB(Pen.Color));
        return;
    }
    // Styled pens: four lines round the box; each one draws the corner the previous one left out.
    Line(l, t, r - 1, t);
    Line(r - 1, t, r - 1, b - 1);
    Line(r - 1, b - 1, l, b - 1);
    Line(l, b - 1, l, t);
    // In a 1x1 box all four lines have zero length and leave out their end pixel, so the single
    // pixel is set here.
    if (r - l == 1 && b - t == 1)
        SetPixel(static_cast<int>(l), static_cast<int>(t), Pen.Color);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    const long long l = std::min(left, right), r = std::max(left, right);
    const long long t = std::min(top, bottom), b = std::max(top, bottom);
    if (r == l || b == t)
        return;
    // Pixel centres inside the ellipse through the box's outer edges; the pen takes the
    // outermost Pen.Width pixels of every row and column (all pen styles draw solid here).
    const double cx = (double(l) + double(r) - 1) / 2, cy = (double(t) + double(b) - 1) / 2;
    // For l = 0 and r = 10 the centre is 4.5, midway between pixel centres 0 and 9, and the half
    // axis is 5.
    const double ax = double(r - l) / 2, ay = double(b - t) / 2;
    // A clear pen gives width 0, which makes every row below brush only.
    const double w = Pen.Style == psClear ? 0.0 : double(std::clamp(Pen.Width, 1, 4096));
    const TColor pen = ColorToRGB(Pen.Color), brush = ColorToRGB(Brush.Color);
    // One row's span [from, to] of an ellipse with half axes (hx, hy); empty when to < from.
    const auto span = [&](double y, double hx, double hy, long long& from, long long& to) {
        // from > to marks an empty span, both for rows outside the ellipse and for an inner
        // ellipse with no size left.
        from = 1, to = 0;
        if (hx <= 0 || hy <= 0)
            return;
        const double dy = (y - cy) / hy;
        if (std::abs(dy) > 1)
            return;
        const double half = hx * std::sqrt(1 - dy * dy);
        // Row 4 of a 10x10 box: dy = -0.1 and half is about 4.975, so the span is columns 0 to 9.
        from = static_cast<long long>(std::ceil(cx - half));
        to = static_cast<long long>(std::floor(cx + half));
    };
    const long long rowFrom = std::max(t, 0LL), rowTo = std::min<long long>(b, Target.Height());
    for (long long y = rowFrom; y < rowTo; ++y) {
        long long of, ot, inf, inT;
        span(double(y), ax, ay, of, ot);
        span(double(y), ax - w, ay - w, inf, inT);
        if (of > ot)
            continue;
        if (w == 0) {
            FillSpan(Target, y, of, ot + 1, brush, Brush.Style);
        } else if (inf > inT) {
            FillSpan(Target, y, of, ot + 1, pen, bsSolid);
        } else {
            FillSpan(Target, y, inf, inT + 1, brush, Brush.Style);
            // Otherwise the brush takes the inner span and the pen takes the pixels on either side
            // of it.
            FillSpan(Target, y, of, inf, pen, bsSolid);
            FillSpan(Target, y, inT + 1, ot + 1, pen, bsSolid);
        }
    }
}

void TCanvas::SetPixel(int x, int y, TColor color) { Target.SetPixel(x, y, color); }

TColor TCanvas::Pixel(int x, int y) const { return Target.Pixel(x, y); }

void TCanvas::Draw(int x, int y, const TBitmap& source)
{
    // Only source columns x0..x1 and rows y0..y1 land inside the target. With x = -3, copying
    // starts at source column 3 into target column 0.
    const long long x0 = std::max(0LL, -static_cast<long long>(x));
    const long long x1 = std::min<long long>(source.Width(), static_cast<long long>(Target.Width()) - x);
    const long long y0 = std::max(0LL, -static_cast<long long>(y));
    const long long y1 = std::min<long long>(source.Height(), static_cast<long long>(Target.Height()) - y);
    for (long long sy = y0; sy < y1; ++sy) {
        const TColor* from = source.Row(static_cast<int>(sy));
        std::copy(from + x0, from + x1, Target.Row(static_cast<int>(sy + y)) + x0 + x);
    }
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    // A copy of the brush colour is passed by pointer only for a solid brush; a null pointer asks
    // for no background.
    const TColor background = Brush.Color;
    DrawText(Target, x, y, text, Font, Brush.Style == bsSolid ? &background : nullptr);
}

int TCanvas::TextWidth(std::string_view text) const { return TextExtent(text, Font).Width; }

int TCanvas::TextHeight(std::string_view text) const { return TextExtent(text, Font).Height; }
