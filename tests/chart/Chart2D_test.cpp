/*
 * Tests how the 2-D chart maps a signal onto its work area. Each case sets the data and window,
 * then checks the scale ratios, the index range the window shows, and the per-pixel columns of
 * minimum, maximum and average rows. Further cases cover the third Y axis, the cursors, painting
 * through a host, spectral colour lookup, the axis modes, and the helpers that truncate and round
 * coordinates to pixels. RecordingHost takes the place of the window that shows each frame,
 * counting the frames and keeping the width of the last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "ChartFixture.h"

namespace {

// Counts each presented frame and keeps the width of the last one; pointer changes are ignored.
struct RecordingHost : TChartHost {
    int presented = 0;
    int width = 0;
    void Present(const TBitmap& picture, int, int) override
    {
        ++presented;
        width = picture.Width();
    }
    void SetPointer(TMousePointer) override {}
};

}  // namespace

TEST_F(ChartTest, GeometryOfTheMainWindowsCharts)
{
    Ramp(2048);
    // The window spans X 0 to 2047 and Y −2 to 2, an offset of −2 and a height of 4.
    Window(0, 2047, -2, 4);
    const TAppearance& a = chart.Appearance();
    EXPECT_EQ(a.WorkWidth, 628);
    EXPECT_EQ(a.WorkHeight, 151);
    // The ratios divide the pixel span by the window's span: (628 − 1) / 2047 across, and 150 / 4
    // = 37.5 rows per unit down.
    EXPECT_DOUBLE_EQ(chart.Signal().RatioX, 627.0 / 2047);
    EXPECT_DOUBLE_EQ(chart.Signal().RatioY, 37.5);
    const auto& columns = chart.Columns()[1];
    ASSERT_EQ(columns.size(), 628u);  // one per pixel: 2048 samples over 628 columns
    // 2048 samples are more than the 628 columns, so several share each column; the 100 samples
    // below fit one to a column and the mode is off.
    EXPECT_TRUE(chart.InSpectralLineMode());
    EXPECT_EQ(columns.front().Abscisse, 40);
    EXPECT_EQ(columns.back().Abscisse, 667);
    EXPECT_EQ(columns.back().IndiceMax, 2047);
    EXPECT_EQ(columns.back().Average, 0);
    EXPECT_EQ(columns.back().IndiceAverage, 0);
    // Y = 0 on a window -2..2 is row 175 - 75 = 100.
    EXPECT_EQ(columns[5].Min, 100);
    EXPECT_EQ(columns[5].Max, 100);
    EXPECT_EQ(columns[5].Average, 100);
    // A column's average index is the midpoint of its first and last index.
    EXPECT_EQ(columns[5].IndiceAverage, (columns[5].IndiceMin + columns[5].IndiceMax) / 2);
    // The columns split the indices without gap or overlap, each starting one past the previous
    // end.
    for (std::size_t k = 1; k < columns.size(); ++k)
        ASSERT_EQ(columns[k].IndiceMin, columns[k - 1].IndiceMax + 1);

    Ramp(100);
    Window(0, 99, -2, 4);
    EXPECT_EQ(chart.Columns()[0].size(), 100u);
    EXPECT_FALSE(chart.InSpectralLineMode());
}

TEST_F(ChartTest, VisibleIndexRanges)
{
    Ramp(2048);
    // A window keeps one sample beyond each edge, so offset 100 and width 100 give 99 to 200;
    // windows wholly past either end collapse to the end samples, and a zero width at 100.5 keeps
    // the two samples around it.
    const struct { double offset, width; int min, max; } cases[] = {
        {100, 100, 99, 200}, {0, 2047, 0, 2047}, {3000, 1000, 2046, 2047}, {-50, 10, 0, 0},
        {100.5, 0, 100, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Window(c.offset, c.width, -2, 4);
        EXPECT_EQ(chart.Signal().IndiceMin, c.min);
        EXPECT_EQ(chart.Signal().IndiceMax, c.max);
    }
}

TEST_F(ChartTest, IndexRangesOfUnusualData)
{
    TSignal& s = chart.Signal();
    Ramp(2048);
    // A live run half done: the samples not yet taken still have X = 0.
    for (auto& curve : s.XData)
        std::fill(curve.begin() + 1000, curve.end(), 0.0);
    Window(0, 2047, -2, 4);
    EXPECT_EQ(s.IndiceMin, 0);
    EXPECT_EQ(s.IndiceMax, 2047);
    Window(0, 500, -2, 4);
    EXPECT_EQ(s.IndiceMax, 500);
    // Falling X with a window of negative width: the right edge lies left of the left one.
    for (auto& curve : s.XData) {
        curve[0] = 1;
        curve[1] = 5;
    }
    // Starting at 3 with width −2.5 puts the right edge at 0.5, left of the left one.
    Window(3, -2.5, -2, 4);
    EXPECT_EQ(s.IndiceMin, 0);
    EXPECT_EQ(s.IndiceMax, 0);
    // An empty signal: no range and no columns.
    s.SetNbPts(0);
    Window(0, 10, -2, 4);
    EXPECT_EQ(s.IndiceMin, 0);
    // A maximum one below the minimum makes a loop over the range run zero times.
    EXPECT_EQ(s.IndiceMax, -1);
    EXPECT_TRUE(chart.Columns()[0].empty());
    EXPECT_TRUE(chart.Columns()[1].empty());
}

TEST_F(ChartTest, ColumnsReachingPastTheWorkArea)
{
    TSignal& s = chart.Signal();
    Ramp(3);
    const double inf = std::numeric_limits<double>::infinity();
    // With rows 25 to 175, 1e6 lies far above and −1e300 far below.
    s.YData[0] = {0, 1e6, -1e300};   // far above, then far below the window
    s.YData[1] = {inf, std::nan(""), -inf};
    s.XData[1] = {-1e300, 1, 1e300};
    Window(0, 2, -2, 4);
    const auto& c = chart.Columns()[0];
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].Min, 100);
    EXPECT_EQ(c[0].Max, 100);
    EXPECT_LT(c[1].Min, 25);  // a sample alone far above: its column reaches down to the top edge
    EXPECT_EQ(c[1].Max, 25);
    EXPECT_EQ(c[1].Average, (c[1].Min + 25) / 2);
    // A column entirely below the work area starts at row 176, one past its last row.
    EXPECT_EQ(c[2].Min, 176);  // far below: the column starts at the bottom edge
    EXPECT_GT(c[2].Max, 176);
    for (const auto& col : chart.Columns()[1])  // infinities and NaN land far out, without harm
        EXPECT_LE(col.Min, col.Max);
}

TEST_F(ChartTest, ThirdAxisMapsCurveOneOnly)
{
    TSignal& s = chart.Signal();
    s.SetNbCrv(3);
    Ramp(2);
    for (auto& curve : s.YData)
        curve = {1, 1};
    chart.SetTriAxisEnabled(true);
    // The third axis spans 0 to 1, so RatioY2 = 150 / 1 = 150.
    chart.Zoom().OffsetY2 = 0;
    chart.Zoom().Height2 = 1;
    Window(0, 1, -2, 4);
    EXPECT_DOUBLE_EQ(s.RatioY2, 150);
    // Curves 0 and 2 stay on the main axis: (1 + 2) × 37.5 = 112.5, truncated to 112, so row 63;
    // curve 1 reaches row 25.
    EXPECT_EQ(chart.Columns()[0][0].Min, 175 - 112);
    EXPECT_EQ(chart.Columns()[1][0].Min, 175 - 150);
    EXPECT_EQ(chart.Columns()[2][0].Min, 175 - 112);

    chart.SetTriAxisEnabled(false);
    Window(0, 1, -2, 4);
    // With the third axis off, curve 1 shares the main ratio and returns to row 63.
    EXPECT_DOUBLE_EQ(s.RatioY2, s.RatioY);
    EXPECT_EQ(chart.Columns()[1][0].Min, 175 - 112);
    // No secondary span: the ratios change, the columns stay as built.
    chart.Zoom().Height2 = 0;
    s.YData[0] = {-2, -2};
    // The window −1 to 1 doubles RatioY to 75.
    Window(0, 1, -1, 2);
    EXPECT_DOUBLE_EQ(s.RatioY, 75);
    EXPECT_EQ(chart.Columns()[0][0].Min, 175 - 112);
}

TEST_F(ChartTest, CursorNumberRemakesTheCursors)
{
    chart.aCursor[0]->SetActive(true);
    // A request of 2 yields 4 cursors.
    chart.SetCursorNumber(2);
    EXPECT_EQ(chart.CursorNumber(), 4);
    EXPECT_EQ(chart.aCursor.size(), 4u);
    chart.RestoreCursPos();
    // Remaking the cursors resets all of them, including the one made active above, to inactive,
    // vertical, black and dotted at 100.
    chart.SetCursorNumber(6);
    ASSERT_EQ(chart.aCursor.size(), 6u);
    for (const auto& c : chart.aCursor) {
        EXPECT_FALSE(c->Active());
        EXPECT_EQ(c->Orientation(), VERTICAL);
        EXPECT_EQ(c->Color(), clBlack);
        EXPECT_EQ(c->Style(), psDot);
        EXPECT_EQ(c->Position(), 100);
    }
}

TEST_F(ChartTest, Paint2DShowsTheWindowAndFiresForEachActiveCursor)
{
    RecordingHost host;
    chart.Host = &host;
    int moves = 0;
    chart.OnCursorMove = [&](TChart2D& sender) {
        EXPECT_EQ(&sender, &chart);
        ++moves;
    };
    chart.Signal().SetWidth(2047);
    // Set before the first show, which copies this full window into the zoom.
    chart.Signal().SetHeight(512);
    chart.aCursor[1]->SetActive(true);
    chart.aCursor[3]->SetActive(true);
    chart.aCursor[3]->SetPosition(5000);  // before the work area exists: clamps to its left edge
    chart.Paint2D();
    EXPECT_EQ(moves, 4);  // per active cursor: once for its new value, once as Paint draws it
    EXPECT_EQ(host.presented, 1);
    // The frame is 683 × 226: the work area of 628 × 151 plus margins of 40 and 15 across, and 25
    // and 50 down.
    EXPECT_EQ(host.width, 683);
    EXPECT_EQ(chart.MyBitmap.Height(), 226);
    EXPECT_EQ(chart.Zoom().Height, 512);  // the first show copies the full window
    EXPECT_EQ(chart.Signal().OriginalHeight2, 100);
    // A position past the work area is clamped to its left edge, column 40.
    EXPECT_EQ(chart.aCursor[3]->Position(), 40);
    chart.Zoom().Height = 4;  // later frames keep the current window
    chart.Paint2D();
    EXPECT_EQ(chart.Zoom().Height, 4);
    EXPECT_EQ(moves, 8);
    chart.Visible = false;
    chart.Paint();
    EXPECT_EQ(host.presented, 2);
    EXPECT_EQ(moves, 8);  // a hidden control draws nothing and tells nothing
}

TEST_F(ChartTest, ColouredModesNeedASpectrum)
{
    // With no spectrum loaded, spectral mode is refused and every wavelength maps to white.
    chart.SetDrawingMode(CHART2D_SPECTRAL);
    EXPECT_EQ(chart.DrawingMode(), CHART2D_NORMAL);
    double lambda = 500;
    EXPECT_EQ(chart.GetLambdaColor(lambda), clWhite);

    const auto path = (std::filesystem::temp_directory_path() / "velkora_lambda.bmp").string();
    // Pixel i is coloured i + 1, so each colour returned names the pixel read; 380 nm reads colour
    // 433, and only 380 to 780 nm fall inside.
    TBitmap picture(3238, 1);
    for (int i = 0; i < 3238; ++i)
        picture.SetPixel(i, 0, static_cast<TColor>(i + 1));
    picture.SaveToFile(path);
    chart.SetSpectre(path);
    const struct { double lambda; TColor color; } cases[] = {
        {379.9, clWhite}, {380, 433}, {500, 1079}, {780, 2588}, {780.1, clWhite}, {250, clWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart.GetLambdaColor(c.lambda), c.color) << c.lambda;

    Ramp(2048);
    for (auto& curve : chart.Signal().XData)
        for (std::size_t i = 0; i < curve.size(); ++i)
            curve[i] = 300 + 0.25 * double(i);  // 300 .. 811.75 nm
    chart.Signal().SetOffsetX(300);
    chart.Signal().SetWidth(511.75);
    chart.SetDrawingMode(CHART2D_SPECTRAL);  // ends with a frame, which builds the colours
    ASSERT_EQ(chart.DrawingMode(), CHART2D_SPECTRAL);
    const auto& columns = chart.Columns()[0];
    const auto& colors = chart.ColumnColors()[0];
    ASSERT_EQ(colors.size(), columns.size());
    EXPECT_EQ(colors.front(), clWhite);  // 300 nm
    // The last column is never drawn, so its colour stays 0.
    EXPECT_EQ(colors.back(), 0u);        // never drawn
    const std::size_t mid = columns.size() / 2;
    double midLambda = chart.Signal().XData[0][static_cast<std::size_t>(columns[mid].IndiceAverage)];
    EXPECT_EQ(colors[mid], chart.GetLambdaColor(midLambda));
    EXPECT_NE(colors[mid], clWhite);

    // "None" unloads the spectrum and leaves the mode as it was; after that, lookups give white
    // again.
    chart.SetSpectre("None");  // the mode stays as it was
    EXPECT_EQ(chart.DrawingMode(), CHART2D_SPECTRAL);
    EXPECT_EQ(chart.GetLambdaColor(midLambda), clWhite);
    std::filesystem::remove(path);
}

TEST_F(ChartTest, AxisModesConvertTheDataFromTheCopies)
{
    TSignal& s = chart.Signal();
    s.SetNbPts(3);
    s.XData[0] = {0, 9, 99};
    s.YData[0] = {-9, 0, 9};
    s.SetNbPts(3);  // takes the copies
    s.SetOffsetY(-9);
    s.SetHeight(18);
    // The logarithmic modes convert from the copies; X becomes 0, 1, 2 for 0, 9, 99.
    chart.SetAxisXMode(LOGARITMIC);
    chart.SetAxisYMode(LOGARITMIC);
    EXPECT_EQ(s.XData[0], (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(s.YData[0], (std::vector<double>{-1, 0, 50}));
    EXPECT_DOUBLE_EQ(chart.Zoom().OffsetY, -1);  // the window follows: -9 .. 9 shows as -1 .. 50
    EXPECT_DOUBLE_EQ(chart.Zoom().Height, 51);
    // Going back to linear restores the values from the copies, and the zoom returns to the −9 to
    // 9 window.
    chart.SetAxisXMode(LINEAR);
    chart.SetAxisYMode(LINEAR);
    EXPECT_EQ(s.XData[0], (std::vector<double>{0, 9, 99}));
    EXPECT_EQ(s.YData[0], (std::vector<double>{-9, 0, 9}));
    EXPECT_EQ(s.Width(), 2047);
    EXPECT_EQ(chart.Zoom().OffsetY, -9);
    EXPECT_EQ(chart.Zoom().Height2, 18);  // third axis off: it shares the Y span
}

TEST_F(ChartTest, Markers)
{
    chart.AddMarker(1, 2);
    chart.AddMarker(3, 4);
    EXPECT_EQ(chart.Markers().size(), 2u);
    chart.ClearMarker();
    EXPECT_TRUE(chart.Markers().empty());
}

TEST(PixelMapping, TruncatesAndRoundsHalfToEvenWithinTheLimit)
{
    // Truncation goes toward zero and rounding goes half to even; values past the limit,
    // infinities and NaN clamp to ±kPixelLimit, with NaN going to +kPixelLimit.
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    const struct { long double in; std::int64_t trunc, round; } cases[] = {
        {2.5L, 2, 2}, {3.5L, 3, 4}, {-2.5L, -2, -2}, {-3.5L, -3, -4}, {2.7L, 2, 3}, {-2.7L, -2, -3},
        {-0.5L, 0, 0}, {0.49999999999999999L, 0, 0}, {-1.0L, -1, -1}, {1e300L, kPixelLimit, kPixelLimit},
        {-inf, -kPixelLimit, -kPixelLimit}, {nan, kPixelLimit, kPixelLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.in));
        EXPECT_EQ(TruncPixels(c.in), c.trunc);
        EXPECT_EQ(RoundPixels(c.in), c.round);
    }
}
