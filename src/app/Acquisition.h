#pragma once
// Channel buffers and the scaling of a raw sample to physical units.
#include "app/Global.h"

#include <array>
#include <cstdint>

// Growable array of doubles. Growing keeps the values and fills new slots with 0.0; capacity grows
// geometrically and large blocks are moved by the allocator without copying (realloc), so a run that
// adds one slot per sample costs the same per sample for a minute or an hour.
class TDataArray {
public:
    TDataArray() = default;
    TDataArray(const TDataArray& other);
    TDataArray(TDataArray&& other) noexcept;
    TDataArray& operator=(TDataArray other) noexcept;
    ~TDataArray();

    int Length() const { return Size; }
    void SetLength(int length);  // a negative length raises ERangeError and changes nothing
    // Sets the length for a caller that writes every new slot at once (a file read): new slots are
    // not filled first. Returns the first slot.
    double* SetLengthForOverwrite(int length);
    double& operator[](int i) { return Values[i]; }
    double operator[](int i) const { return Values[i]; }
    double* Data() { return Values; }
    const double* Data() const { return Values; }
    int Capacity() const { return Allocated; }

private:
    double* Values = nullptr;  // malloc'd, Allocated slots
    int Size = 0;
    int Allocated = 0;
};

// A raw sample as the library delivers it: angular speed X, Y, Z, acceleration X, Y, Z.
using TRawSample = std::array<int16_t, 6>;

// A sample in physical units, channel order: acceleration X, Y, Z (g), angular speed X, Y, Z (dps),
// with the settings' AccRange and GyroRange.
std::array<double, 6> ScaleSample(const TRawSample& raw, const TAcqSettings& settings);
