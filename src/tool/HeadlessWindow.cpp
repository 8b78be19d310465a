#include "tool/HeadlessWindow.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "display/MainDisplay.h"
#include "files/FileWriting.h"
#include "files/JournalFile.h"
#include "files/OpenSaveExport.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <cmath>

THeadlessWindow::THeadlessWindow(int width, int height, bool rendering)
{
    InitGlobals();
    // The window configures its charts before it shows them, at no size yet.
    ConfigureMainChart(FAcc);
    ConfigureMainChart(FSpeed);
    // ChangeMainDisplay: the acceleration chart keeps its place, the other goes right under it.
    FAcc.SetBounds(103, 74, width, height);
    FAcc.Paint2D();
    FSpeed.SetBounds(103, 74 + height + 1, width, height);
    FSpeed.Paint2D();
    for (auto& channel : AcqData)
        channel.SetLength(FAcc.Signal().NbPts());
    // InitMainGraph: its refresh still sees the menu as created; the items are checked after it.
    InitMainGraphCharts(FAcc, FSpeed);
    RefreshMainDisplay();
    AccShown = SpeedShown = {true, true, true};
    AccActive = true;
    RefreshMainDisplay();  // DisplayMainConfig
    Rendering = rendering;
}

void THeadlessWindow::RefreshMainDisplay()
{
    CopyBuffersToCharts(FAcc, FSpeed, AccShown, SpeedShown);
    if (!Rendering)
        return;
    FAcc.Paint2D();
    FSpeed.Paint2D();
}

void THeadlessWindow::Settle()
{
    if (!Rendering)
        Active().Paint2D();
}

void THeadlessWindow::Open(const std::string& fileName)
{
    if (ExtractFileExt(fileName) == ".vkj")
        ReadJournalFile(fileName, FAcc);  // a run journal opens as the file saved after its run
    else if (ReadWriteMeasurementFile(fileName, FAcc, false) == TReadOutcome::OldFormat)
        throw EInOutError("The file " + fileName + " cannot be read: " + LoadStr(65149));
    FollowMeasurementRead(FAcc, FSpeed, true);
    RebuildAfterOpen(FAcc, FSpeed);
    RefreshMainDisplay();  // DisplayMainConfig
}

void THeadlessWindow::ShowCurves(bool speedChart, const std::array<bool, 3>& shown)
{
    std::array<bool, 3>& checked = speedChart ? SpeedShown : AccShown;
    TSignal& signal = (speedChart ? FSpeed : FAcc).Signal();
    for (std::size_t c = 0; c < 3; ++c) {
        if (checked[c] == shown[c])
            continue;
        // One click on the item: the curve and the check mark flip, then the display refreshes.
        signal.SetCurveState(static_cast<int>(c), shown[c]);
        checked[c] = shown[c];
        RefreshMainDisplay();
    }
}

void THeadlessWindow::PressGrid()
{
    ShowGrid(FAcc, FSpeed, true);
}

void THeadlessWindow::PressVerticalMarkers()
{
    ShowVerticalMarkers(FAcc, FSpeed, true);
}

void THeadlessWindow::PressHorizontalMarkers()
{
    ShowHorizontalMarkers(FAcc, FSpeed, true);
}

void THeadlessWindow::BoxZoom(double from, double to)
{
    TChart2D& chart = Active();
    TZoom& z = chart.Zoom();
    const double width = to - from;
    // A box narrower than this leaves the window as it was: it is no zoom the window could make.
    if (!std::isfinite(width) || !(width > z.ZXMax()))
        throw EConvertError("The zoom window from " + FormatFixed(from, 3) + " s to " + FormatFixed(to, 3) +
                            " s is empty or narrower than " + FormatFixed(z.ZXMax(), 3) + " s.");
    // A box over the whole height keeps the Y windows exactly; only X changes.
    z.OffsetX = from;
    z.Width = width;
    if (!Rendering)
        return;
    chart.Paint2D();
    chart.Paint();
}
