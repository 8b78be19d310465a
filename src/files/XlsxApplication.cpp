/*
 * Stands in for the spreadsheet application's automation object inside the process, registered
 * under "Excel.Application". TApplication's Workbooks.Add creates a TWorkbook whose TSheet owns a
 * shared TSheetData. The TCell, TFont, TColumn and TDocumentProperty objects handed out by Get
 * only record values, bold flags, widths and properties in that data. Nothing is written until
 * SaveAs runs WriteWorkbook: the library writes a private temporary workbook, ExactNumbers
 * rewrites its number cells, and the bytes replace the target through WriteFileAtomically. Version
 * reports "16.0", so ExcelSaveAndClose always saves as .xlsx.
 */
#include "files/XlsxApplication.h"

#include "files/FileWriting.h"
#include "files/ZipMember.h"
#include "platform/Errors.h"
#include "platform/Translate.h"
#include "platform/NumberFormat.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <locale.h>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace {

// A recorded cell: its value as last set (monostate until then) and whether Font.Bold was set.
struct TCellData {
    TOleVariant Value;
    bool Bold = false;
};

// Everything a save needs, shared by the sheet and every object handed out for it. Cells is
// ordered by (row, column), which is row-major, the order the sheet XML holds cells in and the
// order ExactNumbers walks.
struct TSheetData {
    std::string Name = "Sheet1";
    std::string Title;                    // document properties; "" and 0: not set
    std::time_t Created = 0;
    std::map<std::pair<long long, long long>, TCellData> Cells;  // (row, column), from 1
    std::map<long long, double> ColumnWidths;                    // column from 1, in characters
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Turns a 1-based column into letters in bijective base 26; the -1 makes Z follow Y and AA follow
// Z. For (3, 28), c = 28 gives B, then c = 1 gives A, so the result is "AB3".
std::string CellReference(long long row, long long column)
{
    std::string letters;
    for (long long c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

// A number cell the workbook can hold: a non-finite value (a damaged file's) is written as the text
// the CSV export writes for it, since a workbook number cannot be one.
bool IsNumber(const TCellData& cell)
{
    // Integers always count; doubles count only when finite, so NaN and infinities go to the text
    // branch in WriteWorkbook.
    return std::holds_alternative<long long>(cell.Value) ||
           (std::holds_alternative<double>(cell.Value) && std::isfinite(std::get<double>(cell.Value)));
}

// The library writes numbers with 16 significant digits, which does not give every double back
// (0.175 for 35 × 0.005 = 0.17500000000000002). Write each number cell's shortest exact form.
std::string ExactNumbers(const TSheetData& sheet, const std::string& workbook)
{
    // Splices the sheet XML in one pass. For each number cell in map order, it finds that cell's
    // element after the previous one, copies everything up to and including "<v>", writes the
    // shortest to_chars form and resumes at "</v>", so all text between cells is kept. A reference
    // such as "A1" is searched with its closing quote, so it never matches "A10".
    const std::string member = "xl/worksheets/sheet1.xml";
    const std::string xml = ReadZipMember(workbook, member);
    std::string out;
    out.reserve(xml.size() + xml.size() / 8);
    std::size_t at = 0;
    for (const auto& [where, cell] : sheet.Cells) {
        if (!IsNumber(cell))
            continue;
        const std::size_t start = xml.find("<c r=\"" + CellReference(where.first, where.second) + "\"", at);
        const std::size_t open = start == std::string::npos ? start : xml.find("<v>", start);
        const std::size_t close = open == std::string::npos ? open : xml.find("</v>", open);
        if (close == std::string::npos)
            throw EInOutError(Arg(Tr("Workbook", "The workbook's cell %1 was not written."), {CellReference(where.first, where.second)}));
        char digits[32];
        // to_chars without a format gives the shortest text that reads back as the same double,
        // and 32 characters hold any double's.
        const auto result = std::to_chars(digits, digits + sizeof digits, ArgNumber(cell.Value));
        out.append(xml, at, open + 3 - at);
        out.append(digits, result.ptr);
        at = close;
    }
    out.append(xml, at, std::string::npos);
    return ReplaceZipMember(workbook, member, out);
}

// The library prints numbers with the C library: keep this thread's numbers in "C" meanwhile,
// whatever locale another library set for the process.
class TCNumbers {
public:
    // Builds a copy of the global locale with only the numeric category set to "C" and makes it
    // this thread's locale. Numbers is declared before Previous, so it already exists when
    // uselocale receives it. The destructor restores the thread's previous locale before freeing
    // the copy.
    TCNumbers()
        : Numbers(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))), Previous(uselocale(Numbers)) {}
    ~TCNumbers()
    {
        uselocale(Previous);
        freelocale(Numbers);
    }
    TCNumbers(const TCNumbers&) = delete;
    TCNumbers& operator=(const TCNumbers&) = delete;

private:
    locale_t Numbers;
    locale_t Previous;
};

// Writes the sheet as a workbook at path; raises EOleError with the library's reason.
void WriteWorkbook(const TSheetData& sheet, const std::string& path)
{
    // numbers holds the C numeric locale for the whole write, including the library's close, where
    // the file is produced.
    const TCNumbers numbers;
    // The library writes a file of its own; a private one, never a name of the user's.
    const std::string temporary = PrivateTemporaryFile(".xlsx");
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (!book)
        throw EOleError(Arg(Tr("Workbook", "The workbook %1 cannot be created"), {path}));
    lxw_doc_properties properties{};
    std::string title = sheet.Title;  // the library's field is not const
    properties.title = title.empty() ? nullptr : title.data();
    properties.created = sheet.Created;  // 0: the library's own time, now
    workbook_set_properties(book, &properties);
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.Name.c_str());
    // A name the library refuses yields no worksheet, so the book is closed and its temporary
    // removed before the error is raised.
    if (!ws) {
        workbook_close(book);
        std::remove(temporary.c_str());
        throw EOleError(Arg(Tr("Workbook", "The sheet name '%1' is not valid"), {sheet.Name}));
    }
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // Columns are 1-based here and 0-based in the library, so column 1 becomes 0; each width
    // applies to that single column.
    for (const auto& [column, width] : sheet.ColumnWidths)
        worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1), width, nullptr);
    // Strings are written as text, finite numbers as numbers and non-finite doubles as their text.
    // Any other value (none, a bool, an object) is written only as a blank when the cell is bold,
    // so the bold format survives; such a cell that is not bold writes nothing.
    for (const auto& [at, cell] : sheet.Cells) {
        const auto row = static_cast<lxw_row_t>(at.first - 1);
        const auto col = static_cast<lxw_col_t>(at.second - 1);
        lxw_format* format = cell.Bold ? bold : nullptr;
        if (const auto* text = std::get_if<std::string>(&cell.Value))
            worksheet_write_string(ws, row, col, text->c_str(), format);
        else if (IsNumber(cell))
            worksheet_write_number(ws, row, col, ArgNumber(cell.Value), format);
        else if (const auto* value = std::get_if<double>(&cell.Value))
            worksheet_write_string(ws, row, col, FormatFixed(*value, 0).c_str(), format);  // NAN, INF, -INF
        else if (cell.Bold)
            worksheet_write_blank(ws, row, col, format);
    }
    // The library produces the file when the book is closed, so its errors appear only here. On
    // failure the temporary is removed and the library's text goes into the EOleError.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        std::remove(temporary.c_str());
        throw EOleError(Arg(Tr("Workbook", "The workbook %1 cannot be saved: %2"), {path, lxw_strerror(result)}));
    }
    // Through the same flushed, atomic replacement as every other file.
    std::string bytes = ReadFile(temporary);
    // The library's file is read back and removed first. ExactNumbers and WriteFileAtomically
    // raise EInOutError, which is rethrown as EOleError so callers of the automation object see
    // one kind of error.
    std::remove(temporary.c_str());
    try {
        bytes = ExactNumbers(sheet, bytes);
    } catch (const EInOutError& error) {
        throw EOleError(error.what());
    }
    try {
        WriteFileAtomically(path, bytes);
    } catch (const EInOutError& error) {
        throw EOleError(error.what());
    }
}

// A cell's font, where only Bold can be set, written straight into the cell's record. Unknown
// never returns, so any other member throws before the assignment.
class TFont final : public TOleObject {
public:
    explicit TFont(TCellData& cell) : Cell(cell) {}
    void Set(const std::string& member, const TOleArgs& args, const TOleVariant& value) override
    {
        if (member != "Bold")
            TOleObject::Set(member, args, value);
        Cell.Bold = ArgBool(value);
    }

private:
    TCellData& Cell;
};

// Value reads and writes the recorded cell, and Font returns a new TFont on the same record. The
// record is a std::map element, whose address stays fixed however many cells are added later.
class TCell final : public TOleObject {
public:
    TCell(std::shared_ptr<TSheetData> sheet, TCellData& cell) : Sheet(std::move(sheet)), Cell(cell) {}
    TOleVariant Get(const std::string& member, const TOleArgs& args) override
    {
        if (member == "Font")
            return TOlePtr(std::make_shared<TFont>(Cell));
        if (member == "Value")
            return Cell.Value;
        return TOleObject::Get(member, args);
    }
    void Set(const std::string& member, const TOleArgs& args, const TOleVariant& value) override
    {
        if (member != "Value")
            TOleObject::Set(member, args, value);
        Cell.Value = value;
    }

private:
    std::shared_ptr<TSheetData> Sheet;  // keeps the cell's storage alive
    TCellData& Cell;
};

// Records one column's ColumnWidth. A later set replaces an earlier one, so only the last width
// reaches the workbook, as with ExcelWriteHeader's two sets.
class TColumn final : public TOleObject {
public:
    TColumn(std::shared_ptr<TSheetData> sheet, long long column) : Sheet(std::move(sheet)), Column(column) {}
    void Set(const std::string& member, const TOleArgs& args, const TOleVariant& value) override
    {
        if (member != "ColumnWidth")
            TOleObject::Set(member, args, value);
        Sheet->ColumnWidths[Column] = ArgNumber(value);
    }

private:
    std::shared_ptr<TSheetData> Sheet;
    long long Column;
};

class TSheet final : public TOleObject {
public:
    TSheet() : Data(std::make_shared<TSheetData>()) {}
    std::shared_ptr<TSheetData> Data;

    TOleVariant Get(const std::string& member, const TOleArgs& args) override
    {
        if (member == "Name")
            return Data->Name;
        if (member == "Cells") {
            // Both indices go through ArgInt, so doubles are truncated. The limits are the xlsx
            // sheet size: 1048576 rows by 16384 columns.
            const long long row = ArgInt(args, 0), col = ArgInt(args, 1);
            if (row < 1 || col < 1 || row > 1048576 || col > 16384)
                throw EOleError(Arg(Tr("Workbook", "Cell (%1, %2) is outside the sheet"), {std::to_string(row), std::to_string(col)}));
            // operator[] adds an empty record on first access, so even reading a cell creates it.
            // An empty, non-bold record writes nothing at save.
            return TOlePtr(std::make_shared<TCell>(Data, Data->Cells[{row, col}]));
        }
        if (member == "Columns")
            return TOlePtr(std::make_shared<TColumn>(Data, ArgInt(args, 0)));
        return TOleObject::Get(member, args);
    }
    void Set(const std::string& member, const TOleArgs& args, const TOleVariant& value) override
    {
        // Only Name can be set. The library judges the name at save, so an invalid one fails in
        // SaveAs.
        if (member != "Name")
            TOleObject::Set(member, args, value);
        Data->Name = ArgText(value);
    }
};

// One named document property; setting its Value records it in the sheet data.
class TDocumentProperty final : public TOleObject {
public:
    TDocumentProperty(std::shared_ptr<TSheetData> data, std::string name) : Data(std::move(data)), Name(std::move(name)) {}
    void Set(const std::string& member, const TOleArgs& args, const TOleVariant& value) override
    {
        if (member != "Value")
            TOleObject::Set(member, args, value);
        if (Name == "Title")
            Data->Title = ArgText(value);
        else if (Name == "Creation Date")
            Data->Created = static_cast<std::time_t>(std::llround((ArgNumber(value) - 25'569.0) * 86'400.0));
        else
            throw EOleError(Arg(Tr("Workbook", "The document property '%1' is not kept"), {Name}));
    }

private:
    std::shared_ptr<TSheetData> Data;
    std::string Name;
};

// Holds one sheet. SaveAs writes it under the name given, while Close only marks the workbook so
// that a later SaveAs is refused.
class TWorkbook final : public TOleObject {
public:
    std::shared_ptr<TSheet> Sheet = std::make_shared<TSheet>();
    bool Closed = false;

    TOleVariant Get(const std::string& member, const TOleArgs& args) override
    {
        if (member == "ActiveSheet")
            return TOlePtr(Sheet);
        if (member == "BuiltinDocumentProperties")
            return TOlePtr(std::make_shared<TDocumentProperty>(Sheet->Data, ArgText(args.at(0))));
        return TOleObject::Get(member, args);
    }
    TOleVariant Call(const std::string& member, const TOleArgs& args) override
    {
        if (member == "SaveAs") {
            if (Closed)
                throw EOleError(Tr("Workbook", "The workbook is closed"));
            WriteWorkbook(*Sheet->Data, ArgText(args.at(0)));
            return {};
        }
        if (member == "Close") {
            Closed = true;  // changes were saved by SaveAs; nothing else is written
            return {};
        }
        return TOleObject::Call(member, args);
    }
};

class TApplication;

class TWorkbooks final : public TOleObject {
public:
    explicit TWorkbooks(TApplication& owner) : Owner(owner) {}
    TOleVariant Call(const std::string& member, const TOleArgs& args) override;

private:
    TApplication& Owner;
};

// The root object. Workbooks returns the shared TWorkbooks, whose Add sets Active; ActiveWorkbook
// and Columns need that active workbook and fail before any Add.
class TApplication final : public TOleObject, public std::enable_shared_from_this<TApplication> {
public:
    std::shared_ptr<TWorkbook> Active;
    // TWorkbooks keeps a reference to this application so that Add can set its Active workbook.
    std::shared_ptr<TWorkbooks> Books = std::make_shared<TWorkbooks>(*this);

    TOleVariant Get(const std::string& member, const TOleArgs& args) override
    {
        if (member == "Workbooks")
            return TOlePtr(Books);
        // Both spellings are accepted; ExcelNewWorkbook asks for "ActiveWorkBook".
        if (member == "ActiveWorkBook" || member == "ActiveWorkbook") {
            if (!Active)
                throw EOleError(Tr("Workbook", "There is no active workbook"));
            return TOlePtr(Active);
        }
        if (member == "Columns") {
            if (!Active)
                throw EOleError(Tr("Workbook", "There is no active workbook"));
            // Application-level Columns forwards to the active workbook's sheet, which is how
            // ExcelWriteHeader reaches it.
            return Active->Sheet->Get("Columns", args);
        }
        if (member == "Version")
            return std::string("16.0");
        return TOleObject::Get(member, args);
    }
};

// Each Add replaces the active workbook with a new, empty one; an earlier workbook lives on only
// while something else holds it.
TOleVariant TWorkbooks::Call(const std::string& member, const TOleArgs& args)
{
    if (member != "Add")
        return TOleObject::Call(member, args);
    Owner.Active = std::make_shared<TWorkbook>();
    return TOlePtr(Owner.Active);
}

} // namespace

// Each CreateOleObject of the name now gets a fresh TApplication with no workbook.
void RegisterSpreadsheetApplication()
{
    RegisterOleObject("Excel.Application", [] { return TOlePtr(std::make_shared<TApplication>()); });
}
