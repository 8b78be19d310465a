// The main window's side of the recovery journal: each run is kept as it is taken, the runs left
// unsaved are offered at start-up, and a saved run's journal goes.
#include "ui/FMain.h"

#include "app/KeptRuns.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "files/JournalFile.h"
#include "platform/Dialogs.h"
#include "ui/RestoreBar.h"


void TfrmMain::OfferKeptRuns()
{
    RestoreBar->Offer(ListKeptRuns(JournalFolder()));
}

void TfrmMain::OpenKeptRun(const std::string& path)
{
    EndRunQuietly();
    Display.ReadJournal(path);  // a damaged journal is reported by the error box and changes nothing
    RunOnDisplay();
    Display.RebuildAfterOpen();
    DisplayMainConfig();
    RestoreBar->Offer({});
}

void TfrmMain::DiscardKeptRun(const std::string& path)
{
    RemoveKeptRun(path);
    if (Display.Run().JournalPath == path)
        Display.SetJournal("");
    RestoreBar->Drop(path);
}

void TfrmMain::RunSaved()
{
    const std::string journal = Display.Run().JournalPath;
    if (journal.empty())
        return;
    RemoveKeptRun(journal);
    RestoreBar->Drop(journal);
    Display.SetJournal("");
}
