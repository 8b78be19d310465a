#pragma once
// The dominant frequency of a stretch of samples: the highest peak of its spectrum, the mean
// removed, under a Hann window, zero-padded to at least twice its length (a power of two),
// the peak refined by a parabola through the log magnitudes of its bin and its two neighbours.
#include <optional>

struct TPeak {
    double Frequency = 0;  // Hz
    double Period = 0;     // s
};

// None with fewer than 4 samples, a non-finite sample, no positive step, or a flat stretch.
std::optional<TPeak> DominantFrequency(const double* y, int n, double step);
