// The chart's picture, checked at the pixels that matter: margins, end pixels, single pixels,
// tick positions, labels placed from measured text, the printer variants and the export.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "ChartFixture.h"
#include "platform/Errors.h"
#include "platform/Text.h"

namespace {

constexpr TColor kMargin = 0x00C0C0C0;  // clBackground
constexpr TColor kCurve = 0x0000DC;

class ChartDraw : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart.Paint2D();  // the first show; the tests set their windows after it
        chart.Signal().Color = {kCurve, 0xC80000};
    }
    TColor At(int x, int y) const { return chart.MyBitmap.Pixel(x, y); }

    // The pixels of text drawn opaque over background at (x, y), as the canvas draws it.
    void ExpectText(const TBitmap& picture, int x, int y, const std::string& text, int size, TColor background)
    {
        TBitmap reference(200, 60);
        TCanvas& c = reference.Canvas();
        c.Font.Size = size;
        c.Brush.Color = background;
        c.TextOut(0, 0, text);
        const int w = c.TextWidth(text), h = c.TextHeight(text);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                ASSERT_EQ(picture.Pixel(x + i, y + j), reference.Pixel(i, j))
                    << text << " at " << x + i << ", " << y + j;
    }

    int TextWidth(const std::string& text, int size)
    {
        TFont font;
        font.Size = size;
        return TextExtent(text, font).Width;
    }
    int TextHeight(int size)
    {
        TFont font;
        font.Size = size;
        return TextExtent("1", font).Height;
    }
};

}  // namespace

TEST_F(ChartDraw, MarginsEraseWhatRunsPastTheWorkArea)
{
    Ramp(2048);
    TSignal& s = chart.Signal();
    for (std::size_t i = 0; i < 2048; ++i)
        s.YData[0][i] = (i % 2 ? 1e6 : -1e6);  // every segment leaves the window both ways
    s.PointForm[0] = CERCLE;
    chart.Grid().SetActive(true);
    chart.Rules().SetVisible(false);
    Window(100, 200, -2, 4);  // samples left and right of the window too
    chart.Paint2D();
    int inside = 0;
    for (int y = 0; y < 226; ++y)
        for (int x = 0; x < 683; ++x) {
            const bool work = x >= 40 && x < 668 && y >= 25 && y < 176;
            if (!work)
                ASSERT_EQ(At(x, y), kMargin) << x << ", " << y;
            else
                inside += At(x, y) == kCurve;
        }
    EXPECT_EQ(inside, 200 * 151);  // one full-height extent per sample: 200 columns
}

TEST_F(ChartDraw, ColumnsDrawExtentsWithoutTheirEndPixelAndSinglePixels)
{
    // Three samples in the first column (rows 100 and 63), two in the last (both on row 63).
    TSignal& s = chart.Signal();
    s.SetNbPts(4);
    s.XData[0] = {0, 0, 2, 2};
    s.YData[0] = {0, 1, 1, 1};
    s.PointForm[0] = CROIX;
    Window(0, 2, -2, 4);
    chart.Paint2D();
    ASSERT_EQ(chart.Columns()[0].size(), 2u);
    EXPECT_EQ(At(40, 63), kCurve);
    EXPECT_EQ(At(40, 99), kCurve);
    EXPECT_EQ(At(40, 100), clWhite);   // the extent's end pixel
    EXPECT_EQ(At(667, 63), kCurve);    // a one-row column is a pixel
    EXPECT_TRUE(At(353, 71) == kCurve || At(353, 72) == kCurve);  // midpoints joined: (40, 81) to (667, 63)
    EXPECT_EQ(At(667, 60), kCurve);    // the cross on the last column's midpoint

    s.SetLink(NOT_LINKED);
    chart.Paint2D();
    EXPECT_EQ(At(40, 81), kCurve);
    EXPECT_EQ(At(667, 63), kCurve);
    for (int y = 25; y < 176; ++y)
        ASSERT_NE(At(353, y), kCurve);     // nothing joins the columns
    EXPECT_EQ(At(667, 60), clWhite);   // and no point forms
}

// The columns are those of a build sample by sample, and the curve sets the pixels its lines and
// single pixels set when drawn one by one with the canvas.
TEST_F(ChartDraw, CurvesAreTheirColumnsLinesDrawnOneByOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto swing = [](int i) { return 1.5 * std::sin(i * 0.003) + 0.3 * std::sin(i * 0.7); };
    const auto spoilt = [&](int i) { return i % 997 == 5 ? nan : i % 1499 == 7 ? inf : i % 1201 == 9 ? -inf : swing(i); };
    struct TCase {
        const char* name;
        int points;
        std::function<double(int)> x, y;
        int thickness;
        TLinkMode link;
        double offsetX, width, offsetY, height;
    };
    const TCase cases[] = {
        {"NaN and infinite values", 20000, [](int i) { return i * 0.001; }, spoilt, 1, LINKED, 0, 20, -2, 4},
        {"a wide pen", 20000, [](int i) { return i * 0.001; }, spoilt, 3, LINKED, 0, 20, -2, 4},
        {"a level curve: one-row columns, level joins", 2000, [](int i) { return i * 0.01; },
         [](int i) { return i < 1000 ? 0.5 : 0.52; }, 4, LINKED, 0, 20, -2, 4},
        {"not linked", 20000, [](int i) { return i * 0.001; }, spoilt, 2, NOT_LINKED, 0, 20, -2, 4},
        {"extents and joins past the work area", 20000, [](int i) { return i * 0.001; }, spoilt, 2, LINKED, 5, 3, -0.3, 0.6},
        {"few samples, joins across many columns", 60, [](int i) { return i * 1.0; }, swing, 2, LINKED, 0, 59, -2, 4},
        // RatioX 10 and RatioY 37.5: X on column boundaries, Y on rows' rounding boundaries.
        {"samples on pixel boundaries", 20000, [](int i) { return (i / 7) * 0.1; },
         [](int i) { return -2 + (i % 150 + 0.5) / 37.5; }, 1, LINKED, 0, 62.7, -2, 4},
        {"a falling X", 20000, [](int i) { return i < 12000 ? i * 0.001 : (i - 12000) * 0.001; }, swing, 1, LINKED, 0, 20, -2, 4},
    };
    TSignal& s = chart.Signal();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.SetNbPts(c.points);
        for (int i = 0; i < c.points; ++i) {
            s.XData[0][static_cast<std::size_t>(i)] = c.x(i);
            s.YData[0][static_cast<std::size_t>(i)] = c.y(i);
        }
        s.Thickness[0] = c.thickness;
        s.SetLink(c.link);
        Window(c.offsetX, c.width, c.offsetY, c.height);
        chart.Paint2D();

        const TZoom& z = chart.Zoom();
        const TAppearance& a = chart.Appearance();
        const auto& x = std::as_const(s).XData[0];
        const auto& y = std::as_const(s).YData[0];
        int lo = 0, hi = 0;
        std::vector<CHART2D_TColumn> columns;
        ComputeIndexRange(x.data(), c.points, z.OffsetX, z.Width, lo, hi);
        BuildColumnsPerSample(x.data(), y.data(), lo, hi,
                              {z.OffsetX, s.RatioX, z.OffsetY, s.RatioY, a.WorkOrigin.X, a.WorkOrigin.Y, a.WorkHeight},
                              columns);
        ASSERT_TRUE(chart.Columns()[0] == columns);

        TBitmap expected(683, 226);
        TCanvas& canvas = expected.Canvas();
        canvas.Pen.Color = kCurve;
        canvas.Pen.Width = c.thickness;
        const int top = a.WorkOrigin.Y, bottom = top + a.WorkHeight;
        const auto mid = [](const CHART2D_TColumn& q) { return static_cast<int>((std::int64_t{q.Min} + q.Max) / 2); };
        for (std::size_t q = 0; q < columns.size(); ++q) {
            const CHART2D_TColumn& column = columns[q];
            if (column.Min <= bottom && column.Max >= top) {
                if (column.Min == column.Max) {
                    canvas.SetPixel(column.Abscisse, column.Min, kCurve);
                } else {
                    canvas.MoveTo(column.Abscisse, column.Min);
                    canvas.LineTo(column.Abscisse, column.Max);
                }
            }
            if (c.link == NOT_LINKED) {
                canvas.SetPixel(column.Abscisse, mid(column), kCurve);
            } else if (q + 1 < columns.size()) {
                canvas.MoveTo(column.Abscisse, mid(column));
                canvas.LineTo(columns[q + 1].Abscisse, mid(columns[q + 1]));
            }
        }
        int set = 0;
        for (int py = top; py < bottom; ++py)
            for (int px = a.WorkOrigin.X; px < a.WorkOrigin.X + a.WorkWidth; ++px) {
                ASSERT_EQ(At(px, py) == kCurve, expected.Pixel(px, py) == kCurve) << px << ", " << py;
                set += At(px, py) == kCurve;
            }
        EXPECT_GT(set, 100);
    }
}

TEST_F(ChartDraw, MarkedPointsAreSquaresInTheLastActiveCurvesColour)
{
    Ramp(10);
    chart.Signal().SetCurveState(1, true);
    chart.Signal().YData[0].assign(10, 1);   // row 63
    chart.Signal().YData[1].assign(10, -1);  // row 138
    chart.AddMarker(1, 0);  // column 40 + trunc(62.7) = 102, row 100
    Window(0, 10, -2, 4);
    chart.Paint2D();
    EXPECT_EQ(At(102 - 4, 100), 0xC80000u);  // left side of the square (corners 98..106, 96..104)
    EXPECT_EQ(At(102 + 3, 97), 0xC80000u);
    EXPECT_EQ(At(102, 100), clWhite);         // unfilled
    EXPECT_EQ(chart.Signal().PointForm[0], AUCUN);  // the curve's own form is given back
}

TEST_F(ChartDraw, GridAndTicksOfTheZeroToTenWindows)
{
    Ramp(2);
    chart.Signal().SetCurveState(0, false);
    chart.Grid().SetActive(true);
    chart.Grid().SetPenStyle(psSolid);
    chart.SetTriAxisEnabled(true);
    TZoom& z = chart.Zoom();
    z.OffsetY2 = 0;
    z.Height2 = 10;
    Window(0, 10, 0, 10);  // RatioX 62.7, RatioY = RatioY2 = 15
    chart.Paint2D();
    EXPECT_EQ(chart.Grid().fStepX, 2);
    EXPECT_EQ(chart.Rules().Principal.Step.X, 2);
    EXPECT_EQ(chart.Rules().Second.Step.X, 0.5);
    // Vertical grid lines one pixel right of each value's column; horizontal ones on its row.
    for (const int x : {41, 166, 291, 417, 542})
        EXPECT_EQ(At(x, 100), clSilver) << x;
    EXPECT_EQ(At(40, 100), clWhite);
    for (const int y : {145, 115, 85, 55})
        EXPECT_EQ(At(300, y), clSilver) << y;
    // X rule below row 176: principal ticks (6 pixels, red) and secondary ticks (3, blue).
    for (const int x : {41, 166, 291, 417, 542}) {
        EXPECT_EQ(At(x, 181), clRed) << x;
        EXPECT_EQ(At(x, 182), kMargin) << x;  // end pixel
    }
    EXPECT_EQ(At(72, 178), clBlue);
    EXPECT_EQ(At(103, 178), clBlue);
    EXPECT_EQ(At(72, 179), kMargin);
    // Y rule left of column 39: P = 2 every 30 rows, S = 0.4 every 6 rows.
    EXPECT_EQ(chart.Rules().Second.Step.Y, 0.5);  // the third axis, drawn last, stores its own
    for (const int y : {175, 145, 115, 85, 55, 25})
        EXPECT_EQ(At(35, y), clRed) << y;
    EXPECT_EQ(At(37, 169), clBlue);
    EXPECT_EQ(At(39, 100), clBlack);  // the axis line
    // Third axis at column 668: P = RoundStep(10 / 4) = 2, S = 0.5 (7.5 rows).
    for (const int y : {175, 145, 115})
        EXPECT_EQ(At(673, y), clRed) << y;
    EXPECT_EQ(At(670, 168), clBlue);
    EXPECT_EQ(At(668, 101), clBlack);
}

TEST_F(ChartDraw, LabelsArePlacedFromTheirMeasuredWidths)
{
    Ramp(2);
    chart.Rules().Text.HSize = 7;
    chart.Rules().Text.VSize = 7;
    Window(0, 10, 0, 10);
    chart.Paint2D();
    const int h = TextHeight(7);
    // X label "4" centred on its column 291, one line below the axis row 176.
    ExpectText(chart.MyBitmap, 291 - TextWidth("4", 7) / 2, 176 + h, "4", 7, kMargin);
    // Y label "4" right-aligned 2 pixels left of its 6-pixel tick, centred on row 115.
    ExpectText(chart.MyBitmap, 39 - TextWidth("4", 7) - 6 - 2, 176 - 2 - 60 - h / 2, "4", 7, kMargin);
    // Titles: the X title's left edge at half the work-area width, the Y unit above the rule.
    chart.Rules().SetHDUnitText("t");
    chart.Paint2D();
    TFont bold;
    bold.Size = 7;
    bold.Bold = true;
    const int boldHeight = TextExtent("1", bold).Height;
    TBitmap reference(200, 40);
    reference.Canvas().Font = bold;
    reference.Canvas().Brush.Color = kMargin;
    reference.Canvas().TextOut(0, 0, "t (Unités X)");
    const int titleY = 176 + static_cast<int>(std::nearbyint(2.5 * boldHeight));
    for (int i = 0; i < TextExtent("t (Unités X)", bold).Width; ++i)
        ASSERT_EQ(At(314 + i, titleY + boldHeight / 2), reference.Pixel(i, boldHeight / 2)) << i;
}

TEST_F(ChartDraw, LabelsTallerThanTheirTicksAreSpacedLabelRoundValuesOnly)
{
    // Large type on a short rule (the projector view): ticks 2 apart, labels 4 apart, none overlapping.
    Ramp(2);
    chart.Rules().Text.VSize = 18;
    Window(0, 10, -8, 16);  // -8 to 8
    chart.Paint2D();
    const double ratio = chart.Signal().RatioY;
    const int h = TextHeight(18);
    ASSERT_LT(2 * ratio, h);
    ASSERT_GE(4 * ratio, h);
    const auto top = [&](double v) { return 176 - 2 - static_cast<int>(std::trunc((v + 8) * ratio)) - h / 2; };
    for (const char* label : {"-4", "0", "4"})
        ExpectText(chart.MyBitmap, 39 - TextWidth(label, 18) - 6 - 2, top(std::stod(label)), label, 18, kMargin);
    // Between the labels 4 and 8, where 6 would be: the margin only.
    for (int y = top(8) + h; y < top(4); ++y)
        for (int x = 39 - 6 - 2 - TextWidth("6", 18); x < 39 - 6 - 2; ++x)
            ASSERT_EQ(At(x, y), kMargin) << x << ", " << y;
}

TEST_F(ChartDraw, AnOverlayIsDashedInsideTheWorkAreaOnly)
{
    // A model drawn over the data: a level line at 5 from far left of the window to far right.
    Ramp(2);
    Window(0, 10, 0, 10);
    constexpr TColor kModel = 0x00C000C0;
    chart.Overlay = TChart2D::TOverlay{{-1e6, 1e6}, {5, 5}, kModel, "Model: c"};
    chart.Paint2D();
    const int row = 176 - 1 - 75;  // 5 × 15 pixels a unit above the work area's last row
    int on = 0, off = 0;
    for (int x = 60; x < 400; ++x)
        (At(x, row) == kModel ? on : off) += 1;
    EXPECT_GT(on, 150);  // dashes of 8 pixels, gaps of 5
    EXPECT_GT(off, 80);
    EXPECT_EQ(At(20, row), kMargin);  // the margin left of the work area stays clear
    // The rules' labels keep their colour (the legend's is its own).
    for (int y = 176; y < chart.MyBitmap.Height(); ++y)
        for (int x = 0; x < chart.MyBitmap.Width(); ++x)
            ASSERT_NE(At(x, y), kModel) << x << ", " << y;
    chart.Overlay.reset();
    chart.Paint2D();
    for (int x = 60; x < 400; ++x)
        ASSERT_NE(At(x, row), kModel) << x;
}

TEST_F(ChartDraw, AnOverlayOfManySwingsIsDrawnAsTheSpanEachColumnCovers)
{
    // A sine of 1.2 s over an hour, 20,000 points: a band across the work area, dashed by columns.
    Ramp(2);
    Window(0, 3600, -2, 4);
    constexpr TColor kModel = 0x00C000C0;
    TChart2D::TOverlay overlay{{}, {}, kModel, ""};
    for (int k = 0; k < 20000; ++k) {
        const double t = 3600.0 * k / 19999;
        overlay.X.push_back(t);
        overlay.Y.push_back(std::sin(2 * 3.14159265358979 * t / 1.2));
    }
    chart.Overlay = overlay;
    chart.Paint2D();
    const int middle = 176 - 1 - 75;  // the rows of +1 and −1 are 37 pixels either side
    EXPECT_NE(At(200, middle - 40), kModel);  // the swing's top and bottom bound the band
    EXPECT_NE(At(200, middle + 40), kModel);
    int dashed = 0, clear = 0;
    for (int x = 60; x < 400; ++x) {
        bool any = false;
        for (int y = middle - 36; y <= middle + 36; ++y)
            any = any || At(x, y) == kModel;
        (any ? dashed : clear) += 1;
        if (any)  // a column drawn covers the whole swing, not one dash of it
            for (int y = middle - 36; y <= middle + 36; ++y)
                ASSERT_EQ(At(x, y), kModel) << x << ", " << y;
    }
    EXPECT_GT(dashed, 150);
    EXPECT_GT(clear, 80);
    for (int y = 176; y < chart.MyBitmap.Height(); ++y)  // nothing below the work area
        for (int x = 0; x < chart.MyBitmap.Width(); ++x)
            ASSERT_NE(At(x, y), kModel) << x << ", " << y;
}

TEST_F(ChartDraw, LogarithmicLabelsReadTenToTheTickValue)
{
    Ramp(2);
    chart.Rules().SetDigitsX(2);
    chart.SetAxisXMode(LOGARITMIC);
    Window(0, 3, 0, 10);  // three decades: ticks at 0, 1, 2, 3, 209 pixels apart
    chart.Paint2D();
    const std::string label = "100.00";
    ExpectText(chart.MyBitmap, 40 + 418 + 1 - TextWidth(label, 5) / 2, 176 + TextHeight(5), label, 5, kMargin);
}

TEST_F(ChartDraw, CursorsAndTheZoomRectangleAreDrawnOverTheCopyOnly)
{
    Ramp(2);
    Window(0, 10, 0, 10);
    TUCursor& v = *chart.aCursor[0];
    v.SetActive(true);
    v.SetColor(clRed);
    v.SetStyle(psSolid);
    v.SetPosition(300);
    int moves = 0;
    chart.OnCursorMove = [&](TChart2D&) { ++moves; };
    chart.Paint2D();
    EXPECT_EQ(moves, 2);
    const TBitmap& shown = chart.MyAuxBitmap;
    EXPECT_EQ(shown.Pixel(300, 25), clRed);
    EXPECT_EQ(shown.Pixel(300, 175), clRed);
    EXPECT_NE(shown.Pixel(300, 176), clRed);  // end pixel: the axis row keeps its line
    EXPECT_NE(At(300, 100), clRed);           // never part of the rendered picture
    chart.Paint();
    EXPECT_EQ(moves, 3);

    chart.Zoom().SetActive(true);
    chart.Zoom().SetBorderStyle(psSolid);
    chart.OnMouseDownEvent(mbLeftButton, 0, 100, 50);
    chart.OnMouseMoveEvent(0, 60, 120);  // dragged leftwards
    EXPECT_EQ(shown.Pixel(60, 80), clRed);
    EXPECT_EQ(shown.Pixel(99, 80), clRed);
    EXPECT_NE(At(60, 80), clRed);
    chart.OnMouseUpEvent(mbRightButton, 0, 60, 120);
}

TEST_F(ChartDraw, PrinterVariants)
{
    Ramp(2);
    chart.Grid().SetActive(true);
    chart.Grid().SetPenStyle(psSolid);
    Window(0, 10, 0, 10);
    chart.Paint2D();
    const TColor screenPixel = At(300, 100);
    TRasterPrinter printer(600);
    chart.Printer = &printer;
    TBitmap page(1400, 900);
    chart.Appearance().SetGraphBackgroundColor(0x00FFEEDD);  // would show if the background were filled
    chart.MyCanvas = &page.Canvas();
    TAppearance& a = chart.Appearance();
    a.WorkOrigin = {200, 100};
    a.WorkWidth = 1001;
    a.WorkHeight = 501;
    chart.Paint2D();
    chart.MyCanvas = &chart.MyBitmap.Canvas();
    // Ratio 100 pixels per unit: grid lines every 200 pixels, black and three pixels wide.
    EXPECT_EQ(page.Pixel(200 + 201, 350), clBlack);
    EXPECT_EQ(page.Pixel(200 + 200, 350), clBlack);
    EXPECT_EQ(page.Pixel(200 + 202, 350), clBlack);
    EXPECT_EQ(page.Pixel(200 + 199, 350), clWhite);
    EXPECT_EQ(page.Pixel(500, 150), clWhite);  // no background
    EXPECT_EQ(page.Pixel(100, 50), clWhite);   // white margins
    EXPECT_EQ(page.Pixel(1250, 800), clWhite);
    // Ticks in centimetres: 0.3 cm = 71 pixels, 0.15 cm = 35 at 600 dpi.
    const int y0 = 100 + 501;
    EXPECT_EQ(page.Pixel(201, y0 + 70), clRed);
    EXPECT_EQ(page.Pixel(201, y0 + 71), clWhite);
    EXPECT_EQ(page.Pixel(251, y0 + 34), clBlue);
    EXPECT_EQ(page.Pixel(251, y0 + 35), clWhite);
    EXPECT_EQ(page.Pixel(199 - 70, 600 - 1 - 200), clRed);
    EXPECT_EQ(At(300, 100), screenPixel);  // the screen picture is left alone
}

TEST_F(ChartDraw, DegenerateWindowsAndCountsEndTheFrame)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    Ramp(2048);
    chart.Grid().SetActive(true);
    chart.SetTriAxisEnabled(true);
    chart.aCursor[0]->SetActive(true);
    const struct { double offsetX, width, offsetY, height; } windows[] = {
        {0, 0, -2, 4}, {0, 10, -2, 0}, {0, -5, -2, -4}, {-1e308, 1e308, -1e300, 1e301},
        {0, 1e-300, 0, 1e-300}, {nan, nan, nan, nan}, {inf, 10, -inf, 4}, {1e15, 1e-3, 0, 4},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.width);
        chart.Zoom().Height2 = w.height;
        chart.Zoom().OffsetY2 = w.offsetY;
        Window(w.offsetX, w.width, w.offsetY, w.height);
        chart.Paint2D();
    }
    chart.SetAxisXMode(LOGARITMIC);
    chart.SetAxisYMode(LOGARITMIC);
    for (const auto& w : windows) {
        SCOPED_TRACE(w.width);
        Window(w.offsetX, w.width, w.offsetY, w.height);
        chart.Paint2D();
    }

    // Counts that would divide by zero leave out their lines, and only those.
    chart.SetAxisXMode(LINEAR);
    chart.SetAxisYMode(LINEAR);
    TRules& r = chart.Rules();
    r.nNbXPLine = 0;
    r.nNbXSLine = 0;
    r.nNbYPLine = -1;
    r.nNbYSLine = -1;
    r.nNbYbSLine = 0;
    chart.Grid().SetLineXNumber(0);
    chart.Grid().SetPenStyle(psSolid);
    chart.Signal().SetCurveState(0, false);
    Window(0, 10, 0, 10);
    chart.Paint2D();
    for (int x = 41; x < 668; ++x)
        ASSERT_NE(At(x, 100), clSilver) << x;
    EXPECT_EQ(At(300, 145), clSilver);
    EXPECT_EQ(At(40, 176), clBlack);  // the X axis line is still there

    // A work area of one pixel: the ratios are 0 and the cursors read the window's offsets.
    chart.aCursor[2]->SetOrientation(HORIZONTAL);
    chart.aCursor[2]->SetActive(true);
    chart.SetBounds(0, 0, 40 + 1 + 15, 25 + 1 + 50);
    chart.Paint2D();
    EXPECT_EQ(chart.Signal().RatioX, 0);
    EXPECT_EQ(chart.aCursor[0]->Value(), chart.Zoom().OffsetX);
    EXPECT_EQ(chart.aCursor[2]->Value(), chart.Zoom().OffsetY);
    EXPECT_EQ(chart.aCursor[2]->SubValue(), chart.Zoom().OffsetY2);
}

TEST_F(ChartDraw, AZeroSpanGridIsDenseButEnds)
{
    Ramp(2);
    chart.Signal().SetCurveState(0, false);
    chart.Grid().SetActive(true);
    chart.Grid().SetPenStyle(psSolid);
    chart.Rules().SetVisible(false);
    Window(0, 10, 0, 10);
    chart.Zoom().Height = 0;  // the ratio stays at 15: a step of 1e-10 gives 1.3e11 lines
    chart.Paint2D();
    EXPECT_EQ(chart.Grid().fStepY, 1e-10);
    for (int y = 25; y < 175; ++y)
        ASSERT_EQ(At(300, y), clSilver) << y;
}

TEST_F(ChartDraw, VisualModeDrawsTheListedCurveOnly)
{
    const auto path = ScratchPath("velkora_draw_lambda.bmp");
    TBitmap spectrum(3238, 1);
    for (int i = 0; i < 3238; ++i)
        spectrum.SetPixel(i, 0, 0x00FF8040);
    spectrum.SaveToFile(path);
    chart.SetSpectre(path);
    Ramp(100);
    for (auto& x : chart.Signal().XData[0])
        x = 400 + x;  // 400 .. 499 nm
    chart.Signal().YData[0].assign(100, 50);  // row 100
    chart.Signal().SetOffsetX(400);
    chart.Signal().SetWidth(99);
    chart.Signal().SetVisualCurve(3);  // past the active list
    chart.SetDrawingMode(CHART2D_VISUAL);
    EXPECT_EQ(At(300, 100), clWhite);
    chart.Signal().SetVisualCurve(0);
    chart.Paint2D();
    EXPECT_EQ(At(300, 100), 0x00FF8040u);  // a flat curve: every band at full brightness
    chart.SetDrawingMode(CHART2D_SPECTRAL);
    EXPECT_EQ(At(300, 150), 0x00FF8040u);  // the strip under the curve, up to its row
    EXPECT_EQ(At(300, 100), kCurve);       // and the curve itself over it
    EXPECT_EQ(At(300, 60), clWhite);
    std::filesystem::remove(path);
}

TEST_F(ChartDraw, ExportWritesThePictureAsShownAndClearFills)
{
    Ramp(100);
    chart.aCursor[0]->SetActive(true);
    chart.aCursor[0]->SetStyle(psSolid);
    chart.aCursor[0]->SetColor(clRed);
    chart.aCursor[0]->SetPosition(200);
    Window(0, 99, -2, 4);
    chart.Paint2D();
    const auto path = ScratchPath("velkora_export.bmp");
    chart.ExportToBMP(path);
    TBitmap read;
    read.LoadFromFile(path);
    ASSERT_EQ(read.Width(), 683);
    ASSERT_EQ(read.Height(), 226);
    for (int y = 0; y < 226; ++y)
        for (int x = 0; x < 683; ++x)
            ASSERT_EQ(read.Pixel(x, y), chart.MyAuxBitmap.Pixel(x, y));
    EXPECT_EQ(read.Pixel(200, 100), clRed);  // cursors included
    std::filesystem::remove(path);
    EXPECT_THROW(chart.ExportToBMP("/nonexistent/dir/chart.bmp"), EInOutError);

    chart.MyCanvas->Brush.Style = bsSolid;
    chart.fClear(0x00123456);
    EXPECT_EQ(At(0, 0), 0x00123456u);
    EXPECT_EQ(At(682, 225), 0x00123456u);
    EXPECT_EQ(chart.MyCanvas->Brush.Color, 0x00123456u);
}
