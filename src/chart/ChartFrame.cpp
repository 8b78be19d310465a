// The chart's frame: backgrounds, margins, grid, cursor lines, the zoom rectangle, the
// centimetre helpers of printing, and the picture's export.
#include <cmath>
#include <cstdint>

#include "chart/Chart2D.h"
#include "chart/Ticks.h"

namespace {

// Sums of settings are done in 64 bits and brought back within the canvas' reach.
int Px(std::int64_t v) { return ClampPixel(v); }

}  // namespace

// Skipped while printing. On screen the whole control is filled with the background brush, then
// the work area with the graph brush. Example: origin (40, 20) and a work area of 300 by 200 give
// the inner fill corners (40, 20) and (341, 221).
void TChart2D::DrawBackground()
{
    if (Printing())
        return;  // the paper stays white
    TCanvas& canvas = *MyCanvas;
    const TAppearance& a = *MyAppearance;
    const std::int64_t wx = a.WorkOrigin.X, wy = a.WorkOrigin.Y;
    canvas.Brush.Color = a.clBackground;
    canvas.Brush.Style = a.stBackground;
    canvas.FillRect(0, 0, Width, Height);
    canvas.Brush.Color = a.clGraphBackground;
    canvas.Brush.Style = a.stGraphBackground;
    // One row and one column more than the work area: the axis lines go there.
    canvas.FillRect(Px(wx), Px(wy), Px(wx + a.WorkWidth + 1), Px(wy + a.WorkHeight + 1));
}

// Paints four strips around the work area and leaves the work area itself alone: left (full
// height), top (up to the work area's right edge), then bottom and right. Example on paper: wx 100
// and ww 500 put the right edge at 1100.
void TChart2D::FillMargins()
{
    TCanvas& canvas = *MyCanvas;
    const TAppearance& a = *MyAppearance;
    const std::int64_t wx = a.WorkOrigin.X, wy = a.WorkOrigin.Y, ww = a.WorkWidth, wh = a.WorkHeight;
    canvas.Brush.Color = Printing() ? clWhite : a.clBackground;
    canvas.Brush.Style = a.stBackground;
    // The page has no control edges: the margins reach as far again as the work area.
    const std::int64_t right = Printing() ? wx + 2 * ww : Width;
    const std::int64_t bottom = Printing() ? wy + 2 * wh : Height;
    canvas.FillRect(0, 0, Px(wx), Px(bottom));
    canvas.FillRect(0, 0, Px(wx + ww), Px(wy));
    canvas.FillRect(0, Px(wy + wh), Px(right), Px(bottom));
    canvas.FillRect(Px(wx + ww), 0, Px(right), Px(bottom));
}

void TChart2D::DrawGrid()
{
    const TGrid& g = *MyGrid;
    if (!g.bActive)
        return;
    TCanvas& canvas = *MyCanvas;
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    const std::int64_t wx = a.WorkOrigin.X, wy = a.WorkOrigin.Y, ww = a.WorkWidth, wh = a.WorkHeight;
    canvas.Pen.Style = g.psPenStyle;
    canvas.Pen.Color = Printing() ? clBlack : g.clPenColor;
    // On paper the pen is three times as thick, and Px keeps the product within the canvas' reach.
    canvas.Pen.Width = Printing() ? Px(std::int64_t{g.nThickness} * 3) : g.nThickness;
    canvas.Brush.Style = bsClear;
    canvas.Brush.Color = clWhite;
    const std::int64_t spread = std::max(canvas.Pen.Width, 1);  // a wide line reaches past its row

    // A line count below 1 would divide by zero: no lines in that direction.
    if (s.RatioX != 0 && (MyAxisXMode != LINEAR || g.nXLines >= 1)) {
        const bool linear = MyAxisXMode == LINEAR;
        double step = 1;
        std::int64_t count = 0;
        if (linear) {
            // On a linear axis the step is the zoom window's width shared among the wanted lines,
            // then passed through RoundStep. The count covers the window plus two steps.
            step = z.Width / g.nXLines;
            RoundStep(step);
            count = LoopCount(std::nearbyint(z.Width / static_cast<long double>(step)) + 2);
        } else {
            // On a logarithmic axis the step stays 1. The count is the pixels up to the work
            // area's right edge divided by the pixels per unit.
            count = LoopCount(std::trunc((wx + ww) / static_cast<long double>(s.RatioX)) + 2);
        }
        // The first line value is the offset truncated to a whole number of steps. Example: offset
        // 7.3 and step 2 give 6, so line k sits at (2k + 6 - 7.3) * RatioX pixels, plus one on a
        // linear axis.
        const long double first = std::trunc(z.OffsetX / static_cast<long double>(step)) * step;
        const auto column = [&](std::int64_t k) {
            const long double d = (k * static_cast<long double>(step) + first - z.OffsetX) * s.RatioX;
            return TruncPixels(d) + (linear ? 1 : 0);
        };
        // Columns are offered to WalkPixels with the bounds 0 and wx + ww - 1, counted from the
        // work origin.
        WalkPixels(count, column, 0, wx + ww - 1, [&](std::int64_t d, std::int64_t) {
            canvas.MoveTo(Px(wx + d), Px(wy));
            canvas.LineTo(Px(wx + d), Px(wy + wh));
        });
        // The step just drawn is kept in the grid; on a logarithmic axis it is 1.
        MyGrid->fStepX = step;
    }

    if (s.RatioY != 0 && (MyAxisYMode != LINEAR || g.nYLines >= 1)) {
        const bool linear = MyAxisYMode == LINEAR;
        double step = 1;
        std::int64_t count = 0;
        if (linear) {
            step = z.Height / g.nYLines;
            RoundStep(step);
            // The Y count spans both vertical margins plus the work area, 2 * wy + wh, in steps of
            // step * RatioY pixels.
            count = LoopCount(std::trunc((2 * wy + wh) / (static_cast<long double>(step) * s.RatioY)) + 2);
        } else {
            count = LoopCount(std::trunc((2 * wy + wh) / static_cast<long double>(s.RatioY)) + 2);
        }
        const long double first = std::trunc(z.OffsetY / static_cast<long double>(step)) * step;
        const auto offset = [&](std::int64_t k) {
            return TruncPixels((k * static_cast<long double>(step) + first - z.OffsetY) * s.RatioY);
        };
        // Row wy + wh - 1 - e, kept where a line of this pen can still touch the picture.
        const std::int64_t last = wy + wh - 1, rows = canvas.Bitmap().Height();
        // Example: wy 20 and wh 200 give last 219. With 300 bitmap rows and spread 3, e runs from
        // -83 to 222, which is rows 302 down to -3. A linear axis starts e at 1.
        const std::int64_t lo = last - (rows - 1) - spread, hi = last + spread;
        WalkPixels(count, offset, linear ? std::max<std::int64_t>(lo, 1) : lo, hi,
                   [&](std::int64_t e, std::int64_t) {
                       if (e == 0)
                           return;  // the bottom row is left to the axis
                       canvas.MoveTo(Px(wx), Px(last - e));
                       canvas.LineTo(Px(wx + ww), Px(last - e));
                   });
        MyGrid->fStepY = step;
    }
}

void TChart2D::DrawCursors(TCanvas& canvas)
{
    const TAppearance& a = *MyAppearance;
    const std::int64_t wx = a.WorkOrigin.X, wy = a.WorkOrigin.Y, ww = a.WorkWidth, wh = a.WorkHeight;
    // When drawing on the printer's own canvas, cursor handlers are not called.
    const bool onPaper = Printing() && &canvas == MyCanvas;
    // By index: a handler of OnCursorMove may change the cursor set.
    for (std::size_t i = 0; i < static_cast<std::size_t>(MyCursorNumber) && i < aCursor.size(); ++i) {
        if (!aCursor[i]->Active())
            continue;
        canvas.Pen.Style = aCursor[i]->Style();
        canvas.Pen.Width = aCursor[i]->Thickness();
        // The handler runs before each active cursor is drawn, after the pen style and width are
        // already set.
        if (!onPaper && OnCursorMove)
            OnCursorMove(*this);
        // The handler may have shrunk the set, so the cursor is read again only after this check.
        if (i >= aCursor.size())
            break;
        const TUCursor& cursor = *aCursor[i];
        canvas.Pen.Color = cursor.Color();
        canvas.Brush.Style = bsClear;
        canvas.Brush.Color = clWhite;
        const int p = cursor.Position();
        if (cursor.Orientation() == VERTICAL) {
            canvas.MoveTo(p, Px(wy));
            canvas.LineTo(p, Px(wy + wh));
        } else {
            canvas.MoveTo(Px(wx), p);
            canvas.LineTo(Px(wx + ww), p);
        }
    }
}

// Drawn on the auxiliary bitmap only while zoom mode is on and the left button is held. The brush
// style is set back to solid afterwards.
void TChart2D::DrawZoomRect()
{
    const TZoom& z = *MyZoom;
    if (!z.bActive || !LeftButtonPushed)
        return;
    TCanvas& canvas = MyAuxBitmap.Canvas();
    canvas.Brush.Style = z.stBrush;
    canvas.Brush.Color = z.clBrush;
    canvas.Pen.Style = z.stBorder;
    canvas.Pen.Color = z.clBorder;
    canvas.Rectangle(z.RectZoom.Left, z.RectZoom.Top, z.RectZoom.Right, z.RectZoom.Bottom);
    canvas.Brush.Style = bsSolid;
}

// Converts centimetres to printer pixels across: dots per inch times cm over 2.54, rounded and
// clamped. It returns 0 when no printer is installed. Example: 600 dots per inch and 2 cm give
// about 472.
int TChart2D::CmToPixelX(double cm) const
{
    const TPrinter& printer = Printer ? *Printer : ::Printer();
    if (!printer.Installed())
        return 0;
    return ClampPixel(RoundPixels(printer.PixelsPerInchX() * static_cast<long double>(cm) / 2.54L));
}

int TChart2D::CmToPixelY(double cm) const
{
    const TPrinter& printer = Printer ? *Printer : ::Printer();
    if (!printer.Installed())
        return 0;
    return ClampPixel(RoundPixels(printer.PixelsPerInchY() * static_cast<long double>(cm) / 2.54L));
}

// The picture is copied into a new bitmap the size of the auxiliary bitmap, drawn at its origin,
// then saved under the given name.
void TChart2D::ExportToBMP(const std::string& szFileName)
{
    TBitmap picture(MyAuxBitmap.Width(), MyAuxBitmap.Height());
    picture.Canvas().Draw(0, 0, MyAuxBitmap);
    picture.SaveToFile(szFileName);
}

// Fills the whole control with Color, using whatever brush style the canvas already has.
void TChart2D::fClear(TColor Color)
{
    MyCanvas->Brush.Color = Color;
    MyCanvas->FillRect(0, 0, Width, Height);
}
