/*
 * Drives the chart's mouse handlers over a chart whose full window is X 0..10 and Y -2..2,
 * checking rectangle zooms, the one-step unzoom and cursor dragging. A host stub records pointer
 * shapes and presents, and OnCursorMove bumps a counter. Each test starts after a first Paint2D,
 * whose window is the one UnZoom returns to.
 */
#include "ChartFixture.h"

#include <vector>

namespace {

// Host stub: pointers are kept in the order they were set, so back() is the latest, and Presents
// tells whether a repaint happened.
struct TPointerLog final : TChartHost {
    std::vector<TMousePointer> Pointers;
    int Presents = 0;
    void Present(const TBitmap&, int, int) override { ++Presents; }
    void SetPointer(TMousePointer p) override { Pointers.push_back(p); }
};

class ChartMouse : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart.Host = &Log;
        chart.Signal().SetWidth(10);
        chart.Signal().SetOffsetX(0);
        chart.Signal().SetHeight(4);
        chart.Signal().SetOffsetY(-2);
        chart.RestoreCursPos();
        chart.Paint2D();  // the first show, which takes the full window
        chart.OnCursorMove = [this](TChart2D&) { ++Moves; };
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        chart.OnMouseDownEvent(mbLeftButton, 0, x0, y0);
        chart.OnMouseMoveEvent(0, x1, y1);
        chart.OnMouseUpEvent(mbLeftButton, 0, x1, y1);
    }
    TPointerLog Log;
    int Moves = 0;
};

} // namespace

TEST_F(ChartMouse, ZoomRectangleBecomesTheWindowFromEitherCorner)
{
    // Dragging either way must give the same window. Column 100 is 60 pixels into the 628-wide
    // area and 627 steps span width 10, hence 60 × 10 / 627; Y counts up from the bottom row 176,
    // so row 150 gives 26 × 4 / 150 - 2, and the 100-row span gives 99 × 4 / 150 = 2.64.
    for (const auto& drag : {std::array{100, 50, 300, 150}, std::array{300, 150, 100, 50}}) {
        chart.UnZoom();
        chart.Zoom().SetActive(true);
        Drag(drag[0], drag[1], drag[2], drag[3]);
        const TZoom& z = chart.Zoom();
        EXPECT_NEAR(z.OffsetX, 60.0 * 10 / 627, 1e-12);
        EXPECT_NEAR(z.Width, 199.0 * 10 / 627, 1e-12);
        EXPECT_NEAR(z.OffsetY, 26.0 * 4 / 150 - 2, 1e-12);
        EXPECT_NEAR(z.Height, 2.64, 1e-12);
        EXPECT_FALSE(z.Active());
        EXPECT_FALSE(chart.IsLeftButtonPushed());
    }
    EXPECT_EQ(Log.Pointers.back(), TMousePointer::Arrow);
}

TEST_F(ChartMouse, ZoomRectangleStaysInTheWorkAreaAndTinyOnesAreRefused)
{
    chart.Zoom().SetActive(true);
    chart.OnMouseDownEvent(mbLeftButton, 0, 10, 5);
    chart.OnMouseMoveEvent(0, 900, 400);
    // Press and move both lie outside, so the rectangle is clipped to the work area's edges
    // 40..668 and 25..176.
    EXPECT_EQ(chart.Zoom().RectZoom, (TRect{40, 25, 668, 176}));
    EXPECT_EQ(Log.Pointers.back(), TMousePointer::Move);

    // A rectangle 0 or 1 rows high is refused and leaves Width at 10; 2 rows zooms; zoom mode ends
    // either way.
    const struct { int rows; bool applied; } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        chart.UnZoom();
        chart.Zoom().SetActive(true);
        Drag(100, 50, 300, 50 + c.rows);
        EXPECT_EQ(chart.Zoom().Width != 10, c.applied) << c.rows;
        EXPECT_FALSE(chart.Zoom().Active());
    }
}

TEST_F(ChartMouse, NestedZoomsAndOneUnZoom)
{
    for (int k = 0; k < 2; ++k) {
        chart.Zoom().SetActive(true);
        Drag(100, 50, 300, 150);
    }
    // Each drag scales the width by about 199/627, so 10 becomes about 3.17 and then about 1.0.
    EXPECT_LT(chart.Zoom().Width, 2);
    // One call goes back to the first paint's window, not to the one before the second zoom.
    chart.UnZoom();
    EXPECT_EQ(chart.Zoom().Width, 10);
    EXPECT_EQ(chart.Zoom().OffsetX, 0);
    EXPECT_EQ(chart.Zoom().Height, 4);
    EXPECT_EQ(chart.Zoom().OffsetY, -2);
}

TEST_F(ChartMouse, PressGrabsTheNearestActiveCursorLaterOnesWinningTies)
{
    auto& c = chart.aCursor;
    c[0]->SetOrientation(VERTICAL);
    c[1]->SetOrientation(VERTICAL);
    c[0]->SetActive(true);
    c[1]->SetActive(true);
    c[0]->SetPosition(100);
    c[1]->SetPosition(300);
    // Column 200 is 100 columns from both cursors at 100 and 300; cursor 1 wins the tie and jumps
    // to the press column.
    chart.OnMouseDownEvent(mbLeftButton, 0, 200, 80);
    EXPECT_EQ(chart.GetNearestCursor(), 1);
    EXPECT_EQ(c[1]->Position(), 200);
    EXPECT_EQ(Moves, 3);  // the drag's own, then one per active cursor drawn by Paint
    chart.OnMouseMoveEvent(0, 250, 80);
    chart.OnMouseMoveEvent(0, 10, 80);  // limited to the work area
    // Each move notifies 3 times like the press, so 3 + 2 × 3 = 9, and the cursor stops at the
    // area's left edge 40.
    EXPECT_EQ(Moves, 9);
    EXPECT_EQ(c[1]->Position(), 40);
    chart.OnMouseUpEvent(mbLeftButton, 0, 10, 80);
    chart.OnMouseMoveEvent(0, 500, 80);  // released: moves nothing
    EXPECT_EQ(c[1]->Position(), 40);
    EXPECT_EQ(c[0]->Position(), 100);

    // A horizontal cursor 3 rows away beats a vertical one 5 columns away.
    c[2]->SetOrientation(HORIZONTAL);
    c[2]->SetActive(true);
    c[2]->SetPosition(100);
    chart.OnMouseDownEvent(mbLeftButton, 0, 105, 103);
    EXPECT_EQ(chart.GetNearestCursor(), 2);
    chart.OnMouseUpEvent(mbLeftButton, 0, 105, 103);
}

TEST_F(ChartMouse, OtherButtonsAndCursorsBeyondTheFourthMoveNothing)
{
    chart.SetCursorNumber(6);
    chart.RestoreCursPos();
    // Cursors 4 and 5 are active but a press doesn't move them; the left button still counts as
    // held.
    chart.aCursor[4]->SetActive(true);
    chart.aCursor[5]->SetActive(true);
    const int before = chart.aCursor[5]->Position();
    chart.OnMouseDownEvent(mbLeftButton, 0, 300, 80);
    EXPECT_EQ(chart.aCursor[5]->Position(), before);
    EXPECT_TRUE(chart.IsLeftButtonPushed());
    chart.OnMouseUpEvent(mbLeftButton, 0, 300, 80);

    const int presents = Log.Presents;
    // A right press and a middle release leave the left button state alone and cause no present.
    chart.OnMouseDownEvent(mbRightButton, 0, 300, 80);
    chart.OnMouseUpEvent(mbMiddleButton, 0, 300, 80);
    EXPECT_FALSE(chart.IsLeftButtonPushed());
    EXPECT_EQ(Log.Presents, presents);  // no repaint
}
