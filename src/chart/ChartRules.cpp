// The chart's axis rules: the X rule below the work area, the Y rule at its left and the third
// axis at its right, each with an axis line, secondary ticks, labelled principal ticks and a title.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/Chart2D.h"
#include "chart/Ticks.h"
#include "platform/NumberFormat.h"

namespace {

using i64 = std::int64_t;

// Out of a double's range a conversion is undefined: saturate to the infinities.
double ToDouble(long double v)
{
    if (v > DBL_MAX)
        return std::numeric_limits<double>::infinity();
    if (v < -DBL_MAX)
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(v);
}

// A logarithmic axis is in decades: its labels read 10 to the tick's value, fixed.
std::string Label(long double v, bool logarithmic, TFloatFormat format, int precision, int digits, long double step)
{
    if (logarithmic)
        return FloatToStrF(ToDouble(std::pow(10.0L, v)), ffFixed, precision, digits);
    if (format != ffGeneral)
        return FloatToStrF(ToDouble(v), format, precision, digits);
    return TickLabel(v, precision, digits, step);
}

void UsePen(TCanvas& canvas, i64 width, TColor color, TPenStyle style)
{
    canvas.Pen.Width = ClampPixel(width);
    canvas.Pen.Color = color;
    canvas.Pen.Style = style;
}

void Line(TCanvas& canvas, i64 x0, i64 y0, i64 x1, i64 y1)
{
    canvas.MoveTo(ClampPixel(x0), ClampPixel(y0));
    canvas.LineTo(ClampPixel(x1), ClampPixel(y1));
}

void Text(TCanvas& canvas, i64 x, i64 y, const std::string& text)
{
    canvas.TextOut(ClampPixel(x), ClampPixel(y), text);
}

// A rule's principal step P and its first value, or none when the interval count would divide
// by zero (then the ticks and labels are left out and the stored step stays).
struct TRuleStep {
    bool Valid = false;
    long double Step = 0, Start = 0;
};

// A walk's first value, a whole number of steps at or before the offset, kept as a double as the
// step is: a tick of an exact value then lands on that value's row.
long double StartOf(double offset, double step)
{
    return static_cast<double>(std::trunc(offset / static_cast<long double>(step)) * step);
}

TRuleStep PrincipalStep(double& stored, bool linear, double span, int divisor, double offset)
{
    if (linear) {
        if (divisor < 1)
            return {};
        double p = span / divisor;
        RoundStep(p);
        stored = p;
    } else if (std::trunc(span) >= 1) {
        stored = 1;  // one decade; a narrower window keeps the step of the last call
    }
    return {true, stored, StartOf(offset, stored)};
}

TRuleStep SecondStep(double& stored, const TRuleStep& principal, int divisor, double offset)
{
    if (!principal.Valid || divisor < 1)
        return {};
    stored = static_cast<double>(principal.Step / divisor);
    return {true, stored, StartOf(offset, stored)};
}

// Pixel of the k-th tick of a linear walk: trunc((k*step + start - offset) * ratio).
i64 TickPixel(i64 k, const TRuleStep& s, double offset, double ratio)
{
    return TruncPixels((k * s.Step + s.Start - offset) * ratio);
}

// Labels stacked closer than their own height would overlap (large type on a short chart): only
// every n-th tick is labelled, n being 1, 2, 5, 10, 20... and the labels multiples of n steps.
i64 LabelEvery(i64 spacing, i64 textHeight)
{
    spacing = spacing < 0 ? -spacing : spacing;
    if (spacing <= 0 || spacing >= textHeight)
        return 1;
    for (i64 decade = 1;; decade *= 10)
        for (i64 n : {decade, 2 * decade, 5 * decade})
            if (n * spacing >= textHeight || n >= 1000000)
                return n;
}

// The secondary ticks of a vertical rule between rows top and bottom: a linear walk over the
// window (rowOfK gives the row of tick k), or the walk of a logarithmic axis from row y0 upwards.
template <typename Row, typename Tick>
void WalkSecondTicksY(bool linear, double span, const TRuleStep& S, Row rowOfK, i64 y0, double ratio, i64 top,
                      i64 bottom, Tick tick)
{
    if (linear) {
        WalkPixels(LoopCount(std::trunc(span / S.Step) + 2), rowOfK, top, bottom, [&](i64 y, i64) { tick(y); });
        return;
    }
    const auto term = [&](int j) { return TruncPixels(std::log10(static_cast<long double>(j)) * S.Step * ratio * 10); };
    WalkLogTicks(-y0, -bottom, -top, term, [&](i64 u, int) {
        if (-u >= top && -u <= bottom)
            tick(-u);
    });
}

}  // namespace

void TChart2D::DrawRuleX()
{
    TCanvas& canvas = *MyCanvas;
    TRules& r = *MyRules;
    const TZoom& z = *MyZoom;
    const TAppearance& a = *MyAppearance;
    const double ratio = MySignal->RatioX;
    const i64 wx = a.WorkOrigin.X, ww = a.WorkWidth, y0 = i64{a.WorkOrigin.Y} + a.WorkHeight, right = wx + ww;
    const bool linear = MyAxisXMode == LINEAR, printing = Printing();

    const TRuleStep P = PrincipalStep(r.Principal.Step.X, linear, z.Width, r.nNbXPLine, z.OffsetX);
    const TRuleStep S = SecondStep(r.Second.Step.X, P, r.nNbXSLine, z.OffsetX);
    canvas.Font.Size = r.Text.HSize;
    canvas.Font.Bold = false;

    UsePen(canvas, printing ? i64{r.Axis.Thickness} * 3 : r.Axis.Thickness, r.Axis.Color, r.Axis.Style);
    Line(canvas, wx, y0, wx + ww, y0);

    if (S.Valid) {
        UsePen(canvas, r.Second.Thickness, r.Second.Color, psSolid);
        const i64 length = printing ? CmToPixelY(0.15) : r.Second.Height;
        if (linear) {
            const i64 count = LoopCount(std::trunc(z.Width / S.Step) + 2);
            WalkPixels(
                count, [&](i64 k) { return TickPixel(k, S, z.OffsetX, ratio) + wx + 1; }, wx, right,
                [&](i64 x, i64) { Line(canvas, x, y0, x, y0 + length); });
        } else {
            const i64 x0 = TruncPixels(S.Start - z.OffsetX * static_cast<long double>(ratio)) + wx + 1;
            const auto term = [&](int j) { return TruncPixels(std::log10(static_cast<long double>(j)) * S.Step * 10 * ratio); };
            WalkLogTicks(x0, wx, right, term, [&](i64 x, int m) {
                if (m < 8 && x >= wx && x <= right)
                    Line(canvas, x, y0, x, y0 + length);
            });
        }
    }

    if (P.Valid) {
        UsePen(canvas, printing ? i64{r.Principal.Thickness} * 3 : r.Principal.Thickness, r.Principal.Color,
               psSolid);
        const i64 length = printing ? CmToPixelY(0.3) : r.Principal.Height;
        const i64 count = LoopCount(std::nearbyint(z.Width / P.Step) + 2);
        WalkPixels(
            count, [&](i64 k) { return TickPixel(k, P, z.OffsetX, ratio) + wx + 1; }, wx, right,
            [&](i64 x, i64 k) {
                Line(canvas, x, y0, x, y0 + length);
                const long double v = static_cast<long double>(r.Text.HStep) * k * P.Step + P.Start;
                const i64 at = TruncPixels((v - z.OffsetX) * ratio) + wx + 1;
                if (at < wx || at > right)
                    return;
                const std::string text = Label(v, !linear, r.XFloatFormat, 4, r.XDigits, r.Text.HStep * P.Step);
                Text(canvas, at - canvas.TextWidth(text) / 2, y0 + canvas.TextHeight(text), text);
            });
    }

    canvas.Font.Bold = true;
    if (printing)
        canvas.Font.Color = clBlack;
    const i64 x = i64{a.XOrigin} + ww / 2 - r.Text.HUnitWidth / 2;
    const i64 y = y0 + RoundPixels(2.5L * canvas.TextHeight(r.FHUnitText));
    Text(canvas, x, y, r.FHDUnitText + " (" + r.FHUnitText + ")");
    canvas.Font.Bold = false;
}

void TChart2D::DrawRuleY()
{
    TCanvas& canvas = *MyCanvas;
    TRules& r = *MyRules;
    const TZoom& z = *MyZoom;
    const TAppearance& a = *MyAppearance;
    const double ratio = MySignal->RatioY;
    const i64 wy = a.WorkOrigin.Y, wh = a.WorkHeight, top = wy, bottom = wy + wh, xA = i64{a.WorkOrigin.X} - 1;
    const bool linear = MyAxisYMode == LINEAR, printing = Printing();

    // The Y rule divides by count + 1, so a count of 0 is still one interval.
    const TRuleStep P = PrincipalStep(r.Principal.Step.Y, linear, z.Height,
                                      r.nNbYPLine < 0 ? 0 : r.nNbYPLine + 1, z.OffsetY);
    const TRuleStep S = SecondStep(r.Second.Step.Y, P, r.nNbYSLine < 0 ? 0 : r.nNbYSLine + 1, z.OffsetY);
    canvas.Font.Size = r.Text.VSize;
    canvas.Font.Bold = false;
    const auto rowOf = [&](const TRuleStep& s) {
        return [&, s](i64 k) { return wy + wh - TickPixel(k, s, z.OffsetY, ratio) - 1; };
    };

    if (S.Valid) {
        UsePen(canvas, r.Second.Thickness, r.Second.Color, psSolid);
        const i64 length = printing ? CmToPixelX(0.15) : r.Second.Width;
        const auto tick = [&](i64 y) { Line(canvas, xA, y, xA - length, y); };
        const i64 y0 = TruncPixels(z.OffsetY * static_cast<long double>(ratio) + S.Start) + wy + wh - 2;
        WalkSecondTicksY(linear, z.Height, S, rowOf(S), y0, ratio, top, bottom, tick);
    }

    if (P.Valid) {
        UsePen(canvas, printing ? i64{r.Principal.Thickness} * 3 : r.Principal.Thickness, r.Principal.Color,
               psSolid);
        const i64 length = printing ? CmToPixelX(0.3) : r.Principal.Width;
        const i64 half = canvas.TextHeight("1") / 2;
        const i64 every = linear ? LabelEvery(TickPixel(1, P, z.OffsetY, ratio) - TickPixel(0, P, z.OffsetY, ratio),
                                              canvas.TextHeight("1"))
                                 : 1;
        WalkPixels(LoopCount(std::trunc(z.Height / P.Step) + 2), rowOf(P), top, bottom, [&](i64 y, i64 k) {
            Line(canvas, xA, y, xA - length, y);
            // Labelled with its tick, even when its own value lies past the window.
            const long double v = static_cast<long double>(r.Text.VStep) * k * P.Step + P.Start;
            if (every > 1 && std::llroundl(v / (r.Text.VStep * P.Step)) % every != 0)
                return;
            const i64 d = TruncPixels((v - z.OffsetY) * ratio);
            const std::string text = Label(v, !linear, r.YFloatFormat, 3, r.YDigits, r.Text.VStep * P.Step);
            Text(canvas, xA - canvas.TextWidth(text) - length - 2, wy + wh - 2 - d - half, text);
        });
    }

    UsePen(canvas, printing ? i64{r.Axis.Thickness} * 3 : r.Axis.Thickness, r.Axis.Color, r.Axis.Style);
    Line(canvas, xA, top, xA, top + wh);

    canvas.Font.Bold = true;
    canvas.Font.Color = clBlack;
    const std::string& title = r.FVUnitText;
    Text(canvas, xA - canvas.TextWidth(title) / 3, top - r.Text.VUnitHeight - canvas.TextHeight(title), title);
    canvas.Font.Bold = false;
}

void TChart2D::DrawRuleY2()
{
    TCanvas& canvas = *MyCanvas;
    TRules& r = *MyRules;
    const TZoom& z = *MyZoom;
    const TAppearance& a = *MyAppearance;
    const double ratio = MySignal->RatioY2;
    const i64 wh = a.WorkHeight, top = i64{a.WorkOrigin.Y} + 1, bottom = top + wh;
    const i64 xA = i64{a.WorkOrigin.X} + a.WorkWidth;
    const bool linear = MyAxisYMode == LINEAR, printing = Printing();

    // The step follows the left axis' span; the first values, the third axis' offset.
    const TRuleStep P = PrincipalStep(r.Principal.Step.Y, linear, z.Height, r.nNbYPLine, z.OffsetY2);
    canvas.Font.Size = r.Text.VSize;
    if (ratio == 0)
        return;
    const TRuleStep S = SecondStep(r.Second.Step.Y, P, r.nNbYbSLine, z.OffsetY2);
    canvas.Font.Bold = false;
    const auto rowOf = [&](const TRuleStep& s) {
        return [&, s](i64 k) { return top + wh - TickPixel(k, s, z.OffsetY2, ratio) - 2; };
    };

    UsePen(canvas, printing ? i64{r.Axis.Thickness} * 3 : r.Axis.Thickness, r.Axis.Color, r.Axis.Style);
    Line(canvas, xA, top, xA, top + wh);

    if (S.Valid) {
        UsePen(canvas, r.Second.Thickness, r.Second.Color, psSolid);
        const auto tick = [&](i64 y) { Line(canvas, xA, y, xA + r.Second.Width + 1, y); };
        const i64 y0 = TruncPixels(z.OffsetY2 * static_cast<long double>(ratio) + S.Start) + top + wh - 2;
        WalkSecondTicksY(linear, z.Height2, S, rowOf(S), y0, ratio, top, bottom, tick);
    }

    if (P.Valid) {
        UsePen(canvas, printing ? i64{r.Principal.Thickness} * 3 : r.Principal.Thickness, r.Principal.Color,
               psSolid);
        const i64 half = canvas.TextHeight("1") / 2;
        WalkPixels(LoopCount(std::trunc(z.Height2 / P.Step) + 2), rowOf(P), top, bottom, [&](i64 y, i64 k) {
            Line(canvas, xA + 2, y, xA + r.Principal.Width + 2, y);
            const long double v = static_cast<long double>(r.Text.VStep) * k * P.Step + P.Start;
            const i64 d = TruncPixels((v - z.OffsetY2) * ratio) + 1;
            Text(canvas, xA + r.Principal.Width + 2, top + wh - d - half, Label(v, !linear, ffFixed, 10, r.YbDigits, 0));
        });
    }

    canvas.Font.Bold = true;
    const TSignal& s = *MySignal;
    canvas.Font.Color = s.Color.size() > 1 ? s.Color[1] : clBlack;  // the third axis' curve
    const std::string& title = r.FVbUnitText;
    Text(canvas, xA - canvas.TextWidth(title) / 2, top - r.Text.VUnitHeight - canvas.TextHeight(title), title);
    canvas.Font.Color = clBlack;
    canvas.Font.Bold = false;
}
