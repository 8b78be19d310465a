#pragma once
// The frequency a stretch of samples mostly swings at, read where its power is largest.
// The mean goes first (it would be the largest bin); a Hann taper keeps a swing that does not fit
// the stretch a whole number of times from spilling into its neighbours. An FFT at the first size
// of only small prime factors that holds the stretch finds the largest bin; the peak is then put
// between bins where the tapered stretch's power, as a continuous function of frequency, is
// largest (what padding with zeros without end would show), by a few Newton steps on that power
// evaluated directly.
#include <optional>

struct TPeak {
    double Frequency = 0;  // Hz
    double Period = 0;     // s
};

// None with fewer than 4 samples, a non-finite sample, no positive step, or a flat stretch.
std::optional<TPeak> DominantFrequency(const double* y, int n, double step);
