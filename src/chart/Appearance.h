#pragma once
// A chart's background colours and styles, its margins and its work area (the plot rectangle).
#include "platform/Graphics.h"

class TChart2D;

class TAppearance {
    TChart2D& FOwner;

public:
    explicit TAppearance(TChart2D& owner);
    TChart2D& Owner() const { return FOwner; }

    TColor clBackground = clSilver;          // outside the work area
    TBrushStyle stBackground = bsSolid;
    TColor clGraphBackground = clWhite;      // the work area
    TBrushStyle stGraphBackground = bsSolid;
    int XOrigin = 0;                         // where the picture goes on the control
    int YOrigin = 0;
    TPoint WorkOrigin{40, 25};               // top-left of the work area: left and top margins
    int WorkWidth = 0;                       // pixels, computed from the control size
    int WorkHeight = 0;
    int XRightLane = 15;                     // right margin, pixels
    int YBottomLane = 50;                    // bottom margin, pixels
    float RightBlankLaneWidth = 0;           // blank lane right of a printed chart, cm

    int RightLane() const { return XRightLane; }
    void SetRightLane(int v) { XRightLane = v; }
    int BottomLane() const { return YBottomLane; }
    void SetBottomLane(int v) { YBottomLane = v; }
    int WorkXOrigin() const { return WorkOrigin.X; }
    void SetWorkXOrigin(int v) { WorkOrigin.X = v; }
    int WorkYOrigin() const { return WorkOrigin.Y; }
    void SetWorkYOrigin(int v) { WorkOrigin.Y = v; }
    TColor BackgroundColor() const { return clBackground; }
    void SetBackgroundColor(TColor v) { clBackground = v; }
    TBrushStyle BackgroundStyle() const { return stBackground; }
    void SetBackgroundStyle(TBrushStyle v) { stBackground = v; }
    TColor GraphBackgroundColor() const { return clGraphBackground; }
    void SetGraphBackgroundColor(TColor v) { clGraphBackground = v; }
    TBrushStyle GraphBackgroundStyle() const { return stGraphBackground; }
    void SetGraphBackgroundStyle(TBrushStyle v) { stGraphBackground = v; }
    float RightBlankLane() const { return RightBlankLaneWidth; }
    void SetRightBlankLane(float v) { RightBlankLaneWidth = v; }
};
