#include "model/Fit.h"

#include "model/Spectrum.h"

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
    static const TShape shapes[] = {
        {"mean", "c", {"c"}},
        {"line", "a\u00b7t + b", {"a", "b"}},
        {"parabola", "a\u00b7t\u00b2 + b\u00b7t + c", {"a", "b", "c"}},
        {"sine", "A\u00b7sin(2\u03c0\u00b7t/T + \u03c6) + c", {"A", "T", "phi", "c"}},
        {"damped-sine", "A\u00b7e^(\u2212t/\u03c4)\u00b7sin(2\u03c0\u00b7t/T + \u03c6) + c", {"A", "tau", "T", "phi", "c"}},
        {"exponential", "A\u00b7e^(\u2212t/\u03c4) + c", {"A", "tau", "c"}},
    };
    return shapes[static_cast<int>(model)];
}

// The model's value and its derivatives by each parameter at time t.
double Value(TModel model, const VectorXd& p, double t, double* d = nullptr)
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
        const double w = 2 * Pi / p[1], x = w * t + p[2], s = std::sin(x), c = std::cos(x);
        if (d)
            d[0] = s, d[1] = p[0] * c * (-w * t / p[1]), d[2] = p[0] * c, d[3] = 1;
        return p[0] * s + p[3];
    }
    case TModel::DampedSine: {
        const double e = std::exp(-t / p[1]), w = 2 * Pi / p[2], x = w * t + p[3], s = std::sin(x), c = std::cos(x);
        if (d) {
            d[0] = e * s;
            d[1] = p[0] * e * s * t / (p[1] * p[1]);
            d[2] = p[0] * e * c * (-w * t / p[2]);
            d[3] = p[0] * e * c;
            d[4] = 1;
        }
        return p[0] * e * s + p[4];
    }
    case TModel::Exponential: {
        const double e = std::exp(-t / p[1]);
        if (d)
            d[0] = e, d[1] = p[0] * e * t / (p[1] * p[1]), d[2] = 1;
        return p[0] * e + p[2];
    }
    }
    return 0;
}

struct TData {
    const double* Y;
    int N;
    double Step;
};

// The residuals and their Jacobian for Eigen's Levenberg–Marquardt.
struct TResiduals : Eigen::DenseFunctor<double> {
    TResiduals(TModel model, const TData& data)
        : Eigen::DenseFunctor<double>(static_cast<int>(Shape(model).Params.size()), data.N), Model(model), Data(data)
    {
    }
    int operator()(const VectorXd& p, VectorXd& r) const
    {
        for (int i = 0; i < Data.N; ++i)
            r[i] = Value(Model, p, i * Data.Step) - Data.Y[i];
        return 0;
    }
    int df(const VectorXd& p, MatrixXd& j) const
    {
        double d[5];
        for (int i = 0; i < Data.N; ++i) {
            Value(Model, p, i * Data.Step, d);
            for (int k = 0; k < j.cols(); ++k)
                j(i, k) = d[k];
        }
        return 0;
    }
    TModel Model;
    TData Data;
};

// Solves min |x·b − y| by QR; none when the columns are not independent.
std::optional<VectorXd> LeastSquares(const MatrixXd& x, const VectorXd& y)
{
    const Eigen::ColPivHouseholderQR<MatrixXd> qr(x);
    if (qr.rank() < x.cols())
        return std::nullopt;
    return VectorXd(qr.solve(y));
}

// Sine and cosine at period T, and a constant, solved exactly: the amplitude, phase and offset.
std::optional<VectorXd> SineAt(const TData& data, double period, int from, int to)
{
    const int n = to - from;
    MatrixXd x(n, 3);
    VectorXd y(n);
    for (int i = 0; i < n; ++i) {
        const double t = (from + i) * data.Step, a = 2 * Pi * t / period;
        x(i, 0) = std::sin(a);
        x(i, 1) = std::cos(a);
        x(i, 2) = 1;
        y[i] = data.Y[from + i];
    }
    const auto b = LeastSquares(x, y);
    if (!b)
        return std::nullopt;
    VectorXd out(3);
    out << std::hypot((*b)[0], (*b)[1]), std::atan2((*b)[1], (*b)[0]), (*b)[2];
    return out;
}

// Where the nonlinear models start from.
std::optional<VectorXd> Start(TModel model, const TData& data, std::string& why)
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
        why = "no oscillation was found in the range";
        return std::nullopt;
    }
    const auto whole = SineAt(data, peak->Period, 0, n);
    if (!whole) {
        why = "the problem is singular";
        return std::nullopt;
    }
    if (model == TModel::Sine) {
        VectorXd p(4);
        p << (*whole)[0], peak->Period, (*whole)[1], (*whole)[2];
        return p;
    }
    // The envelope from the amplitudes of the first and the last half.
    double tau = 10 * span;
    const auto first = SineAt(data, peak->Period, 0, n / 2), last = SineAt(data, peak->Period, n / 2, n);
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
        fit.Error = "the time step is not a positive number";
        return fit;
    }
    if (n <= p) {
        fit.Error = "a " + std::string(ModelName(model)) + " needs more than " + std::to_string(p) + " samples, the range has " +
                    std::to_string(n);
        return fit;
    }
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(y[i])) {
            fit.Error = "sample " + std::to_string(i) + " of the range is not a number";
            return fit;
        }
    const TData data{y, n, step};
    const TResiduals residuals(model, data);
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
        MatrixXd x(n, p);
        VectorXd v(n);
        for (int i = 0; i < n; ++i) {
            const double u = i * step / scale;
            for (int k = 0; k < p; ++k)
                x(i, k) = std::pow(u, p - 1 - k);
            v[i] = y[i];
        }
        const auto b = LeastSquares(x, v);
        if (!b) {
            fit.Error = "the problem is singular";
            return fit;
        }
        for (int k = 0; k < p; ++k)
            params[k] = (*b)[k] / std::pow(scale, p - 1 - k);
    } else {
        std::string why;
        const auto start = Start(model, data, why);
        if (!start) {
            fit.Error = why;
            return fit;
        }
        params = *start;
        TResiduals functor(model, data);
        Eigen::LevenbergMarquardt<TResiduals> solver(functor);
        solver.setMaxfev(400);
        const Eigen::LevenbergMarquardtSpace::Status status = solver.minimize(params);
        if (!params.allFinite() || status == Eigen::LevenbergMarquardtSpace::ImproperInputParameters ||
            status == Eigen::LevenbergMarquardtSpace::TooManyFunctionEvaluation ||
            status == Eigen::LevenbergMarquardtSpace::UserAsked) {
            fit.Error = "the fit did not converge";
            return fit;
        }
        Normalise(model, params);
    }

    // Residuals, and the covariance from the Jacobian's QR: (JᵀJ)⁻¹ = R⁻¹R⁻ᵀ.
    VectorXd r(n);
    residuals(params, r);
    MatrixXd j(n, p);
    residuals.df(params, j);
    const Eigen::ColPivHouseholderQR<MatrixXd> qr(j);
    if (qr.rank() < p) {
        fit.Error = "the problem is singular";
        return fit;
    }
    const MatrixXd rInverse =
        MatrixXd(qr.matrixR().topLeftCorner(p, p).triangularView<Eigen::Upper>()).inverse();
    const MatrixXd permuted = qr.colsPermutation() * rInverse;
    const MatrixXd covariance = permuted * permuted.transpose();
    long double rss = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
        rss += static_cast<long double>(r[i]) * r[i];
        sum += y[i];
    }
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
