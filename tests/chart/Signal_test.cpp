/*
 * Checks TSignal, the store of a chart's curves: what a new one holds, and range-checked data
 * access where curve -1 means the first active curve. It also checks the ordered active-curve list
 * and resizing with its refreshed copies. The last tests cover window setters that also write the
 * zoom window, drawing point markers on a bitmap, and loading a colour table from a picture's top
 * row. ActiveList reads the active list as the store ends it, with a -1 marker.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ChartFixture.h"
#include "platform/Errors.h"

namespace {

// Copies aCrvActive up to and including the first -1, so slots after the marker do not count.
std::vector<int> ActiveList(const TSignal& s)
{
    std::vector<int> list;
    for (int c : s.aCrvActive) {
        list.push_back(c);
        if (c == -1)
            break;
    }
    return list;
}

}  // namespace

TEST(Signal, NewStore)
{
    TChart2D chart;
    const TSignal& s = chart.Signal();
    EXPECT_EQ(s.NbCrv(), 2);
    EXPECT_EQ(s.NbPts(), 2048);
    ASSERT_EQ(s.XData.size(), 2u);
    EXPECT_EQ(s.YData[1].size(), 2048u);
    EXPECT_EQ(s.YData[1][2047], 0.0);
    EXPECT_EQ(s.OffsetX(), 0.0);
    EXPECT_EQ(s.Width(), 2047.0);
    EXPECT_EQ(s.Height(), 100.0);
    EXPECT_EQ(s.Height2(), 100.0);
    EXPECT_EQ(s.Color, (std::vector<TColor>{0, 0}));
    EXPECT_EQ(s.Thickness, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.PointForm, (std::vector<TPointForm>{AUCUN, AUCUN}));
    EXPECT_EQ(s.PointArea, 4);
    EXPECT_EQ(s.Link(), LINKED);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{0, -1}));
    EXPECT_EQ(s.OriginalWidth, 0.0);
    EXPECT_TRUE(s.ColorSpectrum.empty());
}

// Curve 2 of 2, point 2048 of 2048, point -1 and curve -2 all throw. Curve -1 resolves to the
// first active curve, curve 0 here.
TEST(Signal, DataAccessChecksCurveThenPoint)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    const struct { int curve, point; bool ok; } cases[] = {
        {2, 0, false}, {0, 2048, false}, {0, -1, false}, {-2, 0, false}, {0, 2047, true}, {-1, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curve << "," << c.point);
        if (c.ok) {
            s.SetYData(c.curve, c.point, 5.5);
            s.SetXData(c.curve, c.point, 6.5);
            EXPECT_EQ(s.YData[0][static_cast<std::size_t>(c.point)], 5.5);
            EXPECT_EQ(s.XData[0][static_cast<std::size_t>(c.point)], 6.5);
            continue;
        }
        try {
            s.SetYData(c.curve, c.point, 1.0);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            // The error carries this fixed text whichever index was out of range.
            EXPECT_STREQ(e.what(), "TChart2D error");
        }
        EXPECT_THROW(s.SetXData(c.curve, c.point, 1.0), ERangeError);
    }
    s.SetCurveState(0, false);  // no active curve: -1 finds none
    EXPECT_THROW(s.SetYData(-1, 0, 1.0), ERangeError);
    EXPECT_EQ(s.YData[0][0], 0.0);
}

// Curves are listed in the order they were switched on, and switching one off takes it out of the
// list. The list ends with -1.
TEST(Signal, ActiveCurveList)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetNbCrv(3);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{0, -1}));
    s.SetCurveState(2, true);
    s.SetCurveState(1, true);
    s.SetCurveState(1, true);  // listed once
    EXPECT_EQ(ActiveList(s), (std::vector<int>{0, 2, 1, -1}));
    EXPECT_EQ(s.GetActiveCurvesNumber(), 3);
    s.SetXData(-1, 5, 7.0);
    EXPECT_EQ(s.XData[0][5], 7.0);
    s.SetCurveState(0, false);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{2, 1, -1}));
    s.SetXData(-1, 5, 8.0);
    EXPECT_EQ(s.XData[2][5], 8.0);
    s.SetCurveState(0, false);  // not active: nothing changes
    EXPECT_EQ(ActiveList(s), (std::vector<int>{2, 1, -1}));
    EXPECT_TRUE(s.GetCurveState(1));
    EXPECT_FALSE(s.GetCurveState(0));

    // Curves the store does not have: nothing is written anywhere, and none is reported on.
    for (int bad : {3, 4, -1, -7, 1'000'000}) {
        s.SetCurveState(bad, true);
        s.SetCurveState(bad, false);
        EXPECT_FALSE(s.GetCurveState(bad)) << bad;
    }
    s.SetCurveState(0, true);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{2, 1, 0, -1}));
    // Three listed curves plus the -1 marker.
    EXPECT_EQ(s.aCrvActive.size(), 4u);
    // With no curves the list is just the marker. Curve 0 no longer exists, so switching it on
    // adds nothing.
    s.SetNbCrv(0);
    EXPECT_EQ(ActiveList(s), (std::vector<int>{-1}));
    s.SetCurveState(0, true);
    EXPECT_EQ(s.GetActiveCurvesNumber(), 0);
}

// Shrinking keeps the first 1000 points and resets Thickness to 1. Growing pads with 0.0. The
// copies equal the data as it stands right after a resize.
TEST(Signal, ResizingKeepsSharedPointsAndRefreshesCopies)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    s.SetYData(1, 999, 3.0);
    s.SetYData(1, 1000, 4.0);
    s.Thickness[1] = 0;
    s.SetNbPts(1000);
    EXPECT_EQ(s.YData[1].size(), 1000u);
    EXPECT_EQ(s.YData[1][999], 3.0);
    EXPECT_EQ(s.Thickness[1], 1);
    s.SetNbPts(2048);
    EXPECT_EQ(s.YData[1][1000], 0.0);
    EXPECT_EQ(s.YCopy(), s.YData);
    EXPECT_EQ(s.XCopy(), s.XData);
    s.SetYData(0, 0, 9.0);  // later writes leave the copies alone
    EXPECT_EQ(s.YCopy()[0][0], 0.0);
    s.SetNbCrv(3);
    EXPECT_EQ(s.YData[0][0], 9.0);
    EXPECT_EQ(s.Color.size(), 3u);
    EXPECT_EQ(s.Thickness[2], 1);
    // Zero points leaves every curve empty without an error.
    s.SetNbPts(0);  // what a file of no points gives
    EXPECT_TRUE(s.XData[2].empty());
}

// The window setters also write the zoom window and record the Original values. A width or height
// of 0 is ignored, but a Height2 of 0 is taken.
TEST(Signal, WindowSettersWriteTheZoomWindow)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    const TZoom& z = chart.Zoom();
    s.SetWidth(500);
    s.SetHeight(8);
    s.SetOffsetY(-4);
    EXPECT_EQ(z.Width, 500);
    EXPECT_EQ(z.Height, 8);
    EXPECT_EQ(z.OffsetY, -4);
    EXPECT_EQ(s.OriginalHeight, 8);
    s.SetWidth(0);
    s.SetHeight(0);
    EXPECT_EQ(s.Width(), 500);
    EXPECT_EQ(s.OriginalWidth, 500);
    EXPECT_EQ(z.Width, 500);
    EXPECT_EQ(s.Height(), 8);
    s.SetHeight2(0);
    EXPECT_EQ(s.Height2(), 0);
    EXPECT_EQ(s.OriginalHeight2, 0);
    EXPECT_EQ(z.Height2, 0);
}

TEST(Signal, PointForms)
{
    TChart2D chart;
    TSignal& s = chart.Signal();
    // The bitmap starts all white, as the clWhite checks rely on. The pen is red and the brush
    // clear, so only outlines are drawn.
    TBitmap bmp(120, 60);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = 0x0000FF;
    c.Brush.Style = bsClear;
    s.PointForm[0] = CROIX;
    // The cross reaches 4 pixels up, down and left, but only 3 to the right.
    s.PutPixel({100, 50}, c, 0);
    for (TPoint p : {TPoint{100, 46}, TPoint{100, 54}, TPoint{96, 50}, TPoint{103, 50}})
        EXPECT_EQ(bmp.Pixel(p.X, p.Y), 0x0000FFu) << p.X << "," << p.Y;
    EXPECT_EQ(bmp.Pixel(104, 50), clWhite);  // the polyline's end pixel
    EXPECT_EQ(bmp.Pixel(100, 45), clWhite);

    s.PointForm[1] = CARRE;
    s.PutPixel({10, 10}, c, 1);  // corners (6, 14) and (14, 6)
    EXPECT_EQ(bmp.Pixel(6, 6), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(13, 13), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(14, 14), clWhite);
    EXPECT_EQ(bmp.Pixel(10, 10), clWhite);  // clear brush

    s.PointForm[1] = TRIANGLE;
    s.PutPixel({40, 10}, c, 1);  // (36, 14), (40, 6), (44, 14)
    EXPECT_EQ(bmp.Pixel(40, 6), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(36, 14), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(40, 5), clWhite);

    s.PointForm[1] = CERCLE;
    s.PutPixel({70, 10}, c, 1);  // box 66..73 both ways
    EXPECT_EQ(bmp.Pixel(66, 10), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(70, 6), 0x0000FFu);
    EXPECT_EQ(bmp.Pixel(66, 6), clWhite);

    TBitmap clean(20, 20);
    // Curve 5 does not exist, and AUCUN draws nothing, so the clean bitmap stays white.
    s.PutPixel({10, 10}, clean.Canvas(), 0 + 5);  // no such curve
    s.PointForm[0] = AUCUN;
    s.PutPixel({10, 10}, clean.Canvas(), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(clean.Pixel(x, y), clWhite);
}

// Row 0 of the picture holds colour i at column i, and row 1 a colour that must never be read. The
// table has 3238 entries starting at 300; entries past the picture's 3000 columns are white. A
// missing file records its name but keeps the table as it was.
TEST(Signal, SpectrumFromTheTopRowOfAPicture)
{
    const auto path = ScratchPath("velkora_spectrum.bmp");
    TBitmap picture(3000, 2);  // narrower than the table on purpose
    for (int i = 0; i < 3000; ++i) {
        picture.SetPixel(i, 0, static_cast<TColor>(i));
        picture.SetPixel(i, 1, 0xABCDEF);
    }
    picture.SaveToFile(path);

    TChart2D chart;
    TSignal& s = chart.Signal();
    s.LoadColorSpectrum(path + ".missing");
    EXPECT_EQ(s.SpectrumFile(), path + ".missing");
    EXPECT_TRUE(s.ColorSpectrum.empty());
    s.LoadColorSpectrum(path);
    ASSERT_EQ(s.ColorSpectrum.size(), 3238u);
    EXPECT_EQ(s.ColorSpectrum[0].Lambda, 300.0);
    EXPECT_NEAR(s.ColorSpectrum[3237].Lambda, 900.814, 1e-3);
    EXPECT_LT(s.ColorSpectrum[431].Lambda, 380);
    EXPECT_GE(s.ColorSpectrum[432].Lambda, 380);
    EXPECT_LT(s.ColorSpectrum[2586].Lambda, 780);
    EXPECT_GE(s.ColorSpectrum[2587].Lambda, 780);
    EXPECT_EQ(s.ColorSpectrum[2999].Color, 2999u);
    EXPECT_EQ(s.ColorSpectrum[3000].Color, clWhite);
    s.LoadColorSpectrum(path + ".missing");  // keeps the table
    EXPECT_EQ(s.ColorSpectrum.size(), 3238u);
    std::filesystem::remove(path);
}
