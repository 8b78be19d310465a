// The chart's curves, drawn from their pixel columns: joined midpoints or single pixels in the
// normal mode, wavelength-coloured strips in the spectral mode, shaded bands in the visual mode.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "chart/Chart2D.h"

std::vector<int> TChart2D::ActiveCurves() const
{
    std::vector<int> curves;
    for (const int c : MySignal->aCrvActive) {
        if (c == -1)
            break;
        curves.push_back(c);
    }
    return curves;
}

bool TChart2D::Drawable(int c) const
{
    return c >= 0 && c < MySignal->NbCrv() && static_cast<std::size_t>(c) < aPixels.size();
}

void TChart2D::DrawCurves()
{
    const std::vector<int> curves = ActiveCurves();
    switch (MyDrawingMode) {
    case CHART2D_NORMAL:
        for (const int c : curves)
            if (Drawable(c))
                DrawCurve(c);
        break;
    case CHART2D_SPECTRAL:
        for (const int c : curves)
            if (Drawable(c))
                DrawSpectralCurve(c);
        break;
    case CHART2D_VISUAL: {
        const int at = MySignal->VisualCurve();  // a position in the list, not a curve number
        if (at >= 0 && static_cast<std::size_t>(at) < curves.size() && Drawable(curves[static_cast<std::size_t>(at)]))
            DrawVisualCurve(curves[static_cast<std::size_t>(at)]);
        break;
    }
    }
}

void TChart2D::DrawCurve(int c)
{
    TCanvas& canvas = *MyCanvas;
    TSignal& s = *MySignal;
    const TAppearance& a = *MyAppearance;
    const auto curve = static_cast<std::size_t>(c);
    const std::int64_t top = a.WorkOrigin.Y, bottom = std::int64_t{a.WorkOrigin.Y} + a.WorkHeight;
    const TColor color = ColorToRGB(s.Color[curve]);
    canvas.Pen.Color = s.Color[curve];
    canvas.Pen.Width = Printing() ? ClampPixel(RoundPixels(s.Thickness[curve] * static_cast<long double>(CoefX)))
                                  : s.Thickness[curve];
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    const bool linked = s.Link() == LINKED;
    const auto& columns = aPixels[curve];
    const auto midOf = [](const CHART2D_TColumn& q) {
        return static_cast<int>((std::int64_t{q.Min} + q.Max) / 2);
    };
    for (std::size_t q = 0; q < columns.size(); ++q) {
        const CHART2D_TColumn& column = columns[q];
        const int x = column.Abscisse, mid = midOf(column);
        if (column.Min <= bottom && column.Max >= top) {
            if (column.Min == column.Max) {
                canvas.SetPixel(x, column.Min, color);
            } else {
                canvas.MoveTo(x, column.Min);
                canvas.LineTo(x, column.Max);
            }
        }
        if (!linked) {
            canvas.SetPixel(x, mid, ColorToRGB(canvas.Pen.Color));
            continue;
        }
        if (q + 1 < columns.size()) {
            canvas.MoveTo(x, mid);
            canvas.LineTo(columns[q + 1].Abscisse, midOf(columns[q + 1]));
        }
        if (column.Min >= top && column.Min <= bottom)
            s.PutPixel({x, mid}, canvas, c);
    }

    // Marked points, as squares in this curve's pen; every active curve draws them again.
    const TPointForm form = s.PointForm[curve];
    s.PointForm[curve] = CARRE;
    const TZoom& z = *MyZoom;
    const std::int64_t lastRow = bottom - 1;
    for (const CHART2D_TPoints& point : MarkedPoints) {
        const int px = ClampPixel(TruncPixels((static_cast<long double>(point.X) - z.OffsetX) * s.RatioX) +
                                  a.WorkOrigin.X);
        const int py =
            ClampPixel(lastRow - RoundPixels((static_cast<long double>(point.Y) - z.OffsetY) * s.RatioY));
        s.PutPixel({px, py}, canvas, c);
    }
    s.PointForm[curve] = form;
}

void TChart2D::DrawSpectralCurve(int c)
{
    TCanvas& canvas = *MyCanvas;
    const auto& columns = aPixels[static_cast<std::size_t>(c)];
    const auto& colors = aColors[static_cast<std::size_t>(c)];
    if (columns.size() < 2)
        return;
    const int base = ClampPixel(std::int64_t{MyAppearance->WorkOrigin.Y} + MyAppearance->WorkHeight);
    // The strips need a plain pen and a full brush whatever the previous drawing left.
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    int px = columns[0].Abscisse, py = columns[0].Max;
    for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
        const TColor color = k < colors.size() ? colors[k] : clWhite;
        canvas.Pen.Color = color;
        const int nx = columns[k + 1].Abscisse, ny = columns[k + 1].Max;
        if (SpectralLineMode) {
            canvas.MoveTo(px, base);
            canvas.LineTo(px, py);
        } else {
            canvas.Brush.Color = color;
            const TPoint strip[] = {{px, base}, {px, py}, {nx, ny}, {nx, base}};
            canvas.Polygon(strip);
        }
        px = nx;
        py = ny;
    }
}

void TChart2D::DrawVisualCurve(int c)
{
    TCanvas& canvas = *MyCanvas;
    const TAppearance& a = *MyAppearance;
    const auto& columns = aPixels[static_cast<std::size_t>(c)];
    const auto& colors = aColors[static_cast<std::size_t>(c)];
    const std::int64_t top = a.WorkOrigin.Y, bottom = top + a.WorkHeight;
    MaxCrv = 0;
    MinCrv = INT_MAX;
    for (std::size_t q = 0; q + 1 < columns.size(); ++q) {
        MaxCrv = std::max(MaxCrv, columns[q].Max);
        MinCrv = std::min(MinCrv, columns[q].Min);
    }
    MaxCrv = static_cast<int>(std::min<std::int64_t>(MaxCrv, bottom + 1));
    MinCrv = static_cast<int>(std::max<std::int64_t>(MinCrv, top - 1));
    long double hi = MaxCrv;
    const long double lo = MinCrv;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    for (std::size_t q = 0; q + 1 < columns.size(); ++q) {
        const CHART2D_TColumn& column = columns[q];
        if (hi - lo == 0)
            hi = lo + 1;
        // Bright where the curve is high (small rows), dark where it is low.
        const long double f =
            std::clamp(1 - ((static_cast<long double>(column.Min) + column.Max) / 2 - lo) / (hi - lo), 0.0L, 1.0L);
        const TColor base = q < colors.size() ? ColorToRGB(colors[q]) : clWhite;
        const auto channel = [&](int shift) {
            return static_cast<TColor>(std::nearbyint(((base >> shift) & 0xFF) * f)) & 0xFF;
        };
        const TColor shaded = channel(0) | channel(8) << 8 | channel(16) << 16;
        canvas.Pen.Color = shaded;
        const int x = column.Abscisse, nx = columns[q + 1].Abscisse;
        const int low = ClampPixel(bottom), high = ClampPixel(top - 1);
        if (SpectralLineMode) {
            canvas.MoveTo(x, low);
            canvas.LineTo(x, high);
        } else {
            canvas.Brush.Color = shaded;
            const TPoint band[] = {{x, low}, {x, high}, {nx, high}, {nx, low}};
            canvas.Polygon(band);
        }
    }
}
