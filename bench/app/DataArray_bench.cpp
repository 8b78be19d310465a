// Growing the six channel buffers by one slot per sample, as a live run does: the time per sample
// must stay flat from a minute to an hour of 5 ms samples.
#include "app/Acquisition.h"

#include <benchmark/benchmark.h>

// Items and time per sample, the figures both benchmarks print.
static void CountSamples(benchmark::State& state, int samples)
{
    state.SetItemsProcessed(state.iterations() * samples);
    state.counters["time_per_sample"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

static void GrowSixBuffersOneSampleAtATime(benchmark::State& state)
{
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataArray data[6];
        for (int i = 1; i <= samples; ++i)
            for (auto& channel : data) {
                channel.SetLength(i);
                channel[i - 1] = i;
            }
        benchmark::DoNotOptimize(data[5].Data());
    }
    CountSamples(state, samples);
}
BENCHMARK(GrowSixBuffersOneSampleAtATime)->Arg(12'001)->Arg(120'001)->Arg(720'001)->Unit(benchmark::kMillisecond);

// Baseline: the same samples written into buffers sized once, fresh memory included. What remains
// above it is the cost of growing.
static void WriteSixPresizedBuffers(benchmark::State& state)
{
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataArray data[6];
        for (auto& channel : data)
            channel.SetLength(samples);
        for (int i = 1; i <= samples; ++i)
            for (auto& channel : data)
                channel[i - 1] = i;
        benchmark::DoNotOptimize(data[5].Data());
    }
    CountSamples(state, samples);
}
BENCHMARK(WriteSixPresizedBuffers)->Arg(12'001)->Arg(120'001)->Arg(720'001)->Unit(benchmark::kMillisecond);
