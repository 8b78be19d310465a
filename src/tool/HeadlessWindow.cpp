#include "tool/HeadlessWindow.h"

#include <cstdio>

#include "app/Global.h"
#include "files/FileWriting.h"
#include "files/OpenSaveExport.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/Translate.h"

#include <cmath>

THeadlessWindow::THeadlessWindow(int width, int height, bool rendering)
{
    // As in the window, the markers keep their values whatever the chart's size or window.
    for (TChart2D* chart : {&Acc(), &Speed()})
        chart->OnCursorMove = [this](TChart2D& moved) { Display.ShowMarkers(moved); };
    // ChangeMainDisplay: the acceleration chart keeps its place, the other goes right under it.
    Acc().SetBounds(103, 74, width, height);
    Acc().Paint2D();
    Speed().SetBounds(103, 74 + height + 1, width, height);
    Speed().Paint2D();
    Display.StartUp();
    Display.Refresh();  // DisplayMainConfig
    Display.Painting = rendering;
}

void THeadlessWindow::Settle()
{
    if (!Display.Painting)
        Active().Paint2D();
}

void ReadStoredRun(TMainDisplay& display, const std::string& fileName, int32_t* storedPoints)
{
    if (HasExtension(fileName, ".vkj"))
        display.ReadJournal(fileName);
    else if (display.ReadMeasurement(fileName, storedPoints) == TReadOutcome::OldFormat)
        throw EInOutError(Arg(Tr("velkora-export", "The file %1 cannot be read: %2"), {fileName, LoadStr(65149)}));
    if (!display.ReadWarning.empty())
        std::fprintf(stderr, "velkora-export: warning: %s\n", display.ReadWarning.c_str());  // scripts grep "warning:"
}

void OpenRun(TMainDisplay& display, const std::string& fileName)
{
    ReadStoredRun(display, fileName);
    display.RebuildAfterOpen();
}

void THeadlessWindow::Open(const std::string& fileName)
{
    OpenRun(Display, fileName);
    Display.Refresh();  // DisplayMainConfig
}

void THeadlessWindow::ShowCurves(bool speedChart, const std::array<bool, 3>& shown)
{
    const int first = speedChart ? 3 : 0;
    for (int c = 0; c < 3; ++c)
        if (Display.Shown[static_cast<size_t>(first + c)] != shown[static_cast<size_t>(c)]) {
            Display.ToggleCurve(first + c);
            Display.Refresh();
        }
}

void THeadlessWindow::BoxZoom(double from, double to)
{
    TChart2D& chart = Active();
    TZoom& z = chart.Zoom();
    const double width = to - from;
    // A box narrower than this leaves the window as it was: it is no zoom the window could make.
    if (!std::isfinite(width) || !(width > z.ZXMax()))
        throw EConvertError(Arg(Tr("velkora-export",
                                   "The zoom window from %1 s to %2 s is empty or narrower than %3 s."),
                                {FormatFixed(from, 3), FormatFixed(to, 3), FormatFixed(z.ZXMax(), 3)}));
    // A box over the whole height keeps the Y windows exactly; only X changes.
    z.OffsetX = from;
    z.Width = width;
    if (!Display.Painting)
        return;
    chart.Paint2D();
    chart.Paint();
}
