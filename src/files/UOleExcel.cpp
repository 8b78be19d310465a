/*
 * Drives the spreadsheet application through the late-bound object model, keeping the application,
 * workbook and sheet in globals shared by every call. Callers start with ExcelStart and
 * ExcelNewWorkbook, write cells and properties, then end with ExcelSaveAndClose and ExcelRelease.
 * Each write goes to the sheet or workbook that the last ExcelNewWorkbook set.
 */
#include "files/UOleExcel.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Translate.h"
#include "platform/Utf8.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

TOlePtr ExcelApp;
TOlePtr ExcelWorkbook;
TOlePtr ExcelSheet;

namespace {

// Counts code points, not bytes: "é" is two bytes but one character, so column widths follow what
// is shown.
std::size_t Utf8Length(const std::string& text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        NextCodePoint(text, i);
    return n;
}

// The version text as a number, whatever the application's decimal separator.
double VersionNumber(const std::string& text)
{
    // std::from_chars ignores the locale, so "16.0" reads as 16 even where the decimal separator
    // is a comma. Trailing text such as "16.0a" raises EConvertError.
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw EConvertError(Arg(Tr("Numbers", "'%1' is not a valid floating point value"), {text}));
    return value;
}

} // namespace

int ExcelStart()
{
    try {
        ExcelApp = CreateOleObject("Excel.Application");
        return 0;
    } catch (const std::exception&) {
        MessageDlg(Tr("Workbook", "L'exportation vers Excel ne peut pas s'effectuer.\rVérifiez qu'Excel est installé."), "",
                   mtInformation, mbOK);
        return -1;
    }
}

void ExcelNewWorkbook()
{
    ExcelApp->Object("Workbooks")->Call("Add", {});
    ExcelWorkbook = ExcelApp->Object("ActiveWorkBook");
    ExcelSheet = ExcelWorkbook->Object("ActiveSheet");
}

void ExcelSetSheetName(const std::string& name)
{
    ExcelSheet->Set("Name", {}, name);
}

void ExcelSetDocumentProperty(const std::string& name, const TOleVariant& value)
{
    ExcelWorkbook->Object("BuiltinDocumentProperties", {name})->Set("Value", {}, value);
}

void ExcelWriteHeader(int row, int column, const std::string& text)
{
    if (row <= 0 || column <= 0)
        return;
    TOlePtr columns = ExcelApp->Object("Columns", {static_cast<long long>(column)});
    // The column first takes the text's length and is then widened to 20 when shorter. A
    // 25-character header gives 25; a 5-character one gives 20.
    const auto length = static_cast<long long>(Utf8Length(text));
    columns->Set("ColumnWidth", {}, length);
    if (length < 20)
        columns->Set("ColumnWidth", {}, 20LL);
    TOlePtr cell = ExcelSheet->Object("Cells", {static_cast<long long>(row), static_cast<long long>(column)});
    cell->Object("Font")->Set("Bold", {}, true);
    cell->Set("Value", {}, text);
}

void ExcelWriteValue(int row, int column, double value)
{
    if (row <= 0 || column <= 0)
        return;
    ExcelSheet->Object("Cells", {static_cast<long long>(row), static_cast<long long>(column)})->Set("Value", {}, value);
}

void ExcelSaveAndClose(const std::string& fileName)
{
    std::string name = fileName;
    // From version 12 on, the name becomes .xlsx: "run.xls" is saved as "run.xlsx" and "run.xls"
    // is removed afterwards, with removal errors ignored. A name already ending in .xlsx is kept
    // and nothing is removed.
    if (VersionNumber(ExcelApp->Text("Version")) >= 12)
        name = std::filesystem::path(fileName).replace_extension(".xlsx").string();
    ExcelWorkbook->Call("SaveAs", {name});
    ExcelWorkbook->Call("Close", {true});
    // Only now, with the new workbook saved, may the file of the chosen name go.
    std::error_code error;
    if (name != fileName && std::filesystem::exists(fileName, error))
        std::filesystem::remove(fileName, error);
}

void ExcelRelease()
{
    // Only the application is dropped; ExcelWorkbook and ExcelSheet keep their objects until the
    // next ExcelNewWorkbook.
    ExcelApp.reset();
}
