#pragma once
// The command line of velkora-export: what to write, from which files, and the state the window's
// buttons and zoom would have left the charts in. Parsing never touches a file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TToolFormat : std::uint8_t { CSV, Regressi, Synchronie, Xlsx, Bmp };

// What the user would have done in the window after opening the file.
struct TChartChoice {
    bool Speed = false;                       // the angular-speed chart is the active (exported) one
    std::array<bool, 3> Curves{true, true, true};  // switched-on curves of that chart
    std::optional<double> From, To;           // zoom window, s; a missing edge is the full window's
    int Width = 683, Height = 226;            // chart control, pixels
    bool Grid = false;
    bool VerticalMarkers = false, HorizontalMarkers = false;
};

struct TToolOptions {
    enum class TAction : std::uint8_t { Export, Info, Measure, Fit, Help, Version } Action = TAction::Export;
    TToolFormat Format = TToolFormat::CSV;
    TChartChoice Chart;
    std::string OutDir;               // batch mode when not empty
    bool NameByIdentity = false;      // batch outputs named from each run's start and note, never overwriting
    std::vector<std::string> Inputs;  // .vkr files
    std::string Output;               // single mode; "-" is standard output (text formats)
    double MeasureFrom = 0, MeasureTo = 0;  // --measure T1,T2, seconds; --fit's --range T1,T2
    std::string FitModel;                   // --fit: mean line parabola sine damped-sine exponential
    std::string FitChannel;                 // --channel: ax ay az gx gy gz, or a, w: the magnitudes
};

// Raises EConvertError with a message for the user on any bad argument.
TToolOptions ParseArguments(const std::vector<std::string>& args);

// --channel's names: ax ay az gx gy gz, then a and w (the magnitudes): 0 to 7, -1 for another.
int FitChannelIndex(const std::string& name);

// The extension a batch export gives its files, dot included.
const char* FormatExtension(TToolFormat format);
bool IsTextFormat(TToolFormat format);

std::string UsageText();
