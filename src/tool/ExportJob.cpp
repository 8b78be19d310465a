/*
 * Carries out the command-line tool's jobs on a measurement file, with no window on screen. Each
 * job installs a TQuietHost for as long as it runs, through TScopedHost, so messages the shared
 * reading and writing routines would show are captured instead. ExportFile checks the names, opens
 * the file in a THeadlessWindow and applies the chart choices in order. It then writes the chosen
 * format, through a scratch folder when the output is standard output. PrintHeader, PrintMeasure
 * and PrintFit read the run and print plain text to a stream, raising EInOutError when that stream
 * cannot be written.
 */
#include "tool/ExportJob.h"

#include "app/Global.h"
#include "app/KeptRuns.h"
#include "app/RunIdentity.h"
#include "files/FileWriting.h"
#include "files/JournalFile.h"
#include "files/OpenSaveExport.h"
#include "files/XlsxApplication.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Translate.h"
#include "display/Measure.h"
#include "model/Fit.h"
#include "tool/HeadlessWindow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Messages the program's routines would show in a box become the job's error instead.
class TQuietHost final : public TDialogHost {
public:
    std::string Message;
    // No file dialog is ever accepted, so a routine that asks for a name gives up.
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons) override
    {
        Message = text;
        // Every question is answered with abort, so routines stop instead of waiting for someone.
        return mrAbort;
    }
    void ShowError(const std::string& text) override { Message = text; }
    void SetScreenCursor(TCursor) override {}
};

class TScopedHost {
public:
    explicit TScopedHost(TDialogHost& host) { SetDialogHost(&host); }
    // Passes nullptr on destruction, not any host that was installed before.
    ~TScopedHost() { SetDialogHost(nullptr); }
    TScopedHost(const TScopedHost&) = delete;
    TScopedHost& operator=(const TScopedHost&) = delete;
};

// A private folder for what goes to standard output: the writers write whole files only.
class TScratchFolder {
public:
    TScratchFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder with owner-only
        // access.
        std::string pattern = (fs::temp_directory_path() / "velkora-export-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            const std::string why = std::strerror(errno);  // before Tr() can touch errno
            throw EInOutError(Arg(Tr("velkora-export", "Cannot create a temporary folder: %1."), {why}));
        }
        Path = pattern;
    }
    ~TScratchFolder()
    {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing; a folder that cannot be
        // removed is left behind.
        fs::remove_all(Path, error);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    std::string Path;
};

void CheckOutputName(const TToolOptions& options, const std::string& input, const std::string& output)
{
    if (output == "-") {
        // bmp and xlsx are refused for standard output before any work is done.
        if (!IsTextFormat(options.Format))
            throw EInOutError(Arg(Tr("velkora-export",
                                     "Standard output takes only csv, regressi and synchronie; give a file name for %1."),
                                  {options.Format == TToolFormat::Bmp ? "bmp" : "xlsx"}));
        return;
    }
    if (options.Format == TToolFormat::Xlsx && !HasExtension(output, ".xlsx"))
        throw EInOutError(Arg(Tr("velkora-export", "The workbook %1 must have a name ending in .xlsx."), {output}));
    std::error_code error;
    // equivalent compares files on disk; an output that does not exist yet sets error and returns
    // false, so the check passes.
    if (fs::equivalent(input, output, error))
        throw EInOutError(Arg(Tr("velkora-export", "The output %1 is the input file itself."), {output}));
}

void Write(const TToolOptions& options, THeadlessWindow& window, const std::string& output, TQuietHost& host)
{
    TChart2D& chart = window.Active();
    const TExportView view = ExportViewOf(chart, window.AccIsActive() ? 0 : 3);
    switch (options.Format) {
    case TToolFormat::CSV: WriteCSV(output, window.Run(), view); break;
    case TToolFormat::Regressi: WriteRegressi(output, window.Run(), view); break;
    case TToolFormat::Synchronie: WriteSynchronie(output, window.Run(), view); break;
    case TToolFormat::Bmp: chart.ExportToBMP(output); break;
    case TToolFormat::Xlsx:
        // Cleared first, so only a message from this write counts as a failure.
        host.Message.clear();
        WriteExcel(output, window.Run(), view);
        if (!host.Message.empty()) {  // the spreadsheet application could not be started
            std::string text = host.Message;
            // Carriage returns in the message become spaces.
            std::replace(text.begin(), text.end(), '\r', ' ');
            throw EOleError(text);
        }
        break;
    }
}

void CopyToStandardOutput(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves failbit set without eof, which raises the error below.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        throw EInOutError(Arg(Tr("velkora-export", "Cannot read back %1."), {path}));
    // fflush makes a write error show up here, with errno set, rather than at exit.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        const std::string why = std::strerror(errno);
        throw EInOutError(Arg(Tr("velkora-export", "Cannot write to standard output: %1."), {why}));
    }
}

// Shortest text that reads back as the same value (a float as a float), "." as the point.
template <typename T>
std::string Number(T value)
{
    char buffer[64];
    // to_chars with no format writes the shortest text that reads back as the same value, with no
    // regard to the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

void CheckInputName(const std::string& input)
{
    // Checked by name only; the content is read later.
    if (!HasExtension(input, ".vkr") && !HasExtension(input, ".vkj"))
        throw EInOutError(Arg(Tr("velkora-export", "The file %1 is not a measurement file: its name must end in .vkr "
                                                   "(.vkj for a run journal)."),
                              {input}));
}

namespace {

// The run of input as the window's open gives it, the read's messages kept quiet.
TRun ReadToolRun(const std::string& input)
{
    CheckInputName(input);
    TQuietHost host;
    TScopedHost scope(host);
    TMainDisplay display;
    ReadStoredRun(display, input);
    return display.Run();
}

} // namespace

std::string BatchOutputName(const std::string& outDir, const std::string& input, TToolFormat format)
{
    // The input's file name with the format's extension, placed in outDir: two inputs with the
    // same name in different folders give the same output name.
    return (fs::path(outDir) / fs::path(input).filename().replace_extension(FormatExtension(format))).string();
}

std::string ReserveIdentityOutputName(const std::string& outDir, const std::string& input, TToolFormat format)
{
    // Named after the run's identity when that gives a stem, otherwise after the input file.
    std::string stem = IdentityFileStem(ReadStoredIdentity(input));
    if (stem.empty())
        stem = fs::path(input).stem().string();
    const std::string extension = FormatExtension(format);
    for (int k = 1;; ++k) {
        // k = 1 uses the bare stem, then stem-2, stem-3 and so on.
        const std::string name = (fs::path(outDir) / (stem + (k > 1 ? "-" + std::to_string(k) : "") + extension)).string();
        // O_EXCL makes creation fail with EEXIST when the name is taken, so checking and claiming
        // a name is one step even when other jobs run at the same time; the empty file holds the
        // name for the writer.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        // Any other error, such as a missing folder or no permission, ends the search instead of
        // trying further names.
        if (errno != EEXIST) {
            const std::string why = std::strerror(errno);
            throw EInOutError(Arg(Tr("velkora-export", "Cannot create %1: %2."), {name, why}));
        }
    }
}

void ExportFile(const TToolOptions& options, const std::string& input, const std::string& output)
{
    CheckInputName(input);
    // Both names are checked before the file is opened or any work is done.
    CheckOutputName(options, input, output);
    TQuietHost host;
    TScopedHost scope(host);
    if (options.Format == TToolFormat::Xlsx)
        RegisterSpreadsheetApplication();

    const TChartChoice& choice = options.Chart;
    const bool picture = options.Format == TToolFormat::Bmp;
    THeadlessWindow window(choice.Width, choice.Height, picture);
    // The window is set up in a fixed order: open, curves, active chart, buttons, zoom, then
    // Settle before anything is written.
    window.Open(input);
    window.ShowCurves(choice.Speed, choice.Curves);
    window.SetActiveChart(choice.Speed);
    // The grid and the markers change nothing but the picture.
    if (picture && choice.Grid)
        window.PressGrid();
    if (picture && choice.VerticalMarkers)
        window.PressVerticalMarkers();
    if (picture && choice.HorizontalMarkers)
        window.PressHorizontalMarkers();
    if (choice.From || choice.To) {
        const TSignal& full = window.Active().Signal();
        // A missing end of the range falls back to the signal's own start or end, so giving only
        // From zooms from there to the end.
        window.BoxZoom(choice.From.value_or(full.OffsetX()), choice.To.value_or(full.OffsetX() + full.Width()));
    }
    window.Settle();

    if (output != "-") {
        Write(options, window, output, host);
        return;
    }
    TScratchFolder scratch;
    // Written whole under a fixed name in the scratch folder, then copied out; the folder is
    // removed when scratch goes out of scope, after the copy.
    const std::string path = (fs::path(scratch.Path) / ("out" + std::string(FormatExtension(options.Format)))).string();
    Write(options, window, path, host);
    CopyToStandardOutput(path);
}

void PrintHeader(const std::string& input, std::FILE* out)
{
    CheckInputName(input);
    TQuietHost host;
    TScopedHost scope(host);
    TMainDisplay display;
    std::string first;
    int32_t points = 0;  // as stored
    if (HasExtension(input, ".vkj")) {
        // A journal: when its run began, and whether it ended or was cut off.
        const TKeptRun run = ReadKeptRun(input);
        ReadStoredRun(display, input);
        // In the run's own time, as its start: line says it.
        const std::time_t start = static_cast<std::time_t>(run.StartMs / 1000);
        std::tm when{};
        // With a stored offset, the time is shifted by hand and read as UTC, so the machine's zone
        // plays no part (an offset of 60 adds 3600 s); without one, the local zone is used.
        if (run.Identity.UtcOffsetMinutes) {
            const std::time_t shifted = start + std::time_t{*run.Identity.UtcOffsetMinutes} * 60;
            gmtime_r(&shifted, &when);
        } else {
            localtime_r(&start, &when);
        }
        char date[32];
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &when);
        first = "journal of the run of: " + std::string(date) + "\n" + "run: " + (run.Finished ? "ended" : "cut off") + "\n";
        points = display.Run().Samples() + 1;  // as the file saved after it would hold them
    } else {
        ReadStoredRun(display, input, &points);
        // The reader checked the whole file: its first four bytes are the version.
        std::int32_t version = 0;
        // Read in the machine's byte order.
        std::ifstream(input, std::ios::binary).read(reinterpret_cast<char*>(&version), sizeof version);
        first = "version: " + std::to_string(version) + "\n";
    }
    const TRun& run = display.Run();
    const std::string text = first +
                             "samples: " + std::to_string(run.Samples()) + "\n" +
                             "points: " + std::to_string(points) + "\n" +
                             "time step (s): " + Number(run.Settings.AcqTimeStep) + "\n" +
                             "total time (s): " + Number(run.Settings.AcqTotalTime) + "\n" +
                             "acceleration range (g): " + Number(run.Settings.AccRange) + "\n" +
                             "angular speed range (dps): " + Number(run.Settings.GyroRange) + "\n" +
                             "serial number: " + std::to_string(run.SerialNumber) + "\n" +
                             "start: " + IdentityStartIso(run.Identity) + "\n" +
                             "note:" + (run.Identity.Note.empty() ? "" : " " + run.Identity.Note) + "\n";
    // fputs returns a negative value on error, and fflush reports a full disk or a closed pipe
    // here.
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
        const std::string why = std::strerror(errno);
        throw EInOutError(Arg(Tr("velkora-export", "Cannot write the header of %1: %2."), {input, why}));
    }
}

void PrintMeasure(const std::string& input, double t1, double t2, std::FILE* out)
{
    const TRun run = ReadToolRun(input);
    const int samples = run.Samples();
    if (samples < 1)
        throw EInOutError(Arg(Tr("velkora-export", "The file %1 holds no sample to measure."), {input}));
    // Measure is given the six acquisition channels as raw pointers, each read for samples values.
    std::array<const double*, 6> channels{};
    for (std::size_t k = 0; k < 6; ++k)
        channels[k] = run.AcqData[k].Data();
    const std::string text = MeasureText(input, Measure(channels, samples, run.Settings.AcqTimeStep, t1, t2));
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
        const std::string why = std::strerror(errno);
        throw EInOutError(Arg(Tr("velkora-export", "Cannot write the measures of %1: %2."), {input, why}));
    }
}

bool PrintFit(const std::string& input, const std::string& model, const std::string& channel, double t1, double t2,
              std::FILE* out)
{
    std::string text = "file " + input + "\n";
    // Every outcome, success or error, ends in one write of the whole text, so a reader always
    // gets the file line first.
    const auto write = [&] {
        if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
            const std::string why = std::strerror(errno);
            throw EInOutError(Arg(Tr("velkora-export", "Cannot write the fit of %1: %2."), {input, why}));
        }
    };
    const TRun run = ReadToolRun(input);
    const int samples = run.Samples();
    const double step = run.Settings.AcqTimeStep;
    if (samples < 1) {
        text += "error the file holds no sample\n";
        write();
        // A file with no sample is reported in the output and by the false result, not by an
        // exception.
        return false;
    }
    // Reversed ends are swapped so that t1 <= t2.
    if (t1 > t2)
        std::swap(t1, t2);
    const int from = NearestSample(t1, step, samples), to = NearestSample(t2, step, samples);
    const int k = FitChannelIndex(channel);
    // The samples from through to, both included: ends snapped to samples 10 and 20 give 11
    // values.
    std::vector<double> y(static_cast<std::size_t>(to - from + 1));
    for (int i = from; i <= to; ++i)
        y[static_cast<std::size_t>(i - from)] = run.Value(k, i);
    const std::string unit = TRun::Unit(k);
    const TFit fit = FitModel(*ModelNamed(model), y.data(), static_cast<int>(y.size()), step, unit);
    // The range printed is the snapped sample times, not t1 and t2 as given.
    text += "model " + model + "\nchannel " + channel + "\nrange " + ShortestText(from * step) + " " +
            ShortestText(to * step) + "\nsamples " + std::to_string(to - from + 1) + "\n";
    // A fit that fails still prints its model, channel and range before the error line.
    if (!fit.Ok()) {
        text += "error " + fit.Error + "\n";
        write();
        return false;
    }
    for (const TFitParam& p : fit.Params)
        text += "param " + p.Name + " " + ShortestText(p.Value) + " " + ShortestText(p.Uncertainty) + " " + p.Unit + "\n";
    text += "rms " + ShortestText(fit.Rms) + " " + unit + "\nr2 " + ShortestText(fit.R2) + "\n";
    write();
    return true;
}
