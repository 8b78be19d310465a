// Fits checked against the parameters the samples were made with, and against the optimality of
// the least-squares solution itself (the residuals orthogonal to every parameter's derivative).
#include "model/Fit.h"
#include "model/Peak.h"
#include "platform/Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// Sample i is f(i·step) plus Gaussian noise with standard deviation noise; the fixed seed makes
// the noise repeatable, and noise 0 gives exact values with no draws.
std::vector<double> Samples(int n, double step, const std::function<double(double)>& f, double noise, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, noise);
    std::vector<double> y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        y[static_cast<std::size_t>(i)] = f(i * step) + (noise > 0 ? gauss(random) : 0);
    return y;
}

struct TCase {
    const char* name;
    TModel model;
    std::vector<double> truth;  // in the model's parameter order
    int n;
    // In seconds; the samples span (n - 1)·step.
    double step;
};

// Parameter orders: Sine is amplitude, period, phase, offset; DampedSine is amplitude, decay time,
// period, phase, offset; Exponential is amplitude, decay time, offset. Example for "fall" at t =
// 0.5: -4.905·0.25 + 2.0·0.5 + 1.0 = 0.77375.
double Truth(const TCase& c, double t)
{
    const auto& p = c.truth;
    switch (c.model) {
    case TModel::Mean: return p[0];
    case TModel::Line: return p[0] * t + p[1];
    case TModel::Parabola: return p[0] * t * t + p[1] * t + p[2];
    case TModel::Sine: return p[0] * std::sin(2 * Pi * t / p[1] + p[2]) + p[3];
    case TModel::DampedSine: return p[0] * std::exp(-t / p[1]) * std::sin(2 * Pi * t / p[2] + p[3]) + p[4];
    case TModel::Exponential: return p[0] * std::exp(-t / p[1]) + p[2];
    }
    // Reached only by an enumerator the switch does not handle; it keeps the function from ending
    // without a return value.
    return 0;
}

// The spans set the difficulty: "line over an hour" covers 3600 s in 72001 samples, "barely a
// period" covers 2.05 s against a 1.9 s period, and "heavily damped" covers five decay times.
const std::vector<TCase> Cases = {
    {"mean", TModel::Mean, {0.98}, 201, 0.01},
    {"line over an hour", TModel::Line, {0.002, -1.5}, 72001, 0.05},
    {"fall", TModel::Parabola, {-4.905, 2.0, 1.0}, 101, 0.005},
    {"pendulum, a few periods", TModel::Sine, {0.4, 1.2034, 0.3, 0.02}, 2001, 0.005},
    {"barely a period", TModel::Sine, {120.0, 1.9, -2.5, 3.0}, 411, 0.005},
    {"spring", TModel::DampedSine, {1.5, 2.5, 0.8, 1.0, 0.1}, 2001, 0.005},
    {"heavily damped", TModel::DampedSine, {2.0, 0.4, 0.5, -1.2, 0.0}, 401, 0.005},
    {"approach from below", TModel::Exponential, {-0.8, 0.7, 1.0}, 801, 0.005},
};

} // namespace

TEST(Fit, ExactSamplesGiveTheirParameters)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const auto y = Samples(c.n, c.step, [&](double t) { return Truth(c, t); }, 0);
        const TFit fit = FitModel(c.model, y.data(), c.n, c.step, "g");
        ASSERT_TRUE(fit.Ok()) << fit.Error;
        ASSERT_EQ(fit.Params.size(), c.truth.size());
        for (std::size_t k = 0; k < c.truth.size(); ++k)
            EXPECT_NEAR(fit.Params[k].Value, c.truth[k], 1e-7 * std::max(1.0, std::fabs(c.truth[k]))) << fit.Params[k].Name;
        EXPECT_NEAR(fit.R2, 1, 1e-12);
        EXPECT_LT(fit.Rms, 1e-7);
    }
}

TEST(Fit, NoisySamplesGiveTheOptimumWithHonestUncertainties)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.name);
        // One percent of the first parameter, but at least 0.01: 1.2 for "barely a period" and
        // 0.01 for "mean".
        const double noise = 0.01 * std::max(1.0, std::fabs(c.truth[0]));
        const auto y = Samples(c.n, c.step, [&](double t) { return Truth(c, t); }, noise, 7);
        const TFit fit = FitModel(c.model, y.data(), c.n, c.step, "g");
        ASSERT_TRUE(fit.Ok()) << fit.Error;
        for (std::size_t k = 0; k < c.truth.size(); ++k) {
            EXPECT_GT(fit.Params[k].Uncertainty, 0) << fit.Params[k].Name;
            // Each error must lie within five reported uncertainties, so uncertainties that are
            // too small fail the test.
            EXPECT_LT(std::fabs(fit.Params[k].Value - c.truth[k]), 5 * fit.Params[k].Uncertainty) << fit.Params[k].Name;
        }
        // With the right model, the RMS residual should estimate the noise's standard deviation to
        // within 10%.
        EXPECT_NEAR(fit.Rms, noise, 0.1 * noise);
        // At the optimum a small step of any parameter raises the sum of squares.
        const auto rss = [&](const TFit& f) {
            long double s = 0;
            for (int i = 0; i < c.n; ++i)
                s += std::pow(f.At(i * c.step) - y[static_cast<std::size_t>(i)], 2);
            return s;
        };
        for (std::size_t k = 0; k < fit.Params.size(); ++k)
            for (const double sign : {-1.0, 1.0}) {
                TFit moved = fit;
                // Each parameter is moved by 1% of its uncertainty in both directions; the 1e-12
                // slack in the check leaves room for rounding.
                moved.Params[k].Value += sign * 0.01 * fit.Params[k].Uncertainty;
                EXPECT_GE(rss(moved), rss(fit) * (1 - 1e-12)) << fit.Params[k].Name;
            }
    }
}

// -50·sin(x + 3.5) equals 50·sin(x + 3.5 + π), and the wrapped phase is remainder(6.6416, 2π) ≈
// 0.358.
TEST(Fit, SinesAreWrittenOneWayAndUnitsFollowTheChannel)
{
    // A negative amplitude and a phase past π in the samples: A ≥ 0, T > 0, φ in (−π, π].
    const TCase c{"", TModel::Sine, {-50, 0.9, 3.5, 0}, 1001, 0.005};
    const auto y = Samples(c.n, c.step, [&](double t) { return Truth(c, t); }, 0);
    const TFit fit = FitModel(TModel::Sine, y.data(), c.n, c.step, "dps");
    ASSERT_TRUE(fit.Ok()) << fit.Error;
    EXPECT_NEAR(fit.Params[0].Value, 50, 1e-6);
    EXPECT_NEAR(fit.Params[1].Value, 0.9, 1e-9);
    EXPECT_NEAR(fit.Params[2].Value, std::remainder(3.5 + Pi, 2 * Pi), 1e-7);
    // The amplitude and offset take the channel's unit; the period is in s and the phase in rad.
    const std::vector<std::string> units{"dps", "s", "rad", "dps"};
    for (std::size_t k = 0; k < units.size(); ++k)
        EXPECT_EQ(fit.Params[k].Unit, units[k]);
    // The parabola's leading coefficient is in the channel's unit per second squared.
    EXPECT_EQ(FitModel(TModel::Parabola, y.data(), 10, 0.01, "g").Params[0].Unit, "g/s\u00b2");
}

TEST(Fit, AFitThatCannotBeMadeSaysWhy)
{
    std::vector<double> flat(500, 0.25);
    std::vector<double> holed = Samples(500, 0.01, [](double t) { return std::sin(t); }, 0);
    holed[250] = NAN;
    const struct {
        const char* name;
        TModel model;
        const std::vector<double>* y;
        int n;
        double step;
        TFitFailure failure;
        const char* why;
    } cases[] = {
        {"as many samples as parameters", TModel::Parabola, &flat, 3, 0.01, TFitFailure::TooFewSamples,
         "a parabola needs more than 3 samples, the range has 3"},
        {"a NaN in the range", TModel::Line, &holed, 500, 0.01, TFitFailure::NotANumber, "sample 250 of the range is not a number"},
        {"noise-free constant for a sine", TModel::Sine, &flat, 500, 0.01, TFitFailure::NoOscillation,
         "no oscillation was found in the range"},
        {"no time step", TModel::Line, &holed, 500, 0, TFitFailure::TimeStep, "the time step is not a positive number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFit fit = FitModel(c.model, c.y->data(), c.n, c.step, "g");
        EXPECT_FALSE(fit.Ok());
        EXPECT_EQ(fit.Failure, c.failure);
        EXPECT_EQ(fit.Error, c.why);
        EXPECT_EQ(FitErrorText(fit), fit.Error);
        // A failed fit carries no parameters.
        EXPECT_TRUE(fit.Params.empty());
    }
    // A constant is a mean fitted exactly.
    const TFit mean = FitModel(TModel::Mean, flat.data(), 500, 0.01, "g");
    ASSERT_TRUE(mean.Ok());
    EXPECT_EQ(mean.Params[0].Value, 0.25);
    // The spread around the mean is zero, yet R2 must still come out exactly 1.
    EXPECT_EQ(mean.R2, 1);
    EXPECT_EQ(FitErrorText(mean), "");
}

TEST(Fit, TheReasonIsTranslatedForTheWindowOnly)
{
    // The kinds no small input reaches say the same without a catalogue.
    for (const auto& [failure, why] : {std::pair{TFitFailure::Singular, "the problem is singular"},
                                       std::pair{TFitFailure::NotConverged, "the fit did not converge"}}) {
        // Only Failure is set, so FitErrorText must build its text from the failure kind alone.
        TFit fit;
        fit.Failure = failure;
        EXPECT_EQ(FitErrorText(fit), why);
    }
    // Made while French is spoken: the tool's reason stays English, the window's is translated.
    SetCatalogue([](const char* context, const char* text) {
        const std::string s = text;
        if (std::string(context) != "Fit")
            return s;
        // The catalogue changes only the "Fit" context; it maps the message template and the model
        // name, and returns every other text unchanged.
        return s == "a %1 needs more than %2 samples, the range has %3" ? std::string("%3 < %2 (%1)")
               : s == "damped-sine"                                    ? std::string("amortie")
                                                                       : s;
    });
    const std::vector<double> y(4, 1.0);
    // 4 samples for a 5-parameter damped sine give TooFewSamples, with %1 = damped-sine, %2 = 5
    // and %3 = 4.
    const TFit fit = FitModel(TModel::DampedSine, y.data(), 4, 0.01, "g");
    const std::string shown = FitErrorText(fit);
    // Reset right after use, so later tests run without a catalogue.
    SetCatalogue(nullptr);
    EXPECT_EQ(fit.Error, "a damped-sine needs more than 5 samples, the range has 4");
    // The model name inside the message is translated as well, and the placeholders are filled
    // after translation.
    EXPECT_EQ(shown, "4 < 5 (amortie)");
}

TEST(Spectrum, ThePeakIsTheSwingsFrequency)
{
    // 2001 samples at 0.005 s cover 10 s, which puts the bins 0.1 Hz apart.
    for (const double f : {0.31, 1.25, 7.9}) {
        const auto y = Samples(2001, 0.005, [&](double t) { return 0.7 * std::sin(2 * Pi * f * t + 0.4) + 1.0; }, 0);
        const auto peak = DominantFrequency(y.data(), 2001, 0.005);
        ASSERT_TRUE(peak);
        // The continuous spectrum's peak, not the nearest bin's (0.1 Hz apart here).
        EXPECT_NEAR(peak->Frequency, f, (f < 1 ? 0.01 : 0.0005) * f) << f;
        EXPECT_NEAR(peak->Period * peak->Frequency, 1, 1e-12);
    }
    const std::vector<double> flat(100, 2.0);
    // A constant signal has no peak.
    EXPECT_FALSE(DominantFrequency(flat.data(), 100, 0.01));
    // Neither has a range of three samples.
    EXPECT_FALSE(DominantFrequency(flat.data(), 3, 0.01));
}
