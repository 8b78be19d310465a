#pragma once
// The spreadsheet application behind "Excel.Application": workbooks held in memory and saved as
// .xlsx files with libxlsxwriter. Its Version reads "16.0".
#include "files/OleAutomation.h"

// Registers the application's factory under "Excel.Application".
void RegisterSpreadsheetApplication();
