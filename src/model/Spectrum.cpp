/*
 * Finds the strongest swing of a stretch: it subtracts the mean, applies a Hann taper, pads with
 * zeros, takes a real FFT, picks the strongest bin from 1 to half the size, and puts the peak
 * between bins with a log-parabola.
 */
#include "model/Spectrum.h"

#include <unsupported/Eigen/FFT>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

std::optional<TPeak> DominantFrequency(const double* y, int n, double step)
{
    if (n < 4 || !(step > 0) || !std::isfinite(step))
        return std::nullopt;
    long double sum = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(y[i]))
            return std::nullopt;
        sum += y[i];
    }
    const double mean = static_cast<double>(sum / n);
    // The smallest power of two at least twice n. For n = 1000 that is 2048, so bin k stands for k
    // / (2048 × step) Hz.
    std::size_t size = 1;
    while (size < 2 * static_cast<std::size_t>(n))
        size *= 2;
    std::vector<double> windowed(size, 0.0);
    // Dividing by n − 1 makes the taper zero at the first and at the last sample.
    for (int i = 0; i < n; ++i)
        windowed[static_cast<std::size_t>(i)] =
            (y[i] - mean) * 0.5 * (1 - std::cos(2 * std::numbers::pi * i / (n - 1)));
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);  // real samples: the upper half mirrors the lower
    std::vector<std::complex<double>> spectrum;
    fft.fwd(spectrum, windowed);
    // Bin 0 holds what is left of the mean: the swings are in bins 1 to half the size.
    const std::size_t half = size / 2;
    std::size_t best = 0;
    double bestPower = 0;
    for (std::size_t k = 1; k <= half; ++k)
        if (const double p = std::norm(spectrum[k]); p > bestPower) {
            bestPower = p;
            best = k;
        }
    if (best == 0 || !(bestPower > 0))
        return std::nullopt;
    double shift = 0;
    if (best > 1 && best < half) {
        const double a = std::log(std::norm(spectrum[best - 1]) + 1e-300);
        const double b = std::log(bestPower);
        const double c = std::log(std::norm(spectrum[best + 1]) + 1e-300);
        // This is the parabola's vertex offset, and d < 0 means the parabola opens downwards. With
        // a = 0.5, b = 1 and c = 0, d is −1.5 and the shift is −1/6 bin, towards the larger
        // neighbour.
        if (const double d = a - 2 * b + c; d < 0)
            shift = 0.5 * (a - c) / d;
    }
    const double frequency = (static_cast<double>(best) + shift) / (static_cast<double>(size) * step);
    return TPeak{frequency, 1 / frequency};
}
