#include "device/Motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double SwingDeg = 25.0;    // pendulum amplitude
constexpr double SwingPeriod = 1.6;  // s
constexpr double TurnDps = 15.0;     // slow turn about the vertical

// Deterministic noise in [-1, 1] from the sample index and channel (splitmix64).
double Noise(int64_t index, int channel)
{
    uint64_t z = static_cast<uint64_t>(index) * 6 + static_cast<uint64_t>(channel) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

int16_t Counts(double value)
{
    return static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

std::array<int16_t, 6> TMotion::Sample(double t, int64_t index) const
{
    constexpr double rad = std::numbers::pi / 180.0;
    const double w = 2 * std::numbers::pi / SwingPeriod;
    const double tilt = Amplitude * SwingDeg * std::sin(w * t);              // degrees
    const double tiltRate = Amplitude * SwingDeg * w * std::cos(w * t);      // dps
    const double heading = TurnDps * t * rad;

    // Gravity seen by the sensor, in g, tilted towards the turning heading.
    const double gx = std::sin(tilt * rad) * std::cos(heading);
    const double gy = std::sin(tilt * rad) * std::sin(heading);
    const double gz = std::cos(tilt * rad);
    const double countsPerG = 128.0 / AccRangeG;
    const double countsPerDps = 32768.0 / GyroRangeDps;

    return {
        Counts((-tiltRate * std::sin(heading) + 2 * Noise(index, 0)) * countsPerDps),
        Counts((tiltRate * std::cos(heading) + 2 * Noise(index, 1)) * countsPerDps),
        Counts((TurnDps + 2 * Noise(index, 2)) * countsPerDps),
        Counts(gx * countsPerG + Noise(index, 3)),
        Counts(gy * countsPerG + Noise(index, 4)),
        Counts(-gz * countsPerG + Noise(index, 5)),  // the sensor's Z counts point down
    };
}
