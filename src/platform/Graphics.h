#pragma once
// Shared drawing types: colours, pen and brush styles, points, rectangles, pen, brush and font.
#include <cstdint>
#include <string>

using TColor = std::uint32_t;  // 0x00BBGGRR; a set high byte marks a system colour

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clBtnFace = 0xFF00000F;  // system colour: button face
constexpr TColor clInvalid = 0xFFFFFFFF;  // what reading a pixel outside a bitmap gives

enum TPenStyle : std::uint8_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};

enum TBrushStyle : std::uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // pixels; below 1 draws as 1
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Text output itself comes with the font renderer; the canvas already carries the font settings.
struct TFont {
    int Size = 8;             // points
    bool Bold = false;
    TColor Color = clBlack;
    int PixelsPerInch = 96;   // the printer's resolution while printing
};

// Turns a system colour (high byte set) into a plain one; plain colours pass unchanged.
TColor ColorToRGB(TColor color);
