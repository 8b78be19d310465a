/*
 * Checks the bitmap canvas by drawing into small white bitmaps and reading pixels back, either
 * counting them with Count or comparing them with NaiveLine, a separate pixel walk clipped to the
 * bitmap. Lines must leave out their end pixel. Lines must also clip coordinates far outside the
 * bitmap, up to the int limits, and keep exactly the pixels a full walk would give. Rectangles,
 * polygons and ellipses must treat corners given in either order alike. Pen styles, pen widths,
 * brush hatches, bitmap copies and text are checked through pixel totals and single pixels at the
 * edges.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace {

constexpr TColor kRed = 0x0000FF;   // a red/blue swap shows at once
constexpr TColor kGreen = 0x00FF00;

// Counts the pixels exactly equal to color over the whole bitmap. The tests use exact totals to
// prove that nothing was drawn beyond the expected pixels.
int Count(const TBitmap& bmp, TColor color)
{
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            n += bmp.Pixel(x, y) == color;
    return n;
}

// The unclipped line, pixel by pixel, as the canvas defines it.
std::vector<TPoint> NaiveLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                              int w, int h)
{
    std::vector<TPoint> out;
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    // n is both the number of steps and the number of pixels. The walk visits k = 0 to n − 1, so
    // the end point is never included, and a line of no length gives an empty list.
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    for (std::int64_t k = 0; k < n; ++k) {
        // A tie between |dx| and |dy| is treated as x-major. On a diagonal, dMin equals n and off
        // works out to k, so either choice gives the same pixels.
        const bool xMajor = std::llabs(dx) >= std::llabs(dy);
        const std::int64_t dMin = xMajor ? std::llabs(dy) : std::llabs(dx);
        // The minor offset is k·dMin/n rounded to nearest, halves up, computed on magnitudes
        // before the sign is applied. For (0,0)→(9,3), n = 9 and dMin = 3: k = 1 gives 15/18 = 0
        // and k = 2 gives 21/18 = 1, so the second and third pixels are (1,0) and (2,1). Callers
        // keep n under 100 million, so 2·k·dMin stays far within 64 bits.
        const std::int64_t off = (2 * k * dMin + n) / (2 * n);
        const std::int64_t x = xMajor ? x0 + (dx < 0 ? -k : k) : x0 + (dx < 0 ? -off : off);
        const std::int64_t y = xMajor ? y0 + (dy < 0 ? -off : off) : y0 + (dy < 0 ? -k : k);
        // Clipping is done pixel by pixel here, so the walk still costs n steps however little of
        // the line is visible.
        if (x >= 0 && y >= 0 && x < w && y < h)
            out.push_back({int(x), int(y)});
    }
    return out;
}

}  // namespace

TEST(Canvas, LineLeavesItsEndPixelAndClipsFarOutside)
{
    TBitmap bmp(8, 3);  // small and odd-sized on purpose
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kRed;
    // From (1,1) to (5,1), only x = 1 to 4 are drawn. The end pixel stays white, yet the pen
    // position moves onto it, so the next LineTo starts there.
    c.MoveTo(1, 1);
    c.LineTo(5, 1);
    EXPECT_EQ(bmp.Pixel(1, 1), kRed);
    EXPECT_EQ(bmp.Pixel(4, 1), kRed);
    EXPECT_EQ(bmp.Pixel(5, 1), clWhite);
    EXPECT_EQ(c.PenPos(), (TPoint{5, 1}));
    c.MoveTo(-1'000'000, 2);  // must be quick and touch row 2 only
    c.LineTo(1'000'000, 2);
    EXPECT_EQ(bmp.Pixel(0, 2), kRed);
    EXPECT_EQ(bmp.Pixel(7, 2), kRed);
    // Four pixels come from the first line and all eight columns of row 2 from the second. Any
    // pixel written outside row 2, or past the first line's end, would change this total.
    EXPECT_EQ(Count(bmp, kRed), 4 + 8);
    c.MoveTo(3, 0);  // a line of no length draws nothing
    c.LineTo(3, 0);
    EXPECT_EQ(bmp.Pixel(3, 0), clWhite);
}

TEST(Canvas, ClippedSlantedLinesKeepTheirPixels)
{
    // The endpoints are held in 64 bits so their spans can be computed without overflow, then
    // narrowed to int for the canvas. Every coordinate listed fits an int.
    const struct { std::int64_t x0, y0, x1, y1; } lines[] = {
        {-2'000'000'003, -2'000'000'001, 2'000'000'000, 2'000'000'010},  // through, x-major
        {5, 40, 17, -2'000'000'000},                                     // steep, leaves upwards
        {2'147'483'647, 7, -2'147'483'648, 9},                           // the whole int range
        {30, 2, -3, 20}, {-3, 20, 30, 2}, {0, 0, 9, 3}, {9, 3, 0, 0},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1);
        TBitmap bmp(23, 17);
        TCanvas& c = bmp.Canvas();
        c.Pen.Color = kRed;
        c.MoveTo(int(l.x0), int(l.y0));
        c.LineTo(int(l.x1), int(l.y1));
        // The span is the larger of |dx| and |dy|, which is NaiveLine's step count. The first
        // three lines exceed 100 million (the third spans 4,294,967,295 in x) and only get the
        // check that something was drawn; the last four are compared pixel by pixel.
        const std::int64_t span = std::max(std::llabs(l.x1 - l.x0), std::llabs(l.y1 - l.y0));
        if (span > 100'000'000) {  // too long for the naive walk: the line must still show
            EXPECT_GT(Count(bmp, kRed), 0);
            continue;
        }
        // Two segments appear in both directions, and a line and its reverse leave out different
        // end pixels. So the canvas must walk from wherever the pen starts, as NaiveLine does.
        const auto expected = NaiveLine(l.x0, l.y0, l.x1, l.y1, 23, 17);
        for (const TPoint& p : expected)
            EXPECT_EQ(bmp.Pixel(p.X, p.Y), kRed) << p.X << "," << p.Y;
        // The exact count proves that no pixel was drawn beyond the expected ones.
        EXPECT_EQ(Count(bmp, kRed), int(expected.size()));
    }
}

TEST(Canvas, LongSlantedLineMatchesTheUnclippedWalk)
{
    TBitmap bmp(40, 30);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kRed;
    // With dx = 6,000,001 and dy = 4,000,029, the walk is still short enough for NaiveLine, but
    // the visible part begins millions of steps in. A canvas that clips must therefore enter the
    // bitmap at the same rounding the full walk reaches there.
    c.MoveTo(-3'000'001, -2'000'000);
    c.LineTo(3'000'000, 2'000'029);
    const auto expected = NaiveLine(-3'000'001, -2'000'000, 3'000'000, 2'000'029, 40, 30);
    // Guards against a vacuous pass: the line must actually cross the 40 × 30 bitmap.
    ASSERT_FALSE(expected.empty());
    for (const TPoint& p : expected)
        EXPECT_EQ(bmp.Pixel(p.X, p.Y), kRed) << p.X << "," << p.Y;
    EXPECT_EQ(Count(bmp, kRed), int(expected.size()));
}

TEST(Canvas, FillAndRectangleCoverLeftToRightMinusOne)
{
    TBitmap bmp(10, 8);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = kGreen;
    // Right and bottom are exclusive: (2,1)–(5,4) fills x 2 to 4 and y 1 to 3, which is 3 × 3 = 9
    // pixels.
    c.FillRect(2, 1, 5, 4);
    EXPECT_EQ(bmp.Pixel(2, 1), kGreen);
    EXPECT_EQ(bmp.Pixel(4, 3), kGreen);
    EXPECT_EQ(bmp.Pixel(5, 3), clWhite);
    EXPECT_EQ(bmp.Pixel(4, 4), clWhite);
    EXPECT_EQ(Count(bmp, kGreen), 9);

    TBitmap box(10, 8);
    TCanvas& b = box.Canvas();
    b.Pen.Color = kRed;
    b.Brush.Color = kGreen;
    b.Rectangle(6, 6, 1, 1);  // corners given backwards span the same area
    EXPECT_EQ(box.Pixel(1, 1), kRed);
    EXPECT_EQ(box.Pixel(5, 5), kRed);
    EXPECT_EQ(box.Pixel(5, 1), kRed);
    EXPECT_EQ(box.Pixel(6, 5), clWhite);
    EXPECT_EQ(box.Pixel(2, 2), kGreen);
    // The pen takes the outer ring of x and y 1 to 5, which is 5 × 4 − 4 = 16 pixels, and the
    // brush takes the 3 × 3 inside. Nothing reaches column or row 6.
    EXPECT_EQ(Count(box, kRed), 16);
    EXPECT_EQ(Count(box, kGreen), 9);

    // The corners are 4 billion apart, more than an int holds, yet the fill must still give the
    // full 10 × 8 = 80 pixels, counting the nine already green.
    c.FillRect(-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000);
    EXPECT_EQ(Count(bmp, kGreen), 80);
}

TEST(Canvas, PenStylesAndWidths)
{
    // Draws one horizontal line across row 4 of a 40 × 9 bitmap. It returns the red count, whether
    // (0,4) and (1,4) are inked, and whether the pixels just above and below (0,4) are inked. The
    // excluded end pixel, x = 40, lies outside anyway, so a full one-pixel line counts 40.
    const auto rowOf = [](TPenStyle style, int width) {
        TBitmap bmp(40, 9);
        TCanvas& c = bmp.Canvas();
        c.Pen.Color = kRed;
        c.Pen.Style = style;
        c.Pen.Width = width;
        c.MoveTo(0, 4);
        c.LineTo(40, 4);
        return std::vector<int>{Count(bmp, kRed), bmp.Pixel(0, 4) == kRed, bmp.Pixel(1, 4) == kRed,
                                bmp.Pixel(0, 3) == kRed, bmp.Pixel(0, 5) == kRed};
    };
    EXPECT_EQ(rowOf(psSolid, 1), (std::vector<int>{40, 1, 1, 0, 0}));
    EXPECT_EQ(rowOf(psInsideFrame, 1), (std::vector<int>{40, 1, 1, 0, 0}));
    EXPECT_EQ(rowOf(psUserStyle, 1), (std::vector<int>{40, 1, 1, 0, 0}));
    EXPECT_EQ(rowOf(psClear, 1), (std::vector<int>{0, 0, 0, 0, 0}));
    // The alternate style inks every other pixel starting with the first: (0,4) on, (1,4) off, 40
    // / 2 = 20.
    EXPECT_EQ(rowOf(psAlternate, 1), (std::vector<int>{20, 1, 0, 0, 0}));
    EXPECT_EQ(rowOf(psSolid, 3), (std::vector<int>{120, 1, 1, 1, 1}));  // wide pens draw wide lines
    for (TPenStyle s : {psDash, psDot, psDashDot, psDashDotDot}) {
        const auto r = rowOf(s, 1);
        EXPECT_GT(r[0], 10) << int(s);
        EXPECT_LT(r[0], 40) << int(s);  // broken, starting with ink
        EXPECT_EQ(r[1], 1) << int(s);
    }
}

TEST(Canvas, BrushHatchesLeaveTheBackground)
{
    // Fills the whole 16 × 16 white bitmap with the given brush style and returns the green count.
    // Pixels a hatch does not cover stay white.
    const auto fill = [](TBrushStyle style) {
        TBitmap bmp(16, 16);
        TCanvas& c = bmp.Canvas();
        c.Brush.Color = kGreen;
        c.Brush.Style = style;
        c.FillRect(0, 0, 16, 16);
        return Count(bmp, kGreen);
    };
    EXPECT_EQ(fill(bsSolid), 256);
    EXPECT_EQ(fill(bsClear), 0);
    // Each single hatch gives 32 pixels, which equals two full lines of 16. The crossed hatches
    // lose their overlaps: 32 + 32 − 4 = 60 for the straight cross and 32 + 32 − 8 = 56 for the
    // diagonal one.
    EXPECT_EQ(fill(bsHorizontal), 32);
    EXPECT_EQ(fill(bsVertical), 32);
    EXPECT_EQ(fill(bsFDiagonal), 32);
    EXPECT_EQ(fill(bsBDiagonal), 32);
    EXPECT_EQ(fill(bsCross), 60);
    EXPECT_EQ(fill(bsDiagCross), 56);
}

TEST(Canvas, PolygonFillsItsInsideAndOutlinesIt)
{
    TBitmap bmp(12, 12);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kRed;
    c.Brush.Color = kGreen;
    // A strip whose top edge slants from (2,3) to (6,5). Polygon joins the last point back to the
    // first itself.
    const TPoint strip[] = {{2, 10}, {2, 3}, {6, 5}, {6, 10}};
    c.Polygon(strip);
    EXPECT_EQ(bmp.Pixel(3, 8), kGreen);
    EXPECT_EQ(bmp.Pixel(2, 10), kRed);  // the closing edge runs along the bottom
    EXPECT_EQ(bmp.Pixel(6, 7), kRed);
    EXPECT_EQ(bmp.Pixel(7, 7), clWhite);
    // At x = 4 the slanted top edge is at y = 4, so (4,2) lies above the shape and stays white.
    EXPECT_EQ(bmp.Pixel(4, 2), clWhite);
    // The vertices lie 4 billion apart, beyond an int difference. The fill must still reach both
    // bottom corners of the 12 × 12 bitmap.
    const TPoint huge[] = {{-2'000'000'000, 2'000'000'000}, {0, -2'000'000'000}, {2'000'000'000, 2'000'000'000}};
    c.Polygon(huge);  // covers the whole bitmap
    EXPECT_EQ(bmp.Pixel(0, 11), kGreen);
    EXPECT_EQ(bmp.Pixel(11, 11), kGreen);
}

TEST(Canvas, EllipseStaysInItsBox)
{
    TBitmap bmp(12, 12);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = kRed;
    c.Brush.Color = kGreen;
    c.Ellipse(1, 10, 10, 1);  // corners given bottom-left, top-right, as point forms do
    // Once normalised, the box spans x and y from 1 to 9, with right and bottom exclusive. The
    // outline therefore touches each side at its middle, 5, and the box corner (1,1) lies outside
    // the curve.
    EXPECT_EQ(bmp.Pixel(5, 5), kGreen);
    EXPECT_EQ(bmp.Pixel(1, 5), kRed);
    EXPECT_EQ(bmp.Pixel(9, 5), kRed);
    EXPECT_EQ(bmp.Pixel(5, 1), kRed);
    EXPECT_EQ(bmp.Pixel(5, 9), kRed);
    EXPECT_EQ(bmp.Pixel(1, 1), clWhite);
    EXPECT_EQ(bmp.Pixel(10, 5), clWhite);
    EXPECT_EQ(bmp.Pixel(5, 10), clWhite);
    // This box spans 4 billion each way with the bitmap near its centre, so even (0,0) falls
    // inside the fill.
    c.Ellipse(-2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000);
    EXPECT_EQ(bmp.Pixel(0, 0), kGreen);
}

TEST(Canvas, DrawCopiesABitmapClippedToTheTarget)
{
    TBitmap src(3, 2);
    src.SetPixel(0, 0, kRed);
    src.SetPixel(2, 1, kGreen);
    TBitmap dst(4, 4);
    // Draw puts source (x,y) at target (2 + x, 3 + y). Red lands on (2,3), while green would land
    // on (4,4), one past the 4 × 4 target, and is dropped.
    dst.Canvas().Draw(2, 3, src);
    EXPECT_EQ(dst.Pixel(2, 3), kRed);
    EXPECT_EQ(Count(dst, kGreen), 0);
    // Now source (2,1) lands on (0,0); every other source pixel falls at a negative x or y and is
    // cut.
    dst.Canvas().Draw(-2, -1, src);
    EXPECT_EQ(dst.Pixel(0, 0), kGreen);
    dst.Canvas().SetPixel(9, 9, kRed);  // outside: ignored
    // Reading outside the bitmap returns clInvalid, which is how the test sees that the write was
    // not made.
    EXPECT_EQ(dst.Pixel(9, 9), clInvalid);
}

TEST(Canvas, WidePenOutlines)
{
    // Draws a 3-wide outline around (4,4)–(12,12) over a green brush. It samples four pixels on
    // the diagonal, from outside the box inwards, plus (12,12) just past the last column and row,
    // and then (2,2).
    const auto box = [](TPenStyle style) {
        TBitmap bmp(16, 16);
        TCanvas& c = bmp.Canvas();
        c.Pen.Color = kRed;
        c.Pen.Width = 3;
        c.Pen.Style = style;
        c.Brush.Color = kGreen;
        c.Rectangle(4, 4, 12, 12);
        return std::vector<TColor>{bmp.Pixel(3, 3), bmp.Pixel(5, 5), bmp.Pixel(6, 6), bmp.Pixel(12, 12),
                                   bmp.Pixel(2, 2)};
    };
    // Centred on the outline: one pixel out, one in; the inside-frame pen stays within the box.
    EXPECT_EQ(box(psSolid), (std::vector<TColor>{kRed, kRed, kGreen, kRed, clWhite}));
    // The inside-frame pen covers columns and rows 4 to 6 and 9 to 11 instead. So neither 3 nor 12
    // is red, and (6,6) turns red.
    EXPECT_EQ(box(psInsideFrame), (std::vector<TColor>{clWhite, kRed, kRed, clWhite, clWhite}));
}

TEST(Canvas, TextIsOpaqueOverASolidBrushOnlyAndFollowsTheCanvasResolution)
{
    TBitmap bmp(80, 40);  // white
    TCanvas& c = bmp.Canvas();
    c.Font.Color = kRed;
    c.Brush.Color = kGreen;
    // The extent is measured before drawing; opaque drawing must fill exactly this w × h
    // rectangle.
    const int w = c.TextWidth("10.5"), h = c.TextHeight("10.5");
    EXPECT_EQ(h, c.TextHeight("g"));  // one line height for every text
    c.TextOut(3, 2, "10.5");
    EXPECT_EQ(bmp.Pixel(3, 2), kGreen);  // the extent's corners take the brush
    EXPECT_EQ(bmp.Pixel(3 + w - 1, 2 + h - 1), kGreen);
    EXPECT_EQ(bmp.Pixel(3 + w, 2), clWhite);
    EXPECT_EQ(bmp.Pixel(2, 2), clWhite);

    // With a clear brush only the glyphs are drawn: no green anywhere in the extent, yet more than
    // ten pixels inked.
    c.Brush.Style = bsClear;
    c.TextOut(3, 20, "10.5");
    int ink = 0;
    for (int y = 20; y < 20 + h; ++y)
        for (int x = 3; x < 3 + w; ++x) {
            ASSERT_NE(bmp.Pixel(x, y), kGreen);
            ink += bmp.Pixel(x, y) != clWhite;
        }
    EXPECT_GT(ink, 10);

    // A printer canvas says its own resolution: 6 points at 192 dpi are 12 points at 96.
    c.Font.Size = 12;
    // Size 12 at 96 and size 6 at 192 give the same product of points and pixels per inch, 1152,
    // so both extents must match exactly.
    const int height = c.TextHeight("1"), width = c.TextWidth("100.00");
    c.Font.Size = 6;
    c.Font.PixelsPerInch = 192;
    EXPECT_EQ(c.TextHeight("1"), height);
    EXPECT_EQ(c.TextWidth("100.00"), width);
}
