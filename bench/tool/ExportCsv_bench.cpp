// velkora-export's CSV export of a 720,001-point run (an hour at 5 ms), beside a plain buffered
// write of the same text, line by line, to the same folder; prints the ratio of the medians.
// VELKORA_BENCH_DIR chooses the folder (default /tmp).
#include "app/Global.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "tool/ExportJob.h"
#include "tool/ToolOptions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr int Points = 720'001;

std::string Path(const char* name)
{
    // The environment is read on every call, so one variable places the input and every output.
    const char* dir = std::getenv("VELKORA_BENCH_DIR");
    return std::string(dir ? dir : "/tmp") + "/velkora-tool-bench-" + name;
}

// A measurement file of swinging signals, as a run would leave it.
const std::string& Input()
{
    // The file is built once, on first use. It has the same layout the reader takes: version,
    // point count, 32 settings bytes, and the serial at offset 40, followed by six channels of
    // Points doubles each, channel after channel.
    static const std::string path = [] {
        const std::string file = Path("run.vkr");
        const int32_t version = 1, points = Points, serial = 57;
        TAcqSettings settings{};
        settings.AcqTimeStep = 0.005;
        settings.AcqTotalTime = 3600;
        settings.AccRange = 2.0f;
        settings.GyroRange = 2000.0f;
        std::string bytes(44, '\0');
        std::memcpy(bytes.data(), &version, 4);
        std::memcpy(bytes.data() + 4, &points, 4);
        std::memcpy(bytes.data() + 8, &settings, 32);
        std::memcpy(bytes.data() + 40, &serial, 4);
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < Points; ++i) {
                // The first three channels swing with amplitude 1.5 plus a 0.01 ripple, and the
                // last three with 900 plus a 5 ripple.
                const double v = (k < 3 ? 1.5 : 900) * std::sin(i * 0.003 + k) + (k < 3 ? 0.01 : 5) * std::sin(i * 0.9);
                bytes.append(reinterpret_cast<const char*>(&v), 8);
            }
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    return path;
}

TToolOptions CsvOptions()
{
    // Builds the options the same way the command line would.
    return ParseArguments({"--format", "csv", Input(), Path("out.csv")});
}

void ToolCsv(benchmark::State& state)
{
    const TToolOptions options = CsvOptions();
    for (auto _ : state)
        ExportFile(options, Input(), Path("out.csv"));
    // The byte rate uses the size of the output file left by the last iteration.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(Path("out.csv"))));
}

// The same lines, already formatted, through a FILE's own buffer.
void PlainBufferedWrite(benchmark::State& state)
{
    // Gets the exact text by running the tool once. getline strips each newline, so one is
    // appended back to every line.
    ExportFile(CsvOptions(), Input(), Path("out.csv"));
    std::ifstream in(Path("out.csv"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    std::size_t size = 0;
    for (auto _ : state) {
        std::FILE* out = std::fopen(Path("plain.csv").c_str(), "wb");
        // Reset on each pass, so after the loop it holds one file's byte count.
        size = 0;
        for (const std::string& line : lines)
            size += std::fwrite(line.data(), 1, line.size(), out);
        std::fclose(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// Keeps the medians to print their ratio after the table.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Medians;
    // With ReportAggregatesOnly, the runs passed here are aggregate rows. Only the median row of
    // each benchmark is kept, under its function name.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                Medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

} // namespace

// Seven repetitions per benchmark give the median that the ratio below uses.
BENCHMARK(PlainBufferedWrite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(ToolCsv)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    InitNumberFormat();
    InitFonts();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // operator[] yields 0 for a benchmark that did not run, for example when a filter excluded it,
    // and the check below then skips the ratio.
    const double plain = reporter.Medians["PlainBufferedWrite"], tool = reporter.Medians["ToolCsv"];
    if (plain > 0 && tool > 0)
        std::printf("CSV export / plain buffered write of the same bytes, medians: %.1f ms / %.1f ms = %.2f (target: 3 or less)\n",
                    tool, plain, tool / plain);
    // Deletes the generated input and both outputs once all benchmarks have run.
    for (const char* name : {"run.vkr", "out.csv", "plain.csv"})
        std::remove(Path(name).c_str());
    benchmark::Shutdown();
    return 0;
}
