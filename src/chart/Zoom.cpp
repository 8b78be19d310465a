/*
 * Keeps the zoomed X window at the same place within the signal's full X window. StoreZoom must
 * run before RestoreZoom, which rescales the stored offset and width.
 */
#include "chart/Zoom.h"

#include "chart/Chart2D.h"

TZoom::TZoom(TChart2D& owner) : FOwner(owner) {}

void TZoom::StoreZoom()
{
    const TSignal& signal = FOwner.Signal();
    dOldOffset = signal.OffsetX();
    dOldWidth = signal.Width();
    dOldZoomOffset = OffsetX;
    dOldZoomWidth = Width;
}

void TZoom::RestoreZoom()
{
    const TSignal& signal = FOwner.Signal();
    // With old full width 100 and new 200, k = 2, so a zoom offset of 20 (old full offset 0, new
    // 0) becomes 40, and width 10 becomes 20.
    const long double k = static_cast<long double>(signal.Width()) / dOldWidth;
    OffsetX = static_cast<double>((static_cast<long double>(dOldZoomOffset) - dOldOffset) * k + signal.OffsetX());
    Width = static_cast<double>(dOldZoomWidth * k);
}
