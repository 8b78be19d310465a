// Printing: the chart is rendered again on the printer's page with page geometry, its cursors and
// one reading a cursor below it, then everything goes back to the screen geometry.
#include "chart/Chart2D.h"

#include "platform/NumberFormat.h"
#include "platform/Printer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PrintMargin = 2.0;    // cm: left and top of the printed work area
constexpr double PrintLineStep = 0.5;  // cm between two reading lines

// Rounds to the nearest value and clamps it to plus or minus 1e9, so the cast to int stays in
// range.
int Round(double v)
{
    return static_cast<int>(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

} // namespace

TPrinter& TChart2D::CurrentPrinter() const
{
    return Printer ? *Printer : ::Printer();
}

// The order matters. The screen geometry is saved before it is scaled, because the scaling reads
// the saved origin and sizes. The readings print the values saved from the screen. Restoring comes
// before the screen canvas and the printer are put back.
void TChart2D::Print()
{
    TPrinter& printer = CurrentPrinter();
    if (!printer.Printing())
        return;  // no job: nothing to draw on
    // The page conversions ask the chart's printer: the one printing, for as long as it prints.
    TPrinter* const ownPrinter = Printer;
    Printer = &printer;
    // Reading lines start this many centimetres below the top of the page, lower on a portrait
    // page.
    const double textTop = printer.Orientation == poLandscape ? 17.5 : 26.0;
    // Screen geometry is in 96-per-inch pixels, so at 600 dots per inch both coefficients are
    // 6.25.
    CoefX = printer.PixelsPerInchX() / 96.0;
    CoefY = printer.PixelsPerInchY() / 96.0;
    MyCanvas = &printer.Canvas();
    MyCanvas->Font.PixelsPerInch = printer.PixelsPerInchY();
    SaveScreenGeometry();
    ScaleGeometryToPrinter();
    Paint2D();
    DrawCursors(*MyCanvas);
    PrintCursorTexts(textTop);
    if (!PrintHeading.empty()) {
        MyCanvas->Font.Size = 10;
        MyCanvas->Font.Bold = false;
        MyCanvas->Font.Color = clBlack;
        // The heading sits at the work origin's column, 1 cm from the top of the page.
        MyCanvas->TextOut(MyAppearance->WorkOrigin.X, CmToPixelY(PrintMargin / 2), PrintHeading);
    }
    RestoreScreenGeometry();
    MyCanvas = &MyBitmap.Canvas();
    Printer = ownPrinter;
    // Redraws the screen picture with the restored geometry.
    Paint();
}

void TChart2D::SaveScreenGeometry()
{
    const auto n = static_cast<std::size_t>(MyCursorNumber);
    // One place per counted cursor, reset before the copy; places beyond MyCursorNumber are
    // dropped.
    AuxData.CurPlace.assign(n, {});
    const TAppearance& a = *MyAppearance;
    AuxData.nOriginX = a.WorkOrigin.X;
    AuxData.nOriginY = a.WorkOrigin.Y;
    AuxData.nWorkWidth = a.WorkWidth;
    AuxData.nWorkHeight = a.WorkHeight;
    AuxData.nRulesSecondHeight = MyRules->Second.Height;
    AuxData.nRulesSecondWidth = MyRules->Second.Width;
    AuxData.nRulesPrincipalHeight = MyRules->Principal.Height;
    AuxData.nRulesPrincipalWidth = MyRules->Principal.Width;
    // Every cursor, active or not: the page geometry moves them all, and all must come back.
    const auto places = CursorPlaces();
    std::copy_n(places.begin(), std::min(n, places.size()), AuxData.CurPlace.begin());
    AuxData.PointArea = MySignal->PointArea;
}

void TChart2D::ScaleGeometryToPrinter()
{
    TPrinter& printer = CurrentPrinter();
    TAppearance& a = *MyAppearance;
    a.WorkOrigin = {CmToPixelX(PrintMargin), CmToPixelY(PrintMargin)};
    // The page loses the left and top margin twice, once for each side. The width also loses the
    // right lane, and the height loses 2 cm more at the bottom.
    a.WorkWidth = printer.PageWidth() - 2 * a.WorkOrigin.X - CmToPixelX(a.RightBlankLane());
    a.WorkHeight = printer.PageHeight() - 2 * a.WorkOrigin.Y - CmToPixelY(2.0);
    MyRules->Second.Height = Round(MyRules->Second.Height * CoefY);
    MyRules->Principal.Height = Round(MyRules->Principal.Height * CoefY);
    MyRules->Second.Width = Round(MyRules->Second.Width * CoefX);
    MyRules->Principal.Width = Round(MyRules->Principal.Width * CoefX);
    for (std::size_t i = 0; i < aCursor.size() && i < AuxData.CurPlace.size(); ++i) {
        TUCursor& c = *aCursor[i];
        if (!c.Active())
            continue;
        const long long pos = c.Position();
        // Cursors keep their fraction of the work area. Example: with screen origin 40 and width
        // 400, position 240 is half way; with page origin 472 and width 4000 it becomes 2472.
        if (c.Orientation() == VERTICAL)
            c.SetPosition(Round(static_cast<double>((pos - AuxData.nOriginX) * a.WorkWidth) / AuxData.nWorkWidth) +
                          a.WorkOrigin.X);
        else
            c.SetPosition(Round(static_cast<double>((pos - AuxData.nOriginY) * a.WorkHeight) / AuxData.nWorkHeight) +
                          a.WorkOrigin.Y);
    }
    MySignal->PointArea = Round(MySignal->PointArea * CoefX);
}

void TChart2D::PrintCursorTexts(double textTop)
{
    TCanvas& canvas = *MyCanvas;
    const TRules& r = *MyRules;
    for (int i = 0; i < MyCursorNumber && i < static_cast<int>(aCursor.size()); ++i) {
        const TUCursor& c = *aCursor[static_cast<std::size_t>(i)];
        if (!c.Active())
            continue;
        const TUCursor::TPlace& saved = AuxData.CurPlace[static_cast<std::size_t>(i)];
        // Each cursor index gets its own line, 0.5 cm apart, so inactive cursors leave gaps.
        const int y = CmToPixelY(i * PrintLineStep + textTop);
        if (c.Orientation() == VERTICAL) {
            const std::string name = c.CursorXText + std::to_string(i + 1);
            canvas.TextOut(MyAppearance->WorkOrigin.X, y,
                           PrintedCursorText ? PrintedCursorText(name, true, saved.Value)
                                             : name + ": " + FloatToStrF(saved.Value, r.XFloatFormat, 2, r.XDigits));
        } else {
            const std::string name = c.CursorYText + std::to_string(i - 1);
            canvas.TextOut(MyAppearance->WorkOrigin.X, y,
                           PrintedCursorText ? PrintedCursorText(name, false, saved.Value)
                                             : name + ": " + FloatToStrF(saved.Value, r.YFloatFormat, 2, r.YDigits));
            // With the third axis on, its value is printed on the same line, 4 cm across the page.
            if (MyTriAxisEnabled)
                canvas.TextOut(CmToPixelX(PrintMargin + 2.0), y,
                               c.CursorY2Text + std::to_string(i - 1) + ": " +
                                   FloatToStrF(saved.SubValue, ffFixed, 10, r.YbDigits));
        }
    }
}

void TChart2D::RestoreScreenGeometry()
{
    TAppearance& a = *MyAppearance;
    a.WorkOrigin = {AuxData.nOriginX, AuxData.nOriginY};
    a.WorkWidth = AuxData.nWorkWidth;
    a.WorkHeight = AuxData.nWorkHeight;
    MyRules->Second.Height = AuxData.nRulesSecondHeight;
    MyRules->Second.Width = AuxData.nRulesSecondWidth;
    MyRules->Principal.Height = AuxData.nRulesPrincipalHeight;
    MyRules->Principal.Width = AuxData.nRulesPrincipalWidth;
    MySignal->PointArea = AuxData.PointArea;
    // The scale is recomputed before the saved cursor places are put back, and the saved places
    // are discarded afterwards.
    UpdateScale();
    PutCursorPlaces(AuxData.CurPlace, false);
    AuxData.CurPlace.clear();
}
