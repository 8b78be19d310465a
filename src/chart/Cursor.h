#pragma once
// One cursor (marker line) of a chart: a vertical line marks an X value, a horizontal one a Y value.
// Position, Value and SubValue convert through the owning chart's current scale.
#include <cstdint>
#include <string>

#include "platform/Graphics.h"

class TChart2D;

enum TOrientation : std::uint8_t { VERTICAL, HORIZONTAL };

class TUCursor {
public:
    explicit TUCursor(TChart2D& owner);

    TColor Color() const { return MyColor; }
    void SetColor(TColor v) { MyColor = v; }
    TPenStyle Style() const { return MyStyle; }
    void SetStyle(TPenStyle v) { MyStyle = v; }
    int Thickness() const { return MyThickness; }
    void SetThickness(int v) { MyThickness = v; }
    TOrientation Orientation() const { return MyOrientation; }
    void SetOrientation(TOrientation v) { MyOrientation = v; ValueSet = false; }  // position and value stay
    bool Active() const { return MyActive; }
    void SetActive(bool v) { MyActive = v; }

    int Position() const { return MyPosition; }  // control pixel column or row
    void SetPosition(int p);                     // limited to the work area; sets the value(s)
    double Value() const { return MyValue; }     // X (vertical) or Y (horizontal)
    void SetValue(double v);                     // limited to the current window; sets the position
    // Where it stands and what it reads, to put it back exactly as it was (a print moves it).
    struct TPlace {
        int Position = 0;
        double Value = 0, SubValue = 0;
        bool Given = false;
    };
    TPlace Place() const { return {MyPosition, MyValue, MySubValue, ValueSet}; }
    void SetPlace(const TPlace& place)
    {
        MyPosition = place.Position;
        MyValue = place.Value;
        MySubValue = place.SubValue;
        ValueSet = place.Given;
    }
    double SubValue() const { return MySubValue; }  // secondary-axis Y of a horizontal cursor
    void SetSubValue(double v);                     // ignored by a vertical cursor

    std::string CursorXText = "X";  // labels of printed readings
    std::string CursorYText = "Y";
    std::string CursorY2Text = "Y'";

private:
    TChart2D& FOwner;
    TColor MyColor = clBlack;
    TPenStyle MyStyle = psDot;
    int MyThickness = 1;
    TOrientation MyOrientation = VERTICAL;
    void SetPositionFromPixel(int p);
    int PixelOf(double& v) const;  // limits v to the window
    bool ValueSet = false;          // the value was given, not read from the pixel
    int MyPosition = 0;
    double MyValue = 0;
    double MySubValue = 0;
    bool MyActive = false;
};
