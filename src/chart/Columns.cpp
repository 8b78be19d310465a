#include "chart/Columns.h"

#include <algorithm>
#include <cmath>

namespace {

// The first i in [from, last) whose x reaches edge, else last.
int ScanTo(const double* x, int from, int last, double edge)
{
    int i = from;
    while (i < last && !(x[i] >= edge))
        ++i;
    return i;
}

// The range, with scans that may start later when the samples before leftFrom are known to lie
// below offsetX, and those before rightFrom below the end.
void ScanIndexRange(const double* x, int nbPts, double offsetX, double width, int leftFrom,
                    int rightFrom, int& firstIn, int& indiceMin, int& indiceMax)
{
    indiceMin = 0;
    indiceMax = nbPts - 1;
    firstIn = 0;
    if (nbPts <= 0)
        return;
    const int last = nbPts - 1;
    const double end = static_cast<double>(static_cast<long double>(offsetX) + width);
    const int i = ScanTo(x, std::clamp(leftFrom, 0, last), last, offsetX);
    firstIn = i;
    if (i > 0)
        indiceMin = i - 1;
    // Every sample before i lies below offsetX, so none of them reaches the end unless the end
    // lies below offsetX too: then the second scan must start again from 0.
    const int j = end < offsetX ? 0 : i;
    indiceMax = ScanTo(x, std::max(j, std::clamp(rightFrom, 0, last)), last, end);
}

// Columns of the samples from..indiceMax appended, `from` opening a new column, one sample at a
// time: the reference every faster way must equal.
void AppendColumnsPerSample(const double* x, const double* y, int from, int indiceMax, const TColumnScale& scale,
                            std::vector<CHART2D_TColumn>& columns)
{
    const int bottomEdge = scale.WY + scale.WH;  // where a column's running minimum starts
    const int topEdge = scale.WY;                // and its running maximum
    CHART2D_TColumn open;
    open.IndiceMin = from;
    int top = bottomEdge, bottom = topEdge;
    int i = from;
    int a = scale.ColumnOf(x[i]);
    for (; i <= indiceMax - 1; ++i) {
        const int b = scale.ColumnOf(x[i + 1]);
        const int row = scale.RowOf(y[i]);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        if (a != b) {
            open.Min = top;
            open.Max = bottom;
            open.Average = (top + bottom) / 2;
            open.Abscisse = a;
            open.IndiceMax = i;
            open.IndiceAverage = static_cast<int>((std::int64_t{open.IndiceMin} + i) / 2);
            columns.push_back(open);
            open = CHART2D_TColumn{};
            open.IndiceMin = i + 1;
            top = bottomEdge;
            bottom = topEdge;
        }
        a = b;
    }
    const int row = scale.RowOf(y[i]);
    open.Min = std::min(top, row);
    open.Max = std::max(bottom, row);
    open.IndiceMax = i;
    open.Abscisse = a;  // x(i), carried over from the last step
    columns.push_back(open);
}

// The last index of [from, last] up to which x never decreases (and holds no NaN).
int RisingUpTo(const double* x, int from, int last)
{
    int i = from;
    while (i < last && x[i + 1] >= x[i])
        ++i;
    return x[from] == x[from] ? i : from;  // a NaN first sample rises nowhere
}

// Where x never decreases, the column of a sample never moves back: a column is a run of samples,
// found by galloping to its end, and its rows are those of its smallest and largest values (the row
// mapping is monotonic too). Closes every column of from..rising but the last, which is left open
// for the per-sample loop; returns where that one begins.
int AppendRisingColumns(const double* x, const double* y, int from, int rising, const TColumnScale& scale,
                        std::vector<CHART2D_TColumn>& columns)
{
    const int bottomEdge = scale.WY + scale.WH;
    const int topEdge = scale.WY;
    // Rows from a column's extremes need a mapping that is monotonic over every value, infinities
    // included: a finite, non-zero ratio and a finite offset.
    const bool extremes = std::isfinite(scale.RatioY) && scale.RatioY != 0 && std::isfinite(scale.OffsetY);
    int start = from;
    int a = scale.ColumnOf(x[start]);
    for (;;) {
        // The run of column a: gallop, then halve.
        int inside = start, step = 1;
        int outside = rising + 1;
        while (inside + step <= rising) {
            if (scale.ColumnOf(x[inside + step]) != a) {
                outside = inside + step;
                break;
            }
            inside += step;
            step *= 2;
        }
        if (outside > rising && inside < rising && scale.ColumnOf(x[rising]) != a)
            outside = rising;
        while (outside - inside > 1) {
            const int mid = inside + (outside - inside) / 2;
            (scale.ColumnOf(x[mid]) == a ? inside : outside) = mid;
        }
        if (outside > rising)
            return start;  // the last run stays open
        const int end = inside;
        CHART2D_TColumn column;
        column.IndiceMin = start;
        column.IndiceMax = end;
        column.Abscisse = a;
        double low = y[start], high = y[start];
        bool nan = false;
        for (int i = start; i <= end; ++i) {
            const double v = y[i];
            low = v < low ? v : low;
            high = v > high ? v : high;
            nan |= v != v;
        }
        int top = bottomEdge, bottom = topEdge;
        if (extremes && !nan) {
            const int first = scale.RowOf(high), second = scale.RowOf(low);
            top = std::min(top, std::min(first, second));
            bottom = std::max(bottom, std::max(first, second));
        } else {
            for (int i = start; i <= end; ++i) {
                const int row = scale.RowOf(y[i]);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        column.Min = top;
        column.Max = bottom;
        column.Average = (top + bottom) / 2;
        column.IndiceAverage = static_cast<int>((std::int64_t{start} + end) / 2);
        columns.push_back(column);
        start = outside;
        a = scale.ColumnOf(x[start]);
    }
}

// Columns of the samples from..indiceMax appended, `from` opening a new column: by runs over the
// rising samples from `from` on, then sample by sample (a decreasing X such as a run's trailing
// slot at 0.0, a NaN, and always the last column).
void AppendColumns(const double* x, const double* y, int from, int indiceMax, const TColumnScale& scale,
                   std::vector<CHART2D_TColumn>& columns)
{
    const int rising = RisingUpTo(x, from, indiceMax);
    // Runs pay where columns hold many samples; a few to a column are as quick one by one.
    constexpr std::int64_t SamplesPerColumn = 8;
    const std::int64_t span = std::abs(std::int64_t{scale.ColumnOf(x[rising])} - scale.ColumnOf(x[from])) + 1;
    if (rising - from >= SamplesPerColumn * span)
        from = AppendRisingColumns(x, y, from, rising, scale, columns);
    AppendColumnsPerSample(x, y, from, indiceMax, scale, columns);
}

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

void ComputeIndexRange(const double* x, int nbPts, double offsetX, double width, int& indiceMin,
                       int& indiceMax)
{
    int firstIn = 0;
    ScanIndexRange(x, nbPts, offsetX, width, 0, 0, firstIn, indiceMin, indiceMax);
}

void BuildColumns(const double* x, const double* y, int indiceMin, int indiceMax,
                  const TColumnScale& scale, std::vector<CHART2D_TColumn>& columns)
{
    columns.clear();
    if (indiceMax < indiceMin)
        return;
    AppendColumns(x, y, indiceMin, indiceMax, scale, columns);
}

bool UpdateColumns(const double* x, const double* y, int nbPts, double offsetX, double width,
                   const TColumnScale& scale, std::size_t unchanged, TColumnBuild& built,
                   std::vector<CHART2D_TColumn>& columns, int& indiceMin, int& indiceMax)
{
    const bool same = built.Valid && SameScale(built.Scale, scale) && Same(built.OffsetX, offsetX) &&
                      Same(built.Width, width);
    // Samples before `known` are the ones the last build saw.
    const int known = same ? static_cast<int>(std::min({unchanged, static_cast<std::size_t>(built.Points),
                                                        static_cast<std::size_t>(std::max(nbPts, 0))}))
                           : 0;
    int firstIn = 0;
    ScanIndexRange(x, nbPts, offsetX, width, std::min(built.FirstIn, known), std::min(built.IndiceMax, known),
                   firstIn, indiceMin, indiceMax);
    const bool resume = known > 0 && indiceMin == built.IndiceMin && indiceMax >= indiceMin && !columns.empty();
    if (resume) {
        // A column closed at sample i stays when samples up to i + 1 (which closed it) are
        // unchanged and i + 1 is still in the range; the last column is always redone.
        const int limit = std::min(known, indiceMax + 1);
        const auto kept = std::partition_point(columns.begin(), columns.end() - 1,
                                               [limit](const CHART2D_TColumn& q) { return q.IndiceMax + 1 < limit; });
        columns.erase(kept, columns.end());
        const int from = columns.empty() ? indiceMin : columns.back().IndiceMax + 1;
        AppendColumns(x, y, from, indiceMax, scale, columns);
    } else {
        BuildColumns(x, y, indiceMin, indiceMax, scale, columns);
    }
    built = {true, scale, offsetX, width, std::max(nbPts, 0), firstIn, indiceMin, indiceMax};
    return resume;
}

void BuildColumnsPerSample(const double* x, const double* y, int indiceMin, int indiceMax,
                           const TColumnScale& scale, std::vector<CHART2D_TColumn>& columns)
{
    columns.clear();
    if (indiceMax < indiceMin)
        return;
    AppendColumnsPerSample(x, y, indiceMin, indiceMax, scale, columns);
}
