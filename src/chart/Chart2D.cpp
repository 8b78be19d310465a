/*
 * Keeps the chart's settings, data window, pixel scale and per-curve pixel columns in step, then
 * renders them. Axis-mode switches rebuild XData and YData from the signal's copies through a
 * logarithmic map, remap the signal window and reset the zoom to it. UpdateScale turns the zoom
 * window and the work area into pixels per data unit, then rebuilds each curve's columns and, in
 * the coloured modes, their colours. Paint2D computes the work area, the scale and the cursor
 * values in that order, draws into MyBitmap by drawing mode, and then Paint lays the cursors over
 * a copy for the host.
 */
#include "chart/Chart2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The Y axis' logarithmic view: decades below zero, 50 per decade above.
long double LogY(long double y) { return y < 0 ? -std::log10(1 - y) : 50 * std::log10(y + 1); }

// A window [lo, hi] taken through f, kept finite and of positive span.
void MapWindow(long double (*f)(long double), double offset, double span, double& newOffset,
               double& newSpan)
{
    // Both ends of the window are mapped. With LogX, offset 0 and span 999 give lo = 0 and hi = 3,
    // so the new window is offset 0 with span 3.
    long double lo = f(offset), hi = f(static_cast<long double>(offset) + span);
    // LogX at -1 gives minus infinity, and below -1 it gives NaN, so the low end falls back to 0.
    if (!std::isfinite(lo))
        lo = 0;
    // The negated test also catches a NaN hi. The span then becomes 1, so it is never zero or
    // negative.
    if (!std::isfinite(hi) || !(hi > lo))
        hi = lo + 1;
    newOffset = static_cast<double>(lo);
    newSpan = static_cast<double>(hi - lo);
}

// 0 maps to 0, 9 to 1 and 99 to 2.
long double LogX(long double x) { return std::log10(x + 1); }

}  // namespace

TChart2D::TChart2D()
{
    // The settings objects must exist first, because SetCursorNumber and UpdateScale below read
    // the appearance, zoom and signal through these pointers.
    MyAppearance = std::make_unique<TAppearance>(*this);
    MyGrid = std::make_unique<TGrid>(*this);
    MyZoom = std::make_unique<TZoom>(*this);
    MySignal = std::make_unique<TSignal>(*this);
    MyRules = std::make_unique<TRules>(*this);
    LeftButtonPushed = false;
    SetCursorNumber(4);
    aPixels.resize(static_cast<std::size_t>(MySignal->NbCrv()));
    aColors.resize(static_cast<std::size_t>(MySignal->NbCrv()));
    FirstShow = true;
    NearestCursor = -1;
    // Printing() compares MyCanvas with this canvas, so while it points here the chart is drawing
    // for the screen.
    MyCanvas = &MyBitmap.Canvas();
    UpdateScale();
}

TChart2D::~TChart2D() = default;

void TChart2D::SetBounds(int left, int top, int width, int height)
{
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void TChart2D::SetCursorNumber(int n)
{
    UpdateScale();  // the new cursors derive their values from the scale
    // Asking for 2 cursors still gives 4.
    MyCursorNumber = std::max(n, 4);
    aCursor.clear();
    for (int i = 0; i < MyCursorNumber; ++i)
        aCursor.push_back(std::make_unique<TUCursor>(*this));
}

void TChart2D::SetDrawingMode(CHART2D_TDrawMode v)
{
    // Without a spectrum a coloured mode falls back to normal. SetDrawingMode(CHART2D_SPECTRAL)
    // with the path "None" leaves the chart in CHART2D_NORMAL.
    MyDrawingMode = MySpectrumPath != "None" ? v : CHART2D_NORMAL;
    if (MyDrawingMode != CHART2D_NORMAL)
        for (int c = 0; c < MySignal->NbCrv(); ++c)
            BuildColumnColors(c);
    Paint2D();
}

void TChart2D::SetSpectre(const std::string& path)
{
    // "None" only clears the path and loads nothing.
    if (path == "None") {
        MySpectrumPath = "None";
        return;
    }
    const std::string previous = MySpectrumPath;
    // The path is set before loading. If loading throws, the path is put back and the exception
    // still reaches the caller.
    MySpectrumPath = path;
    try {
        MySignal->LoadColorSpectrum(path);
    } catch (...) {
        MySpectrumPath = previous;  // a bad picture changes nothing
        throw;
    }
}

void TChart2D::SetAxisXMode(CHART2D_TAxisMode m)
{
    MyAxisXMode = m;
    // The data and the signal window are converted first. The zoom is then copied from the new
    // signal window, so a switch also undoes any zoom, and the scale is computed last.
    ApplyAxisXMode();
    ResetWindowToFull();
    UpdateScale();
}

void TChart2D::SetAxisYMode(CHART2D_TAxisMode m)
{
    MyAxisYMode = m;
    ApplyAxisYMode();
    ResetWindowToFull();
    UpdateScale();
}

// The data are rebuilt from the copies; the full window follows the switch so that it shows the
// same data on either axis, and a return to linear gives back the linear window.
void TChart2D::ApplyAxisXMode()
{
    TSignal& s = *MySignal;
    const auto& copy = s.XCopy();
    for (std::size_t c = 0; c < s.XData.size(); ++c) {
        auto& data = s.XData[c];
        // Only indices present in both the data and its copy are rewritten; samples past the
        // copy's end keep their values.
        for (std::size_t i = 0; i < data.size() && i < copy[c].size(); ++i)
            data[i] = MyAxisXMode == LOGARITMIC ? static_cast<double>(LogX(copy[c][i])) : copy[c][i];
    }
    // The Saved guard keeps a second switch to logarithmic from overwriting the saved linear
    // window with a logarithmic one.
    if (MyAxisXMode == LOGARITMIC && !LinearX.Saved) {
        LinearX = {true, s.OffsetX(), s.Width()};
        double offset = 0, width = 0;
        MapWindow(LogX, LinearX.OffsetX, LinearX.Width, offset, width);
        s.SetOffsetX(offset);
        s.SetWidth(width);
    } else if (MyAxisXMode == LINEAR && LinearX.Saved) {
        s.SetOffsetX(LinearX.OffsetX);
        s.SetWidth(LinearX.Width);
        LinearX.Saved = false;
    }
}

void TChart2D::ApplyAxisYMode()
{
    TSignal& s = *MySignal;
    const auto& copy = s.YCopy();
    for (std::size_t c = 0; c < s.YData.size(); ++c) {
        auto& data = s.YData[c];
        for (std::size_t i = 0; i < data.size() && i < copy[c].size(); ++i)
            data[i] = MyAxisYMode == LOGARITMIC ? static_cast<double>(LogY(copy[c][i])) : copy[c][i];
    }
    if (MyAxisYMode == LOGARITMIC && !LinearY.Saved) {
        // Both Y windows are saved and mapped, the second one for the third axis.
        LinearY = {true, s.OffsetY(), s.Height(), s.OffsetY2(), s.Height2()};
        double offset = 0, span = 0;
        MapWindow(LogY, LinearY.OffsetY, LinearY.Height, offset, span);
        s.SetOffsetY(offset);
        s.SetHeight(span);
        MapWindow(LogY, LinearY.OffsetY2, LinearY.Height2, offset, span);
        s.SetOffsetY2(offset);
        s.SetHeight2(span);
    } else if (MyAxisYMode == LINEAR && LinearY.Saved) {
        s.SetOffsetY(LinearY.OffsetY);
        s.SetHeight(LinearY.Height);
        s.SetOffsetY2(LinearY.OffsetY2);
        s.SetHeight2(LinearY.Height2);
        LinearY.Saved = false;
    }
}

void TChart2D::ResetWindowToFull()
{
    TZoom& z = *MyZoom;
    const TSignal& s = *MySignal;
    z.Width = s.Width();
    z.Height = s.Height();
    // Without the third axis the second span copies the first, while OffsetY2 is still taken from
    // the signal.
    z.Height2 = MyTriAxisEnabled ? s.Height2() : s.Height();
    z.OffsetX = s.OffsetX();
    z.OffsetY = s.OffsetY();
    z.OffsetY2 = s.OffsetY2();
}

void TChart2D::RestoreCursPos()
{
    ComputeWorkArea();
    UpdateScale();
}

void TChart2D::AddMarker(double X, double Y) { MarkedPoints.push_back({X, Y}); }

void TChart2D::ClearMarker() { MarkedPoints.clear(); }

void TChart2D::ComputeWorkArea()
{
    // While printing, WorkWidth and WorkHeight keep the page values.
    if (Printing())
        return;  // the page geometry is set by the printing
    TAppearance& a = *MyAppearance;
    // Width 640, WorkOrigin.X 60 and XRightLane 20 give a WorkWidth of 560.
    a.WorkWidth = Width - a.WorkOrigin.X - a.XRightLane;
    a.WorkHeight = Height - a.WorkOrigin.Y - a.YBottomLane;
}

void TChart2D::UpdateScale()
{
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    TSignal& s = *MySignal;
    // Taking one off maps the window's far end to the last pixel. WorkWidth 561 and z.Width 10
    // give 560 / 10 = 56 pixels per unit.
    const long double pixelsX = static_cast<long double>(a.WorkWidth) - 1;
    const long double pixelsY = static_cast<long double>(a.WorkHeight) - 1;
    // A span of zero or less leaves the previous ratio in place rather than dividing by it.
    if (z.Width > 0)
        s.RatioX = static_cast<double>(pixelsX / z.Width);
    if (z.Height > 0)
        s.RatioY = static_cast<double>(pixelsY / z.Height);
    if (MyTriAxisEnabled && z.Height2 > 0)
        s.RatioY2 = static_cast<double>(pixelsY / z.Height2);
    else
        s.RatioY2 = static_cast<double>(pixelsY / z.Height);
    // Columns are rebuilt only when Height2 is positive; otherwise the previous columns remain.
    if (z.Height2 > 0)
        RefreshColumns();
}

void TChart2D::RefreshColumns()
{
    const auto curves = static_cast<std::size_t>(MySignal->NbCrv());
    // Every per-curve vector is sized to the curve count before BuildColumns indexes it by curve.
    aPixels.resize(curves);
    aColors.resize(curves);
    aBuilt.resize(curves);
    for (int c = 0; c < MySignal->NbCrv(); ++c) {
        BuildColumns(c);
        if (MyDrawingMode != CHART2D_NORMAL && MySpectrumPath != "None")
            BuildColumnColors(c);
    }
}

// The visible range (IndiceMin, IndiceMax) and the columns of curve c. When only samples past the
// last build changed and the scale did not, the build resumes where the last one stopped.
void TChart2D::BuildColumns(int c)
{
    TSignal& s = *MySignal;
    const TSignal& data = s;  // reading through a const store leaves its copies and change marks alone
    const TAppearance& a = *MyAppearance;
    const TZoom& z = *MyZoom;
    const auto curve = static_cast<std::size_t>(c);
    // The smaller of the two positions is passed on, so a change in either X or Y counts from its
    // earliest point.
    const std::size_t unchanged = std::min(s.XData.TakeChangedFrom(curve), s.YData.TakeChangedFrom(curve));
    // XData and YData are public: never read past a curve the host has resized by hand.
    const std::size_t points = std::min({static_cast<std::size_t>(s.NbPts()), data.XData[curve].size(),
                                         data.YData[curve].size()});
    const bool secondAxis = MyTriAxisEnabled && c == 1;  // curve 1 is the third axis' curve
    TColumnScale scale;
    scale.OffsetX = z.OffsetX;
    scale.RatioX = s.RatioX;
    // Curve 1 on a third axis uses the second window and ratio; every other curve uses the first.
    scale.OffsetY = secondAxis ? z.OffsetY2 : z.OffsetY;
    scale.RatioY = secondAxis ? s.RatioY2 : s.RatioY;
    scale.WX = a.WorkOrigin.X;
    scale.WY = a.WorkOrigin.Y;
    scale.WH = a.WorkHeight;
    auto& columns = aPixels[curve];
    ::UpdateColumns(data.XData[curve].data(), data.YData[curve].data(), static_cast<int>(points), z.OffsetX, z.Width,
                    scale, unchanged, aBuilt[curve], columns, s.IndiceMin, s.IndiceMax);
    if (CheckColumnResumes)
        CheckResumedColumns(c, scale, static_cast<int>(points));
    // The flag reflects only the last curve built. It switches the spectral and visual drawings
    // from polygons to single vertical lines.
    SpectralLineMode = static_cast<std::int64_t>(columns.size()) >= a.WorkWidth;
}

void TChart2D::CheckResumedColumns(int c, const TColumnScale& scale, int points) const
{
    const TSignal& s = *MySignal;
    const auto curve = static_cast<std::size_t>(c);
    int indiceMin = 0, indiceMax = 0;
    ::ComputeIndexRange(s.XData[curve].data(), points, MyZoom->OffsetX, MyZoom->Width, indiceMin, indiceMax);
    std::vector<CHART2D_TColumn> full;
    ::BuildColumnsPerSample(s.XData[curve].data(), s.YData[curve].data(), indiceMin, indiceMax, scale, full);
    if (indiceMin != s.IndiceMin || indiceMax != s.IndiceMax || full != aPixels[curve]) {
        std::fprintf(stderr, "TChart2D: the columns of curve %d differ from a build sample by sample\n", c);
        std::abort();
    }
}

void TChart2D::BuildColumnColors(int c)
{
    const auto curve = static_cast<std::size_t>(c);
    // A curve past the end of aColors gets a slot here.
    if (aColors.size() <= curve)
        aColors.resize(curve + 1);
    // A curve added since the last scale computation has no columns yet.
    static const std::vector<CHART2D_TColumn> none;
    const auto& columns = curve < aPixels.size() ? aPixels[curve] : none;
    auto& colors = aColors[curve];
    // The loop stops one column short, so the last column's colour stays 0. Each colour k belongs
    // to the strip from column k to column k + 1.
    colors.assign(columns.size(), 0);
    const auto& x = std::as_const(*MySignal).XData[curve];
    for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
        // IndiceAverage is used as a sample index; an index outside the curve's X data gives
        // white.
        const auto i = static_cast<std::size_t>(columns[k].IndiceAverage);
        colors[k] = i < x.size() ? GetLambdaColor(x[i]) : clWhite;
    }
}

TColor TChart2D::GetLambdaColor(const double& dLambda)
{
    TColor result = clWhite;
    if (MySpectrumPath == "None")
        return result;
    // The spectrum table is loaded on first use when it is empty.
    if (MySignal->ColorSpectrum.empty())
        MySignal->LoadColorSpectrum(MySpectrumPath);
    const auto& table = MySignal->ColorSpectrum;
    // The first row in table order whose Lambda is at least dLambda is used; no such row gives
    // white.
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const TColorLambda& r) { return r.Lambda >= dLambda; });
    if (row != table.end())
        result = row->Color;
    // Outside 380 to 780 the result is white whatever the table holds. 300 gives white, while 550
    // takes the colour of the first row at or above 550.
    if (dLambda < 380 || dLambda > 780)
        result = clWhite;
    return result;
}

void TChart2D::RefreshCursorValues()
{
    for (int i = 0; i < MyCursorNumber; ++i) {
        TUCursor& cursor = *aCursor[static_cast<std::size_t>(i)];
        // Each cursor is set again at its present position after UpdateScale has changed the
        // scale. OnCursorMove runs once per active cursor, so one paint can call it several times.
        cursor.SetPosition(cursor.Position());
        if (cursor.Active() && OnCursorMove)
            OnCursorMove(*this);
    }
}

void TChart2D::Paint2D()
{
    TSignal& s = *MySignal;
    // On the first paint the original sizes and the zoom spans are taken from the signal; the zoom
    // offsets are not touched.
    if (FirstShow) {
        s.OriginalWidth = s.Width();
        s.OriginalHeight = s.Height();
        s.OriginalHeight2 = s.Height2();
        MyZoom->Width = s.Width();
        MyZoom->Height = s.Height();
        MyZoom->Height2 = s.Height2();
        FirstShow = false;
    }
    MyBitmap.SetSize(Width, Height);
    MyAuxBitmap.SetSize(MyBitmap.Width(), MyBitmap.Height());
    if (MyCanvas) {
        // Order matters: the work area feeds the scale, and the scale feeds the cursors and
        // columns.
        ComputeWorkArea();
        UpdateScale();
        RefreshCursorValues();
        DrawBackground();
        const bool rules = MyRules->Visible();
        switch (MyDrawingMode) {
        case CHART2D_NORMAL:
            DrawGrid();
            DrawCurves();
            DrawOverlay();
            // The margins are filled after the curves so that anything drawn past the work area is
            // covered before the rules go on the margins.
            FillMargins();
            if (rules)
                DrawRuleX();
            if (rules)
                DrawRuleY();
            if (MyTriAxisEnabled)
                DrawRuleY2();
            break;
        // Spectral mode draws each curve twice: first as coloured strips, then as its normal line.
        // Its X rule is drawn even when the rules are hidden.
        case CHART2D_SPECTRAL:
            DrawCurves();  // the coloured strips, under the grid
            DrawGrid();
            for (const int c : ActiveCurves())
                if (Drawable(c))
                    DrawCurve(c);  // the curves themselves, over the grid
            FillMargins();
            if (rules)
                DrawRuleY();
            if (MyTriAxisEnabled)
                DrawRuleY2();
            DrawRuleX();
            break;
        // Visual mode has no grid and no Y rules; only the X rule is drawn.
        case CHART2D_VISUAL:
            DrawCurves();
            FillMargins();
            DrawRuleX();
            break;
        }
    }
    Paint();
}

void TChart2D::Paint()
{
    // A hidden chart does not update MyAuxBitmap either, so an export gets the picture as last
    // shown.
    if (!Visible)
        return;
    // Cursors and the zoom rectangle go on the copy, so MyBitmap holds only the rendered chart.
    MyAuxBitmap.Canvas().Draw(MyAppearance->XOrigin, MyAppearance->YOrigin, MyBitmap);
    DrawCursors(MyAuxBitmap.Canvas());
    DrawZoomRect();
    if (Host)
        Host->Present(MyAuxBitmap, MyAppearance->XOrigin, MyAppearance->YOrigin);
}
