#include "files/OpenSaveExport.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "files/FileWriting.h"
#include "files/UOleExcel.h"
#include "app/RunIdentity.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

struct TKindSettings {
    TExportKind Kind;
    const char* DefaultExt;
    const char* Filter;
    const char* InitialName;
    const char* Extension;  // what the writer accepts
};

// The Synchronie file is a text file: its dialog, initial name and accepted extension agree on ".txt".
constexpr TKindSettings Kinds[] = {
    {ekCSV, "csv", "Text (*.csv)|*.csv", "*.csv", ".csv"},
    {ekBitmap, "bmp", "Bitmap (*.bmp)|*.bmp", "*.bmp", ".bmp"},
    {ekRegressi, "rw3", "Regressi (*.rw3)|*.rw3", "*.rw3", ".rw3"},
    {ekSynchronie, "txt", "Synchronie (*.txt)|*.txt", "*.txt", ".txt"},
    {ekExcel, "xls", "Excel (*.xls)|*.xls", "*.xls", ".xls"},
};

const TKindSettings* Settings(TExportKind kind)
{
    for (const auto& k : Kinds)
        if (k.Kind == kind)
            return &k;
    return nullptr;
}

// Times keep two decimals where the step allows it; a step finer than 10 ms needs three, or
// neighbouring samples would carry the same time.
int TimeDecimals()
{
    const double hundredths = RunSettings.AcqTimeStep * 100;
    return std::abs(hundredths - std::nearbyint(hundredths)) <= 1e-9 ? 2 : 3;
}

std::string Fixed(double value, int decimals)
{
    return FormatFixed(value, decimals);
}

// "%d;"
void AppendInteger(std::string& out, int value)
{
    char buffer[16];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    out += ';';
}

} // namespace

void PrepareExportDialog(TFileDialog& dialog, TExportKind kind)
{
    dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofCreatePrompt;
    const TKindSettings* k = Settings(kind);
    if (!k)
        return;
    dialog.DefaultExt = k->DefaultExt;
    dialog.Filter = k->Filter;
    dialog.FilterIndex = 1;
    dialog.FileName = k->InitialName;
}

void ExportData(TFileDialog& dialog, TExportKind kind, TChart2D& chart, bool accActive, TChart2D& speed)
{
    PrepareExportDialog(dialog, kind);
    const TKindSettings* k = Settings(kind);
    if (!k || !ExecuteForExtension(dialog, k->Extension))
        return;
    const std::string name = dialog.FileName;
    switch (kind) {
    case ekCSV: WriteCSV(name, chart, accActive, speed); break;
    case ekBitmap: chart.ExportToBMP(name); break;
    case ekRegressi: WriteRegressi(name, chart); break;
    case ekSynchronie: WriteSynchronie(name, chart); break;
    case ekExcel: WriteExcel(name, chart); break;
    }
}

void WriteCSV(const std::string& fileName, TChart2D& acc, bool accActive, TChart2D& speed)
{
    TChart2D& active = accActive ? acc : speed;
    const TSignal& signal = active.Signal();
    const int firstChannel = accActive ? 0 : 3;
    TTextFile file;
    std::string header = LoadStr(65150) + ";" + LoadStr(65151) + ";" + LoadStr(65120) + ";";
    for (int c = 0; c < 3; ++c)
        if (signal.GetCurveState(c))
            header += LoadStr(65121 + firstChannel + c) + ";";
    file.WriteLine(header);
    const int timeDecimals = TimeDecimals();
    const auto& time = acc.Signal().XData[0];
    // Rows stop at the last point there is, even with a window computed before the data changed.
    int last = std::min({signal.IndiceMax, static_cast<int>(time.size()) - 1});
    for (int c = 0; c < 3; ++c)
        last = std::min(last, AcqData[firstChannel + c].Length() - 1);
    std::array<const double*, 3> shown{};  // the switched-on channels, in curve order
    std::size_t columns = 0;
    for (int c = 0; c < 3; ++c)
        if (signal.GetCurveState(c))
            shown[columns++] = AcqData[firstChannel + c].Data();
    // An hour of samples is 720,000 rows: each is built in one reused buffer.
    std::string row;
    if (last >= signal.IndiceMin)
        file.Reserve(static_cast<std::size_t>(last - std::max(signal.IndiceMin, 0) + 1) * (24 + 8 * columns));
    for (int i = std::max(signal.IndiceMin, 0); i <= last; ++i) {
        SetDecimalSeparator(",");
        row.clear();
        AppendInteger(row, i);
        AppendInteger(row, i - signal.IndiceMin);
        AppendFixed(row, time[static_cast<std::size_t>(i)], timeDecimals);
        row += ';';
        for (std::size_t k = 0; k < columns; ++k) {
            AppendFixed(row, shown[k][i], 2);
            row += ';';
        }
        file.WriteLine(row);
        SetDecimalSeparator(".");
    }
    file.Save(fileName);
}

void WriteRegressi(const std::string& fileName, TChart2D& chart)
{
    SetDecimalSeparator(".");
    const TRules& rules = chart.Rules();
    const TSignal& signal = chart.Signal();
    const int values = std::max(signal.NbPts() - 1, 0);
    TTextFile file;
    for (const std::string& line : {std::string("EVARISTE REGRESSI WINDOWS 1.0"), std::string("£2 NOM VAR"),
                                    rules.HDUnitText(), rules.VUnitText(), std::string("£2 UNITE VAR"),
                                    rules.HUnitText(), rules.VUnitText(), std::string("£0 GRAPHE VAR"),
                                    std::string("&1 X"), rules.HDUnitText(), std::string("&1 Y"), rules.VUnitText(),
                                    std::string("£1 PAGE COMMENT"), std::string("Données VELKORA")})
        file.WriteLine(line);
    file.WriteLine(Format("&%d VALEUR VAR", {static_cast<long long>(values)}));
    const int timeDecimals = TimeDecimals();
    for (int i = 0; i < values; ++i)
        file.WriteLine(Fixed(signal.XData[0][static_cast<std::size_t>(i)], timeDecimals) + " " +
                       Format("%.1f", {signal.YData[0][static_cast<std::size_t>(i)]}));
    file.Save(fileName);
}

void WriteSynchronie(const std::string& fileName, TChart2D& chart)
{
    SetDecimalSeparator(".");
    const TRules& rules = chart.Rules();
    const TSignal& signal = chart.Signal();
    TTextFile file;
    file.WriteLine("Données VELKORA");
    file.WriteLine(rules.HDUnitText() + ";" + rules.VUnitText());
    file.WriteLine(rules.HUnitText() + ";" + rules.VUnitText());
    const int timeDecimals = TimeDecimals();
    for (int i = 0; i + 1 < signal.NbPts(); ++i)
        file.WriteLine(Fixed(signal.XData[0][static_cast<std::size_t>(i)], timeDecimals) + ";" +
                       Format("%.1f", {signal.YData[0][static_cast<std::size_t>(i)]}));
    file.Save(fileName);
}

void WriteExcel(const std::string& fileName, TChart2D& chart)
{
    if (ExcelStart() == -1)
        return;
    // The application reference goes whatever happens below.
    struct TRelease {
        ~TRelease() { ExcelRelease(); }
    } release;
    const TSignal& signal = chart.Signal();
    ExcelNewWorkbook();
    ExcelSetSheetName("Données VELKORA");
    // The run's identity, where a file manager or the spreadsheet shows what a workbook is.
    if (const std::string title = IdentityTitle(RunIdentity); !title.empty())
        ExcelSetDocumentProperty("Title", title);
    if (RunIdentity.StartMs)
        ExcelSetDocumentProperty("Creation Date", static_cast<double>(*RunIdentity.StartMs) / 86'400'000.0 + 25'569.0);
    ExcelWriteHeader(1, 1, chart.Rules().HDUnitText());
    ExcelWriteHeader(1, 2, chart.Rules().VUnitText());
    for (int i = 0; i + 1 < signal.NbPts(); ++i) {
        ExcelWriteValue(i + 2, 1, signal.XData[0][static_cast<std::size_t>(i)]);
        ExcelWriteValue(i + 2, 2, signal.YData[0][static_cast<std::size_t>(i)]);
    }
    ExcelSaveAndClose(fileName);
}
