#include "model/Peak.h"

#include <unsupported/Eigen/FFT>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using Complex = std::complex<double>;
constexpr double Pi = std::numbers::pi;

// The first even size of factors 2, 3 and 5 only, at least n: the FFT's radices, and an even size
// lets it transform real samples as half as many complex ones. Powers of two alone would nearly
// double an hour's FFT, and its time grows faster than its size once it leaves the cache.
std::size_t SmoothSize(std::size_t n)
{
    std::size_t best = SIZE_MAX;
    for (std::size_t a = 2; a < 2 * n + 2; a *= 2)
        for (std::size_t b = a; b < 2 * n + 2; b *= 3)
            for (std::size_t c = b; c < 2 * n + 2; c *= 5)
                if (c >= n && c < best)
                    best = c;
    return best;
}

// The tapered samples' power at θ radians per sample and its first two derivatives by θ,
// the time counted from the stretch's middle to keep the powers of the index small.
struct TPowerAt {
    double Power = 0, Slope = 0, Curvature = 0;
};

TPowerAt PowerAt(const double* w, std::size_t n, double theta)
{
    const double middle = 0.5 * static_cast<double>(n - 1);
    const double turnRe = std::cos(theta), turnIm = -std::sin(theta);
    // Real arithmetic: std::complex's product checks for infinities at every step.
    double x0Re = 0, x0Im = 0, x1Re = 0, x1Im = 0, x2Re = 0, x2Im = 0;
    for (std::size_t from = 0; from < n; from += 4096) {
        // A fresh rotation now and then keeps the product's rounding from adding up over an hour.
        double zRe = std::cos(theta * (static_cast<double>(from) - middle));
        double zIm = -std::sin(theta * (static_cast<double>(from) - middle));
        const std::size_t to = std::min(n, from + 4096);
        for (std::size_t i = from; i < to; ++i) {
            const double m = static_cast<double>(i) - middle;
            const double vRe = w[i] * zRe, vIm = w[i] * zIm;
            x0Re += vRe;
            x0Im += vIm;
            x1Re += m * vRe;
            x1Im += m * vIm;
            x2Re += m * m * vRe;
            x2Im += m * m * vIm;
            const double re = zRe * turnRe - zIm * turnIm;
            zIm = zRe * turnIm + zIm * turnRe;
            zRe = re;
        }
    }
    // dX/dθ = −i·Σ m·v, d²X/dθ² = −Σ m²·v.
    const Complex x0(x0Re, x0Im), d1(x1Im, -x1Re), d2(-x2Re, -x2Im);
    TPowerAt out;
    out.Power = std::norm(x0);
    out.Slope = 2 * std::real(std::conj(x0) * d1);
    out.Curvature = 2 * (std::norm(d1) + std::real(std::conj(x0) * d2));
    return out;
}

} // namespace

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
    // The taper's cosine turned sample by sample, afresh every 4096 as in PowerAt.
    const std::size_t size = SmoothSize(static_cast<std::size_t>(n));
    std::vector<double> tapered(size, 0.0);
    const double angle = 2 * Pi / (n - 1), turnRe = std::cos(angle), turnIm = std::sin(angle);
    for (int from = 0; from < n; from += 4096) {
        double re = std::cos(angle * from), im = std::sin(angle * from);
        for (int i = from; i < std::min(n, from + 4096); ++i) {
            tapered[static_cast<std::size_t>(i)] = (y[i] - mean) * 0.5 * (1 - re);
            const double next = re * turnRe - im * turnIm;
            im = re * turnIm + im * turnRe;
            re = next;
        }
    }
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);  // real samples: the upper half mirrors the lower
    std::vector<Complex> bins;
    fft.fwd(bins, tapered);
    // Bin 0 holds what is left of the mean: the swings are in bins 1 to half the size.
    const std::size_t half = size / 2;
    std::size_t best = 0;
    double bestPower = 0;
    for (std::size_t k = 1; k <= half; ++k)
        if (const double p = std::norm(bins[k]); p > bestPower) {
            bestPower = p;
            best = k;
        }
    if (best == 0 || !(bestPower > 0))
        return std::nullopt;
    // A parabola through the log powers around the largest bin, then Newton steps towards where the
    // continuous power's slope is zero, never leaving the bins on either side.
    double bin = static_cast<double>(best);
    if (best > 1 && best < half) {
        const double a = std::log(std::norm(bins[best - 1]) + 1e-300);
        const double b = std::log(bestPower);
        const double c = std::log(std::norm(bins[best + 1]) + 1e-300);
        if (const double d = a - 2 * b + c; d < 0)
            bin += 0.5 * (a - c) / d;
        const double perBin = 2 * Pi / static_cast<double>(size);
        double theta = bin * perBin;
        TPowerAt at = PowerAt(tapered.data(), static_cast<std::size_t>(n), theta);
        for (int k = 0; k < 8 && at.Curvature < 0; ++k) {
            const double next = theta - at.Slope / at.Curvature;
            if (!(std::fabs(next / perBin - static_cast<double>(best)) < 1))
                break;
            const TPowerAt there = PowerAt(tapered.data(), static_cast<std::size_t>(n), next);
            if (!(there.Power >= at.Power))
                break;
            const bool settled = std::fabs(next - theta) < 1e-7 * perBin;
            theta = next;
            at = there;
            if (settled)
                break;
        }
        bin = theta / perBin;
    }
    const double frequency = bin / (static_cast<double>(size) * step);
    return TPeak{frequency, 1 / frequency};
}
