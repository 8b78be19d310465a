#pragma once
// Models fitted by least squares to a stretch of one channel: mean, line, parabola, sine, damped
// sine and exponential approach. Time runs from the stretch's first sample, so the parameters do
// not depend on where the run started. Linear models are solved by QR; the others by
// Levenberg–Marquardt from starting values found in the data (the period from the spectrum's
// peak). Every parameter comes with its standard uncertainty, sqrt of the diagonal of
// σ²(JᵀJ)⁻¹ with σ² = RSS / (n − p).
#include <optional>
#include <string>
#include <vector>

enum class TModel { Mean, Line, Parabola, Sine, DampedSine, Exponential };

// "mean", "line", "parabola", "sine", "damped-sine", "exponential".
const char* ModelName(TModel model);
std::optional<TModel> ModelNamed(const std::string& name);
// The equation, as a legend shows it ("A·sin(2π·t/T + φ) + c").
const char* ModelEquation(TModel model);

struct TFitParam {
    std::string Name;  // "A", "tau", "T", "phi", "a", "b", "c"
    double Value = 0, Uncertainty = 0;
    std::string Unit;  // from the channel's unit: "g", "g/s", "s", "rad"...
};

// Why no fit was made, for the window to say it in the reader's language.
enum class TFitFailure { None, TimeStep, TooFewSamples, NotANumber, Singular, NoOscillation, NotConverged };

struct TFit {
    std::string Error;  // why no fit was made, in English (the tool prints it); empty when it was
    TFitFailure Failure = TFitFailure::None;
    int Needed = 0, Had = 0;  // TooFewSamples: more than Needed samples wanted, Had given
    int BadSample = 0;        // NotANumber: the first sample that is not a number
    TModel Model = TModel::Mean;
    int Samples = 0;
    std::vector<TFitParam> Params;  // in the order the model names them
    double Rms = 0;                 // sqrt(RSS / n), in the channel's unit
    double R2 = 0;                  // 1 − RSS / TSS (1 for a constant fitted exactly)

    bool Ok() const { return Error.empty(); }
    // The model at time t from the stretch's first sample.
    double At(double t) const;
};

// Fits model to y[0 .. n − 1], sample i at time i × step, the channel's values in unit.
TFit FitModel(TModel model, const double* y, int n, double step, const std::string& unit);

// TFit::Error in the reader's language; empty when the fit was made.
std::string FitErrorText(const TFit& fit);
