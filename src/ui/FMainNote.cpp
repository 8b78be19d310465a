// The main window's side of the run's identity: the title, and the note the teacher types, kept in
// the run's journal until the run is saved.
#include "ui/FMain.h"
#include "ui/FMeasurements.h"

#include "app/RunIdentity.h"
#include "app/RunJournal.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "ui/RestoreBar.h"

#include <QInputDialog>
#include <QToolButton>
#include <QLineEdit>

void TfrmMain::RunOnDisplay(bool newRun)
{
    if (newRun) {
        ++RunGeneration;
        RestorePending = false;
    }
    ShowTitle();
    emit RunIdentityChanged();
    if (newRun && Measurements)
        Measurements->Follow(true);  // the same markers over another run of as many samples
}

void TfrmMain::ShowTitle()
{
    const TRun& run = Display.Run();
    setWindowTitle(QString::fromStdString(WindowTitle(Display.RunShown(), run.FileName, run.Identity,
                                                      !run.FileName.empty() && !run.Saved)));
    menNote->setEnabled(Display.RunShown());
    // Until a run is taken or a file opened there is nothing to save, print or export.
    for (QToolButton* button : {btnEnregistrer, btnImprimer, btnExportCSV, btnExportBMP}) {
        button->setEnabled(Display.RunShown());
        const QString what = button->accessibleName();
        button->setToolTip(Display.RunShown() ? what : tr("%1 — nothing yet: record a run or open a file first").arg(what));
    }
}

void TfrmMain::SetRunNote(const std::string& text)
{
    const std::string note = CleanNote(text);
    if (!Display.RunShown())
        return;
    if (note == Display.Run().Identity.Note) {
        emit RunIdentityChanged();  // the field shows the note as kept (trimmed, one line)
        return;
    }
    Display.SetNote(note);
    if (Run->TookDisplay()) {
        Run->Journal.SetIdentity(Display.Run().Identity);  // written now, and again after its last samples
    } else {
        const std::string previous = Display.Run().JournalPath;
        Display.SetJournal(KeepRunIdentity(JournalFolder(), Display.Run()));
        const std::string& journal = Display.Run().JournalPath;
        if (!journal.empty() && !previous.empty() && previous != journal)
            RestoreBar->Drop(previous);
        if (journal.empty())
            RestoreBar->Warn(tr("The note is not kept for recovery after a crash: the journal folder %1 cannot be "
                                "written. Save the run to keep it.")
                                 .arg(QString::fromStdString(JournalFolder())));
    }
    Display.SetUnsaved();
    ShowTitle();
    emit RunIdentityChanged();
}

void TfrmMain::AskRunNote()
{
    if (!Display.RunShown())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName("dlgRunNote");
    dialog.setWindowTitle(tr("Run note"));
    dialog.setLabelText(tr("A note naming this run (one line, up to 200 characters):"));
    dialog.setTextValue(QString::fromStdString(Display.Run().Identity.Note));
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMaxLength(static_cast<int>(2 * NoteLimit));  // UTF-16 units; the note is cut to 200 characters
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() == QDialog::Accepted)
        SetRunNote(dialog.textValue().toStdString());
}
