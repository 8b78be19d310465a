/*
 * Measures a run between two times. Measure turns the times into the nearest sample indices with
 * NearestSample. MeasureChannel then fills one TChannelMeasure per channel from two
 * extended-precision passes of Sum: values, extremes and finiteness in the first, squared
 * deviations from the mean in the second. MeasureMagnitudes runs MeasureChannel again on a buffer
 * of per-sample magnitudes for rows 6 and 7, so it needs a TMeasure that Measure has already
 * filled. MeasureText and MeasureTable only read a finished TMeasure: the first formats values
 * with ShortestText, the second with a number formatter the caller passes in.
 */
#include "display/Measure.h"

#include "app/Run.h"

#include <algorithm>
#include <vector>
#include <charconv>
#include <cmath>
#include <string_view>
#include <thread>

namespace {

// Σ f(v[i]) for i = from .. to in extended precision: four interleaved partial sums from `from`
// upwards, so that the additions do not wait on one another (a whole hour is summed in a few ms).
template <class F>
long double Sum(const double* v, int from, int to, F f)
{
    long double a = 0, b = 0, c = 0, d = 0;
    int i = from;
    // Whole blocks of four run while four indices remain. For example, from 0 to 5 sums 0–3 in
    // blocks, and the tail loop adds 4 and 5 into a.
    for (; i + 3 <= to; i += 4) {
        a += f(v[i]);
        b += f(v[i + 1]);
        c += f(v[i + 2]);
        d += f(v[i + 3]);
    }
    for (; i <= to; ++i)
        a += f(v[i]);
    return (a + b) + (c + d);
}

// One row of a measure from v[from] (the sample I1) to v[from + Samples - 1] (I2).
void MeasureChannel(const double* v, int from, const TMeasure& m, double step, TChannelMeasure& c)
{
    const int to = from + m.Samples - 1;
    c.AtT1 = v[from];
    c.AtT2 = v[to];
    c.Delta = c.AtT2 - c.AtT1;
    // When I1 == I2, Dt is 0 and Slope stays empty; Delta is 0 as well.
    if (m.I2 > m.I1)
        c.Slope = c.Delta / m.Dt;
    double low = v[from], high = v[from];
    bool finite = true;
    // f is called once per sample in index order, so this lambda gathers finiteness and the
    // extremes in the same pass as the sum.
    const long double sum = Sum(v, from, to, [&](double x) -> long double {
        finite &= std::isfinite(x);
        low = x < low ? x : low;
        high = x > high ? x : high;
        return x;
    });
    // A NaN or infinity anywhere leaves Min through IntegralRel empty, while AtT1, AtT2, Delta and
    // Slope keep what they already hold.
    if (!finite)
        return;
    const long double n = m.Samples;
    const long double mean = sum / n;
    // The second pass works around the extended-precision mean instead of using Σv² − n·mean²,
    // which loses digits when the values are large next to their spread. Dividing by n gives the
    // population deviation, so a single sample gives 0.
    const long double squares = Sum(v, from, to, [mean](double x) {
        const long double d = x - mean;
        return d * d;
    });
    // Σ (v_i + v_i+1) / 2 over I1 .. I2 - 1 is the sum less half of both ends.
    const long double integral = (sum - (static_cast<long double>(c.AtT1) + c.AtT2) / 2) * step;
    c.Min = low;
    c.Max = high;
    c.Mean = static_cast<double>(mean);
    c.Std = static_cast<double>(std::sqrt(squares / n));
    c.Integral = static_cast<double>(integral);
    // This subtracts the rectangle of the start value over Dt. With the samples above, Dt is 0.2,
    // so 0.4 − 1 × 0.2 = 0.2.
    c.IntegralRel = static_cast<double>(integral - static_cast<long double>(c.AtT1) * m.Dt);
}

} // namespace

int NearestSample(double t, double step, int count)
{
    // Beyond either end the end sample is nearest: a huge time would otherwise round both
    // neighbours of the last sample to the same distance.
    if (!(t > 0) || !(step > 0) || !std::isfinite(step) || count < 1)
        return 0;  // also what a damaged step or an empty run gives: never a conversion of NaN
    if (static_cast<long double>(t) >= static_cast<long double>(count - 1) * step)
        return std::max(count - 1, 0);
    // With step 0.01 and count 100, t = 0.026 gives floor(2.6) = 2. The loop then checks samples 1
    // to 4 at distances 0.016, 0.006, 0.004 and 0.014 and returns 3. The strict < keeps the
    // earlier sample on a tie.
    const long double at = std::floor(static_cast<long double>(t) / step);
    const long double below = std::clamp<long double>(at, 0, count - 1);
    int best = static_cast<int>(below);
    long double distance = -1;
    // The quotient may round across a sample: look one either side.
    for (int i = std::max(best - 1, 0); i <= std::min(best + 2, count - 1); ++i) {
        const long double d = std::fabs(static_cast<long double>(i * step) - t);
        if (distance < 0 || d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

TMeasure Measure(const std::array<const double*, 6>& channels, int count, double step, double t1, double t2)
{
    // Swapping first keeps I1 <= I2, so Samples is at least 1.
    if (t1 > t2)
        std::swap(t1, t2);
    TMeasure m;
    m.I1 = NearestSample(t1, step, count);
    m.I2 = NearestSample(t2, step, count);
    // T1 and T2 are the chosen samples' times, not the requested ones: with step 0.01, t1 = 0.026
    // becomes 0.03.
    m.T1 = m.I1 * step;
    m.T2 = m.I2 * step;
    m.Dt = m.T2 - m.T1;
    m.Samples = m.I2 - m.I1 + 1;
    // Each call writes only m.Channels[k], so the two threads touch distinct elements. I1, Samples
    // and Dt are all set before either thread starts.
    const auto measure = [&](std::size_t k) { MeasureChannel(channels[k], m.I1, m, step, m.Channels[k]); };
    // A long range: the angular speeds on a second thread meanwhile (each channel's sums are the
    // same whichever thread makes them).
    constexpr int LongRange = 100'000;
    // A default-constructed thread is not joinable. The main loop uses that to measure only
    // channels 0–2 when 3–5 went to the second thread, and all six otherwise.
    std::thread speeds;
    if (m.Samples >= LongRange && std::thread::hardware_concurrency() > 1)
        speeds = std::thread([&] {
            for (std::size_t k = 3; k < 6; ++k)
                measure(k);
        });
    for (std::size_t k = 0; k < (speeds.joinable() ? 3u : 6u); ++k)
        measure(k);
    // The join must come before returning, because the thread holds references to m and channels.
    if (speeds.joinable())
        speeds.join();
    return m;
}

void MeasureMagnitudes(TMeasure& m, const std::array<const double*, 6>& channels, double step)
{
    // The buffer holds one magnitude per sample of the range, indexed from 0. MeasureChannel is
    // therefore called with from = 0, while m still supplies Samples, Dt and the I2 > I1 test.
    std::vector<double> magnitude(static_cast<std::size_t>(m.Samples));
    // Group 0 takes channels 0–2 into row 6, and group 1 takes channels 3–5 into row 7.
    for (std::size_t group = 0; group < 2; ++group) {
        const double* const* xyz = &channels[3 * group];
        for (int i = 0; i < m.Samples; ++i) {
            const int at = m.I1 + i;
            magnitude[static_cast<std::size_t>(i)] = TRun::Magnitude(xyz[0][at], xyz[1][at], xyz[2][at]);
        }
        MeasureChannel(magnitude.data(), 0, m, step, m.Channels[6 + group]);
    }
    m.Rows = 8;
}

std::string ShortestText(double v)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

std::string MeasureText(const std::string& file, const TMeasure& m)
{
    static const char* const names[6] = {"acc_x", "acc_y", "acc_z", "gyro_x", "gyro_y", "gyro_z"};
    // A missing value prints as an empty field between tabs: a channel with a non-finite sample,
    // or Slope over a single sample.
    const auto field = [](const std::optional<double>& v) { return v ? ShortestText(*v) : std::string(); };
    std::string out = "file\t" + file + "\n";
    out += "t1\t" + ShortestText(m.T1) + "\tindex\t" + std::to_string(m.I1) + "\n";
    out += "t2\t" + ShortestText(m.T2) + "\tindex\t" + std::to_string(m.I2) + "\n";
    out += "dt\t" + ShortestText(m.Dt) + "\n";
    out += "samples\t" + std::to_string(m.Samples) + "\n";
    out += "channel\tunit\tat_t1\tat_t2\tdelta\tslope\tmin\tmax\tmean\tstd\tintegral\tintegral_rel\n";
    for (std::size_t k = 0; k < 6; ++k) {
        const TChannelMeasure& c = m.Channels[k];
        out += std::string(names[k]) + "\t" + (k < 3 ? "g" : "dps") + "\t" + ShortestText(c.AtT1) + "\t" +
               ShortestText(c.AtT2) + "\t" + ShortestText(c.Delta) + "\t" + field(c.Slope) + "\t" + field(c.Min) +
               "\t" + field(c.Max) + "\t" + field(c.Mean) + "\t" + field(c.Std) + "\t" + field(c.Integral) + "\t" +
               field(c.IntegralRel) + "\n";
    }
    return out;
}

double IntegralInUnits(std::size_t channel, double integral)
{
    // Only a channel whose TRun::Unit is exactly "g" is scaled, so an integral of 0.5 g·s reads
    // 4.903325 m/s.
    return TRun::Unit(static_cast<int>(channel)) == std::string_view("g") ? integral * 9.80665 : integral;
}

std::string MeasureTable(const TMeasure& m, const std::string& fieldEnd, bool between,
                         const std::function<std::string(const std::optional<double>&)>& number)
{
    std::string out;
    // When between is true, the last field of a row gets no fieldEnd. Fields a, b with fieldEnd
    // "\t" give "a\tb\n"; otherwise they give "a\tb\t\n".
    const auto row = [&](const std::vector<std::string>& fields) {
        for (std::size_t k = 0; k < fields.size(); ++k)
            out += fields[k] + (between && k + 1 == fields.size() ? "" : fieldEnd);
        out += "\n";
    };
    row({"t1 (s)", number(m.T1), "index", std::to_string(m.I1)});
    row({"t2 (s)", number(m.T2), "index", std::to_string(m.I2)});
    row({"dt (s)", number(m.Dt)});
    // Dt is 0 when both times fall on one sample, and the frequency is then left empty instead of
    // dividing by zero.
    row({"1/dt (Hz)", number(m.Dt != 0 ? std::optional<double>(1 / m.Dt) : std::nullopt)});
    row({"samples", std::to_string(m.Samples)});
    row({"channel", "unit", "at t1", "at t2", "delta", "slope (/s)", "min", "max", "mean", "std", "integral (unit.s)",
         "integral (m/s or deg)", "integral from t1 (unit.s)", "peak frequency (Hz)", "peak period (s)"});
    static const char* const names[8] = {"acc X", "acc Y", "acc Z", "gyro X", "gyro Y", "gyro Z", "|a|", "|w|"};
    // Rows is 6 unless MeasureMagnitudes ran, so the |a| and |w| rows appear only after it.
    for (std::size_t k = 0; k < static_cast<std::size_t>(m.Rows); ++k) {
        const TChannelMeasure& c = m.Channels[k];
        const std::optional<double> units = c.Integral ? std::optional<double>(IntegralInUnits(k, *c.Integral)) : std::nullopt;
        row({names[k], TRun::Unit(static_cast<int>(k)), number(c.AtT1), number(c.AtT2), number(c.Delta), number(c.Slope),
             number(c.Min), number(c.Max), number(c.Mean), number(c.Std), number(c.Integral), number(units),
             number(c.IntegralRel), number(c.PeakFrequency), number(c.PeakPeriod)});
    }
    return out;
}
