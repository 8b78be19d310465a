#pragma once
// Pixel columns: the samples of a curve reduced to one entry per pixel x, and the value-to-pixel
// mapping they share with the cursors and the drawing.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels are kept within +-2^30 so that the sum of two still fits an int; values mapping further
// out (or to NaN) land there, far outside any bitmap.
constexpr std::int64_t kPixelLimit = std::int64_t{1} << 30;

inline int ClampPixel(std::int64_t p)
{
    return static_cast<int>(p < -kPixelLimit ? -kPixelLimit : p > kPixelLimit ? kPixelLimit : p);
}

// These run for every sample of every frame, so they stay off the rounding-mode control word:
// the x87 rounds to nearest-even by default, and llrint uses that mode (inlined with
// -fno-math-errno, which the chart library sets for whoever includes this header).

// round half to even, clamped before converting (a NaN goes to the far end).
inline std::int64_t RoundPixels(long double v)
{
    if (!(v < kPixelLimit))
        return kPixelLimit;
    if (v < -kPixelLimit)
        return -kPixelLimit;
    return std::llrint(v);
}

// trunc (toward zero), clamped the same way.
inline std::int64_t TruncPixels(long double v)
{
    if (!(v < kPixelLimit))
        return kPixelLimit;
    if (v < -kPixelLimit)
        return -kPixelLimit;
    // Nearest, then a step back where that went away from zero (converting a rounded long
    // double instead compiles to a truncation, control word swaps and all).
    std::int64_t r = std::llrint(v);
    if (v >= 0 ? r > v : r < v)
        r += v >= 0 ? -1 : 1;
    return r;
}

// One pixel column of a curve; Min is the top row (largest value), Max the bottom row.
struct CHART2D_TColumn {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int32_t Average = 0;        // trunc((Min + Max) / 2); 0 in the last column
    std::int32_t IndiceMin = 0;      // first sample of the column
    std::int32_t IndiceMax = 0;      // last sample
    std::int32_t IndiceAverage = 0;  // 0 in the last column
    std::int32_t Abscisse = 0;       // pixel x
    friend bool operator==(const CHART2D_TColumn&, const CHART2D_TColumn&) = default;
};

// The current scale as the column build sees it; Y is the axis of the curve being built.
struct TColumnScale {
    double OffsetX = 0, RatioX = 0;
    double OffsetY = 0, RatioY = 0;
    int WX = 0, WY = 0, WH = 0;  // work area origin and height

    int ColumnOf(double x) const
    {
        return ClampPixel(TruncPixels((static_cast<long double>(x) - OffsetX) * RatioX) + WX);
    }
    int RowOf(double y) const
    {
        return ClampPixel(std::int64_t{WY} + WH - 1 -
                          RoundPixels((static_cast<long double>(y) - OffsetY) * RatioY));
    }
};

// The same scale, to the bit (a NaN ratio is never the same as before).
inline bool SameScale(const TColumnScale& a, const TColumnScale& b)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return bits(a.OffsetX) == bits(b.OffsetX) && bits(a.RatioX) == bits(b.RatioX) &&
           bits(a.OffsetY) == bits(b.OffsetY) && bits(a.RatioY) == bits(b.RatioY) && a.WX == b.WX &&
           a.WY == b.WY && a.WH == b.WH;
}

// The samples covering [offsetX, offsetX + width] of ascending x: from one before the window to
// the first at or past its right edge. An empty curve gives 0 and -1.
void ComputeIndexRange(const double* x, int nbPts, double offsetX, double width, int& indiceMin,
                       int& indiceMax);

// Columns of the samples indiceMin..indiceMax (nothing when indiceMax < indiceMin). Where X does
// not decrease, a column is found without mapping each of its samples and its rows come from its
// extremes; the result is always BuildColumnsPerSample's.
void BuildColumns(const double* x, const double* y, int indiceMin, int indiceMax,
                  const TColumnScale& scale, std::vector<CHART2D_TColumn>& columns);
// The same, every sample mapped in turn: the reference.
void BuildColumnsPerSample(const double* x, const double* y, int indiceMin, int indiceMax,
                           const TColumnScale& scale, std::vector<CHART2D_TColumn>& columns);

// What a curve's range and columns were last built from, so that the next build can resume.
struct TColumnBuild {
    bool Valid = false;
    TColumnScale Scale;
    double OffsetX = 0, Width = 0;  // the window the range was found for
    int Points = 0;                 // samples the range was found in
    int FirstIn = 0;                // where the scan for the window's left edge stopped
    int IndiceMin = 0, IndiceMax = -1;
};

// The range and columns of a curve whose first `unchanged` samples are those `built` last saw,
// always equal to ComputeIndexRange then BuildColumns. When the scale and the window are the same
// (a live run appending samples), the scans resume and the closed columns that depend only on
// unchanged samples stay. Returns true when it resumed.
bool UpdateColumns(const double* x, const double* y, int nbPts, double offsetX, double width,
                   const TColumnScale& scale, std::size_t unchanged, TColumnBuild& built,
                   std::vector<CHART2D_TColumn>& columns, int& indiceMin, int& indiceMax);
