#pragma once
// A chart's current (zoomed) data window, the zoom rectangle and its look, the zoom mode and
// the smallest spans a zoom may produce.
#include "platform/Graphics.h"

class TChart2D;

class TZoom {
    TChart2D& FOwner;

public:
    explicit TZoom(TChart2D& owner);
    TChart2D& Owner() const { return FOwner; }

    TColor clBrush = 0xEEEEEE;        // zoom rectangle fill
    TBrushStyle stBrush = bsDiagCross;
    TColor clBorder = clRed;
    TPenStyle stBorder = psDot;
    bool bActive = false;             // the next left drag draws a zoom rectangle
    double FYMax = 0.001;             // smallest Y span a zoom may produce, data units
    double FY2Max = 0.001;
    double FXMax = 0.001;

    TRect RectZoom;                   // control pixels, while being drawn
    double OffsetX = 0;               // X at the left edge of the current window
    double OffsetY = 0;               // Y at the bottom edge
    double OffsetY2 = 0;              // secondary axis at the bottom edge
    double Width = 10.0;              // spans of the current window
    double Height = 10.0;
    double Height2 = 10.0;

    TColor BrushColor() const { return clBrush; }
    void SetBrushColor(TColor v) { clBrush = v; }
    TBrushStyle BrushStyle() const { return stBrush; }
    void SetBrushStyle(TBrushStyle v) { stBrush = v; }
    TColor BorderColor() const { return clBorder; }
    void SetBorderColor(TColor v) { clBorder = v; }
    TPenStyle BorderStyle() const { return stBorder; }
    void SetBorderStyle(TPenStyle v) { stBorder = v; }
    bool Active() const { return bActive; }
    void SetActive(bool v) { bActive = v; }
    double ZYMax() const { return FYMax; }
    void SetZYMax(double v) { FYMax = v; }
    double ZY2Max() const { return FY2Max; }
    void SetZY2Max(double v) { FY2Max = v; }
    double ZXMax() const { return FXMax; }
    void SetZXMax(double v) { FXMax = v; }

    // Remembers the current X window and the signal's full X window ...
    void StoreZoom();
    // ... and re-derives the current X window after the full one changed.
    void RestoreZoom();

private:
    double dOldZoomOffset = 0;
    double dOldZoomWidth = 0;
    double dOldOffset = 0;
    double dOldWidth = 0;
};
