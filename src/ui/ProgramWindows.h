#pragma once
// The program's three windows over one device, wired to each other: the main window shows the two
// sensor dialogs and reads its runs' settings from them. The program, the window tests and the
// benchmarks all make them here.
#include "ui/BT_Connect.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

class TDevice;

class TProgramWindows {
public:
    explicit TProgramWindows(TDevice& device);
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    // The dialogs first: the main window holds them from its construction to its end.
    TfrmParameters Parameters;
    TfrmTeskBT Connection;
    TfrmMain Main;
};
