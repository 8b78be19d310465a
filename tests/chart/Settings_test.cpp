/*
 * Checks the settings a new TChart2D starts with, then how TUCursor converts between pixel
 * positions and values on a linear and a logarithmic X axis. The cursor tests set the scale
 * through the fixture's Window helper, which fixes the pixels per unit for the fresh cursors they
 * make. The last test checks that RestoreZoom keeps a stored zoom's share of the full window when
 * that window changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ChartFixture.h"

// A chart never given bounds: WorkWidth is still 0, and the cursors are placed without a work
// area.
TEST(Settings, DefaultsOfANewChart)
{
    TChart2D chart;
    const TAppearance& a = chart.Appearance();
    EXPECT_EQ(a.clBackground, 0xC0C0C0u);
    EXPECT_EQ(a.clGraphBackground, 0xFFFFFFu);
    EXPECT_EQ(a.WorkOrigin, (TPoint{40, 25}));
    EXPECT_EQ(a.XRightLane, 15);
    EXPECT_EQ(a.YBottomLane, 50);
    EXPECT_EQ(a.WorkWidth, 0);
    const TGrid& g = chart.Grid();
    EXPECT_EQ(g.nThickness, 1);
    EXPECT_EQ(g.clPenColor, 0xC0C0C0u);
    EXPECT_EQ(g.psPenStyle, psDot);
    EXPECT_EQ(g.nXLines, 5);
    EXPECT_FALSE(g.bActive);
    const TZoom& z = chart.Zoom();
    EXPECT_EQ(z.clBrush, 0xEEEEEEu);
    EXPECT_EQ(z.stBrush, bsDiagCross);
    EXPECT_EQ(z.clBorder, 0x0000FFu);
    EXPECT_EQ(z.stBorder, psDot);
    EXPECT_DOUBLE_EQ(z.ZXMax(), 0.001);
    EXPECT_EQ(z.RectZoom, TRect{});
    EXPECT_EQ(z.Width, 10.0);
    EXPECT_EQ(z.Height2, 10.0);
    const TRules& r = chart.Rules();
    EXPECT_EQ(r.HUnitText(), "Unités X");
    EXPECT_EQ(r.HDUnitText(), "");
    EXPECT_EQ(r.VbUnitText(), "Unités Yb");
    EXPECT_EQ(r.Principal.Color, 0x0000FFu);
    EXPECT_EQ(r.Principal.Height, 6);
    EXPECT_EQ(r.Principal.Step.Y, 20.0);
    EXPECT_EQ(r.Second.Color, 0xFF0000u);
    EXPECT_EQ(r.Second.Step.X, 2.0);
    EXPECT_EQ(r.Text.VUnitHeight, 10);
    EXPECT_EQ(r.XDigits, 2);
    EXPECT_EQ(r.YFloatFormat, ffGeneral);
    EXPECT_TRUE(r.Visible());
    // Made before the control has a size: the cursors sit on the work area's left edge.
    ASSERT_EQ(chart.aCursor.size(), 4u);
    // The last of the four cursors. The values it is checked against are those the work area's
    // left edge gives.
    const TUCursor& c = *chart.aCursor[3];
    EXPECT_EQ(c.Orientation(), VERTICAL);
    EXPECT_EQ(c.Position(), 40);
    EXPECT_EQ(c.Value(), 0.0);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.Style(), psDot);
    EXPECT_EQ(c.CursorY2Text, "Y'");
}

using CursorTest = ChartTest;

TEST_F(CursorTest, ConvertsBetweenPixelsAndValues)
{
    // The work area is 627 pixels wide from column 40 and 150 rows tall down to row 175. So 627 /
    // 10 and 150 / 4 give the ratios.
    Window(0, 10, -2, 4);  // RatioX 62.7, RatioY 37.5
    ASSERT_DOUBLE_EQ(chart.Signal().RatioX, 62.7);
    ASSERT_DOUBLE_EQ(chart.Signal().RatioY, 37.5);
    enum Setter { Position, Value, SubValue };
    // A new cursor sits at column 100 (value 60 / 62.7, sub-value 0); a horizontal one keeps both.
    const double start = 60 / 62.7;
    // Worked cases. Value 4 gives 40 + 4 * 62.7 = 290.8, so column 291, and column 291 reads (291
    // - 40) / 62.7. Columns and values past either edge are clamped to 40..667 and 0..10.
    // Horizontal value 1 gives (1 + 2) * 37.5 = 112.5, which ties to the even 112, so row 175 -
    // 112. A sub-value of 1 gives 37.5, which ties to 38.
    const struct {
        const char* name;
        TOrientation orientation;
        Setter setter;
        double in;
        int position;
        double value, subValue;
    } cases[] = {
        {"value to column", VERTICAL, Value, 4, 291, 4, 0},
        {"column to value", VERTICAL, Position, 291, 291, 251 / 62.7, 0},
        {"left of the work area", VERTICAL, Position, 10, 40, 0, 0},
        {"right of it", VERTICAL, Position, 5000, 667, 10, 0},
        {"value past the window", VERTICAL, Value, 12, 667, 10, 0},
        {"sub-value of a vertical cursor", VERTICAL, SubValue, 5, 100, start, 0},
        {"value to row, ties to even", HORIZONTAL, Value, 1, 175 - 112, 1, 0},
        {"value below the window", HORIZONTAL, Value, -3, 175, -2, 0},
        {"row to value and sub-value", HORIZONTAL, Position, 63, 63, 112 / 37.5 - 2, 112 / 37.5},
        {"sub-value on the shared scale", HORIZONTAL, SubValue, 1, 175 - 38, start, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TUCursor cursor(chart);
        // A cursor starts at column 100 before its orientation is set, whatever that orientation
        // will be.
        ASSERT_EQ(cursor.Position(), 100);
        cursor.SetOrientation(c.orientation);
        switch (c.setter) {
        case Position: cursor.SetPosition(static_cast<int>(c.in)); break;
        case Value: cursor.SetValue(c.in); break;
        case SubValue: cursor.SetSubValue(c.in); break;
        }
        EXPECT_EQ(cursor.Position(), c.position);
        EXPECT_NEAR(cursor.Value(), c.value, 1e-12);
        EXPECT_NEAR(cursor.SubValue(), c.subValue, 1e-12);
    }
}

// A value given through SetValue is kept exactly while the cursor stays on its column. Any
// SetPosition that moves it reads the pixel's own value instead.
TEST_F(CursorTest, AGivenValueStaysWhileItsPixelDoes)
{
    Window(0, 10, -2, 4);
    TUCursor cursor(chart);
    cursor.SetValue(4);            // column 291, whose own value is 251 / 62.7
    cursor.SetPosition(291);       // a frame at the same scale
    EXPECT_EQ(cursor.Value(), 4.0);
    cursor.SetPosition(292);       // moved: the pixel's value
    EXPECT_NEAR(cursor.Value(), 252 / 62.7, 1e-12);
    cursor.SetPosition(291);       // back on the column, the pixel's value again
    EXPECT_NEAR(cursor.Value(), 251 / 62.7, 1e-12);
    cursor.SetValue(4);
    // Now 627 / 20 = 31.35 pixels per unit, so column 291 reads 251 / 31.35.
    Window(0, 20, -2, 4);          // another scale: the column stays and reads its value there
    cursor.SetPosition(cursor.Position());
    EXPECT_NEAR(cursor.Value(), 251 / 31.35, 1e-12);
}

// A logarithmic X axis measures the zoom window in decades. Here log10(1000) = 3, so each decade
// is 627 / 3 = 209 pixels.
TEST_F(CursorTest, LogarithmicAxisConvertsDecades)
{
    chart.Signal().SetWidth(999);  // x + 1 spans 1 .. 1000: three decades
    chart.SetAxisXMode(LOGARITMIC);
    ASSERT_NEAR(chart.Zoom().Width, 3, 1e-12);
    chart.RestoreCursPos();  // the switch came before the control had a work area
    TUCursor cursor(chart);
    cursor.SetPosition(40 + 209);  // one decade of 627 / 3 pixels
    EXPECT_NEAR(cursor.Value(), 10, 1e-9);
    // log10(100) = 2 decades, which is 2 * 209 pixels right of the origin.
    cursor.SetValue(100);
    EXPECT_EQ(cursor.Position(), 40 + 418);
    cursor.SetValue(1e9);  // limited in decades: the window's right edge
    EXPECT_NEAR(cursor.Value(), 1000, 1e-9);
    EXPECT_EQ(cursor.Position(), 667);
    cursor.SetValue(-5);  // no logarithm: the left edge
    EXPECT_NEAR(cursor.Value(), 1, 1e-12);
    EXPECT_EQ(cursor.Position(), 40);
}

// RestoreZoom keeps the stored zoom's share of the full window. The zoom started at 20 / 100 with
// width 10 / 100, so in a window of 200 it becomes 40 and 20.
TEST_F(ChartTest, RestoreZoomFollowsTheFullWindow)
{
    TSignal& s = chart.Signal();
    s.SetWidth(100);
    TZoom& z = chart.Zoom();
    z.OffsetX = 20;
    z.Width = 10;
    z.StoreZoom();
    s.SetWidth(200);
    z.RestoreZoom();
    EXPECT_DOUBLE_EQ(z.OffsetX, 40);
    EXPECT_DOUBLE_EQ(z.Width, 20);
}
