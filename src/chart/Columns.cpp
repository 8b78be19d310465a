#include "chart/Columns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Samples First..Last, over which x is known never to decrease nor to hold a NaN.
struct TRise {
    int First = 0, Last = -1;
};

// The last index of [from, last] up to which x never decreases from x[from], a number, on.
int RiseFrom(const double* x, int from, int last)
{
    int i = from;
#if defined(__SSE2__)
    // Eight steps at a time while all of them rise; the step that fails is found one by one.
    while (last - i >= 8) {
        const double* p = x + i;
        __m128d rise = _mm_cmpge_pd(_mm_loadu_pd(p + 1), _mm_loadu_pd(p));
        rise = _mm_and_pd(rise, _mm_cmpge_pd(_mm_loadu_pd(p + 3), _mm_loadu_pd(p + 2)));
        rise = _mm_and_pd(rise, _mm_cmpge_pd(_mm_loadu_pd(p + 5), _mm_loadu_pd(p + 4)));
        rise = _mm_and_pd(rise, _mm_cmpge_pd(_mm_loadu_pd(p + 7), _mm_loadu_pd(p + 6)));
        if (_mm_movemask_pd(rise) != 3)
            break;
        i += 8;
    }
#endif
    while (i < last && x[i + 1] >= x[i])
        ++i;
    return i;
}

// The first i in [from, last) whose x reaches edge, else last. As x is read anyway, `rise` is set
// to the samples from `from` on over which it rose, up to that i at most.
int ScanTo(const double* x, int from, int last, double edge, TRise& rise)
{
    int i = from;
    bool rising = x[from] == x[from];
    int top = from - 1;  // where the rise ended, once it has
#if defined(__SSE2__)
    // Eight at a time while none reaches it; the one that does is found one by one.
    const __m128d e = _mm_set1_pd(edge);
    while (last - i >= 8) {
        const double* p = x + i;
        const __m128d v0 = _mm_loadu_pd(p), v1 = _mm_loadu_pd(p + 2), v2 = _mm_loadu_pd(p + 4),
                      v3 = _mm_loadu_pd(p + 6);
        const __m128d reach = _mm_or_pd(_mm_or_pd(_mm_cmpge_pd(v0, e), _mm_cmpge_pd(v1, e)),
                                        _mm_or_pd(_mm_cmpge_pd(v2, e), _mm_cmpge_pd(v3, e)));
        if (_mm_movemask_pd(reach) != 0)
            break;
        if (rising) {
            __m128d up = _mm_and_pd(_mm_cmpge_pd(_mm_loadu_pd(p + 1), v0), _mm_cmpge_pd(_mm_loadu_pd(p + 3), v1));
            up = _mm_and_pd(up, _mm_and_pd(_mm_cmpge_pd(_mm_loadu_pd(p + 5), v2), _mm_cmpge_pd(_mm_loadu_pd(p + 7), v3)));
            if (_mm_movemask_pd(up) != 3) {
                rising = false;
                top = RiseFrom(x, i, i + 8);
            }
        }
        i += 8;
    }
#endif
    for (; i < last && !(x[i] >= edge); ++i) {
        if (rising && !(x[i + 1] >= x[i])) {
            rising = false;
            top = i;
        }
    }
    rise = {from, rising ? i : top};
    return i;
}

// The range, with scans that may start later when the samples before leftFrom are known to lie
// below offsetX, and those before rightFrom below the end; `rise` is what the scan for the end saw.
void ScanIndexRange(const double* x, int nbPts, double offsetX, double width, int leftFrom,
                    int rightFrom, int& firstIn, int& indiceMin, int& indiceMax, TRise& rise)
{
    indiceMin = 0;
    indiceMax = nbPts - 1;
    firstIn = 0;
    rise = {};
    if (nbPts <= 0)
        return;
    const int last = nbPts - 1;
    const double end = static_cast<double>(static_cast<long double>(offsetX) + width);
    const int i = ScanTo(x, std::clamp(leftFrom, 0, last), last, offsetX, rise);
    firstIn = i;
    if (i > 0)
        indiceMin = i - 1;
    // Every sample before i lies below offsetX, so none of them reaches the end unless the end
    // lies below offsetX too: then the second scan must start again from 0.
    const int j = end < offsetX ? 0 : i;
    indiceMax = ScanTo(x, std::max(j, std::clamp(rightFrom, 0, last)), last, end, rise);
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

// The last index of [from, last] up to which x never decreases (and holds no NaN), not reading
// again the samples `known` to rise.
int RisingUpTo(const double* x, int from, int last, TRise known)
{
    if (!(x[from] == x[from]))
        return from;  // a NaN first sample rises nowhere
    int i = from;
    if (i < known.First && known.First <= known.Last) {
        const int to = std::min(known.First, last);
        i = RiseFrom(x, i, to);
        if (i < to)
            return i;
    }
    if (known.First <= i && i < known.Last)
        i = std::min(known.Last, last);
    return RiseFrom(x, i, last);
}

// The smallest and largest numbers among y[first..last] (Low > High when there are none), and
// whether a NaN is among them.
struct TExtent {
    double Low = HUGE_VAL, High = -HUGE_VAL;
    bool NaN = false;
};

TExtent ExtentOf(const double* y, int first, int last)
{
    TExtent e;
    int i = first;
#if defined(__SSE2__)
    if (last - first >= 8) {
        // minpd and maxpd give their second operand when either is NaN: a NaN never replaces an
        // extreme, and is caught by the unordered compares instead. Four lanes pairs hide latency.
        __m128d lo0 = _mm_set1_pd(HUGE_VAL), lo1 = lo0, lo2 = lo0, lo3 = lo0;
        __m128d hi0 = _mm_set1_pd(-HUGE_VAL), hi1 = hi0, hi2 = hi0, hi3 = hi0;
        __m128d nan = _mm_setzero_pd();
        for (; last - i >= 7; i += 8) {
            const __m128d v0 = _mm_loadu_pd(y + i), v1 = _mm_loadu_pd(y + i + 2);
            const __m128d v2 = _mm_loadu_pd(y + i + 4), v3 = _mm_loadu_pd(y + i + 6);
            lo0 = _mm_min_pd(v0, lo0);
            lo1 = _mm_min_pd(v1, lo1);
            lo2 = _mm_min_pd(v2, lo2);
            lo3 = _mm_min_pd(v3, lo3);
            hi0 = _mm_max_pd(v0, hi0);
            hi1 = _mm_max_pd(v1, hi1);
            hi2 = _mm_max_pd(v2, hi2);
            hi3 = _mm_max_pd(v3, hi3);
            nan = _mm_or_pd(nan, _mm_or_pd(_mm_cmpunord_pd(v0, v1), _mm_cmpunord_pd(v2, v3)));
        }
        const __m128d lo = _mm_min_pd(_mm_min_pd(lo0, lo1), _mm_min_pd(lo2, lo3));
        const __m128d hi = _mm_max_pd(_mm_max_pd(hi0, hi1), _mm_max_pd(hi2, hi3));
        e.Low = std::min(_mm_cvtsd_f64(lo), _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo)));
        e.High = std::max(_mm_cvtsd_f64(hi), _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi)));
        e.NaN = _mm_movemask_pd(nan) != 0;
    }
#endif
    for (; i <= last; ++i) {
        const double v = y[i];
        e.Low = v < e.Low ? v : e.Low;
        e.High = v > e.High ? v : e.High;
        e.NaN |= v != v;
    }
    return e;
}

// Where x never decreases, the column of a sample never moves back: a column is a run of samples,
// found by searching for its end, and its rows are those of its smallest and largest values and of
// NaN if it holds one (the row mapping is monotonic too, and maps every NaN alike). Closes every
// column of from..rising but the last, which is closed too when rising is indiceMax and is left
// open for the per-sample loop otherwise; returns where the per-sample loop begins.
int AppendRisingColumns(const double* x, const double* y, int from, int rising, int indiceMax,
                        const TColumnScale& scale, std::vector<CHART2D_TColumn>& columns)
{
    const int bottomEdge = scale.WY + scale.WH;
    const int topEdge = scale.WY;
    // Rows from a column's extremes need a mapping that is monotonic over every value, infinities
    // included: a finite, non-zero ratio and a finite offset.
    const bool extremes = std::isfinite(scale.RatioY) && scale.RatioY != 0 && std::isfinite(scale.OffsetY);
    const int nanRow = scale.RowOf(std::numeric_limits<double>::quiet_NaN());
    int start = from;
    int a = scale.ColumnOf(x[start]);
    int length = 0;  // of the last run: samples are mostly evenly spaced, so the next one's likely
    int next = a;    // the column of the last sample found past the run, the next run's
    const auto in = [&](int i) {
        const int column = scale.ColumnOf(x[i]);
        if (column == a)
            return true;
        next = column;
        return false;
    };
    for (;;) {
        // The run of column a: x[inside] is in it, x[outside] past it (rising + 1: not looked at).
        int inside = start, outside = rising + 1;
        const int guess = start + length - 1;
        if (guess > start && guess <= rising)
            (in(guess) ? inside : outside) = guess;
        if (outside > rising) {
            for (int step = 1;; step = step < (1 << 29) ? 2 * step : step) {
                const int probe = rising - inside > step ? inside + step : rising;
                if (probe == inside)
                    break;
                if (!in(probe)) {
                    outside = probe;
                    break;
                }
                inside = probe;
            }
        } else {
            for (int step = 1;; step = step < (1 << 29) ? 2 * step : step) {
                const int probe = outside - inside > step ? outside - step : inside;
                if (probe == inside)
                    break;
                if (in(probe)) {
                    inside = probe;
                    break;
                }
                outside = probe;
            }
        }
        while (outside - inside > 1) {
            const int mid = inside + (outside - inside) / 2;
            (in(mid) ? inside : outside) = mid;
        }
        const bool last = outside > rising;
        if (last && rising < indiceMax)
            return start;  // the run may go on past the rising samples
        const int end = inside;
        CHART2D_TColumn column;
        column.IndiceMin = start;
        column.IndiceMax = end;
        column.Abscisse = a;
        int top = bottomEdge, bottom = topEdge;
        if (extremes) {
            const TExtent e = ExtentOf(y, start, end);
            if (e.Low <= e.High) {
                const int first = scale.RowOf(e.High), second = scale.RowOf(e.Low);
                top = std::min(top, std::min(first, second));
                bottom = std::max(bottom, std::max(first, second));
            }
            if (e.NaN) {
                top = std::min(top, nanRow);
                bottom = std::max(bottom, nanRow);
            }
        } else {
            for (int i = start; i <= end; ++i) {
                const int row = scale.RowOf(y[i]);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        column.Min = top;
        column.Max = bottom;
        if (!last) {
            column.Average = (top + bottom) / 2;
            column.IndiceAverage = static_cast<int>((std::int64_t{start} + end) / 2);
        }
        columns.push_back(column);
        if (last)
            return indiceMax + 1;
        length = end - start + 1;
        start = outside;
        a = next;  // outside is the last sample found past the run
    }
}

// Columns of the samples from..indiceMax appended, `from` opening a new column: by runs over the
// rising samples from `from` on, then sample by sample from the column where X falls (such as to
// a run's trailing slot at 0.0) or is NaN.
void AppendColumns(const double* x, const double* y, int from, int indiceMax, const TColumnScale& scale,
                   std::vector<CHART2D_TColumn>& columns, TRise known = {})
{
    const int rising = RisingUpTo(x, from, indiceMax, known);
    // Runs pay where columns hold many samples; a few to a column are as quick one by one.
    constexpr std::int64_t SamplesPerColumn = 8;
    const std::int64_t span = std::abs(std::int64_t{scale.ColumnOf(x[rising])} - scale.ColumnOf(x[from])) + 1;
    // With no X ratio, infinite times map elsewhere than finite ones: the columns of sorted
    // times would not be runs.
    const bool runs = scale.RatioX != 0 || (std::isfinite(x[from]) && std::isfinite(x[rising]));
    if (runs && rising - from >= SamplesPerColumn * span)
        from = AppendRisingColumns(x, y, from, rising, indiceMax, scale, columns);
    if (from <= indiceMax)
        AppendColumnsPerSample(x, y, from, indiceMax, scale, columns);
}

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

void ComputeIndexRange(const double* x, int nbPts, double offsetX, double width, int& indiceMin,
                       int& indiceMax)
{
    int firstIn = 0;
    TRise rise;
    ScanIndexRange(x, nbPts, offsetX, width, 0, 0, firstIn, indiceMin, indiceMax, rise);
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
    TRise rise;
    ScanIndexRange(x, nbPts, offsetX, width, std::min(built.FirstIn, known), std::min(built.IndiceMax, known),
                   firstIn, indiceMin, indiceMax, rise);
    const bool resume = known > 0 && indiceMin == built.IndiceMin && indiceMax >= indiceMin && !columns.empty();
    if (resume) {
        // A column closed at sample i stays when samples up to i + 1 (which closed it) are
        // unchanged and i + 1 is still in the range; the last column is always redone.
        const int limit = std::min(known, indiceMax + 1);
        const auto kept = std::partition_point(columns.begin(), columns.end() - 1,
                                               [limit](const CHART2D_TColumn& q) { return q.IndiceMax + 1 < limit; });
        columns.erase(kept, columns.end());
        const int from = columns.empty() ? indiceMin : columns.back().IndiceMax + 1;
        AppendColumns(x, y, from, indiceMax, scale, columns, rise);
    } else {
        columns.clear();
        if (indiceMax >= indiceMin)
            AppendColumns(x, y, indiceMin, indiceMax, scale, columns, rise);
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
