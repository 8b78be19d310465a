// The main window's side of the recovery journal: each run is kept as it is taken, the runs left
// unsaved are offered at start-up, and a saved run's journal goes.
#include "ui/FMain.h"

#include "app/KeptRuns.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "files/JournalFile.h"
#include "platform/Dialogs.h"
#include "ui/FKeptRuns.h"
#include "ui/RestoreBar.h"

#include <QLocale>
#include <filesystem>


// Handles the runs kept unsaved in the journal folder. OfferKeptRuns hands them, with a room
// warning, to the restore bar, and ShowKeptRuns lists them in the Kept runs window. Opening one
// ends any run going on, reads its journal into the display and clears the bar's offer. Saving
// opens it first and then goes through the save command, whose RunSaved removes the journal.
// Discarding asks once, removes each journal and refreshes both the window and the bar.
void TfrmMain::OfferKeptRuns()
{
    std::vector<TKeptRun> runs = ListKeptRuns(JournalFolder());
    const QString room = KeptRoomWarning(runs);
    RestoreBar->Offer(std::move(runs), room);
}

QString TfrmMain::KeptRoomWarning(const std::vector<TKeptRun>& runs) const
{
    uint64_t bytes = 0;
    for (const TKeptRun& run : runs)
        bytes += run.WholeBytes;
    std::error_code code;
    const auto space = std::filesystem::space(JournalFolder(), code);
    // A failed space query (code set) never counts as a low disk, so only the byte budget can
    // raise the warning then.
    const bool diskLow = !code && space.available < KeptFloor;
    if (bytes <= KeptBudget && !diskLow)
        return {};
    // Sizes use GB as 1e9 bytes: 2,500,000,000 bytes reads "2.5" with the user's decimal sign.
    const QString size = QLocale().toString(static_cast<double>(bytes) / 1e9, 'f', 1);
    return (diskLow ? tr("The disk is nearly full: the %1 unsaved runs kept take %2 GB. Save the ones you need and "
                         "discard the others; none is removed without you.")
                    : tr("The %1 unsaved runs kept take %2 GB. Save the ones you need and discard the others; none "
                         "is removed without you."))
        .arg(QString::number(runs.size()), size);
}

void TfrmMain::ShowKeptRuns()
{
    KeptRuns->ShowRuns(ListKeptRuns(JournalFolder()));
}

void TfrmMain::SaveKeptRun(const std::string& path)
{
    OpenKeptRun(path);
    // Saves only when the journal did open: a damaged one leaves another run on display, and
    // nothing is saved.
    if (Display.Run().JournalPath == path)
        SaveCCDLine();  // its journal goes once it is written
    if (KeptRuns->isVisible())
        ShowKeptRuns();
}

void TfrmMain::DiscardKeptRuns(const std::vector<std::string>& paths)
{
    const QString question = paths.size() == 1
                                 ? tr("Discard this unsaved run? It cannot be brought back.")
                                 : tr("Discard these %1 unsaved runs? It cannot be brought back.").arg(paths.size());
    if (MessageDlg(question.toStdString(), "Velkora", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    for (const std::string& path : paths)
        DiscardKeptRun(path);
    ShowKeptRuns();
    // Offering again works out the room warning anew for the runs that are left.
    OfferKeptRuns();
}

void TfrmMain::OpenKeptRun(const std::string& path)
{
    EndRunQuietly();
    Display.ReadJournal(path);  // a damaged journal is reported by the error box and changes nothing
    RunOnDisplay();
    Display.RebuildAfterOpen();
    DisplayMainConfig();
    RestoreBar->Offer({});
    if (KeptRuns->isVisible())
        ShowKeptRuns();
}

void TfrmMain::DiscardKeptRun(const std::string& path)
{
    RemoveKeptRun(path);
    // The run stays on display without a journal, so a later save has no journal to remove.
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
