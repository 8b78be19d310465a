/*
 * Tests the export kinds at the dialog level and the file level. ExportData runs the save dialog
 * through TNames, which hands back one prepared name and then cancels, and writes the file from a
 * painted chart. The CSV, .rw3 and .txt writers are also called directly with a run and a
 * TExportView, built by the fixture's View or by ExportViewOf. The tests check exact bytes: CSV
 * fields end in ';', rows end in CRLF and numbers take a decimal comma, while the other text
 * formats use a point and text is converted to Windows-1252. A write that fails throws EInOutError
 * and leaves the previous file as it was.
 */
#include "FilesFixture.h"

#include "files/FileWriting.h"
#include "files/OpenSaveExport.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Answers the file dialog: it records the name the dialog was shown with, returns Name, then
// empties Name, so a second showing returns false and counts as a cancel.
class TNames final : public TDialogHost {
public:
    std::string Name;  // answered once; "" cancels, and so does the dialog shown again
    // Counts MessageDlg calls, each answered OK. A test resets it before the export it checks.
    int Messages = 0;
    std::string Shown;  // the name the dialog was last shown with
    bool ExecuteFileDialog(TFileDialog& dialog) override
    {
        Shown = dialog.FileName;
        dialog.FileName = std::exchange(Name, "");
        return !dialog.FileName.empty();
    }
    TModalResult MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override
    {
        ++Messages;
        return mrOk;
    }
    void ShowError(const std::string&) override {}
    void SetScreenCursor(TCursor) override {}
};

class Exports : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        SetDialogHost(&Names);
    }
    void TearDown() override
    {
        SetDialogHost(nullptr);
        FilesTest::TearDown();
    }
    TChart2D Acc, Speed;
    TNames Names;
    TSaveDialog Dialog;
};

} // namespace

TEST_F(Exports, DialogSettingsPerKind)
{
    // Every kind sets the same options and filter index 1; only the default extension, the filter
    // text and the wildcard file name differ.
    const struct { TExportKind kind; const char* ext; const char* filter; const char* name; } cases[] = {
        {ekCSV, "csv", "Text (*.csv)|*.csv", "*.csv"},
        {ekBitmap, "bmp", "Bitmap (*.bmp)|*.bmp", "*.bmp"},
        {ekRegressi, "rw3", "Regressi (*.rw3)|*.rw3", "*.rw3"},
        {ekSynchronie, "txt", "Synchronie (*.txt)|*.txt", "*.txt"},
        {ekExcel, "xls", "Excel (*.xls)|*.xls", "*.xls"},
    };
    for (const auto& c : cases) {
        TSaveDialog dialog;
        PrepareExportDialog(dialog, c.kind);
        EXPECT_EQ(dialog.Options, TOpenOptions{ofOverwritePrompt | ofHideReadOnly | ofCreatePrompt});
        EXPECT_EQ(dialog.DefaultExt, c.ext);
        EXPECT_EQ(dialog.Filter, c.filter);
        EXPECT_EQ(dialog.FileName, c.name);
        EXPECT_EQ(dialog.FilterIndex, 1);
    }
}

TEST_F(Exports, CsvExampleWithDecimalCommas)
{
    Fill(2);
    Run.AcqData[0][0] = 0.12;
    Run.AcqData[0][1] = 0.13;
    Run.AcqData[2][0] = -0.98;
    Run.AcqData[2][1] = -0.97;
    // Acc shows channels 0 to 2. Turning curve 1 off leaves the X and Z columns, which are channel
    // 0 and channel 2.
    Show(Acc, 0);
    Acc.Signal().SetCurveState(1, false);
    Acc.Paint2D();
    Names.Name = Path("t.csv");
    DecimalSeparator = ",";  // a French reader's: the file is the same, and the window keeps it
    ExportData(Dialog, ekCSV, Run, Acc, 0);
    // The first two columns are the absolute index and the index within the window, equal here.
    // Time and values get two decimals and a comma, and every field, the last included, ends in
    // ';'.
    EXPECT_EQ(Bytes(Path("t.csv")), "Abs Rank;Zoom Rank;Time;Acceleration X (g);Acceleration Z (g);\r\n"
                                     "0;0;0,00;0,12;-0,98;\r\n"
                                     "1;1;0,01;0,13;-0,97;\r\n");
    EXPECT_EQ(DecimalSeparator, ",");
    DecimalSeparator = ".";
}

TEST_F(Exports, CsvFollowsTheChartsCurvesAndWindow)
{
    Fill(300);
    // Speed shows channels 3 to 5. With curves 0 and 2 off, only channel 4 is written.
    Show(Speed, 3);
    Speed.Signal().SetCurveState(0, false);
    Speed.Signal().SetCurveState(2, false);
    Speed.Zoom().OffsetX = 1.0;  // samples 100 to 200
    Speed.Zoom().Width = 1.0;
    // RestoreCursPos and Paint2D recompute the index window from the zoom. Rounding may leave
    // IndiceMin at 99 or 100, so the expected row is built from the index read back.
    Speed.RestoreCursPos();
    Speed.Paint2D();
    WriteCSV(Path("s.csv"), Run, ExportViewOf(Speed, 3));
    const std::string text = Bytes(Path("s.csv"));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Abs Rank;Zoom Rank;Time;Angular speed Y (dps);");
    const std::string first = text.substr(text.find("\r\n") + 2, text.find("\r\n", text.find("\r\n") + 2) - text.find("\r\n") - 2);
    const int i = Speed.Signal().IndiceMin;
    EXPECT_GE(i, 99);
    EXPECT_LE(i, 100);
    // The CSV was written with the point set yet holds commas. Format follows DecimalSeparator, so
    // the separator is a comma only while the expected row is built. That row holds absolute rank
    // i, zoom rank 0, time i × 0.01 and channel 4's value 4 + i / 64.
    DecimalSeparator = ",";
    EXPECT_EQ(first, Format("%d;0;%.2f;%.2f;", {static_cast<long long>(i), i * 0.01, 4 + i / 64.0}));
    DecimalSeparator = ".";

    // The magnitude shown: its column after the three, the root of the channels' squares.
    TExportView withMagnitude = ExportViewOf(Speed, 3);
    // Index 3 of Shown switches on the magnitude column, which comes after the per-channel
    // columns.
    withMagnitude.Shown[3] = true;
    WriteCSV(Path("m.csv"), Run, withMagnitude);
    const std::string magnitude = Bytes(Path("m.csv"));
    EXPECT_EQ(magnitude.substr(0, magnitude.find("\r\n")),
              "Abs Rank;Zoom Rank;Time;Angular speed Y (dps);Angular speed magnitude (dps);");
    // The magnitude uses all three channels, X and Z included, though their curves are off.
    const double gx = Run.AcqData[3][i], gy = Run.AcqData[4][i], gz = Run.AcqData[5][i];
    DecimalSeparator = ",";
    const std::string expected = Format("%d;0;%.2f;%.2f;%.2f;", {static_cast<long long>(i), i * 0.01, gy,
                                                                  std::sqrt(gx * gx + gy * gy + gz * gz)});
    DecimalSeparator = ".";
    // Surrounding the text with CRLFs makes it match a whole row, wherever that row lies in the
    // window.
    EXPECT_NE(magnitude.find("\r\n" + expected + "\r\n"), std::string::npos) << expected;

    Speed.Signal().SetCurveState(1, false);  // nothing switched on: three fields a row
    WriteCSV(Path("n.csv"), Run, ExportViewOf(Speed, 3));
    const std::string none = Bytes(Path("n.csv"));
    EXPECT_EQ(none.substr(0, none.find("\r\n")), "Abs Rank;Zoom Rank;Time;");
}

TEST_F(Exports, CsvRowsAreTheWindowsSamplesOnly)
{
    // A window computed before the run changed may reach past its last sample.
    Fill(3);
    // Each case sets IndiceMin and IndiceMax directly on a three-sample run. The window is cut at
    // the last sample: 1 to 9 gives samples 1 and 2, with zoom ranks 0 and 1, while 3 to 9 and 0
    // to −1 give no row.
    const struct { int min, max; const char* rows; } cases[] = {
        {0, 2, "0;0;1;1;2;2;"},
        {1, 9, "1;0;2;1;"},
        {3, 9, ""},
        {0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        TExportView view = View();
        // With no curve shown, each row is just the two ranks and the time.
        view.Shown = {false, false, false};
        view.IndiceMin = c.min;
        view.IndiceMax = c.max;
        WriteCSV(Path("w.csv"), Run, view);
        std::string text = Bytes(Path("w.csv"));
        text = text.substr(text.find("\r\n") + 2);
        std::string ranks;  // the two ranks of every row
        // Each row contributes its text up to and including the second ';', that is, its two
        // ranks. The header row was cut off above, and an empty body skips the loop.
        for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2)
            ranks += text.substr(at, text.find(';', text.find(';', at) + 1) + 1 - at);
        EXPECT_EQ(ranks, c.rows);
    }
}

TEST_F(Exports, TimesKeepThreeDecimalsBelowTenMilliseconds)
{
    // A 0.005 s step: sample 1's time needs three decimals, written 0,005 in the CSV and 0.005 in
    // the .txt, where a 0.01 s step gives two.
    Fill(3, 0.005);
    WriteCSV(Path("f.csv"), Run, View());
    EXPECT_NE(Bytes(Path("f.csv")).find("\r\n1;1;0,005;"), std::string::npos);
    WriteSynchronie(Path("f.txt"), Run, View());
    EXPECT_NE(Bytes(Path("f.txt")).find("\r\n0.005;"), std::string::npos);
}

TEST_F(Exports, RegressiAndSynchronieLines)
{
    Fill(2);
    WriteRegressi(Path("r.rw3"), Run, View());
    // Exact .rw3 bytes. Lines end in CRLF, and 0xA3 and 0xE9 are the Windows-1252 bytes of the
    // text. The point count follows '&', and rows are time and value separated by a space with a
    // point. Channel 0's 0.015625 prints as 0.0 with one decimal.
    EXPECT_EQ(Bytes(Path("r.rw3")), "EVARISTE REGRESSI WINDOWS 1.0\r\n\xA3" "2 NOM VAR\r\nX\r\ng\r\n\xA3" "2 UNITE VAR\r\ns\r\ng\r\n"
                                    "\xA3" "0 GRAPHE VAR\r\n&1 X\r\nX\r\n&1 Y\r\ng\r\n\xA3" "1 PAGE COMMENT\r\n"
                                    "Donn\xE9" "es VELKORA\r\n&2 VALEUR VAR\r\n0.00 0.0\r\n0.01 0.0\r\n");
    WriteSynchronie(Path("s.txt"), Run, View());
    // The .txt form: a title line, a names line and a units line, then time;value rows with
    // points.
    EXPECT_EQ(Bytes(Path("s.txt")), "Donn\xE9" "es VELKORA\r\nX;g\r\ns;g\r\n0.00;0.0\r\n0.01;0.0\r\n");
    WriteSynchronie(Path("speed.txt"), Run, View(3));
    // View(3) starts at channel 3, so the values 3 + i/64 print as 3.0 and the unit is dps.
    EXPECT_EQ(Bytes(Path("speed.txt")), "Donn\xE9" "es VELKORA\r\nX;dps\r\ns;dps\r\n0.00;3.0\r\n0.01;3.0\r\n");

    // One sample gives a count of 1 and one row. No sample gives &0 and no row, and the .txt then
    // holds only its three header lines. The CSV always has its header plus one line per sample.
    const struct { int samples; const char* count; int lines; } cases[] = {{1, "&1 VALEUR VAR\r\n0.00 0.0\r\n", 4},
                                                                           {0, "&0 VALEUR VAR\r\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        Fill(c.samples);
        WriteRegressi(Path("e.rw3"), Run, View());
        const std::string r = Bytes(Path("e.rw3"));
        EXPECT_EQ(r.substr(r.find("&" + std::to_string(c.samples) + " VALEUR")), c.count);
        WriteSynchronie(Path("e.txt"), Run, View());
        const std::string s = Bytes(Path("e.txt"));
        EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), c.lines);
        WriteCSV(Path("e.csv"), Run, View());
        const std::string csv = Bytes(Path("e.csv"));
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + c.samples);
    }
}

TEST_F(Exports, TheKindsOwnExtensionInAnyCaseOrAddedOthersAskAgain)
{
    Fill(2);
    Show(Acc, 0);
    // The kind's own extension is accepted in any case, and a bare name gets it added. Any other
    // or extra extension shows one message and then the dialog again, which cancels, so no file is
    // written.
    const struct { const char* typed; const char* written; int messages; } cases[] = {
        {"a.CSV", "a.CSV", 0}, {"b", "b.csv", 0}, {"c.txt", nullptr, 1}, {"d.csv.bak", nullptr, 1},
    };
    for (const auto& c : cases) {
        Names.Name = Path(c.typed);
        Names.Messages = 0;
        ExportData(Dialog, ekCSV, Run, Acc, 0);
        EXPECT_EQ(Names.Messages, c.messages) << c.typed;
        if (c.written)
            EXPECT_TRUE(std::filesystem::exists(Path(c.written))) << c.typed;
        else
            EXPECT_FALSE(std::filesystem::exists(Path(c.typed))) << c.typed;
    }
    EXPECT_EQ(Names.Shown, Path("d.csv"));  // the name proposed when it was shown again
    Names.Name = Path("x.txt");
    // The .txt kind accepts its own extension, and an empty name cancels the .rw3 export.
    ExportData(Dialog, ekSynchronie, Run, Acc, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("x.txt")));
    Names.Name = "";
    ExportData(Dialog, ekRegressi, Run, Acc, 0);  // cancelled
    // HasExtension ignores case and looks only at the last path component.
    EXPECT_TRUE(HasExtension("/a/RUN.Vkr", ".vkr"));
    EXPECT_FALSE(HasExtension("/a.vkr/run", ".vkr"));
}

TEST_F(Exports, TextIsWindows1252)
{
    // Characters outside the code page become '?', here Ω, while € maps to 0x80.
    EXPECT_EQ(ToWindows1252("£ é € Ω"), "\xA3 \xE9 \x80 ?");
    // ExtractFileExt returns only the final extension of the final component, so a dot in a folder
    // name gives none.
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/c.tar.vkr"), ".vkr");
}

TEST_F(Exports, FailedExportKeepsThePreviousFile)
{
    // A hundred samples cannot fit under 64 bytes, and a file in a folder that does not exist
    // cannot be written. Both throw EInOutError, and k.csv keeps its old bytes.
    Fill(100);
    WriteFileAtomically(Path("k.csv"), "old");
    {
        TFileSizeLimit full(64);
        EXPECT_THROW(WriteCSV(Path("k.csv"), Run, View()), EInOutError);
        EXPECT_THROW(WriteCSV(Path("nofolder/k.csv"), Run, View()), EInOutError);
    }
    EXPECT_EQ(Bytes(Path("k.csv")), "old");
}
