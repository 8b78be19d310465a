#pragma once
// What a chart needs from the window that shows it: showing the finished picture and setting the
// mouse pointer. The Qt widget implements it; tests use a recording one.
#include <cstdint>

class TBitmap;

enum class TMousePointer : std::uint8_t { Arrow, Move };  // Move: the four-headed pointer

class TChartHost {
public:
    virtual ~TChartHost() = default;
    // Copy the picture onto the control, its top-left pixel at (x, y) of the control.
    virtual void Present(const TBitmap& picture, int x, int y) = 0;
    virtual void SetPointer(TMousePointer pointer) = 0;
};
