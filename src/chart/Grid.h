#pragma once
// A chart's grid: its pen and how many divisions it draws along each axis.
#include "platform/Graphics.h"

class TChart2D;

class TGrid {
    TChart2D& FOwner;

public:
    explicit TGrid(TChart2D& owner);
    TChart2D& Owner() const { return FOwner; }

    int nThickness = 1;           // pen width, pixels
    TColor clPenColor = clSilver;
    TPenStyle psPenStyle = psDot;
    int nXLines = 5;              // divisions along X
    int nYLines = 5;
    int nY2Lines = 5;             // along the secondary axis
    bool bActive = false;         // grid shown
    double fStepX = 0;            // steps of the last grid drawing, data units
    double fStepY = 0;
    double fStepY2 = 0;

    int Thickness() const { return nThickness; }
    void SetThickness(int v) { nThickness = v; }
    TColor PenColor() const { return clPenColor; }
    void SetPenColor(TColor v) { clPenColor = v; }
    TPenStyle PenStyle() const { return psPenStyle; }
    void SetPenStyle(TPenStyle v) { psPenStyle = v; }
    int LineXNumber() const { return nXLines; }
    void SetLineXNumber(int v) { nXLines = v; }
    int LineYNumber() const { return nYLines; }
    void SetLineYNumber(int v) { nYLines = v; }
    int LineY2Number() const { return nY2Lines; }
    void SetLineY2Number(int v) { nY2Lines = v; }
    bool Active() const { return bActive; }
    void SetActive(bool v) { bActive = v; }
};
