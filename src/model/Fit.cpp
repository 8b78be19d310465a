#include "model/Fit.h"

#include "model/Peak.h"
#include "platform/Translate.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

constexpr double Pi = std::numbers::pi;

struct TShape {
    const char* Name;
    const char* Equation;
    std::vector<const char*> Params;
};

const TShape& Shape(TModel model)
{
    // The names stay English for the tool; the window's reasons translate them.
    static const TShape shapes[] = {
        {TR_NOOP("Fit", "mean"), "c", {"c"}},
        {TR_NOOP("Fit", "line"), "a\u00b7t + b", {"a", "b"}},
        {TR_NOOP("Fit", "parabola"), "a\u00b7t\u00b2 + b\u00b7t + c", {"a", "b", "c"}},
        {TR_NOOP("Fit", "sine"), "A\u00b7sin(2\u03c0\u00b7t/T + \u03c6) + c", {"A", "T", "phi", "c"}},
        {TR_NOOP("Fit", "damped-sine"), "A\u00b7e^(\u2212t/\u03c4)\u00b7sin(2\u03c0\u00b7t/T + \u03c6) + c", {"A", "tau", "T", "phi", "c"}},
        {TR_NOOP("Fit", "exponential"), "A\u00b7e^(\u2212t/\u03c4) + c", {"A", "tau", "c"}},
    };
    return shapes[static_cast<int>(model)];
}

// What a model's swing and decay are made of: e^(−rate·t) and the sine and cosine of w·t + phase.
struct TWave {
    double W = 0, Phase = 0, Rate = 0;
};

TWave WaveOf(TModel model, const VectorXd& p)
{
    switch (model) {
    case TModel::Sine: return {2 * Pi / p[1], p[2], 0};
    case TModel::DampedSine: return {2 * Pi / p[2], p[3], 1 / p[1]};
    case TModel::Exponential: return {0, 0, 1 / p[1]};
    default: return {};
    }
}

// The model's value and its derivatives by each parameter at time t, given the wave's sine, cosine
// and decay there.
double Terms(TModel model, const VectorXd& p, double t, double s, double c, double e, double* d)
{
    switch (model) {
    case TModel::Mean:
        if (d)
            d[0] = 1;
        return p[0];
    case TModel::Line:
        if (d)
            d[0] = t, d[1] = 1;
        return p[0] * t + p[1];
    case TModel::Parabola:
        if (d)
            d[0] = t * t, d[1] = t, d[2] = 1;
        return (p[0] * t + p[1]) * t + p[2];
    case TModel::Sine: {
        const double w = 2 * Pi / p[1];
        if (d)
            d[0] = s, d[1] = p[0] * c * (-w * t / p[1]), d[2] = p[0] * c, d[3] = 1;
        return p[0] * s + p[3];
    }
    case TModel::DampedSine: {
        const double w = 2 * Pi / p[2];
        if (d) {
            d[0] = e * s;
            d[1] = p[0] * e * s * t / (p[1] * p[1]);
            d[2] = p[0] * e * c * (-w * t / p[2]);
            d[3] = p[0] * e * c;
            d[4] = 1;
        }
        return p[0] * e * s + p[4];
    }
    case TModel::Exponential:
        if (d)
            d[0] = e, d[1] = p[0] * e * t / (p[1] * p[1]), d[2] = 1;
        return p[0] * e + p[2];
    }
    return 0;
}

double Value(TModel model, const VectorXd& p, double t, double* d = nullptr)
{
    const TWave wave = WaveOf(model, p);
    const double x = wave.W * t + wave.Phase;
    return Terms(model, p, t, std::sin(x), std::cos(x), std::exp(-wave.Rate * t), d);
}

// Calls f(i, t, s, c, e) for the samples from to to with the wave's sine, cosine and decay at
// t = i·step: a rotation and a product per sample, taken afresh from the library every 1024 samples
// so that their rounding never adds up (the library's own is as large at an hour's phases).
template <typename F>
void AlongWave(const TWave& wave, int from, int to, double step, F f)
{
    const double turnS = std::sin(wave.W * step), turnC = std::cos(wave.W * step), decay = std::exp(-wave.Rate * step);
    for (int anchor = from; anchor < to; anchor += 1024) {
        const double x = wave.W * (anchor * step) + wave.Phase;
        double s = std::sin(x), c = std::cos(x), e = std::exp(-wave.Rate * (anchor * step));
        for (int i = anchor, end = std::min(to, anchor + 1024); i < end; ++i) {
            f(i, i * step, s, c, e);
            const double next = s * turnC + c * turnS;
            c = c * turnC - s * turnS;
            s = next;
            e *= decay;
        }
    }
}

struct TData {
    const double* Y;
    int N;
    double Step;
};

// Householder QR a block of rows at a time, each block stacked under the triangle found so far: an
// hour's rows never sit in memory at once, and each block stays in the cache while it is reduced.
// The last column may carry the right-hand side: its part of the triangle is then Qᵀ·y, and its
// corner the norm of what no combination of the other columns reaches.
class TRowsQR {
public:
    explicit TRowsQR(int columns) : Columns(columns), Stack(MatrixXd::Zero(columns + Block, columns)) {}
    void Add(const double* row)
    {
        if (Filled == Stack.rows())
            Fold();
        for (int k = 0; k < Columns; ++k)
            Stack(Filled, k) = row[k];
        ++Filled;
    }
    MatrixXd Triangle()
    {
        Fold();
        return Stack.topRows(Columns);
    }

private:
    void Fold()
    {
        Qr.compute(Stack.topRows(Filled));
        Stack.topRows(Columns) = Qr.matrixQR().topRows(Columns).triangularView<Eigen::Upper>();
        Stack.bottomRows(Block).setZero();
        Filled = Columns;
    }
    static constexpr int Block = 1024;
    int Columns;
    MatrixXd Stack;
    Eigen::HouseholderQR<MatrixXd> Qr;
    Eigen::Index Filled = Columns;
};

// The triangle of [J | r] at p: the Jacobian of the model over the samples beside the residuals.
MatrixXd TriangleAt(TModel model, const TData& data, const VectorXd& p, long double* rss = nullptr)
{
    const int params = static_cast<int>(p.size());
    TRowsQR qr(params + 1);
    double row[6];
    long double sum = 0;
    AlongWave(WaveOf(model, p), 0, data.N, data.Step, [&](int i, double t, double s, double c, double e) {
        const double r = Terms(model, p, t, s, c, e, row) - data.Y[i];
        row[params] = r;
        sum += static_cast<long double>(r) * r;
        qr.Add(row);
    });
    if (rss)
        *rss = sum;
    return qr.Triangle();
}

// The residuals for Eigen's Levenberg–Marquardt, folded by the QR of [J | r]: Qᵀ·r keeps their norm
// and Qᵀ·J = R their Jacobian's, which is all the method reads, in p + 1 rows instead of one per
// sample. The fold at a point serves both the residuals and the Jacobian asked for there.
struct TResiduals : Eigen::DenseFunctor<double> {
    TResiduals(TModel model, const TData& data)
        : Eigen::DenseFunctor<double>(static_cast<int>(Shape(model).Params.size()),
                                      static_cast<int>(Shape(model).Params.size()) + 1),
          Model(model), Data(data)
    {
    }
    int operator()(const VectorXd& p, VectorXd& r) const
    {
        r = FoldedAt(p).col(p.size());
        return 0;
    }
    int df(const VectorXd& p, MatrixXd& j) const
    {
        j = FoldedAt(p).leftCols(p.size());
        return 0;
    }
    const MatrixXd& FoldedAt(const VectorXd& p) const
    {
        if (Point.size() != p.size() || Point != p) {
            Folded = TriangleAt(Model, Data, p);
            Point = p;
        }
        return Folded;
    }
    TModel Model;
    TData Data;
    mutable VectorXd Point;
    mutable MatrixXd Folded;
};

// Solves min |x·b − y| from the triangle of [x | y]; none when the columns of x are not independent.
std::optional<VectorXd> Solve(const MatrixXd& r, int columns)
{
    const Eigen::ColPivHouseholderQR<MatrixXd> qr(r.topLeftCorner(columns, columns));
    if (qr.rank() < columns)
        return std::nullopt;
    return VectorXd(qr.solve(r.col(columns).head(columns)));
}

// The triangle of [sin | cos | 1 | y] at period T over the samples from to to.
MatrixXd SineRows(const TData& data, double period, int from, int to)
{
    TRowsQR rows(4);
    AlongWave({2 * Pi / period, 0, 0}, from, to, data.Step, [&](int i, double, double s, double c, double) {
        const double row[4] = {s, c, 1, data.Y[i]};
        rows.Add(row);
    });
    return rows.Triangle();
}

// Sine and cosine at a period, and a constant, solved exactly: the amplitude, phase and offset.
std::optional<VectorXd> SineFrom(const MatrixXd& triangle)
{
    const auto b = Solve(triangle, 3);
    if (!b)
        return std::nullopt;
    VectorXd out(3);
    out << std::hypot((*b)[0], (*b)[1]), std::atan2((*b)[1], (*b)[0]), (*b)[2];
    return out;
}

// Where the nonlinear models start from.
std::optional<VectorXd> Start(TModel model, const TData& data, TFitFailure& why)
{
    const int n = data.N;
    const double span = (n - 1) * data.Step;
    if (model == TModel::Exponential) {
        const int tail = std::max(1, n / 10);
        double c = 0;
        for (int i = n - tail; i < n; ++i)
            c += data.Y[i] / tail;
        const double a = data.Y[0] - c;
        double tau = span / 3;
        for (int i = 0; i < n; ++i)
            if (std::fabs(data.Y[i] - c) < std::fabs(a) / std::numbers::e) {
                tau = std::max(i * data.Step, data.Step);
                break;
            }
        VectorXd p(3);
        p << (a == 0 ? 1e-3 : a), tau, c;
        return p;
    }
    const auto peak = DominantFrequency(data.Y, n, data.Step);
    if (!peak) {
        why = TFitFailure::NoOscillation;
        return std::nullopt;
    }
    // The damped sine reads its envelope from the two halves; their triangles stacked are the whole's.
    const MatrixXd firstRows = SineRows(data, peak->Period, 0, model == TModel::Sine ? n : n / 2);
    MatrixXd lastRows;
    std::optional<VectorXd> whole;
    if (model == TModel::Sine) {
        whole = SineFrom(firstRows);
    } else {
        lastRows = SineRows(data, peak->Period, n / 2, n);
        TRowsQR both(4);
        for (const MatrixXd* half : {&firstRows, static_cast<const MatrixXd*>(&lastRows)})
            for (int row = 0; row < 4; ++row) {
                const double values[4] = {(*half)(row, 0), (*half)(row, 1), (*half)(row, 2), (*half)(row, 3)};
                both.Add(values);
            }
        whole = SineFrom(both.Triangle());
    }
    if (!whole) {
        why = TFitFailure::Singular;
        return std::nullopt;
    }
    if (model == TModel::Sine) {
        VectorXd p(4);
        p << (*whole)[0], peak->Period, (*whole)[1], (*whole)[2];
        return p;
    }
    // The envelope from the amplitudes of the first and the last half.
    double tau = 10 * span;
    const auto first = SineFrom(firstRows), last = SineFrom(lastRows);
    if (first && last && (*first)[0] > (*last)[0] && (*last)[0] > 0)
        tau = (span / 2) / std::log((*first)[0] / (*last)[0]);
    VectorXd p(5);
    p << (*whole)[0] * std::exp(span / 2 / tau), tau, peak->Period, (*whole)[1], (*whole)[2];
    return p;
}

// A sine written with A >= 0, T > 0 and φ in (−π, π].
void Normalise(TModel model, VectorXd& p)
{
    if (model != TModel::Sine && model != TModel::DampedSine)
        return;
    const int a = 0, period = model == TModel::Sine ? 1 : 2, phase = period + 1;
    if (p[period] < 0) {  // sin(−x + φ) = −sin(x − φ)
        p[period] = -p[period];
        p[phase] = -p[phase];
        p[a] = -p[a];
    }
    if (p[a] < 0) {
        p[a] = -p[a];
        p[phase] += Pi;
    }
    p[phase] = std::remainder(p[phase], 2 * Pi);
    if (p[phase] <= -Pi)
        p[phase] += 2 * Pi;
}

std::vector<std::string> Units(TModel model, const std::string& u)
{
    switch (model) {
    case TModel::Mean: return {u};
    case TModel::Line: return {u + "/s", u};
    case TModel::Parabola: return {u + "/s\u00b2", u + "/s", u};
    case TModel::Sine: return {u, "s", "rad", u};
    case TModel::DampedSine: return {u, "s", "s", "rad", u};
    case TModel::Exponential: return {u, "s", u};
    }
    return {};
}

// The reason in English whatever the language: the tool prints it for scripts to read.
std::string ReasonText(const TFit& fit, bool translated)
{
    const auto text = [&](const char* english) { return translated ? Tr("Fit", english) : std::string(english); };
    switch (fit.Failure) {
    case TFitFailure::None: return {};
    case TFitFailure::TimeStep: return text(TR_NOOP("Fit", "the time step is not a positive number"));
    case TFitFailure::TooFewSamples:
        return Arg(text(TR_NOOP("Fit", "a %1 needs more than %2 samples, the range has %3")),
                   {text(ModelName(fit.Model)), std::to_string(fit.Needed), std::to_string(fit.Had)});
    case TFitFailure::NotANumber: return Arg(text(TR_NOOP("Fit", "sample %1 of the range is not a number")), {std::to_string(fit.BadSample)});
    case TFitFailure::Singular: return text(TR_NOOP("Fit", "the problem is singular"));
    case TFitFailure::NoOscillation: return text(TR_NOOP("Fit", "no oscillation was found in the range"));
    case TFitFailure::NotConverged: return text(TR_NOOP("Fit", "the fit did not converge"));
    }
    return {};
}

TFit& Failed(TFit& fit, TFitFailure why)
{
    fit.Failure = why;
    fit.Error = ReasonText(fit, false);
    return fit;
}

} // namespace

const char* ModelName(TModel model)
{
    return Shape(model).Name;
}

std::optional<TModel> ModelNamed(const std::string& name)
{
    for (int k = 0; k <= static_cast<int>(TModel::Exponential); ++k)
        if (name == Shape(static_cast<TModel>(k)).Name)
            return static_cast<TModel>(k);
    return std::nullopt;
}

const char* ModelEquation(TModel model)
{
    return Shape(model).Equation;
}

double TFit::At(double t) const
{
    VectorXd p(static_cast<Eigen::Index>(Params.size()));
    for (std::size_t k = 0; k < Params.size(); ++k)
        p[static_cast<Eigen::Index>(k)] = Params[k].Value;
    return Value(Model, p, t);
}

TFit FitModel(TModel model, const double* y, int n, double step, const std::string& unit)
{
    TFit fit;
    fit.Model = model;
    fit.Samples = n;
    const int p = static_cast<int>(Shape(model).Params.size());
    if (!(step > 0) || !std::isfinite(step)) {
        return Failed(fit, TFitFailure::TimeStep);
    }
    if (n <= p) {
        fit.Needed = p;
        fit.Had = n;
        return Failed(fit, TFitFailure::TooFewSamples);
    }
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(y[i])) {
            fit.BadSample = i;
            return Failed(fit, TFitFailure::NotANumber);
        }
    const TData data{y, n, step};
    VectorXd params(p);
    const bool linear = model == TModel::Mean || model == TModel::Line || model == TModel::Parabola;
    if (model == TModel::Mean) {
        long double sum = 0;  // exact for a constant: its residuals are all 0
        for (int i = 0; i < n; ++i)
            sum += y[i];
        params[0] = static_cast<double>(sum / n);
    } else if (linear) {
        // Time scaled to the range's length: the columns keep comparable sizes over an hour.
        const double scale = std::max((n - 1) * step, step);
        TRowsQR rows(p + 1);
        double row[4];
        for (int i = 0; i < n; ++i) {
            const double u = i * step / scale;
            for (int k = 0; k < p; ++k)
                row[k] = std::pow(u, p - 1 - k);
            row[p] = y[i];
            rows.Add(row);
        }
        const auto b = Solve(rows.Triangle(), p);
        if (!b) {
            return Failed(fit, TFitFailure::Singular);
        }
        for (int k = 0; k < p; ++k)
            params[k] = (*b)[k] / std::pow(scale, p - 1 - k);
    } else {
        TFitFailure why = TFitFailure::Singular;
        const auto start = Start(model, data, why);
        if (!start)
            return Failed(fit, why);
        params = *start;
        TResiduals functor(model, data);
        Eigen::LevenbergMarquardt<TResiduals> solver(functor);
        solver.setMaxfev(400);
        const Eigen::LevenbergMarquardtSpace::Status status = solver.minimize(params);
        if (!params.allFinite() || status == Eigen::LevenbergMarquardtSpace::ImproperInputParameters ||
            status == Eigen::LevenbergMarquardtSpace::TooManyFunctionEvaluation ||
            status == Eigen::LevenbergMarquardtSpace::UserAsked) {
            return Failed(fit, TFitFailure::NotConverged);
        }
        Normalise(model, params);
    }

    // The covariance from the Jacobian's QR, (JᵀJ)⁻¹ = R⁻¹R⁻ᵀ, never from JᵀJ itself.
    long double rss = 0;
    const MatrixXd triangle = TriangleAt(model, data, params, &rss);
    const Eigen::ColPivHouseholderQR<MatrixXd> qr(triangle.topLeftCorner(p, p));
    if (qr.rank() < p) {
        return Failed(fit, TFitFailure::Singular);
    }
    const MatrixXd rInverse =
        MatrixXd(qr.matrixR().topLeftCorner(p, p).triangularView<Eigen::Upper>()).inverse();
    const MatrixXd permuted = qr.colsPermutation() * rInverse;
    const MatrixXd covariance = permuted * permuted.transpose();
    long double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += y[i];
    const long double mean = sum / n;
    long double tss = 0;
    for (int i = 0; i < n; ++i)
        tss += (y[i] - mean) * (y[i] - mean);
    const double sigma2 = static_cast<double>(rss / (n - p));
    const std::vector<std::string> units = Units(model, unit);
    for (int k = 0; k < p; ++k)
        fit.Params.push_back({Shape(model).Params[static_cast<std::size_t>(k)], params[k],
                              std::sqrt(std::max(0.0, sigma2 * covariance(k, k))), units[static_cast<std::size_t>(k)]});
    fit.Rms = static_cast<double>(std::sqrt(rss / n));
    fit.R2 = tss > 0 ? static_cast<double>(1 - rss / tss) : (rss == 0 ? 1.0 : 0.0);
    return fit;
}

std::string FitErrorText(const TFit& fit)
{
    return ReasonText(fit, true);
}
