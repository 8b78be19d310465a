// The main window's side of the recovery journal: each run is kept as it is taken, the runs left
// unsaved are offered at start-up, and a saved run's journal goes.
#include "ui/FMain.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/KeptRuns.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "files/JournalFile.h"
#include "platform/Dialogs.h"
#include "ui/RestoreBar.h"

#include <chrono>

void TfrmMain::BeginJournal()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    JournalWarned = !KeepJournal;
    ShownJournal.clear();
    if (!KeepJournal)
        return;
    if (Journal.Begin(JournalFolder(), RunSettings, SerialNumber, std::chrono::duration_cast<std::chrono::milliseconds>(now).count()))
        ShownJournal = Journal.Path();
    WarnJournal();
}

void TfrmMain::AppendJournal(int32_t samples)
{
    Journal.Append(AcqData, samples);
    WarnJournal();
}

void TfrmMain::EndJournal(int32_t samples, bool replaced)
{
    // A file opened during the run replaced the buffers: the journal already holds the run's samples.
    if (!replaced)
        Journal.Append(AcqData, samples);
    WarnJournal();
    Journal.Finish();
}

void TfrmMain::WarnJournal()
{
    if (Journal.Problem().empty() || JournalWarned)
        return;
    JournalWarned = true;  // once a run: the run goes on without its journal
    RestoreBar->Warn(QString::fromStdString("This run is not kept for recovery after a crash: " + Journal.Problem()));
}

void TfrmMain::OfferKeptRuns()
{
    RestoreBar->Offer(ListKeptRuns(JournalFolder()));
}

void TfrmMain::OpenKeptRun(const std::string& path)
{
    AcqInProgress = false;
    ReadJournalFile(path, Acc());  // a damaged journal is reported by the error box and changes nothing
    FollowMeasurementRead(Acc(), Speed(), true);
    RunDataReplaced = RunActive();
    RebuildAfterOpen(Acc(), Speed());
    DisplayMainConfig();
    ShownJournal = path;
    RestoreBar->Offer({});
}

void TfrmMain::DiscardKeptRun(const std::string& path)
{
    RemoveKeptRun(path);
    if (ShownJournal == path)
        ShownJournal.clear();
    RestoreBar->Drop(path);
}

void TfrmMain::RunSaved()
{
    if (ShownJournal.empty())
        return;
    if (Journal.Active() && Journal.Path() == ShownJournal)
        Journal.MarkSaved();  // removed when the run ends
    else
        RemoveKeptRun(ShownJournal);
    RestoreBar->Drop(ShownJournal);
    ShownJournal.clear();
}
