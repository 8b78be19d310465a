/*
 * Holds two fixed looks and the step that writes one onto a chart: rule text size, curve and
 * marker widths, curve colours and work-area margins. Nothing is painted here.
 */
#include "display/ChartLook.h"

#include "display/MainDisplay.h"

// The magnitude in orange: no curve, marker or model uses it.
const TChartLook DefaultLook{7, 1, 1, {CurveColors[0], CurveColors[1], CurveColors[2], 0x0000A0F0}, 40, 25, 15, 50};
// #D55E00, #009E73, #0072B2, and #E69F00 for the magnitude.
const TChartLook ProjectorLook{14, 3, 2, {0x005ED5, 0x739E00, 0xB27200, 0x009FE6}, 84, 40, 30, 96};

void ApplyLook(TChart2D& chart, const TChartLook& look)
{
    TRules& rules = chart.Rules();
    rules.Text.HSize = look.LabelSize;
    rules.Text.VSize = look.LabelSize;
    TSignal& signal = chart.Signal();
    for (std::size_t c = 0; c < signal.Thickness.size(); ++c)
        signal.Thickness[c] = look.CurveThickness;
    // Only as many colours as both the chart's curves and the look's four entries hold are
    // written; any further curves keep their own colour.
    for (std::size_t c = 0; c < signal.Color.size() && c < look.Colors.size(); ++c)
        signal.Color[c] = look.Colors[c];
    for (const auto& cursor : chart.aCursor)
        cursor->SetThickness(look.MarkerThickness);
    TAppearance& a = chart.Appearance();
    a.SetWorkXOrigin(look.Left);
    a.SetWorkYOrigin(look.Top);
    a.SetRightLane(look.Right);
    a.SetBottomLane(look.Bottom);
}
