#pragma once
// What the projector view changes on a chart: label size, line widths, curve colours and margins.
// The default look is the chart as designed; exports and printouts always use it.
#include "chart/Chart2D.h"

#include <array>
#include <cstdint>

struct TChartLook {
    int LabelSize;                       // rule labels and unit titles, points
    int CurveThickness;                  // pixels
    int MarkerThickness;
    std::array<std::uint32_t, 4> Colors;  // X, Y, Z curves and the magnitude, 0x00BBGGRR
    int Left, Top, Right, Bottom;        // margins around the work area, pixels
};

// 7-point labels, 1-pixel lines, red, green, blue.
extern const TChartLook DefaultLook;
// Twice the labels, 3-pixel curves, 2-pixel markers, and the Okabe–Ito vermillion, bluish green and
// blue, told apart with the common colour-vision deficiencies.
extern const TChartLook ProjectorLook;

// Sets the chart's look; the picture is drawn again by the next Paint2D.
void ApplyLook(TChart2D& chart, const TChartLook& look);
