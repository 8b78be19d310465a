/*
 * Exports a run to one of five file kinds. The Kinds table gives each kind's dialog settings and
 * accepted extension, and AskExportName prepares the dialog and asks until a name has that
 * extension. WriteExport then snapshots the chart's visible curves, index range and unit texts
 * into a TExportView and hands the run to one writer. The CSV writer uses the view's curve states
 * and range, while the Regressi, Synchronie and Excel writers write every sample of the view's
 * first channel with its time. Bitmaps come from the chart itself.
 */
#include "files/OpenSaveExport.h"

#include "app/Global.h"
#include "app/Run.h"
#include "chart/Chart2D.h"
#include "files/FileWriting.h"
#include "files/UOleExcel.h"
#include "app/RunIdentity.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Translate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

struct TKindSettings {
    TExportKind Kind;
    const char* DefaultExt;
    const char* Filter;  // translated when the dialog opens
    const char* InitialName;
    const char* Extension;  // what the writer accepts
};

// The Synchronie file is a text file: its dialog, initial name and accepted extension agree on ".txt".
constexpr TKindSettings Kinds[] = {
    {ekCSV, "csv", TR_NOOP("Export", "Text (*.csv)|*.csv"), "*.csv", ".csv"},
    {ekBitmap, "bmp", TR_NOOP("Export", "Bitmap (*.bmp)|*.bmp"), "*.bmp", ".bmp"},
    {ekRegressi, "rw3", "Regressi (*.rw3)|*.rw3", "*.rw3", ".rw3"},
    {ekSynchronie, "txt", "Synchronie (*.txt)|*.txt", "*.txt", ".txt"},
    {ekExcel, "xls", "Excel (*.xls)|*.xls", "*.xls", ".xls"},
};

// This is a linear search of Kinds. A kind not listed gives nullptr, which leaves the dialog
// without a filter or name and makes AskExportName return false.
const TKindSettings* Settings(TExportKind kind)
{
    for (const auto& k : Kinds)
        if (k.Kind == kind)
            return &k;
    return nullptr;
}

// Times keep two decimals where the step allows it; a step finer than 10 ms needs three, or
// neighbouring samples would carry the same time.
int TimeDecimals(const TRun& run)
{
    // A step of 0.01 s gives 1 hundredth, a whole number, so two decimals; 0.005 s gives 0.5, so
    // three. The 1e-9 tolerance absorbs the binary error of a step such as 0.01.
    const double hundredths = run.Settings.AcqTimeStep * 100;
    return std::abs(hundredths - std::nearbyint(hundredths)) <= 1e-9 ? 2 : 3;
}

std::string Fixed(double value, int decimals)
{
    return FormatFixed(value, decimals);
}

// "%d;"
void AppendInteger(std::string& out, int value)
{
    // Sixteen bytes hold any int, sign included.
    char buffer[16];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    out += ';';
}

} // namespace

void PrepareExportDialog(TFileDialog& dialog, TExportKind kind)
{
    // The options are set even for an unknown kind, because they come before the lookup.
    dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofCreatePrompt;
    const TKindSettings* k = Settings(kind);
    if (!k)
        return;
    dialog.DefaultExt = k->DefaultExt;
    // Every filter passes through Tr here, though only the CSV and bitmap filters are marked with
    // TR_NOOP.
    dialog.Filter = Tr("Export", k->Filter);
    dialog.FilterIndex = 1;
    dialog.FileName = k->InitialName;
}

TExportView ExportViewOf(TChart2D& chart, int firstChannel)
{
    const TSignal& signal = chart.Signal();
    const TRules& rules = chart.Rules();
    TExportView view;
    view.FirstChannel = firstChannel;
    // At most four curve states are copied, and never more than the signal has.
    for (int c = 0; c < std::min(4, signal.NbCrv()); ++c)
        view.Shown[static_cast<std::size_t>(c)] = signal.GetCurveState(c);
    view.IndiceMin = signal.IndiceMin;
    view.IndiceMax = signal.IndiceMax;
    view.HUnitText = rules.HUnitText();
    view.VUnitText = rules.VUnitText();
    view.HDUnitText = rules.HDUnitText();
    return view;
}

void ExportData(TFileDialog& dialog, TExportKind kind, const TRun& run, TChart2D& chart, int firstChannel)
{
    if (AskExportName(dialog, kind))
        WriteExport(kind, dialog.FileName, run, chart, firstChannel);
}

bool AskExportName(TFileDialog& dialog, TExportKind kind)
{
    PrepareExportDialog(dialog, kind);
    const TKindSettings* k = Settings(kind);
    return k && ExecuteForExtension(dialog, k->Extension);
}

void WriteExport(TExportKind kind, const std::string& name, const TRun& run, TChart2D& chart, int firstChannel)
{
    const TExportView view = ExportViewOf(chart, firstChannel);
    switch (kind) {
    case ekCSV: WriteCSV(name, run, view); break;
    case ekBitmap: chart.ExportToBMP(name); break;
    case ekRegressi: WriteRegressi(name, run, view); break;
    case ekSynchronie: WriteSynchronie(name, run, view); break;
    case ekExcel: WriteExcel(name, run, view); break;
    }
}

void WriteCSV(const std::string& fileName, const TRun& run, const TExportView& view)
{
    TTextFile file;
    // The header has three fixed columns, then one column per shown curve, taken from consecutive
    // string ids offset by the first channel.
    std::string header = LoadStr(65150) + ";" + LoadStr(65151) + ";" + LoadStr(65120) + ";";
    for (int c = 0; c < 3; ++c)
        if (view.Shown[static_cast<std::size_t>(c)])
            header += LoadStr(65121 + view.FirstChannel + c) + ";";
    if (view.Shown[3])
        header += std::string(view.FirstChannel == 0 ? "Acceleration magnitude (g)" : "Angular speed magnitude (dps)") + ";";
    file.WriteLine(header);
    const int timeDecimals = TimeDecimals(run);
    // Rows stop at the last sample, even with a window computed before the run changed.
    const int last = std::min(view.IndiceMax, run.Samples() - 1);
    const int first = std::max(view.IndiceMin, 0);
    std::array<const double*, 3> shown{};  // the switched-on channels, in curve order
    std::size_t columns = 0;
    for (int c = 0; c < 3; ++c)
        if (view.Shown[static_cast<std::size_t>(c)])
            shown[columns++] = run.AcqData[view.FirstChannel + c].Data();
    // An hour of samples is 720,000 rows: each is built in one reused buffer.
    std::string row;
    if (last >= first)
        file.Reserve(static_cast<std::size_t>(last - first + 1) * (24 + 8 * columns));
    const TSeparatorScope comma(",");
    for (int i = first; i <= last; ++i) {
        row.clear();
        AppendInteger(row, i);
        // The second column counts from the view's first index, so the first row reads 0 when
        // IndiceMin is not negative.
        AppendInteger(row, i - view.IndiceMin);
        AppendFixed(row, run.Time(i), timeDecimals);
        row += ';';
        for (std::size_t k = 0; k < columns; ++k) {
            AppendFixed(row, shown[k][i], 2);
            row += ';';
        }
        if (view.Shown[3]) {  // after the three, as the chart's fourth curve
            // This matches the header's magnitude column: value 6 when the view starts at channel
            // 0, value 7 otherwise.
            AppendFixed(row, run.Value(view.FirstChannel == 0 ? 6 : 7, i), 2);
            row += ';';
        }
        file.WriteLine(row);
    }
    file.Save(fileName);
}

void WriteRegressi(const std::string& fileName, const TRun& run, const TExportView& view)
{
    const TSeparatorScope point(".");
    const int values = run.Samples();
    TTextFile file;
    for (const std::string& line : {std::string("EVARISTE REGRESSI WINDOWS 1.0"), std::string("£2 NOM VAR"),
                                    view.HDUnitText, view.VUnitText, std::string("£2 UNITE VAR"),
                                    view.HUnitText, view.VUnitText, std::string("£0 GRAPHE VAR"),
                                    std::string("&1 X"), view.HDUnitText, std::string("&1 Y"), view.VUnitText,
                                    std::string("£1 PAGE COMMENT"), std::string("Données VELKORA")})
        file.WriteLine(line);
    // The line before the data gives the number of rows that follow, one per sample of the run.
    file.WriteLine(Format("&%d VALEUR VAR", {static_cast<long long>(values)}));
    const int timeDecimals = TimeDecimals(run);
    const TDataArray& y = run.AcqData[view.FirstChannel];
    for (int i = 0; i < values; ++i)
        file.WriteLine(Fixed(run.Time(i), timeDecimals) + " " + Format("%.1f", {y[i]}));
    file.Save(fileName);
}

void WriteSynchronie(const std::string& fileName, const TRun& run, const TExportView& view)
{
    const TSeparatorScope point(".");
    TTextFile file;
    file.WriteLine("Données VELKORA");
    file.WriteLine(view.HDUnitText + ";" + view.VUnitText);
    file.WriteLine(view.HUnitText + ";" + view.VUnitText);
    const int timeDecimals = TimeDecimals(run);
    const TDataArray& y = run.AcqData[view.FirstChannel];
    for (int i = 0; i < run.Samples(); ++i)
        file.WriteLine(Fixed(run.Time(i), timeDecimals) + ";" + Format("%.1f", {y[i]}));
    file.Save(fileName);
}

void WriteExcel(const std::string& fileName, const TRun& run, const TExportView& view)
{
    if (ExcelStart() == -1)
        return;
    // The application reference goes whatever happens below.
    struct TRelease {
        // The destructor runs on every way out of this function, an exception included, so
        // ExcelRelease always follows a successful ExcelStart.
        ~TRelease() { ExcelRelease(); }
    } release;
    ExcelNewWorkbook();
    ExcelSetSheetName("Données VELKORA");
    // The run's identity, where a file manager or the spreadsheet shows what a workbook is.
    if (const std::string title = IdentityTitle(run.Identity); !title.empty())
        ExcelSetDocumentProperty("Title", title);
    if (run.Identity.StartMs)
        ExcelSetDocumentProperty("Creation Date", static_cast<double>(*run.Identity.StartMs) / 86'400'000.0 + 25'569.0);
    ExcelWriteHeader(1, 1, view.HDUnitText);
    ExcelWriteHeader(1, 2, view.VUnitText);
    const TDataArray& y = run.AcqData[view.FirstChannel];
    for (int i = 0; i < run.Samples(); ++i) {
        // Row 1 holds the headers, so sample i goes in row i + 2, with time in column 1 and the
        // value in column 2.
        ExcelWriteValue(i + 2, 1, run.Time(i));
        ExcelWriteValue(i + 2, 2, y[i]);
    }
    ExcelSaveAndClose(fileName);
}
