/*
 * Holds a chart's axis-rule settings as public fields, with accessors that read or write a field
 * directly and check nothing. Principal and secondary ticks share one struct type and differ only
 * in their starting values. The rules keep a reference to their chart, so the chart must outlive
 * them.
 */
#pragma once
// A chart's axis rules: unit texts, axis and tick pens, tick sizes and counts, label digits and formats.
#include <cstdint>
#include <string>

#include "platform/FloatFormat.h"
#include "platform/Graphics.h"

class TChart2D;

// Pen of the axis lines: width in pixels, style and colour.
struct TAxis {
    int Thickness = 1;
    TPenStyle Style = psSolid;
    TColor Color = clBlack;
};

struct TStep {
    double X = 0;  // data units
    double Y = 0;
};

// Pen, tick size and step of one tick level; TSecond is this same type.
struct TPrincipal {
    int Thickness = 1;
    TColor Color = clBlack;
    int Height = 0;  // tick size, pixels
    int Width = 0;
    TStep Step;      // recomputed by the rule drawing
};
using TSecond = TPrincipal;

struct TText {
    int HStep = 1;
    int VStep = 1;
    int HSize = 5;
    int VSize = 5;
    int HUnitWidth = 1;
    int VUnitHeight = 10;
    std::uint8_t HPosition = 0;  // kept for the form's stored values; the chart ignores them
    std::uint8_t VPosition = 0;
    std::uint8_t VbPosition = 0;
};

class TRules {
    TChart2D& FOwner;

public:
    explicit TRules(TChart2D& owner);
    TChart2D& Owner() const { return FOwner; }

    // The default unit texts are stored as written; nothing here translates them.
    std::string FHUnitText = "Unités X";  // unit of the X axis
    std::string FHDUnitText;              // name of the X quantity
    std::string FVUnitText = "Unités Y";
    std::string FVbUnitText = "Unités Yb";
    TAxis Axis;
    // The aggregate order is Thickness, Color, Height, Width, Step: principal ticks start 1 pixel
    // wide, red, 6 by 6 pixels, stepping 10 in X and 20 in Y.
    TPrincipal Principal{1, clRed, 6, 6, {10.0, 20.0}};
    // Secondary ticks start blue, 3 by 3 pixels, stepping 2 in X and 4 in Y, a fifth of the
    // principal steps.
    TSecond Second{1, clBlue, 3, 3, {2.0, 4.0}};
    TText Text;
    // Every interval count, on every axis and level, starts at 4.
    int nNbXPLine = 4;    // principal intervals across the X window
    int nNbYPLine = 4;
    int nNbXSLine = 4;    // secondary intervals per principal one
    int nNbYSLine = 4;
    int nNbYbPLine = 4;
    int nNbYbSLine = 4;
    int XDigits = 2;
    int YDigits = 2;
    TFloatFormat XFloatFormat = ffGeneral;
    TFloatFormat YFloatFormat = ffGeneral;
    int YbDigits = 2;
    bool bVisible = true;

    // Only some fields have accessors; the secondary counts, the Yb digits and the tick sizes are
    // reached as public fields.
    const std::string& HUnitText() const { return FHUnitText; }
    void SetHUnitText(const std::string& v) { FHUnitText = v; }
    const std::string& HDUnitText() const { return FHDUnitText; }
    void SetHDUnitText(const std::string& v) { FHDUnitText = v; }
    const std::string& VUnitText() const { return FVUnitText; }
    void SetVUnitText(const std::string& v) { FVUnitText = v; }
    const std::string& VbUnitText() const { return FVbUnitText; }
    void SetVbUnitText(const std::string& v) { FVbUnitText = v; }
    bool Visible() const { return bVisible; }
    void SetVisible(bool v) { bVisible = v; }
    TColor AxisColor() const { return Axis.Color; }
    void SetAxisColor(TColor v) { Axis.Color = v; }
    TColor PrincipalColor() const { return Principal.Color; }
    void SetPrincipalColor(TColor v) { Principal.Color = v; }
    TColor SecondColor() const { return Second.Color; }
    void SetSecondColor(TColor v) { Second.Color = v; }
    int DigitsX() const { return XDigits; }
    void SetDigitsX(int v) { XDigits = v; }
    int DigitsY() const { return YDigits; }
    void SetDigitsY(int v) { YDigits = v; }
    TFloatFormat FloatFormatX() const { return XFloatFormat; }
    void SetFloatFormatX(TFloatFormat v) { XFloatFormat = v; }
    TFloatFormat FloatFormatY() const { return YFloatFormat; }
    void SetFloatFormatY(TFloatFormat v) { YFloatFormat = v; }
    int XPLine() const { return nNbXPLine; }
    void SetXPLine(int v) { nNbXPLine = v; }
    int YPLine() const { return nNbYPLine; }
    void SetYPLine(int v) { nNbYPLine = v; }
};
