// The main window's file, print and export commands.
#include "ui/FMain.h"

#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "files/FileWriting.h"
#include "files/OpenSaveExport.h"
#include "platform/Errors.h"
#include "platform/Printer.h"
#include "ui/ChartWidget.h"
#include "ui/RestoreBar.h"

namespace {

void SetUpMeasurementDialog(TFileDialog& dialog)
{
    dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofCreatePrompt;
    dialog.DefaultExt = "vkr";
    dialog.Filter = "Velkora (*.vkr)|*.vkr";
    dialog.FilterIndex = 1;
    dialog.FileName = "*.vkr";
}

// The wait pointer for the length of a file transfer, put back also when it fails.
class TWaitPointer {
public:
    TWaitPointer() { SetScreenCursor(crHourGlass); }
    ~TWaitPointer() { SetScreenCursor(crDefault); }
    TWaitPointer(const TWaitPointer&) = delete;
    TWaitPointer& operator=(const TWaitPointer&) = delete;
};

} // namespace

void TfrmMain::SaveCCDLine()
{
    SetUpMeasurementDialog(SaveDialog);
    if (!ExecuteForExtension(SaveDialog, ".vkr"))
        return;  // a run going on goes on
    EndRunQuietly();
    TWaitPointer wait;
    WriteMeasurementFile(SaveDialog.FileName, Display.Run());
    Display.RunSavedAs(SaveDialog.FileName);
    RunOnDisplay(false);
    RunSaved();  // written whole: the run's journal is no longer needed
}

void TfrmMain::OpenCCDLine()
{
    SetUpMeasurementDialog(OpenDialog);
    if (!ExecuteForExtension(OpenDialog, ".vkr"))
        return;  // cancelled: nothing changes, a run going on goes on
    EndRunQuietly();
    OpenMeasurement(OpenDialog.FileName);
}

void TfrmMain::OpenMeasurement(const std::string& name)
{
    if (HasExtension(name, ".vkr")) {
        TWaitPointer wait;
        // A failure is reported by the error box and skips the rebuild: nothing was changed.
        if (Display.ReadMeasurement(name) == TReadOutcome::Loaded) {
            RunOnDisplay();
            if (!Display.ReadWarning.empty())
                RestoreBar->Warn(QString::fromStdString(Display.ReadWarning));
        }
    }
    Display.RebuildAfterOpen();
    DisplayMainConfig();
}

void TfrmMain::EndRunQuietly()
{
    if (Run->Active())
        Run->Stop(TRunStop::Quiet);
}

void TfrmMain::OpenFromCommandLine(const std::string& name)
{
    // No event handler is below this call at start-up: the errors are shown here.
    try {
        if (!HasExtension(name, ".vkr"))
            throw EInOutError(tr("The file %1 was not opened: Velkora opens measurement files whose name ends in .vkr.")
                                  .arg(QString::fromStdString(name))
                                  .toStdString());
        OpenMeasurement(name);
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
}

void TfrmMain::PrintDisplayGraph()
{
    TPrinter& printer = Printer();
    printer.Orientation = poLandscape;
    if (!DialogHost().ExecutePrinterSetup())
        return;
    EndRunQuietly();
    printer.Title = LoadStr(65148);
    Acc().PrintHeading = Speed().PrintHeading = PrintHeading(Display.Run().FileName, Display.Run().Identity);
    WithDefaultLook([&] {
        printer.BeginDoc();
        try {
            if (AccIsActive())
                Acc().Print();
            if (SpeedIsActive())
                Speed().Print();
        } catch (...) {
            printer.EndDoc();
            throw;
        }
        printer.EndDoc();
    });
}

void TfrmMain::ExportCSVClicked()
{
    if (!AskExportName(SaveDialog, ekCSV))
        return;
    EndRunQuietly();
    WriteExport(ekCSV, SaveDialog.FileName, Display.Run(), Display.Active(), AccIsActive() ? 0 : 3);
}

void TfrmMain::ExportBMPClicked()
{
    if (!AskExportName(SaveDialog, ekBitmap))
        return;
    EndRunQuietly();
    TChart2D& chart = Display.Active();
    WithDefaultLook([&] { chart.ExportToBMP(SaveDialog.FileName); });
}
