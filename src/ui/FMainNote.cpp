// The main window's side of the run's identity: the title, and the note the teacher types, kept in
// the run's journal until the run is saved.
#include "ui/FMain.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/RunIdentity.h"
#include "app/RunJournal.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "ui/RestoreBar.h"

#include <QInputDialog>
#include <QLineEdit>

void TfrmMain::RunOnDisplay(const std::string& file, bool newRun)
{
    if (newRun) {
        ++RunGeneration;
        RestorePending = false;
    }
    ShownFile = file;
    RunShown = true;
    NoteUnsaved = false;
    ShowTitle();
    emit RunIdentityChanged();
}

void TfrmMain::ShowTitle()
{
    setWindowTitle(QString::fromStdString(WindowTitle(RunShown, ShownFile, RunIdentity, NoteUnsaved)));
    menNote->setEnabled(RunShown);
}

void TfrmMain::SetRunNote(const std::string& text)
{
    const std::string note = CleanNote(text);
    if (!RunShown)
        return;
    if (note == RunIdentity.Note) {
        emit RunIdentityChanged();  // the field shows the note as kept (trimmed, one line)
        return;
    }
    RunIdentity.Note = note;
    if (Run->TookDisplay()) {
        Run->Journal.SetIdentity(RunIdentity);  // written now, and again after its last samples
    } else {
        const std::string previous = ShownJournal;
        ShownJournal = KeepRunIdentity(ShownJournal, JournalFolder(), RunSettings, SerialNumber, RunIdentity, AcqData,
                                       RunSamples(Acc().Signal().NbPts()));
        if (!ShownJournal.empty() && !previous.empty() && previous != ShownJournal)
            RestoreBar->Drop(previous);
        if (ShownJournal.empty())
            RestoreBar->Warn("The note is not kept for recovery after a crash: the journal folder " +
                             QString::fromStdString(JournalFolder()) + " cannot be written. Save the run to keep it.");
    }
    NoteUnsaved = !ShownFile.empty();
    ShowTitle();
    emit RunIdentityChanged();
}

void TfrmMain::AskRunNote()
{
    if (!RunShown)
        return;
    QInputDialog dialog(this);
    dialog.setObjectName("dlgRunNote");
    dialog.setWindowTitle("Run note");
    dialog.setLabelText("A note naming this run (one line, up to 200 characters):");
    dialog.setTextValue(QString::fromStdString(RunIdentity.Note));
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMaxLength(static_cast<int>(2 * NoteLimit));  // UTF-16 units; the note is cut to 200 characters
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() == QDialog::Accepted)
        SetRunNote(dialog.textValue().toStdString());
}
