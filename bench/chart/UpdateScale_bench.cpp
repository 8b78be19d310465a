// The scale computation every frame pays for: the pixel columns of three curves over the full
// window of a 683 x 226 chart, beside a single pass that maps each sample with the same
// arithmetic and keeps a minimum and maximum per pixel column, and beside the plain pass in double
// arithmetic that a full frame (every column rebuilt, then drawn) is measured against. Beside them, a whole frame
// (Paint2D: scale, background, grid, curves, margins, rules, cursors) and a Paint alone, which is
// what a cursor drag costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/Chart2D.h"

namespace {

constexpr int kCurves = 3;

// A chart filled like a run at 16 ms: time on X, three swinging signals on Y.
void Fill(TChart2D& chart, int points)
{
    chart.SetBounds(0, 0, 683, 226);
    TSignal& s = chart.Signal();
    s.SetNbCrv(kCurves);
    s.SetNbPts(points);
    for (int c = 0; c < kCurves; ++c)
        for (int i = 0; i < points; ++i) {
            const auto at = static_cast<std::size_t>(i);
            s.XData[static_cast<std::size_t>(c)][at] = i * 0.016;
            s.YData[static_cast<std::size_t>(c)][at] = 1.5 * std::sin(i * 0.01 + c) + 0.1 * std::sin(i * 0.7);
        }
    s.SetOffsetX(0);
    s.SetWidth((points - 1) * 0.016);
    s.SetOffsetY(-2);
    s.SetHeight(4);
    chart.RestoreCursPos();
}

void BM_UpdateScale(benchmark::State& state)
{
    TChart2D chart;
    Fill(chart, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chart.RestoreCursPos();  // work area (a few additions) and UpdateScale
        benchmark::DoNotOptimize(chart.Columns()[kCurves - 1].data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kCurves);
}

// The same with every column built from every sample, as after a load or a zoom: the window's
// offset alternates between 0.0 and -0.0, which maps every sample alike but is another scale.
void BM_UpdateScaleFull(benchmark::State& state)
{
    TChart2D chart;
    Fill(chart, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chart.Zoom().OffsetX = -chart.Zoom().OffsetX;
        chart.RestoreCursPos();
        benchmark::DoNotOptimize(chart.Columns()[kCurves - 1].data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kCurves);
}

void BM_MinMaxBaseline(benchmark::State& state)
{
    TChart2D chart;
    const int points = static_cast<int>(state.range(0));
    Fill(chart, points);
    const TSignal& s = chart.Signal();
    const TAppearance& a = chart.Appearance();
    TColumnScale scale;
    scale.OffsetX = chart.Zoom().OffsetX;
    scale.RatioX = s.RatioX;
    scale.OffsetY = chart.Zoom().OffsetY;
    scale.RatioY = s.RatioY;
    scale.WX = a.WorkOrigin.X;
    scale.WY = a.WorkOrigin.Y;
    scale.WH = a.WorkHeight;
    const int width = a.WorkWidth;
    std::vector<int> lo(static_cast<std::size_t>(width)), hi(static_cast<std::size_t>(width));
    for (auto _ : state) {
        for (int c = 0; c < kCurves; ++c) {
            std::fill(lo.begin(), lo.end(), a.WorkOrigin.Y + a.WorkHeight);
            std::fill(hi.begin(), hi.end(), a.WorkOrigin.Y);
            const double* x = s.XData[static_cast<std::size_t>(c)].data();
            const double* y = s.YData[static_cast<std::size_t>(c)].data();
            for (int i = 0; i < points; ++i) {
                const int column = std::clamp(scale.ColumnOf(x[i]) - scale.WX, 0, width - 1);
                const int row = scale.RowOf(y[i]);
                auto& l = lo[static_cast<std::size_t>(column)];
                auto& h = hi[static_cast<std::size_t>(column)];
                l = std::min(l, row);
                h = std::max(h, row);
            }
            benchmark::DoNotOptimize(lo.data());
            benchmark::DoNotOptimize(hi.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kCurves);
}

// The cheapest exact reduction there is, the reference of the full frame: one plain pass over the
// same samples in double arithmetic, the open column's smallest and largest value held in registers
// and merged into the per-column arrays only when the column changes (X may come back to a column).
void BM_MinMaxPlain(benchmark::State& state)
{
    TChart2D chart;
    const int points = static_cast<int>(state.range(0));
    Fill(chart, points);
    const TSignal& s = chart.Signal();
    const TAppearance& a = chart.Appearance();
    const double offset = chart.Zoom().OffsetX, ratio = s.RatioX;
    const int width = a.WorkWidth;
    std::vector<double> lo(static_cast<std::size_t>(width)), hi(static_cast<std::size_t>(width));
    const auto columnOf = [&](double x) {
        return static_cast<std::size_t>(std::clamp(static_cast<int>((x - offset) * ratio), 0, width - 1));
    };
    for (auto _ : state) {
        for (int c = 0; c < kCurves; ++c) {
            std::fill(lo.begin(), lo.end(), HUGE_VAL);
            std::fill(hi.begin(), hi.end(), -HUGE_VAL);
            const double* x = s.XData[static_cast<std::size_t>(c)].data();
            const double* y = s.YData[static_cast<std::size_t>(c)].data();
            std::size_t open = columnOf(x[0]);
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (int i = 0; i < points; ++i) {
                const std::size_t column = columnOf(x[i]);
                if (column != open) {
                    lo[open] = std::min(lo[open], low);
                    hi[open] = std::max(hi[open], high);
                    open = column;
                    low = HUGE_VAL;
                    high = -HUGE_VAL;
                }
                low = std::min(low, y[i]);
                high = std::max(high, y[i]);
            }
            lo[open] = std::min(lo[open], low);
            hi[open] = std::max(hi[open], high);
            benchmark::DoNotOptimize(lo.data());
            benchmark::DoNotOptimize(hi.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kCurves);
}

// The main window's chart: grid on, three curves shown, four active cursors.
void Dress(TChart2D& chart)
{
    chart.Signal().SetCurveState(1, true);
    chart.Signal().SetCurveState(2, true);
    chart.Grid().SetActive(true);
    chart.Rules().Text.HSize = 7;
    chart.Rules().Text.VSize = 7;
    chart.Paint2D();  // the first show
    for (int i = 0; i < 4; ++i) {
        TUCursor& c = *chart.aCursor[static_cast<std::size_t>(i)];
        c.SetOrientation(i < 2 ? VERTICAL : HORIZONTAL);
        c.SetActive(true);
        c.SetPosition(i < 2 ? 200 + 200 * i : 60 + 80 * (i - 2));
    }
}

void BM_Paint2D(benchmark::State& state)
{
    TChart2D chart;
    Fill(chart, static_cast<int>(state.range(0)));
    Dress(chart);
    for (auto _ : state) {
        chart.Paint2D();
        benchmark::DoNotOptimize(chart.MyAuxBitmap.Row(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kCurves);
}

// The frame a user waits for after a load, a zoom, an un-zoom or a resize: every column rebuilt
// (the window's offset alternates between 0.0 and -0.0, another scale that maps alike), then drawn.
void BM_Paint2DFull(benchmark::State& state)
{
    TChart2D chart;
    Fill(chart, static_cast<int>(state.range(0)));
    Dress(chart);
    for (auto _ : state) {
        chart.Zoom().OffsetX = -chart.Zoom().OffsetX;
        chart.Paint2D();
        benchmark::DoNotOptimize(chart.MyAuxBitmap.Row(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kCurves);
}

void BM_Paint(benchmark::State& state)
{
    TChart2D chart;
    Fill(chart, static_cast<int>(state.range(0)));
    Dress(chart);
    chart.Paint2D();
    for (auto _ : state) {
        chart.Paint();
        benchmark::DoNotOptimize(chart.MyAuxBitmap.Row(0));
    }
}

}  // namespace

BENCHMARK(BM_Paint2DFull)->Arg(2048)->Arg(100000)->Arg(720001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinMaxPlain)->Arg(2048)->Arg(100000)->Arg(720001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint2D)->Arg(2048)->Arg(100000)->Arg(720001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Arg(2048)->Arg(720001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateScale)->Arg(2048)->Arg(100000)->Arg(720001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateScaleFull)->Arg(2048)->Arg(100000)->Arg(720001)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinMaxBaseline)->Arg(2048)->Arg(100000)->Arg(720001)->Unit(benchmark::kMicrosecond);
