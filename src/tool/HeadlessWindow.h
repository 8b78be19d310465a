#pragma once
// The main window without the window: its first show at a chart size, an open, the curve menu, the
// marker groups, the grid and marker buttons and a box zoom, through the display the window itself
// drives, so that files and pictures come out as the window makes them.
#include "display/MainDisplay.h"

#include <array>
#include <string>

// The open command's steps on display with fileName chosen (a .vkj opens as the file saved after its
// run), up to its refresh. A damaged or old file raises EInOutError naming it.
void OpenRun(TMainDisplay& display, const std::string& fileName);
// The reader alone (no rebuild): a damaged identity block is said on standard error, the run read.
// *storedPoints takes the point count a measurement file holds.
void ReadStoredRun(TMainDisplay& display, const std::string& fileName, int32_t* storedPoints = nullptr);

class THeadlessWindow {
public:
    // Start-up and first show with both charts width × height: InitMainGraph and DisplayMainConfig. Without rendering, the refreshes and the zoom
    // after the first show leave the pictures alone (tables and curves need only the active chart's
    // visible range, which Settle gives): an hour of samples is not drawn several times for nothing.
    THeadlessWindow(int width, int height, bool rendering = true);

    // OpenCCDLine with fileName chosen. A damaged or old file raises EInOutError naming it; the
    // charts are then as they were.
    void Open(const std::string& fileName);

    // Clicks the curve menu items of one chart until its curves are shown as asked.
    void ShowCurves(bool speedChart, const std::array<bool, 3>& shown);
    // A click on a marker group box.
    void SetActiveChart(bool speedChart) { Display.SetActive(!speedChart); }
    void PressGrid() { Display.ShowGrid(true); }
    void PressVerticalMarkers() { Display.ShowVerticalMarkers(true); }
    void PressHorizontalMarkers() { Display.ShowHorizontalMarkers(true); }
    // A box zoom over the whole height of the active chart's work area, from and to in seconds.
    void BoxZoom(double from, double to);

    // Renders the active chart once when the window did not render as it went.
    void Settle();

    TChart2D& Acc() { return Display.Acc; }
    TChart2D& Speed() { return Display.Speed; }
    TChart2D& Active() { return Display.Active(); }
    bool AccIsActive() const { return Display.AccIsActive(); }
    const TRun& Run() const { return Display.Run(); }

private:
    TMainDisplay Display;
};
