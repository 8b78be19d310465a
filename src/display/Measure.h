#pragma once
// Measurements between two times of a run: the samples nearest each time and, for each of the six
// channels, the values there, their difference and slope, and the extremes, mean, spread and
// integrals of the samples between them. The window's table and velkora-export --measure share it.
#include <array>
#include <functional>
#include <optional>
#include <string>

struct TChannelMeasure {
    double AtT1 = 0, AtT2 = 0, Delta = 0;
    std::optional<double> Slope;  // none when both times fall on one sample
    // None when a sample between the two (both included) is NaN or infinite.
    std::optional<double> Min, Max, Mean, Std, Integral, IntegralRel;
    // The dominant frequency between the two and its period: filled by the window once its spectrum
    // is computed (Measure leaves them empty, and --measure does not print them).
    std::optional<double> PeakFrequency, PeakPeriod;
};

struct TMeasure {
    int I1 = 0, I2 = 0;  // the samples nearest the two times, I1 <= I2
    double T1 = 0, T2 = 0, Dt = 0;
    int Samples = 0;     // I2 - I1 + 1
    // The six channels, then |a| and |ω| once MeasureMagnitudes has filled them (Rows is then 8).
    std::array<TChannelMeasure, 8> Channels{};
    int Rows = 6;
};

// The sample nearest t among samples 0 .. count - 1 at times i × step: the one at the smallest
// distance, the earlier on a tie, clamped to the first and last. count >= 1, step > 0.
int NearestSample(double t, double step, int count);

// channels[k][i] for i < count (count >= 1); t1 > t2 are swapped. Sums run in extended precision
// from I1 upwards (in four interleaved partial sums): mean = Σv / n, std = sqrt(Σ(v - mean)² / n)
// in a second pass, integral by the trapezoid rule (the sum less half of both ends, × step),
// integral_rel = integral - v(I1) × dt.
TMeasure Measure(const std::array<const double*, 6>& channels, int count, double step, double t1, double t2);

// Adds |a| = √(ax² + ay² + az²) and |ω| to a measure, as two more rows measured the same way.
void MeasureMagnitudes(TMeasure& m, const std::array<const double*, 6>& channels, double step);

// The shortest text that reads back as exactly v ("0.1", "nan", "inf", "-inf").
std::string ShortestText(double v);

// velkora-export --measure's text for one file: tab-separated lines, LF ends.
std::string MeasureText(const std::string& file, const TMeasure& m);

// The Measurements table as text: the times block (name, value), then a header row and one row per
// channel (at t1, at t2, delta, slope, min, max, mean, std, integral, the integral in m/s or
// degrees, integral from the value at t1, peak frequency and period; |a| and |ω| after the six when
// measured). number writes each value; a missing one is empty.
// Every field is followed by fieldEnd, or separated by it when between is true.
std::string MeasureTable(const TMeasure& m, const std::string& fieldEnd, bool between,
                         const std::function<std::string(const std::optional<double>&)>& number);

// What the integral of a channel (0–5, 6 |a|, 7 |ω|) reads in the units a lesson uses: g·s to m/s
// (g = 9.80665 m/s²); dps·s are degrees already.
double IntegralInUnits(std::size_t channel, double integral);
