#pragma once
// A run: its samples, the settings it was taken with, the dongle's serial number, its identity, and
// where it came from. It holds samples only; the point a file stores after them is the file's.
#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/RunIdentity.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

enum class TRunOrigin : std::uint8_t {
    None,     // nothing taken or opened yet
    Taken,    // recorded here
    File,     // opened from a measurement file
    Journal,  // a kept run, opened from its journal
};

struct TRun {
    TDataArray AcqData[6];  // channel order: acceleration X, Y, Z (g), angular speed X, Y, Z (dps)
    TAcqSettings Settings = DefaultAcqSettings();
    int32_t SerialNumber = 0;
    TRunIdentity Identity;
    TRunOrigin Origin = TRunOrigin::None;
    std::string FileName;     // the file it was opened from or saved to, "" for none
    std::string JournalPath;  // the journal keeping it until it is saved, "" for none
    bool Saved = false;       // the file named holds it as it is (its note included)

    int32_t Samples() const { return AcqData[0].Length(); }
    // Sample i's time: i steps, the product the charts and every file use.
    double Time(int32_t i) const { return i * Settings.AcqTimeStep; }
    // Every channel n samples long; new samples are 0.
    void SetSamples(int32_t n);
    void Append(const std::array<double, 6>& values);
    // Channel k's sample i, k 6 and 7 being the magnitudes |a| and |ω| of the three channels of a
    // chart, and the unit it is in ("g" or "dps").
    double Value(int k, int32_t i) const;
    // |a| from the three accelerations, |ω| from the three angular speeds.
    static double Magnitude(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
    static const char* Unit(int k) { return k < 3 || k == 6 ? "g" : "dps"; }
};
