#include "chart/Cursor.h"

#include <cmath>

#include "chart/Chart2D.h"

namespace {

// Limits p to lo..hi, the upper bound first, so that lo wins when the range is empty.
std::int64_t Limit(std::int64_t p, std::int64_t lo, std::int64_t hi)
{
    if (p > hi)
        p = hi;
    if (p < lo)
        p = lo;
    return p;
}

// Limits a value to the window lo .. lo + span (upper bound first; a NaN takes lo). On a
// logarithmic axis the window is in decades, so the value's logarithm is limited instead and
// the value follows it. Returns the axis coordinate of the stored value.
long double LimitValue(double& v, double lo, double span, bool logarithmic)
{
    long double w = logarithmic ? std::log10(static_cast<long double>(v)) : v;
    const long double hi = static_cast<long double>(lo) + span;
    bool limited = false;
    if (w > hi) {
        w = hi;
        limited = true;
    }
    if (!(w >= lo)) {
        w = lo;
        limited = true;
    }
    if (limited)
        v = static_cast<double>(logarithmic ? std::pow(10.0L, w) : w);
    return logarithmic ? w : static_cast<long double>(v);  // the stored value places the line
}

// Pixels from the window's edge, in data units; none at all when the ratio is 0.
long double Unscale(std::int64_t pixels, double ratio)
{
    return ratio != 0 ? static_cast<long double>(pixels) / ratio : 0.0L;
}

}  // namespace

TUCursor::TUCursor(TChart2D& owner) : FOwner(owner)
{
    SetOrientation(VERTICAL);
    SetPosition(100);
    SetActive(false);
    SetColor(clBlack);
    SetStyle(psDot);
    SetThickness(1);
    CursorXText = "X";
    CursorYText = "Y";
    CursorY2Text = "Y'";
}

void TUCursor::SetPosition(int p)
{
    // A marker set to a value reads that value for as long as it stands on the value's own pixel;
    // moved, or under another scale, it reads its pixel's value.
    double set = MyValue;
    const bool keep = ValueSet && PixelOf(set) == p && set == MyValue;
    SetPositionFromPixel(p);
    if (keep)
        MyValue = set;
    ValueSet = keep;
}

void TUCursor::SetPositionFromPixel(int p)
{
    const TAppearance& a = FOwner.Appearance();
    const TZoom& z = FOwner.Zoom();
    const TSignal& s = FOwner.Signal();
    if (MyOrientation == VERTICAL) {
        const std::int64_t left = a.WorkOrigin.X;
        const std::int64_t q = Limit(p, left, left + a.WorkWidth - 1);
        MyPosition = static_cast<int>(q);
        // A work area one pixel wide has a ratio of 0: its only column is the offset.
        long double v = Unscale(q - left, s.RatioX) + z.OffsetX;
        if (FOwner.AxisXMode() == LOGARITMIC)
            v = std::pow(10.0L, v);
        MyValue = static_cast<double>(v);
    } else {
        const std::int64_t top = a.WorkOrigin.Y;
        const std::int64_t bottom = top + a.WorkHeight - 1;
        const std::int64_t q = Limit(p, top, bottom);
        MyPosition = static_cast<int>(q);
        long double v = Unscale(bottom - q, s.RatioY) + z.OffsetY;
        long double sub = Unscale(bottom - q, s.RatioY2) + z.OffsetY2;
        if (FOwner.AxisYMode() == LOGARITMIC) {
            v = std::pow(10.0L, v);
            sub = std::pow(10.0L, sub);
        }
        MyValue = static_cast<double>(v);
        MySubValue = static_cast<double>(sub);
    }
}

void TUCursor::SetValue(double v)
{
    MyPosition = PixelOf(v);  // v is limited to the window first
    MyValue = v;
    ValueSet = true;
}

int TUCursor::PixelOf(double& v) const
{
    const TAppearance& a = FOwner.Appearance();
    const TZoom& z = FOwner.Zoom();
    const TSignal& s = FOwner.Signal();
    if (MyOrientation == VERTICAL) {
        const long double w = LimitValue(v, z.OffsetX, z.Width, FOwner.AxisXMode() == LOGARITMIC);
        return ClampPixel(RoundPixels((w - z.OffsetX) * s.RatioX) + a.WorkOrigin.X);
    }
    const long double w = LimitValue(v, z.OffsetY, z.Height, FOwner.AxisYMode() == LOGARITMIC);
    const std::int64_t bottom = std::int64_t{a.WorkOrigin.Y} + a.WorkHeight - 1;
    return ClampPixel(bottom - RoundPixels((w - z.OffsetY) * s.RatioY));
}

void TUCursor::SetSubValue(double v)
{
    if (MyOrientation == VERTICAL)
        return;
    const TAppearance& a = FOwner.Appearance();
    const TZoom& z = FOwner.Zoom();
    const TSignal& s = FOwner.Signal();
    const long double w = LimitValue(v, z.OffsetY2, z.Height2, FOwner.AxisYMode() == LOGARITMIC);
    MySubValue = v;
    ValueSet = false;
    const std::int64_t bottom = std::int64_t{a.WorkOrigin.Y} + a.WorkHeight - 1;
    MyPosition = ClampPixel(bottom - RoundPixels((w - z.OffsetY2) * s.RatioY2));
}
