#pragma once
// The simulated sensor's motion: gravity, a slow turn and a pendulum-like swing with a little noise,
// as raw counts in the order the library delivers them.
#include <array>
#include <cstdint>

struct TMotion {
    double AccRangeG = 2.0;    // accelerometer full scale: ±128 counts span ±AccRangeG
    double GyroRangeDps = 2000.0;
    double Amplitude = 1.0;    // scales the swing; each simulated sensor has its own

    // Raw sample at time t (s); index seeds the noise so equal inputs give equal samples.
    std::array<int16_t, 6> Sample(double t, int64_t index) const;
};
