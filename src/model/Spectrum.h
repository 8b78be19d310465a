#pragma once
// The frequency a stretch of samples mostly swings at, read where its power spectrum is largest.
// The mean goes first (it would be the largest bin); a Hann taper keeps a swing that does not fit
// the stretch a whole number of times from spilling into its neighbours; padding with zeros to a
// power of two at least twice the length, then a parabola through the log power of the largest
// bin and its two neighbours, put the peak between bins.
#include <optional>

struct TPeak {
    double Frequency = 0;  // Hz
    double Period = 0;     // s
};

// None with fewer than 4 samples, a non-finite sample, no positive step, or a flat stretch.
std::optional<TPeak> DominantFrequency(const double* y, int n, double step);
