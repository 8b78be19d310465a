/*
 * Checks text measuring and drawing on bitmaps: extents taken from the font's metrics and scaled
 * by its resolution, and glyphs kept within the extent, drawn either over the bitmap's own pixels
 * or over a filled background. It also covers clipping at and far beyond the bitmap's edges, the
 * glyph cache as seen through RasterisedGlyphCount, and the error for a missing font file.
 */
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Bounding box of the pixels that differ from the background.
TRect Ink(const TBitmap& bmp, TColor background)
{
    // Starts inverted, with Left and Top at the far edges and Right and Bottom at -1, so any ink
    // pulls the bounds in; a bitmap with no ink keeps Right < Left. Right and Bottom end one past
    // the last inked pixel.
    TRect r{bmp.Width(), bmp.Height(), -1, -1};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != background) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

} // namespace

TEST(Text, ExtentComesFromTheFaceMetricsAndScalesWithResolution)
{
    TFont font;  // 8 pt at 96 dpi
    const TTextExtent zero = TextExtent("0", font);
    EXPECT_GT(zero.Width, 3);
    EXPECT_GE(zero.Height, 12);
    EXPECT_LE(zero.Height, 14);
    // Three equal glyphs are exactly three times as wide, and an empty string keeps the line
    // height while having no width.
    EXPECT_EQ(TextExtent("000", font).Width, 3 * zero.Width);
    EXPECT_EQ(TextExtent("", font).Width, 0);
    EXPECT_EQ(TextExtent("", font).Height, zero.Height);

    font.PixelsPerInch = 600;  // a printer
    // 600 / 96 = 6.25 times the height, allowing 5 pixels for rounding.
    EXPECT_NEAR(TextExtent("0", font).Height, zero.Height * 600.0 / 96, 5);
    font.PixelsPerInch = 96;
    font.Bold = true;
    EXPECT_GE(TextExtent("000", font).Width, 3 * zero.Width);
}

TEST(Text, DrawsInsideItsExtentOpaqueOrBlended)
{
    TFont font;
    font.Color = 0x0000FF;
    const TTextExtent extent = TextExtent("X1=2.5s", font);

    TBitmap bmp(120, 30);  // white
    // A null background leaves the bitmap's own pixels under the text, and the glyph edges are
    // blended into them.
    DrawText(bmp, 10, 5, "X1=2.5s", font, nullptr);
    const TRect ink = Ink(bmp, clWhite);
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 5);
    EXPECT_LE(ink.Right, 10 + extent.Width);
    EXPECT_LE(ink.Bottom, 5 + extent.Height);
    EXPECT_LT(ink.Right - ink.Left, extent.Width + 1);
    EXPECT_GT(ink.Right - ink.Left, extent.Width / 2);
    bool solid = false, blended = false;  // full ink somewhere, anti-aliased edges elsewhere
    for (int y = ink.Top; y < ink.Bottom; ++y)
        for (int x = ink.Left; x < ink.Right; ++x) {
            solid = solid || bmp.Pixel(x, y) == 0x0000FF;
            blended = blended || (bmp.Pixel(x, y) != 0x0000FF && bmp.Pixel(x, y) != clWhite);
        }
    EXPECT_TRUE(solid);
    EXPECT_TRUE(blended);

    const TColor background = 0xEEEEEE;
    TBitmap opaque(120, 30);
    // With a background colour the whole extent is filled: its corners take that colour, and the
    // pixels just beyond it stay white.
    DrawText(opaque, 10, 5, "X1=2.5s", font, &background);
    EXPECT_EQ(opaque.Pixel(10, 5), background);  // the extent's corner: no glyph reaches it
    EXPECT_EQ(opaque.Pixel(10 + extent.Width - 1, 5 + extent.Height - 1), background);
    EXPECT_EQ(opaque.Pixel(9, 5), clWhite);
    EXPECT_EQ(opaque.Pixel(10 + extent.Width, 5), clWhite);
    EXPECT_EQ(opaque.Pixel(10, 5 + extent.Height), clWhite);
}

TEST(Text, TextOffTheBitmapIsCutNotAFault)
{
    TFont font;
    const TColor background = 0x00FF00;
    TBitmap bmp(20, 10);
    DrawText(bmp, -7, -4, "Angular speed", font, &background);
    DrawText(bmp, 15, 6, "Angular speed", font, nullptr);
    // Far off the bitmap, with coordinates near the int limits, the call must still return without
    // a fault.
    DrawText(bmp, 2'000'000'000, -2'000'000'000, "far", font, &background);
    EXPECT_NE(bmp.Pixel(0, 0), clWhite);  // the opaque fill reached the corner
}

TEST(Text, EachGlyphIsRasterisedOnce)
{
    TFont font;
    font.Size = 11;  // a size no other test uses
    TBitmap bmp(200, 30);
    // The count is shared across the process, so the test compares before and after rather than
    // expecting a fixed value.
    const std::size_t before = RasterisedGlyphCount();
    DrawText(bmp, 0, 0, "0.25", font, nullptr);
    EXPECT_EQ(RasterisedGlyphCount(), before + 4);  // "0", ".", "2", "5"
    const std::size_t first = RasterisedGlyphCount();
    DrawText(bmp, 0, 0, "52.0", font, nullptr);
    // The same four characters in another order, then a measurement: neither adds a rasterisation,
    // so TextExtent draws on the same cached glyphs.
    TextExtent("2.5", font);
    EXPECT_EQ(RasterisedGlyphCount(), first);  // all four seen already: none rasterised again
}

TEST(Text, MissingFontIsAClearError)
{
    try {
        // The error must name the missing path; FAIL marks the test if no exception comes.
        InitFonts("/nonexistent/Sans.ttf", "/nonexistent/SansBold.ttf");
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/Sans.ttf"), std::string::npos);
    }
    EXPECT_GT(TextExtent("0", TFont{}).Width, 0);  // the fonts in use stay
}
