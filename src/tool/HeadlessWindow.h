#pragma once
// The main window's two charts without the window: its first show at a chart size, an open, the
// curve menu, the marker groups, the grid and marker buttons and a box zoom, in the window's order
// and with the window's own steps, so that files and pictures come out as the window makes them.
#include "chart/Chart2D.h"

#include <array>
#include <string>

class THeadlessWindow {
public:
    // Start-up and first show with both charts width × height: shared values at their initial
    // values, charts configured, InitMainGraph and DisplayMainConfig. Without rendering, the
    // refreshes and the zoom after the first show leave the pictures alone (tables and curves need
    // only the active chart's visible range, which Settle gives): an hour of samples is not drawn
    // several times for nothing.
    THeadlessWindow(int width, int height, bool rendering = true);

    // OpenCCDLine with fileName chosen. A damaged or old file raises EInOutError naming it; the
    // charts are then as they were.
    void Open(const std::string& fileName);

    // Clicks the curve menu items of one chart until its curves are shown as asked.
    void ShowCurves(bool speedChart, const std::array<bool, 3>& shown);
    // A click on a marker group box.
    void SetActiveChart(bool speedChart) { AccActive = !speedChart; }
    void PressGrid();
    void PressVerticalMarkers();
    void PressHorizontalMarkers();
    // A box zoom over the whole height of the active chart's work area, from and to in seconds.
    void BoxZoom(double from, double to);

    // Renders the active chart once when the window did not render as it went.
    void Settle();

    TChart2D& Acc() { return FAcc; }
    TChart2D& Speed() { return FSpeed; }
    TChart2D& Active() { return AccActive ? FAcc : FSpeed; }
    bool AccIsActive() const { return AccActive; }

private:
    void RefreshMainDisplay();
    TChart2D FAcc, FSpeed;
    std::array<bool, 3> AccShown{true, false, false};  // the curve menu's check marks at creation
    std::array<bool, 3> SpeedShown{};
    bool AccActive = true;
    bool Rendering = true;
};
