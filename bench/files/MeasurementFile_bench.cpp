// Reading and writing a 720,001-point measurement file (34.6 MB) in the page cache, beside a plain
// read and a plain write of the same bytes; the atomic save's flush to the disk is measured apart.
#include "app/Global.h"
#include "app/Run.h"
#include "files/FileWriting.h"
#include "files/OpenSaveExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Points = 720'001;

const std::string& Folder()
{
    static const std::string folder = [] {
        const char* dir = std::getenv("VELKORA_BENCH_DIR");
        return std::string(dir ? dir : "/tmp");
    }();
    return folder;
}

// A run saved as Points points: its samples and the point after them.
TRun& Run()
{
    static TRun run;
    static bool made = false;
    if (!made) {
        run.SetSamples(Points - 1);
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < Points - 1; ++i)
                run.AcqData[k][i] = k + i / 64.0;
        made = true;
    }
    return run;
}

std::string Path(const char* name)
{
    return Folder() + "/velkora-bench-" + name;
}

void Writer(benchmark::State& state)
{
    TRun& run = Run();
    for (auto _ : state)
        ReadWriteMeasurementFile(Path("w.vkr"), run, true);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MeasurementFileSize(Points)));
}

void PlainWrite(benchmark::State& state)
{
    const std::string bytes(MeasurementFileSize(Points), 'x');
    for (auto _ : state) {
        const int fd = ::open(Path("p.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void FlushOnly(benchmark::State& state)
{
    const std::string bytes(MeasurementFileSize(Points), 'x');
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(Path("f.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        state.ResumeTiming();
        ::fsync(fd);
        state.PauseTiming();
        ::close(fd);
        state.ResumeTiming();
    }
}

void Reader(benchmark::State& state)
{
    TRun& run = Run();
    ReadWriteMeasurementFile(Path("r.vkr"), run, true);
    for (auto _ : state)
        ReadWriteMeasurementFile(Path("r.vkr"), run, false);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MeasurementFileSize(Points)));
}

void PlainRead(benchmark::State& state)
{
    TRun& run = Run();
    ReadWriteMeasurementFile(Path("r.vkr"), run, true);
    std::string bytes(MeasurementFileSize(Points), '\0');
    for (auto _ : state) {
        const int fd = ::open(Path("r.vkr").c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// The same read into fresh memory, as any loader that keeps the run on display until the new one is
// complete must: the page faults of new buffers are part of every load.
void PlainReadFresh(benchmark::State& state)
{
    TRun& run = Run();
    ReadWriteMeasurementFile(Path("r.vkr"), run, true);
    for (auto _ : state) {
        std::unique_ptr<char[]> bytes(new char[MeasurementFileSize(Points)]);
        const int fd = ::open(Path("r.vkr").c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.get(), MeasurementFileSize(Points)));
        ::close(fd);
        benchmark::DoNotOptimize(bytes.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MeasurementFileSize(Points)));
}

} // namespace

BENCHMARK(PlainReadFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(Writer)->Unit(benchmark::kMillisecond);
BENCHMARK(FlushOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(Reader)->Unit(benchmark::kMillisecond);
