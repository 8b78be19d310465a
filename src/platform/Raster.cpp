/*
 * Draws fills and pen lines straight into a TBitmap's rows, clipping every coordinate to the
 * bitmap before any memory is touched. FillBox and FillPolygon come down to FillSpan, one row
 * segment at a time. Hatched brushes test each pixel against an 8-pixel grid tied to bitmap
 * coordinates. StrokeLine takes one step per major-axis pixel, narrows the steps by binary search
 * to those that can reach the bitmap, then paints a width-long run across the minor axis for each
 * step the dash pattern keeps.
 */
#include "platform/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Bitmap.h"

namespace {

__extension__ typedef __int128 Int128;

bool Hatched(std::int64_t x, std::int64_t y, TBrushStyle style)
{
    // Keeps the remainder in 0..7 for negative coordinates too: mod8(-3) gives 5, so hatch lines
    // carry on across the origin.
    const auto mod8 = [](std::int64_t v) { return ((v % 8) + 8) % 8; };
    switch (style) {
    case bsHorizontal: return mod8(y) == 0;
    case bsVertical:   return mod8(x) == 0;
    case bsFDiagonal:  return mod8(x - y) == 0;  // "\"
    case bsBDiagonal:  return mod8(x + y) == 0;  // "/"
    case bsCross:      return mod8(y) == 0 || mod8(x) == 0;
    case bsDiagCross:  return mod8(x - y) == 0 || mod8(x + y) == 0;
    // Styles with no hatch paint every pixel.
    default:           return true;
    }
}

// On and off lengths of each style at width 1; dashes grow with the pen so they stay visible.
std::vector<bool> DashPattern(TPenStyle style, int width)
{
    std::vector<int> lengths;
    int scale = width;
    switch (style) {
    case psDash:       lengths = {6, 2}; break;
    case psDot:        lengths = {2, 2}; break;
    case psDashDot:    lengths = {6, 2, 2, 2}; break;
    case psDashDotDot: lengths = {6, 2, 2, 2, 2, 2}; break;
    // psAlternate stays one pixel on and one off, whatever the width.
    case psAlternate:  lengths = {1, 1}; scale = 1; break;
    // Solid and other styles get an empty pattern, which StrokeLine treats as always on.
    default:           return {};
    }
    std::vector<bool> pattern;
    for (std::size_t i = 0; i < lengths.size(); ++i)
        pattern.insert(pattern.end(), static_cast<std::size_t>(lengths[i] * scale), i % 2 == 0);
    return pattern;
}

// First step k in [lo, hi] with f(k) true, f monotone false..true; hi + 1 when none.
template <class F>
std::int64_t FirstTrue(std::int64_t lo, std::int64_t hi, F f)
{
    // end is one past the range, so a range that is false throughout returns hi + 1.
    std::int64_t end = hi + 1;
    while (lo < end) {
        const std::int64_t mid = lo + (end - lo) / 2;
        if (f(mid))
            end = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace

void FillSpan(TBitmap& bmp, std::int64_t y, std::int64_t left, std::int64_t right, TColor color,
              TBrushStyle style)
{
    if (style == bsClear || y < 0 || y >= bmp.Height())
        return;
    left = std::max<std::int64_t>(left, 0);
    // right is exclusive, so it is clamped to Width() and not to Width() - 1.
    right = std::min<std::int64_t>(right, bmp.Width());
    if (left >= right)
        return;
    TColor* row = bmp.Row(static_cast<int>(y));
    if (style == bsSolid) {
        std::fill(row + left, row + right, color);
        return;
    }
    for (std::int64_t x = left; x < right; ++x)
        if (Hatched(x, y, style))
            row[x] = color;
}

void FillBox(TBitmap& bmp, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, TColor color, TBrushStyle style)
{
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, bmp.Height());
    for (std::int64_t y = top; y < bottom; ++y)
        FillSpan(bmp, y, left, right, color, style);
}

void StrokeLine(TBitmap& bmp, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                TColor color, int width, TPenStyle style)
{
    if (style == psClear)
        return;
    // Clamped so that the spread and the dash lengths stay bounded; a zero or negative width draws
    // one pixel.
    width = std::clamp(width, 1, 4096);
    // Ties go to x, so a 45-degree line steps along x.
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    // Work in (major, minor) coordinates: step k moves one pixel along the major axis.
    const std::int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const std::int64_t dMajor = std::abs(xMajor ? x1 - x0 : y1 - y0);
    const std::int64_t dMinor = std::abs(xMajor ? y1 - y0 : x1 - x0);
    const std::int64_t sMajor = (xMajor ? x1 - x0 : y1 - y0) < 0 ? -1 : 1;
    const std::int64_t sMinor = (xMajor ? y1 - y0 : x1 - x0) < 0 ? -1 : 1;
    if (dMajor == 0)
        return;  // the only pixel is the end pixel
    const std::int64_t majorSize = xMajor ? bmp.Width() : bmp.Height();
    const std::int64_t minorSize = xMajor ? bmp.Height() : bmp.Width();
    // Width 4 gives before 1 and after 2, so the run covers n-1..n+2, four pixels.
    const std::int64_t before = (width - 1) / 2, after = width / 2;  // spread across the line

    // Minor offset of step k: k * dMinor / dMajor rounded half up, exact for any int input.
    // The wide division is only needed for far-off ends; level and upright lines need none.
    const bool narrow = dMajor < (std::int64_t{1} << 30) && dMinor < (std::int64_t{1} << 30);
    const auto offset = [&](std::int64_t k) -> std::int64_t {
        if (dMinor == 0)
            return 0;
        if (narrow)
            return (2 * k * dMinor + dMajor) / (2 * dMajor);
        return static_cast<std::int64_t>((Int128{2} * k * dMinor + dMajor) / (Int128{2} * dMajor));
    };
    // Steps whose major coordinate lies on the bitmap.
    std::int64_t kLo = 0, kHi = dMajor - 1;
    if (sMajor > 0) {
        // Moving forward, m0 + k must lie in 0..majorSize-1.
        kLo = std::max(kLo, -m0);
        kHi = std::min(kHi, majorSize - 1 - m0);
    } else {
        // Moving backward, m0 - k must lie in the same range.
        kLo = std::max(kLo, m0 - (majorSize - 1));
        kHi = std::min(kHi, m0);
    }
    if (kLo > kHi)
        return;
    // Steps whose spread touches the bitmap's minor range; the offset never decreases with k.
    const std::int64_t nLo = -after, nHi = minorSize - 1 + before;  // allowed minor centre
    if (sMinor > 0) {
        // Offsets only grow with k, so each test switches once from false to true, and the binary
        // search finds the bounds in about 64 probes however far off the ends lie.
        kLo = FirstTrue(kLo, kHi, [&](std::int64_t k) { return n0 + offset(k) >= nLo; });
        kHi = FirstTrue(kLo, kHi, [&](std::int64_t k) { return n0 + offset(k) > nHi; }) - 1;
    } else {
        // With the minor axis reversed, the centre falls as k grows, so the tests are mirrored.
        kLo = FirstTrue(kLo, kHi, [&](std::int64_t k) { return n0 - offset(k) <= nHi; });
        kHi = FirstTrue(kLo, kHi, [&](std::int64_t k) { return n0 - offset(k) < nLo; }) - 1;
    }
    const std::vector<bool> pattern = DashPattern(style, width);
    for (std::int64_t k = kLo; k <= kHi; ++k) {
        // The pattern is indexed by the step count from the start point, so the dashes keep their
        // place along the line whatever part of it is clipped away.
        if (!pattern.empty() && !pattern[static_cast<std::size_t>(k % static_cast<std::int64_t>(pattern.size()))])
            continue;
        const std::int64_t m = m0 + sMajor * k;
        const std::int64_t n = n0 + sMinor * offset(k);
        // The run is cut to the bitmap's minor range; m is already on the bitmap because of the
        // bounds on k.
        const std::int64_t from = std::max<std::int64_t>(n - before, 0);
        const std::int64_t to = std::min<std::int64_t>(n + after, minorSize - 1);
        for (std::int64_t v = from; v <= to; ++v) {
            if (xMajor)
                bmp.Row(static_cast<int>(v))[m] = color;
            else
                bmp.Row(static_cast<int>(m))[v] = color;
        }
    }
}

void FillPolygon(TBitmap& bmp, std::span<const TPoint> points, TColor color, TBrushStyle style)
{
    // Fewer than three points enclose nothing.
    if (points.size() < 3 || style == bsClear)
        return;
    std::int64_t top = points[0].Y, bottom = points[0].Y;
    for (const TPoint& p : points) {
        top = std::min<std::int64_t>(top, p.Y);
        bottom = std::max<std::int64_t>(bottom, p.Y);
    }
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, bmp.Height());
    std::vector<double> crossings;
    for (std::int64_t y = top; y < bottom; ++y) {
        const double yc = static_cast<double>(y) + 0.5;  // pixel centres decide
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPoint& a = points[i];
            const TPoint& b = points[(i + 1) % points.size()];
            // Level edges are skipped, and each edge counts its lower end but not its upper one,
            // so a vertex shared by two edges is crossed once or twice, as the even-odd rule
            // needs.
            if (a.Y == b.Y || yc < std::min(a.Y, b.Y) || yc >= std::max(a.Y, b.Y))
                continue;
            // The x where the edge meets yc, by linear interpolation in doubles.
            crossings.push_back(a.X + (yc - a.Y) * (static_cast<double>(b.X) - a.X) / (static_cast<double>(b.Y) - a.Y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as inside spans.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Clamp before converting: crossings may lie far outside the bitmap.
            const double limit = double(bmp.Width()) + 1.0;
            // A span from x = 2.3 to 6.7 fills the columns whose centres lie inside it: ceil(1.8)
            // = 2 up to ceil(6.2) = 7 exclusive, so columns 2..6.
            const double from = std::clamp(std::ceil(crossings[i] - 0.5), -1.0, limit);
            const double to = std::clamp(std::ceil(crossings[i + 1] - 0.5), -1.0, limit);
            FillSpan(bmp, y, static_cast<std::int64_t>(from), static_cast<std::int64_t>(to), color, style);
        }
    }
}
