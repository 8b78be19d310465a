// The chart's curves, drawn from their pixel columns: joined midpoints or single pixels in the
// normal mode, wavelength-coloured strips in the spectral mode, shaded bands in the visual mode.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "chart/Chart2D.h"

namespace {

// A curve is mostly upright runs of pixels in one colour: its columns' extents, and the joins of
// neighbouring columns. They are set here straight in the bitmap, as the canvas' solid pen would set
// them (end pixel left out, a wide pen spread across the line) but without its cost per pixel: runs
// that overlap on one pixel column are merged, and all are set a band of rows at a time, which
// keeps the rows' memory pages at hand.
class TRuns {
public:
    TRuns(TBitmap& bitmap, TColor color, int penWidth)
        : Bitmap(bitmap), Color(color), Before((std::clamp(penWidth, 1, 4096) - 1) / 2),
          After(std::clamp(penWidth, 1, 4096) / 2)
    {
    }

    void Pixel(std::int64_t x, std::int64_t y) { Add(x, x, y, y + 1); }

    // The pen's line from (x0, y0) to (x1, y1) when both ends lie in one or two neighbouring pixel
    // columns; false, with nothing set, for any other line.
    bool Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const std::int64_t dx = x1 - x0, dy = y1 - y0;
        if (dx < -1 || dx > 1)
            return false;
        if (std::abs(dy) <= std::abs(dx)) {  // one step along x: its first pixel, spread up and down
            if (dx != 0)
                Add(x0, x0, y0 - Before, y0 + After + 1);
            return true;
        }
        // Steps along y; the line moves to x1 at the step k where 2k >= |dy| (rounded half up).
        const std::int64_t d = std::abs(dy), half = dx == 0 ? d : (d + 1) / 2;
        Steps(x0, y0, dy, 0, half);
        Steps(x1, y0, dy, half, d);
        return true;
    }

    void Paint()
    {
        constexpr int kBand = 32;
        const auto stride = static_cast<std::ptrdiff_t>(Bitmap.Width());
        for (int band = Top; band < Bottom; band += kBand) {
            const int bandEnd = std::min(band + kBand, Bottom);
            for (const TBox& b : Boxes) {
                const int top = std::max(b.Top, band), bottom = std::min(b.Bottom, bandEnd);
                if (top >= bottom)
                    continue;
                const TColor color = Color;
                TColor* p = Bitmap.Row(top) + b.Left;
                const TColor* end = p + (bottom - top) * stride;
                if (b.Left == b.Right) {
                    for (; p != end; p += stride)
                        *p = color;
                } else {
                    const int width = b.Right - b.Left + 1;
                    for (; p != end; p += stride)
                        std::fill(p, p + width, color);
                }
            }
        }
        Boxes.clear();
        Top = INT_MAX;
        Bottom = INT_MIN;
    }

private:
    struct TBox {
        int Left, Right, Top, Bottom;  // pixel columns Left..Right, rows Top..Bottom-1
    };

    // Steps from..to-1 of a line along y from row y0, in pixel column x spread by the pen.
    void Steps(std::int64_t x, std::int64_t y0, std::int64_t dy, std::int64_t from, std::int64_t to)
    {
        if (from >= to)
            return;
        if (dy > 0)
            Add(x - Before, x + After, y0 + from, y0 + to);
        else
            Add(x - Before, x + After, y0 - to + 1, y0 - from + 1);
    }

    // Columns left..right, rows top..bottom-1, within the bitmap: merged with the last box when
    // that covers the same columns and its rows overlap or touch.
    void Add(std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t bottom)
    {
        const TBox b{static_cast<int>(std::max<std::int64_t>(left, 0)),
                     static_cast<int>(std::min<std::int64_t>(right, Bitmap.Width() - 1)),
                     static_cast<int>(std::max<std::int64_t>(top, 0)),
                     static_cast<int>(std::min<std::int64_t>(bottom, Bitmap.Height()))};
        if (b.Left > b.Right || b.Top >= b.Bottom)
            return;
        Top = std::min(Top, b.Top);
        Bottom = std::max(Bottom, b.Bottom);
        if (!Boxes.empty()) {
            TBox& last = Boxes.back();
            if (last.Left == b.Left && last.Right == b.Right && b.Top <= last.Bottom && b.Bottom >= last.Top) {
                last.Top = std::min(last.Top, b.Top);
                last.Bottom = std::max(last.Bottom, b.Bottom);
                return;
            }
        }
        Boxes.push_back(b);
    }

    TBitmap& Bitmap;
    const TColor Color;
    const std::int64_t Before, After;
    std::vector<TBox> Boxes;
    int Top = INT_MAX, Bottom = INT_MIN;  // rows of all the boxes
};

}  // namespace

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
    // Extents, joins and point forms all set pixels in the pen's colour (the brush is clear), so
    // the order they are set in does not matter.
    TRuns runs(canvas.Bitmap(), color, canvas.Pen.Width);
    TPoint pen = canvas.PenPos();  // where the lines drawn one by one would leave the pen
    for (std::size_t q = 0; q < columns.size(); ++q) {
        const CHART2D_TColumn& column = columns[q];
        const int x = column.Abscisse, mid = midOf(column);
        if (column.Min <= bottom && column.Max >= top) {
            if (column.Min == column.Max) {
                runs.Pixel(x, column.Min);
            } else {
                runs.Line(x, column.Min, x, column.Max);
                pen = {x, column.Max};
            }
        }
        if (!linked) {
            runs.Pixel(x, mid);
            continue;
        }
        if (q + 1 < columns.size()) {
            const TPoint next{columns[q + 1].Abscisse, midOf(columns[q + 1])};
            if (!runs.Line(x, mid, next.X, next.Y)) {
                canvas.MoveTo(x, mid);
                canvas.LineTo(next.X, next.Y);
            }
            pen = next;
        }
        if (column.Min >= top && column.Min <= bottom)
            s.PutPixel({x, mid}, canvas, c);
    }
    runs.Paint();
    canvas.MoveTo(pen.X, pen.Y);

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

void TChart2D::DrawOverlay()
{
    if (!Overlay || Overlay->X.size() < 2 || Overlay->X.size() != Overlay->Y.size())
        return;
    TCanvas& canvas = *MyCanvas;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    TColumnScale scale;
    scale.OffsetX = z.OffsetX;
    scale.RatioX = MySignal->RatioX;
    scale.OffsetY = z.OffsetY;
    scale.RatioY = MySignal->RatioY;
    scale.WX = a.WorkOrigin.X;
    scale.WY = a.WorkOrigin.Y;
    scale.WH = a.WorkHeight;
    // Dashed along the whole path (the dashes do not start again at each short segment), twice the
    // curves' width so that it reads over them; the margins cover what runs past the work area.
    canvas.Pen.Color = ColorToRGB(Overlay->Color);
    canvas.Pen.Width = Printing() ? 6 : 2;
    canvas.Pen.Style = psSolid;
    const double dash = Printing() ? 48 : 8, gap = Printing() ? 30 : 5;
    double along = 0;  // where the path is in its dash-and-gap period
    const auto& x = Overlay->X;
    const auto& y = Overlay->Y;
    if (DrawDenseOverlay(scale, dash, gap))
        return DrawOverlayLegend();
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (!std::isfinite(y[i - 1]) || !std::isfinite(y[i]))
            continue;
        double x0 = scale.ColumnOf(x[i - 1]), y0 = scale.RowOf(y[i - 1]);
        double x1 = scale.ColumnOf(x[i]), y1 = scale.RowOf(y[i]);
        const double length = std::hypot(x1 - x0, y1 - y0);
        // Only what crosses the work area is dashed (Liang–Barsky): a segment thrown far off by a
        // zoom costs no more than one across the picture.
        double enter = 0, leave = 1;
        const double left = a.WorkOrigin.X - 2, right = left + a.WorkWidth + 4;
        const double top = a.WorkOrigin.Y - 2, bottom = top + a.WorkHeight + 4;
        const double p[4] = {-(x1 - x0), x1 - x0, -(y1 - y0), y1 - y0};
        const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            if (p[k] == 0) {
                inside = q[k] >= 0;
            } else if (const double r = q[k] / p[k]; p[k] < 0) {
                enter = std::max(enter, r);
            } else {
                leave = std::min(leave, r);
            }
        }
        if (!inside || enter >= leave) {
            along += length;
            continue;
        }
        along += enter * length;
        const double cx0 = x0 + (x1 - x0) * enter, cy0 = y0 + (y1 - y0) * enter;
        x1 = x0 + (x1 - x0) * leave;
        y1 = y0 + (y1 - y0) * leave;
        x0 = cx0;
        y0 = cy0;
        const double visible = length * (leave - enter);
        along = std::fmod(along, dash + gap);
        for (double at = 0; at < visible;) {
            const double phase = std::fmod(along, dash + gap);
            const double step = std::min(visible - at, phase < dash ? dash - phase : dash + gap - phase);
            if (phase < dash) {
                const double f0 = at / visible, f1 = (at + step) / visible;
                canvas.MoveTo(static_cast<int>(std::lround(x0 + (x1 - x0) * f0)), static_cast<int>(std::lround(y0 + (y1 - y0) * f0)));
                canvas.LineTo(static_cast<int>(std::lround(x0 + (x1 - x0) * f1)), static_cast<int>(std::lround(y0 + (y1 - y0) * f1)));
            }
            at += step;
            along += step;
        }
    }
    DrawOverlayLegend();
}

// A model over many swings per pixel column (a sine over an hour) has a path far longer than the
// picture: dashing it would draw each swing in pieces, for a band that looks solid anyway. Drawn
// like the curves instead, the span each column covers, dashed column by column.
bool TChart2D::DrawDenseOverlay(const TColumnScale& scale, double dash, double gap)
{
    const TAppearance& a = *MyAppearance;
    const auto& x = Overlay->X;
    const auto& y = Overlay->Y;
    if (a.WorkWidth <= 0 || x.size() < 4 * static_cast<std::size_t>(a.WorkWidth))
        return false;
    const int left = a.WorkOrigin.X, right = left + a.WorkWidth - 1;
    const int top = a.WorkOrigin.Y, bottom = top + a.WorkHeight - 1;
    std::vector<int> low(static_cast<std::size_t>(a.WorkWidth), INT_MAX), high(low.size(), INT_MIN);
    int lastColumn = INT_MIN, lastRow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(y[i]) || !std::isfinite(x[i])) {
            lastColumn = INT_MIN;
            continue;
        }
        const int column = scale.ColumnOf(x[i]), row = scale.RowOf(y[i]);
        // A column spans its points and reaches the previous one, so that no step leaves a hole.
        const int from = lastColumn == INT_MIN ? column : std::min(column, lastColumn + 1);
        const int reach = lastColumn == INT_MIN ? row : lastRow;
        for (int c = std::max(from, left); c <= std::min(column, right); ++c) {
            const auto k = static_cast<std::size_t>(c - left);
            low[k] = std::min({low[k], row, reach});
            high[k] = std::max({high[k], row, reach});
        }
        lastColumn = column;
        lastRow = row;
    }
    TCanvas& canvas = *MyCanvas;
    const int period = static_cast<int>(dash + gap);
    for (int c = left; c <= right; ++c) {
        const auto k = static_cast<std::size_t>(c - left);
        if (low[k] > high[k] || (c - left) % period >= static_cast<int>(dash))
            continue;
        const int from = std::max(low[k], top), to = std::min(high[k], bottom);
        if (from > to)
            continue;
        canvas.MoveTo(c, from);
        canvas.LineTo(c, to + 1);
    }
    return true;
}

void TChart2D::DrawOverlayLegend()
{
    TCanvas& canvas = *MyCanvas;
    const TAppearance& a = *MyAppearance;
    canvas.Pen.Width = 1;
    if (!Overlay->Legend.empty()) {
        const TFont font = canvas.Font;  // the rules drawn next keep their own
        canvas.Font.Size = MyRules->Text.VSize + 1;
        canvas.Font.Bold = false;
        canvas.Font.Color = ColorToRGB(Overlay->Color);
        canvas.Brush.Style = bsClear;
        canvas.TextOut(a.WorkOrigin.X + a.WorkWidth - canvas.TextWidth(Overlay->Legend) - 4, a.WorkOrigin.Y + 2,
                       Overlay->Legend);
        canvas.Brush.Style = bsSolid;
        canvas.Font = font;
    }
}
