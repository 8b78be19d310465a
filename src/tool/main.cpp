// velkora-export: measurement files to CSV, Regressi, Synchronie, workbooks and pictures, from a
// script, with the program's own reader, writers and charts.
#include "app/Version.h"
#include "i18n/Language.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "tool/ExportJob.h"
#include "tool/ToolOptions.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Exit codes: 0 when every requested file went through, ExitFailed when at least one file failed
// even if others were written, and ExitUsage when the arguments do not parse or --info is given no
// file.
constexpr int ExitFailed = 1;  // a file could not be exported or read
constexpr int ExitUsage = 2;   // the command line itself is wrong

// The program's name stays as it is; the message after it is in the user's language.
void Report(const std::string& message)
{
    std::fprintf(stderr, "velkora-export: %s\n", message.c_str());
}

// Prints each input's header to standard output. With two or more inputs, each block starts with a
// "file:" line, and every block after the first is preceded by a blank line. A file that throws is
// reported, and the remaining files still print.
int Info(const TToolOptions& options)
{
    if (options.Inputs.empty()) {
        Report(Tr("velkora-export", "--info needs a file (see velkora-export --help)"));
        return ExitUsage;
    }
    int result = 0;
    for (std::size_t i = 0; i < options.Inputs.size(); ++i) {
        const std::string& input = options.Inputs[i];
        try {
            if (options.Inputs.size() > 1)
                std::printf("%sfile: %s\n", i > 0 ? "\n" : "", input.c_str());
            PrintHeader(input, stdout);
        } catch (const std::exception& error) {
            Report(error.what());
            result = ExitFailed;
        }
    }
    return result;
}

// Each input is measured over the same MeasureFrom..MeasureTo window. A file that throws is
// reported and sets the result to 1, but the loop goes on to the next file.
int MeasureFiles(const TToolOptions& options)
{
    int result = 0;
    for (const std::string& input : options.Inputs) {
        try {
            PrintMeasure(input, options.MeasureFrom, options.MeasureTo, stdout);
        } catch (const std::exception& error) {
            Report(error.what());
            result = ExitFailed;
        }
    }
    return result;
}

int FitFiles(const TToolOptions& options)
{
    int result = 0;
    for (const std::string& input : options.Inputs) {
        try {
            // PrintFit can fail in two ways: by returning false or by throwing. Both give
            // ExitFailed, but only a thrown error is reported here.
            if (!PrintFit(input, options.FitModel, options.FitChannel, options.MeasureFrom, options.MeasureTo, stdout))
                result = ExitFailed;
        } catch (const std::exception& error) {
            Report(error.what());
            result = ExitFailed;
        }
    }
    return result;
}

int Batch(const TToolOptions& options)
{
    std::error_code code;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception, so the whole batch stops with one message before any file is read.
    if (!std::filesystem::is_directory(options.OutDir, code)) {
        Report(Arg(Tr("velkora-export", "The folder %1 does not exist."), {options.OutDir}));
        return ExitFailed;
    }
    int failed = 0;
    // Output names chosen so far in this run. A repeated name fails only the input that repeats
    // it, and earlier results stay as they were.
    std::set<std::string> written;
    for (const std::string& input : options.Inputs) {
        try {
            const std::string output = options.NameByIdentity
                                           ? ReserveIdentityOutputName(options.OutDir, input, options.Format)
                                           : BatchOutputName(options.OutDir, input, options.Format);
            // Two inputs of the same name would overwrite each other's result.
            if (!written.insert(output).second)
                throw EInOutError(Arg(Tr("velkora-export",
                                         "The file %1 would overwrite %2, written for an earlier input."),
                                      {input, output}));
            // When the export throws after an identity name was reserved, that name is given up
            // first. The bare throw then passes the original exception to the outer handler, which
            // reports and counts it.
            try {
                ExportFile(options, input, output);
            } catch (...) {
                if (options.NameByIdentity)
                    std::filesystem::remove(output);  // the name reserved for it, still empty
                throw;
            }
        } catch (const std::exception& error) {
            Report(error.what());
            ++failed;
        }
    }
    // Example: with five inputs of which two fail, the summary reads "2 of 5 files not exported"
    // and the exit code is 1.
    if (failed > 0)
        Report(Arg(Tr("velkora-export", "%1 of %2 files not exported"),
                   {std::to_string(failed), std::to_string(options.Inputs.size())}));
    return failed > 0 ? ExitFailed : 0;
}

} // namespace

int main(int argc, char** argv)
{
    SpeakLanguage(ChosenLanguage(""));  // the locale's language for the messages; outputs stay English
    InitNumberFormat();
    TToolOptions options;
    try {
        // argv + 1 skips the program's own name. A parse error ends the program with code 2 before
        // any file is opened.
        options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        Report(error.what());
        return ExitUsage;
    }
    // Help and Version return 0 whatever else was given. Info, Measure and Fit return before
    // InitFonts, so only an export pays for the fonts.
    switch (options.Action) {
    case TToolOptions::TAction::Help: std::fputs(UsageText().c_str(), stdout); return 0;
    case TToolOptions::TAction::Version: std::printf("velkora-export %s\n", VelkoraVersion()); return 0;
    case TToolOptions::TAction::Info: return Info(options);
    case TToolOptions::TAction::Measure: return MeasureFiles(options);
    case TToolOptions::TAction::Fit: return FitFiles(options);
    case TToolOptions::TAction::Export: break;
    }
    try {
        InitFonts();  // the charts write their rules' text, whatever the format
    } catch (const std::exception& error) {
        Report(error.what());
        return ExitFailed;
    }
    // A non-empty OutDir selects batch mode. Otherwise Inputs[0] is read without a check, so the
    // parser must leave at least one input for a single export.
    if (!options.OutDir.empty())
        return Batch(options);
    try {
        ExportFile(options, options.Inputs[0], options.Output);
    } catch (const std::exception& error) {
        Report(error.what());
        return ExitFailed;
    }
    return 0;
}
