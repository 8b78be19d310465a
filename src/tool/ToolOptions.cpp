/*
 * Turns the velkora-export command line into a TToolOptions. Each argument is read in order:
 * options fill the chart choice, the output folder or the measure and fit settings, and bare words
 * are collected as files. After the loop the combination of options chooses the action, checked in
 * this order: fit, then measure, then info, then an export that needs --format. An export takes
 * either --out-dir with any number of inputs, or exactly one input and one output. Every refusal
 * is an EConvertError built by Bad, so each message ends with the pointer to --help.
 */
#include "tool/ToolOptions.h"

#include "model/Fit.h"
#include "platform/Errors.h"
#include "platform/Translate.h"

#include <charconv>
#include <cmath>
#include <tuple>

namespace {

// One row of Formats: the word --format takes, the format it selects, and the extension
// FormatExtension returns for it. ParseFormat and FormatExtension scan the same table from the
// top, so the first matching row wins.
struct TFormatName {
    const char* Name;
    TToolFormat Format;
    const char* Extension;
};

// The Synchronie file carries ".txt", as the window's export asks for it.
constexpr TFormatName Formats[] = {
    {"csv", TToolFormat::CSV, ".csv"},
    {"regressi", TToolFormat::Regressi, ".rw3"},
    {"synchronie", TToolFormat::Synchronie, ".txt"},
    {"xlsx", TToolFormat::Xlsx, ".xlsx"},
    {"bmp", TToolFormat::Bmp, ".bmp"},
};

// Every parse error goes through here, so each message a user sees names the problem and then
// points to --help.
EConvertError Bad(const std::string& what)
{
    return EConvertError(Arg(Tr("velkora-export", "%1 (see velkora-export --help)"), {what}));
}

TToolFormat ParseFormat(const std::string& text)
{
    // Matching is exact and case-sensitive, so "CSV" falls through to the error.
    for (const auto& f : Formats)
        if (text == f.Name)
            return f.Format;
    throw Bad(Arg(Tr("velkora-export", "unknown format '%1': use csv, regressi, synchronie, xlsx or bmp"), {text}));
}

// Seconds as the user types them: "." as the decimal point whatever the locale, nothing else.
double ParseSeconds(const std::string& option, const std::string& text)
{
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading '+', so one is skipped here: "+1.5" gives 1.5. A lone "+" leaves
    // first == last and is refused below. A leading '-' stays, so "-2" gives -2.
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    // The whole text must be consumed, so "1.5s" is refused at the 's'. "inf" and "nan" parse but
    // fail isfinite. An empty text is refused before its result is looked at.
    if (first == last || result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        throw Bad(Arg(Tr("velkora-export", "%1 wants a number of seconds such as 1.5, not '%2'"), {option, text}));
    return value;
}

// Two times such as 1.5,4 (example shows one in the message).
std::pair<double, double> ParseTimes(const std::string& option, const std::string& times, const char* example)
{
    // Splits at the first comma: "1.5,4" gives (1.5, 4). With "1,2,3" the second part "2,3" stops
    // at its comma and is refused. The two times are not ordered here.
    const auto comma = times.find(',');
    if (comma == std::string::npos)
        throw Bad(Arg(Tr("velkora-export", "%1 wants two times such as %2, not '%3'"), {option, example, times}));
    return {ParseSeconds(option, times.substr(0, comma)), ParseSeconds(option, times.substr(comma + 1))};
}

int ParseSide(const std::string& text, const std::string& whole)
{
    int value = 0;
    // from_chars for int takes no sign and reports overflow as an error, so "+5", "99999999999"
    // and "0" are all refused. The message quotes the whole --size text, not just the bad side.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 1 ||
        value > 8192)
        throw Bad(Arg(Tr("velkora-export", "--size wants WIDTHxHEIGHT in pixels, each from 1 to 8192, not '%1'"),
                      {whole}));
    return value;
}

void ParseSize(const std::string& text, TChartChoice& chart)
{
    // Splits at the first lowercase 'x': "683x226" gives width 683 and height 226. "683X226" has
    // no 'x' and is refused.
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw Bad(Arg(Tr("velkora-export", "--size wants WIDTHxHEIGHT in pixels, such as 683x226, not '%1'"), {text}));
    chart.Width = ParseSide(text.substr(0, x), text);
    chart.Height = ParseSide(text.substr(x + 1), text);
}

// "0,2" or "x,z"; an empty list switches every curve off.
std::array<bool, 3> ParseCurves(const std::string& text)
{
    // All three curves start switched off. An empty text skips the loop and keeps them that way,
    // which is how --curves "" hides every curve.
    std::array<bool, 3> shown{};
    std::size_t start = 0;
    // The test start <= size lets an empty item after a final comma be read and refused: "0,"
    // yields "0", then "". Trace of "x,z": item "x" gives 0 and start becomes 2. find then returns
    // npos, clipped to 3, so item "z" gives 2. start becomes 4 and the loop ends, giving {true,
    // false, true}.
    while (!text.empty() && start <= text.size()) {
        const auto comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        int curve = -1;
        if (item.size() == 1) {
            const char c = item[0];
            // Maps one character: a digit 0–2 to itself, x/y/z (either case) to 0/1/2, anything
            // else to -1. Longer items such as "10" keep -1.
            curve = c >= '0' && c <= '2' ? c - '0' : c == 'x' || c == 'X' ? 0 : c == 'y' || c == 'Y' ? 1
                                                   : c == 'z' || c == 'Z' ? 2 : -1;
        }
        if (curve < 0)
            throw Bad(Arg(Tr("velkora-export", "--curves wants a list such as 0,2 or x,z; '%1' is not a curve"),
                          {item}));
        // A repeated curve, as in "0,0", simply sets the same entry again.
        shown[static_cast<std::size_t>(curve)] = true;
        start = comma + 1;
    }
    return shown;
}

void ParseCursors(const std::string& text, TChartChoice& chart)
{
    // Only these four spellings pass: "vv" or "v,h" is refused. Order does not matter.
    if (text != "v" && text != "h" && text != "vh" && text != "hv")
        throw Bad(Arg(Tr("velkora-export", "--cursors wants v, h or vh, not '%1'"), {text}));
    chart.VerticalMarkers = text.find('v') != std::string::npos;
    chart.HorizontalMarkers = text.find('h') != std::string::npos;
}

} // namespace

// Returns an empty string for a format that has no row in Formats.
const char* FormatExtension(TToolFormat format)
{
    for (const auto& f : Formats)
        if (f.Format == format)
            return f.Extension;
    return "";
}

// Position in the list: ax to gz give 0 to 5, and the magnitudes a and w give 6 and 7. An unknown
// name gives -1, which ParseArguments uses to refuse --channel.
int FitChannelIndex(const std::string& name)
{
    static const char* const names[] = {"ax", "ay", "az", "gx", "gy", "gz", "a", "w"};
    for (int k = 0; k < 8; ++k)
        if (name == names[k])
            return k;
    return -1;
}

// Every format except Xlsx and Bmp counts as text; with the table above these are CSV, Regressi
// and Synchronie.
bool IsTextFormat(TToolFormat format)
{
    return format != TToolFormat::Xlsx && format != TToolFormat::Bmp;
}

// Options are applied as they come, and a repeated option replaces the earlier value. --curves in
// particular replaces the whole set.
TToolOptions ParseArguments(const std::vector<std::string>& args)
{
    TToolOptions options;
    bool formatGiven = false, info = false, measure = false, rangeGiven = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // "--" ends the options: every later argument is a file, even one that starts with '-'.
        if (arg == "--") {
            files.insert(files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // A lone "-" is treated as a file name, as is anything not starting with '-'. Any other
        // word starting with '-' must be an option.
        if (arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);  // "-" too: standard output
            continue;
        }
        // Help and version return at once and skip every later argument. An error in an argument
        // before them is still raised first, so "--format foo --help" fails.
        if (arg == "--help" || arg == "-h") {
            options.Action = TToolOptions::TAction::Help;
            return options;
        }
        if (arg == "--version") {
            options.Action = TToolOptions::TAction::Version;
            return options;
        }
        std::optional<std::string> inlineValue;
        // Only long options split at the first '=': "--from=1.5" becomes "--from" with the value
        // "1.5". "--out-dir=" gives an empty value, which --out-dir refuses.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const auto flag = [&] {
            if (inlineValue)
                throw Bad(Arg(Tr("velkora-export", "%1 takes no value"), {arg}));
        };
        // Without an inline value, the next argument is consumed by advancing i, so "--from -2"
        // reads "-2" as the value rather than as an option.
        const auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw Bad(Arg(Tr("velkora-export", "%1 needs a value"), {arg}));
            return args[++i];
        };
        TChartChoice& chart = options.Chart;
        if (arg == "--format") {
            options.Format = ParseFormat(value());
            formatGiven = true;
        } else if (arg == "--chart") {
            const std::string name = value();
            if (name != "acc" && name != "speed")
                throw Bad(Arg(Tr("velkora-export", "--chart wants acc or speed, not '%1'"), {name}));
            chart.Speed = name == "speed";
        } else if (arg == "--curves") {
            chart.Curves = ParseCurves(value());
        } else if (arg == "--from") {
            chart.From = ParseSeconds(arg, value());
        } else if (arg == "--to") {
            chart.To = ParseSeconds(arg, value());
        } else if (arg == "--size") {
            ParseSize(value(), chart);
        } else if (arg == "--grid") {
            flag();
            chart.Grid = true;
        } else if (arg == "--cursors") {
            ParseCursors(value(), chart);
        } else if (arg == "--out-dir") {
            options.OutDir = value();
            if (options.OutDir.empty())
                throw Bad(Tr("velkora-export", "--out-dir needs a folder"));
        } else if (arg == "--name-by-identity") {
            flag();
            options.NameByIdentity = true;
        } else if (arg == "--info") {
            // The --info file joins the same list as bare files, so "--info a.vkr b.vkr" holds two
            // inputs.
            files.push_back(value());
            info = true;
        } else if (arg == "--measure") {
            std::tie(options.MeasureFrom, options.MeasureTo) = ParseTimes(arg, value(), "1.5,4");
            measure = true;
        } else if (arg == "--fit") {
            options.FitModel = value();
            if (!ModelNamed(options.FitModel))
                throw Bad(Arg(Tr("velkora-export",
                                 "--fit wants mean, line, parabola, sine, damped-sine or exponential, not '%1'"),
                              {options.FitModel}));
        } else if (arg == "--channel") {
            options.FitChannel = value();
            if (FitChannelIndex(options.FitChannel) < 0)
                throw Bad(Arg(Tr("velkora-export", "--channel wants ax, ay, az, gx, gy, gz, a or w, not '%1'"),
                              {options.FitChannel}));
        } else if (arg == "--range") {
            // --range writes the same two fields as --measure. The fit checks below refuse
            // --measure alongside it, so one never overwrites the other.
            std::tie(options.MeasureFrom, options.MeasureTo) = ParseTimes(arg, value(), "2.5,7.5");
            rangeGiven = true;
        } else {
            throw Bad(Arg(Tr("velkora-export", "unknown option '%1'"), {arg}));
        }
    }
    // Any one of the three fit options requires all three. Fit is settled before the other
    // actions, so its refusals take precedence. Chart options such as --curves are not refused
    // here.
    if (!options.FitModel.empty() || !options.FitChannel.empty() || rangeGiven) {
        if (options.FitModel.empty() || options.FitChannel.empty() || !rangeGiven)
            throw Bad(Tr("velkora-export", "--fit MODEL, --channel CH and --range T1,T2 go together"));
        if (info || measure || formatGiven || !options.OutDir.empty() || options.NameByIdentity)
            throw Bad(Tr("velkora-export",
                         "--fit only reads files; it takes no --info, --measure, --format or --out-dir"));
        if (files.empty())
            throw Bad(Tr("velkora-export", "--fit needs a file"));
        options.Action = TToolOptions::TAction::Fit;
        options.Inputs = files;
        return options;
    }
    // --name-by-identity is only valid for a batch export, so it needs --out-dir and neither
    // --info nor --measure.
    if (options.NameByIdentity && (options.OutDir.empty() || info || measure))
        throw Bad(Tr("velkora-export", "--name-by-identity names the files an export writes to --out-dir; "
                                       "give --format and --out-dir DIR"));
    if (measure) {
        if (info || formatGiven || !options.OutDir.empty())
            throw Bad(Tr("velkora-export", "--measure only reads files; it takes no --info, --format or --out-dir"));
        if (files.empty())
            throw Bad(Tr("velkora-export", "--measure needs a file"));
        options.Action = TToolOptions::TAction::Measure;
        options.Inputs = files;
        return options;
    }
    // At least one file is always present here, because --info supplies its own value.
    if (info) {
        if (formatGiven || !options.OutDir.empty())
            throw Bad(Tr("velkora-export", "--info only reads files; it takes no --format or --out-dir"));
        options.Action = TToolOptions::TAction::Info;
        options.Inputs = files;
        return options;
    }
    if (!formatGiven)
        throw Bad(Tr("velkora-export", "no --format given"));
    const auto& c = options.Chart;
    // The order check runs only when both times are given and only for exports. "--from 4 --to 4"
    // is refused; --to alone passes.
    if (c.From && c.To && !(*c.To > *c.From))
        throw Bad(Tr("velkora-export", "--to must be later than --from"));
    // A batch export leaves Output empty; each input gets its name elsewhere.
    if (!options.OutDir.empty()) {
        if (files.empty())
            throw Bad(Tr("velkora-export", "no input file given"));
        options.Inputs = files;
        return options;
    }
    // Without --out-dir exactly two files are needed: the first is the input and the second the
    // output, which may be "-".
    if (files.size() != 2)
        throw Bad(files.size() < 2
                      ? Tr("velkora-export", "give an input file and an output file, or --out-dir")
                      : Tr("velkora-export", "give one input and one output, or --out-dir for several inputs"));
    options.Inputs = {files[0]};
    options.Output = files[1];
    return options;
}

std::string UsageText()
{
    return Tr("velkora-export", R"(Usage: velkora-export --format FORMAT [OPTIONS] INPUT.vkr OUTPUT
       velkora-export --format FORMAT [OPTIONS] --out-dir DIR INPUT.vkr...
       velkora-export --info INPUT.vkr
       velkora-export --measure T1,T2 INPUT.vkr...
       velkora-export --fit MODEL --channel CH --range T1,T2 INPUT.vkr...
Exports a Velkora measurement file with the program's own writers and charts.

Formats (--format):
  csv         table of ranks, time and the switched-on curves of the chart (decimal commas)
  regressi    Regressi file of the chart's first curve
  synchronie  Synchronie text file of the chart's first curve
  xlsx        workbook of the chart's first curve; OUTPUT must end in .xlsx
  bmp         picture of the chart, as the window shows it

Options:
  --chart acc|speed   the chart: accelerations (default) or angular speeds
  --curves LIST       its switched-on curves: 0,1,2 or x,y,z (default all; "" none)
  --from S, --to S    zoom window in seconds (default the whole run)
  --size WxH          chart size in pixels for bmp (default 683x226)
  --grid              grid shown (bmp)
  --cursors v|h|vh    vertical and/or horizontal markers shown (bmp)
  --out-dir DIR       export every input to DIR under its own name and the format's extension
  --name-by-identity  with --out-dir: name each output YYYY-MM-DD_HHMM_NOTE from its run's start
                      (local time there) and note, ASCII letters, digits, - and _ kept; a run
                      without a start keeps its file's name; a name taken gets -2, -3...: no
                      file is ever overwritten
  --info INPUT.vkr    print the file's header, one item a line, with the run's start and note
  --measure T1,T2     print, for each file, the samples nearest T1 and T2 (seconds) and for each
                      channel its values there, difference, slope, min, max, mean, std and
                      integrals between them: tab-separated, "." decimals, shortest exact numbers
  --fit MODEL         fit MODEL (mean, line, parabola, sine, damped-sine, exponential) by least
  --channel CH        squares to channel CH (ax ay az gx gy gz; a, w: the magnitudes) between the
  --range T1,T2       samples nearest T1 and T2, time counted from the first of them; prints each
                      parameter with its standard uncertainty and unit, the RMS and R², one item a
                      line ("param T 1.2034 0.0004 s"), or "error WHY" for a fit that fails
  --help, --version

OUTPUT "-" writes csv, regressi and synchronie to standard output. A bad file or option
writes nothing and exits with a non-zero status; with --out-dir the other files are still
exported.

A run journal (.vkj, kept in ~/.local/state/velkora for each run until it is saved) is read
wherever a .vkr is, as the file a save right after its run would have written.
)");
}
