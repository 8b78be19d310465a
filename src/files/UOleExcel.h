#pragma once
// Writes one curve into a new spreadsheet workbook through the spreadsheet application's
// automation object ("Excel.Application").
#include "files/OleAutomation.h"

#include <string>

extern TOlePtr ExcelApp;       // the application; emptied by ExcelRelease
extern TOlePtr ExcelWorkbook;  // the workbook of the last export
extern TOlePtr ExcelSheet;     // its active sheet

// 0 when the application object was created; -1 (after telling the user) when it could not be.
int ExcelStart();
void ExcelNewWorkbook();
void ExcelSetSheetName(const std::string& name);
// One of the workbook's built-in document properties ("Title", "Creation Date": an automation date,
// days since 30 December 1899, UTC here).
void ExcelSetDocumentProperty(const std::string& name, const TOleVariant& value);
// Bold text at (row, column), from 1; the column at least 20 characters wide. Row or column
// below 1: nothing.
void ExcelWriteHeader(int row, int column, const std::string& text);
void ExcelWriteValue(int row, int column, double value);
// Saves under fileName, as ".xlsx" from application version 12 on; a file of the given name is
// removed once the new workbook is safely saved.
void ExcelSaveAndClose(const std::string& fileName);
void ExcelRelease();
