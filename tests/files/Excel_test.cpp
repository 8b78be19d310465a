/*
 * Tests the workbook export on disk. Each test fills a run through the fixture and writes it,
 * either with WriteExcel or with the lower-level start, header, value, save-and-close and release
 * calls. It then reads single members of the resulting zip back with the unzip tool and searches
 * their XML. The fixture registers the spreadsheet application before each test and routes every
 * dialog into TMessages, so the messages can be counted and compared. A .xls name ends up written
 * as the matching .xlsx, and the application pointer must be null again after an export, whether
 * it succeeded or threw.
 */
#include "FilesFixture.h"

#include "app/RunIdentity.h"
#include "files/OpenSaveExport.h"
#include "files/FileWriting.h"
#include "files/UOleExcel.h"
#include "files/XlsxApplication.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <clocale>
#include <cstdio>
#include <limits>
#include <regex>

namespace {

// Dialog host that never opens a file dialog and records each message as
// text|caption|type|buttons, answering OK, so a test can compare a whole call as one string.
class TMessages final : public TDialogHost {
public:
    std::vector<std::string> Texts;
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        Texts.push_back(text + "|" + caption + "|" + std::to_string(type) + "|" + std::to_string(buttons));
        return mrOk;
    }
    void ShowError(const std::string& text) override { Texts.push_back(text); }
    void SetScreenCursor(TCursor) override {}
};

// One member of the workbook's zip, through the unzip tool.
std::string Member(const std::string& workbook, const std::string& member)
{
    // unzip -p prints the member to standard output, so the result is empty when the member is
    // absent or the pipe could not be opened, and a failed lookup then shows up as a failed find.
    const std::string command = "unzip -p '" + workbook + "' '" + member + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // fread may return fewer than 4096 bytes, so only the n bytes actually read are appended.
    while (pipe && !std::feof(pipe)) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe);
        out.append(buffer, n);
    }
    if (pipe)
        ::pclose(pipe);
    return out;
}

class Excel : public FilesTest {
protected:
    void SetUp() override
    {
        // The base SetUp resets DecimalSeparator to a point before the application is registered
        // and the host installed.
        FilesTest::SetUp();
        RegisterSpreadsheetApplication();
        SetDialogHost(&Messages);
    }
    void TearDown() override
    {
        // The host is removed before the base tear-down, so no later test sends dialogs to this
        // fixture's destroyed member.
        SetDialogHost(nullptr);
        FilesTest::TearDown();
    }
    TMessages Messages;
};

} // namespace

TEST_F(Excel, WorkbookHoldsEverySampleAndNothingAfter)
{
    // Four samples 0.1 s apart: times 0, 0.1, 0.2 and 3 × 0.1 go in rows 2 to 5, under the header
    // row.
    Fill(4, 0.1);
    Run.AcqData[0][1] = 0.1 + 0.2;  // needs all 17 digits, as does the last time, 3 × 0.1
    WriteFileAtomically(Path("w.xls"), "an old workbook");
    // Numbers must not take the user's decimal comma, whatever the process locale says.
    ::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // The application's own separator is also set to a comma, so neither the C library nor the
    // program's formatting may leak it into the cells.
    DecimalSeparator = ",";
    WriteExcel(Path("w.xls"), Run, View());
    ::setlocale(LC_NUMERIC, "C");

    EXPECT_FALSE(std::filesystem::exists(Path("w.xls")));  // replaced by the .xlsx
    const std::string book = Path("w.xlsx");
    ASSERT_TRUE(std::filesystem::exists(book));
    // The export must release the application object it started.
    EXPECT_EQ(ExcelApp, nullptr);
    EXPECT_NE(Member(book, "xl/workbook.xml").find("name=\"Données VELKORA\""), std::string::npos);
    const std::string sheet = Member(book, "xl/worksheets/sheet1.xml");
    const std::string strings = Member(book, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("<t>X</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>g</t>"), std::string::npos);
    // Both columns, time and the first curve, get the same width for their short headings.
    EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"20.7109375\""), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\" width=\"20.7109375\""), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"A1\" s=\"1\" t=\"s\">"), std::string::npos);  // bold
    EXPECT_EQ(sheet.find("r=\"A6\""), std::string::npos);  // four samples, no row after them
    // B3 is row 3, sample 1 of the first curve. The text is parsed with strtod only after the
    // locale went back to C, so a point is read as a point.
    const std::regex number("<c r=\"B3\"><v>([^<]*)</v>");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(sheet, match, number)) << sheet;
    EXPECT_EQ(std::strtod(match[1].str().c_str(), nullptr), 0.1 + 0.2) << match[1];
    // A5 holds the time of the last sample, sample 3.
    const std::regex time("<c r=\"A5\"><v>([^<]*)</v>");
    ASSERT_TRUE(std::regex_search(sheet, match, time));
    EXPECT_EQ(std::strtod(match[1].str().c_str(), nullptr), 3 * 0.1);
}

TEST_F(Excel, DocumentPropertiesCarryTheRunsIdentity)
{
    // Three samples with no identity set: the core properties then carry no title at all.
    Fill(3);
    WriteExcel(Path("plain.xlsx"), Run, View());
    EXPECT_EQ(Member(Path("plain.xlsx"), "docProps/core.xml").find("<dc:title>"), std::string::npos);
    Run.Identity.StartMs = 1'765'536'067'000;  // 2025-12-12 10:41:07 UTC
    Run.Identity.UtcOffsetMinutes = 60;
    Run.Identity.Note = "Ramp & co";
    WriteExcel(Path("named.xlsx"), Run, View());
    const std::string core = Member(Path("named.xlsx"), "docProps/core.xml");
    // The title shows the start in local time, the UTC start moved by the 60-minute offset, and
    // escapes & as &amp;. dcterms:created keeps the UTC start with a Z suffix.
    EXPECT_NE(core.find("<dc:title>12 December 2025 at 11:41 \u2014 Ramp &amp; co</dc:title>"), std::string::npos) << core;
    EXPECT_NE(core.find(">2025-12-12T10:41:07Z</dcterms:created>"), std::string::npos) << core;
}

TEST_F(Excel, NonFiniteValuesAreWrittenAsTheCsvWritesThem)
{
    // Samples 0 to 2 of channel 0 become NaN, +inf and −inf, which land in cells B2 to B4.
    Fill(5);
    Run.AcqData[0][0] = std::numeric_limits<double>::quiet_NaN();  // a damaged but well-formed file's
    Run.AcqData[0][1] = std::numeric_limits<double>::infinity();
    Run.AcqData[0][2] = -std::numeric_limits<double>::infinity();
    WriteExcel(Path("odd.xlsx"), Run, View());
    const std::string sheet = Member(Path("odd.xlsx"), "xl/worksheets/sheet1.xml");
    const std::string strings = Member(Path("odd.xlsx"), "xl/sharedStrings.xml");
    // Each non-finite value is stored as upper-case shared-string text with its cell marked t="s".
    // The lower-case printf spellings must appear nowhere in the sheet.
    for (const char* text : {"<t>NAN</t>", "<t>INF</t>", "<t>-INF</t>"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    for (const char* cell : {"B2", "B3", "B4"})
        EXPECT_NE(sheet.find("<c r=\"" + std::string(cell) + "\" t=\"s\">"), std::string::npos) << cell << sheet;
    EXPECT_EQ(sheet.find("nan"), std::string::npos);
    EXPECT_EQ(sheet.find("inf"), std::string::npos);
}

TEST_F(Excel, NoApplicationTellsTheUserAndWritesNothing)
{
    // With no object registered under the application's name, the export shows exactly one
    // information message, with an empty caption and an OK button, and creates no file.
    RegisterOleObject("Excel.Application", nullptr);
    Fill(3);
    WriteExcel(Path("none.xls"), Run, View());
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_EQ(Messages.Texts[0], "L'exportation vers Excel ne peut pas s'effectuer.\rVérifiez qu'Excel est installé.||" +
                                     std::to_string(mtInformation) + "|" + std::to_string(mbOK));
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
}

TEST_F(Excel, FailedSaveKeepsTheOldFileAndReleasesTheApplication)
{
    // Two hundred samples cannot fit under the 300-byte limit, so the save throws. Both the .xls
    // and the .xlsx already present keep their bytes, and the application is released on that path
    // too.
    Fill(200);
    WriteFileAtomically(Path("k.xls"), "old");
    WriteFileAtomically(Path("k.xlsx"), "older");
    {
        TFileSizeLimit full(300);
        EXPECT_THROW(WriteExcel(Path("k.xls"), Run, View()), std::exception);
    }
    EXPECT_EQ(ExcelApp, nullptr);
    EXPECT_EQ(Bytes(Path("k.xls")), "old");
    EXPECT_EQ(Bytes(Path("k.xlsx")), "older");
}

TEST_F(Excel, HeaderAndValueIgnoreCellsBeforeTheFirst)
{
    // ExcelStart returns 0 when it starts. Rows and columns count from 1, so the row-0 header and
    // the column −1 value are dropped and no A0 cell is written.
    ASSERT_EQ(ExcelStart(), 0);
    ExcelNewWorkbook();
    ExcelWriteHeader(0, 1, "ignored");
    ExcelWriteValue(1, -1, 5);
    ExcelWriteHeader(1, 1, "A heading longer than twenty");
    ExcelWriteValue(2, 1, 5);
    ExcelSaveAndClose(Path("h.xls"));
    ExcelRelease();
    const std::string sheet = Member(Path("h.xlsx"), "xl/worksheets/sheet1.xml");
    // The 28-character heading widens its column to 28.7109375, where short headings give
    // 20.7109375.
    EXPECT_NE(sheet.find("width=\"28.7109375\""), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("r=\"A0\""), std::string::npos);
}
