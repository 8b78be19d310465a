// The chart's mouse: a left press grabs the nearest active cursor and drags it; in zoom mode a
// left drag draws the zoom rectangle, applied on release when the spans it gives are not too small.
#include "chart/Chart2D.h"

#include <algorithm>
#include <cstdlib>

bool TChart2D::AnyCursorActive() const
{
    // Only the first four cursors count, however many there are.
    for (std::size_t i = 0; i < 4 && i < aCursor.size(); ++i)
        if (aCursor[i]->Active())
            return true;
    return false;
}

// Distance is measured along each cursor's own axis: X for vertical cursors, Y for horizontal
// ones. Inactive cursors score 99999999, so any active one within that reach wins. Example: a
// vertical cursor at 100 and a horizontal one at 50, with a press at (110, 48), give distances 10
// and 2, so the horizontal one is picked. The result is -1 only when no cursor is examined.
int TChart2D::FindNearestCursor(int X, int Y) const
{
    int nearest = -1;
    long long best = 0;
    for (int i = 0; i < MyCursorNumber && i < static_cast<int>(aCursor.size()); ++i) {
        const TUCursor& cursor = *aCursor[static_cast<std::size_t>(i)];
        const long long distance =
            !cursor.Active() ? 99999999
                             : std::llabs(static_cast<long long>(cursor.Position()) -
                                          (cursor.Orientation() == VERTICAL ? X : Y));
        if (nearest < 0 || distance <= best) {  // later cursors win ties
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

void TChart2D::OnMouseDownEvent(CHART2D_TMouseButton Button, CHART2D_TShiftState, int X, int Y)
{
    if (Button != mbLeftButton)
        return;
    LeftButtonPushed = true;
    const TAppearance& a = *MyAppearance;
    if (MyZoom->Active()) {
        // The press point is pinned inside the work area. A negative size is raised to 0 so the
        // clamp's bounds stay ordered.
        const int x = std::clamp(X, a.WorkOrigin.X, a.WorkOrigin.X + std::max(a.WorkWidth, 0));
        const int y = std::clamp(Y, a.WorkOrigin.Y, a.WorkOrigin.Y + std::max(a.WorkHeight, 0));
        // The rectangle starts as a single point; later moves stretch its right and bottom corner.
        MyZoom->RectZoom = {x, y, x, y};
    } else if (AnyCursorActive()) {
        NearestCursor = FindNearestCursor(X, Y);
        if (NearestCursor != -1) {
            TUCursor& cursor = *aCursor[static_cast<std::size_t>(NearestCursor)];
            // The grabbed cursor jumps to the pointer at once, before any move.
            cursor.SetPosition(cursor.Orientation() == VERTICAL ? X : Y);
            if (OnCursorMove)
                OnCursorMove(*this);
        }
    }
    Paint();
}

void TChart2D::OnMouseMoveEvent(CHART2D_TShiftState, int X, int Y)
{
    // The pointer shows the four-headed arrow whenever zoom mode is on, whether or not the button
    // is held.
    if (Host)
        Host->SetPointer(MyZoom->Active() ? TMousePointer::Move : TMousePointer::Arrow);
    if (!LeftButtonPushed)
        return;
    const TAppearance& a = *MyAppearance;
    if (MyZoom->Active()) {
        MyZoom->RectZoom.Right = std::clamp(X, a.WorkOrigin.X, a.WorkOrigin.X + std::max(a.WorkWidth, 0));
        MyZoom->RectZoom.Bottom = std::clamp(Y, a.WorkOrigin.Y, a.WorkOrigin.Y + std::max(a.WorkHeight, 0));
    } else if (AnyCursorActive() && NearestCursor != -1 && NearestCursor < static_cast<int>(aCursor.size())) {
        TUCursor& cursor = *aCursor[static_cast<std::size_t>(NearestCursor)];
        cursor.SetPosition(cursor.Orientation() == VERTICAL ? X : Y);
        if (OnCursorMove)
            OnCursorMove(*this);
    }
    Paint();
}

void TChart2D::OnMouseUpEvent(CHART2D_TMouseButton Button, CHART2D_TShiftState, int, int)
{
    if (Button != mbLeftButton)
        return;
    TZoom& z = *MyZoom;
    const TAppearance& a = *MyAppearance;
    // The corners are put in order, because the drag may run left or up from the press point.
    const long double L = std::min(z.RectZoom.Left, z.RectZoom.Right);
    const long double T = std::min(z.RectZoom.Top, z.RectZoom.Bottom);
    const long double R = std::max(z.RectZoom.Left, z.RectZoom.Right);
    const long double B = std::max(z.RectZoom.Top, z.RectZoom.Bottom);
    const long double ww = a.WorkWidth - 1;
    const long double wh = a.WorkHeight - 1;
    // A work area one pixel wide or high has no span to divide by: nothing can be zoomed.
    const bool degenerate = ww <= 0 || wh <= 0;
    // A span in data units is (pixels - 1) * window span / (work size - 1). The zoom is dropped
    // when that span is no more than the minimum. Example: a drag of 51 rows, with height 1000 and
    // work height 200, gives 50 * 1000 / 199, about 251.
    if (degenerate || (B - T - 1) * z.Height / wh <= z.ZYMax())
        z.SetActive(false);
    else if ((R - L - 1) * z.Width / ww <= z.ZXMax())
        z.SetActive(false);
    if (!degenerate && MyTriAxisEnabled && (B - T - 1) * z.Height2 / wh <= z.ZY2Max())
        z.SetActive(false);

    if (z.Active()) {
        // Rows count downwards but values count upwards, so the new bottom value comes from the
        // gap between the rectangle's bottom and the work area's bottom edge.
        const long double bottom = a.WorkOrigin.Y + a.WorkHeight - B;
        const long double offsetX = (L - a.WorkOrigin.X) * z.Width / ww + z.OffsetX;
        const long double offsetY = bottom * z.Height / wh + z.OffsetY;
        const long double offsetY2 = bottom * z.Height2 / wh + z.OffsetY2;
        const long double width = (R - L - 1) * z.Width / ww;
        const long double height = (B - T - 1) * z.Height / wh;
        const long double height2 = (B - T - 1) * z.Height2 / wh;
        z.OffsetX = static_cast<double>(offsetX);
        z.OffsetY = static_cast<double>(offsetY);
        z.OffsetY2 = static_cast<double>(offsetY2);
        z.Width = static_cast<double>(width);
        z.Height = static_cast<double>(height);
        z.Height2 = static_cast<double>(height2);
        // Each zoom is a single gesture: zoom mode switches off once the zoom is applied.
        z.SetActive(false);
        if (Host)
            Host->SetPointer(TMousePointer::Arrow);
        UpdateScale();
        Paint2D();
    }
    // This is also cleared when the zoom was dropped or a cursor was dragged.
    LeftButtonPushed = false;
    Paint();
}

// Restores the window to the signal's full extent on all three axes, then rescales and redraws.
void TChart2D::UnZoom()
{
    const TSignal& s = *MySignal;
    TZoom& z = *MyZoom;
    z.Width = s.Width();
    z.Height = s.Height();
    z.Height2 = s.Height2();
    z.OffsetX = s.OffsetX();
    z.OffsetY = s.OffsetY();
    z.OffsetY2 = s.OffsetY2();
    UpdateScale();
    Paint2D();
}

void TChart2D::DragCursorTo(int index, int position)
{
    // Indexes outside the set and inactive cursors are ignored; MyCursorNumber is not consulted
    // here.
    if (index < 0 || index >= static_cast<int>(aCursor.size()))
        return;
    TUCursor& cursor = *aCursor[static_cast<std::size_t>(index)];
    if (!cursor.Active())
        return;
    cursor.SetPosition(position);
    if (OnCursorMove)
        OnCursorMove(*this);
    Paint();
}
