/*
 * Carries out the platform dialog host with Qt: file dialogs, message boxes, the error box, the
 * screen cursor and printer setup. File dialogs always use Qt's own widget and start in the folder
 * kept in QSettings; the chosen file's folder is stored back. The pipe-separated filter and its
 * 1-based index are translated both ways. Message boxes map the type to an icon and each requested
 * button to a Qt button, then map the pressed button back. Overrides counts the override cursors
 * set, so every one can be restored before a new one is set or an error box is shown.
 */
#include "ui/QtHost.h"

#include "platform/Printer.h"
#include "ui/QtPrinter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace {

// "Description|pattern|Description|pattern" as Qt's name filters.
QStringList NameFilters(const std::string& filter)
{
    // Parts are read in pairs, and a trailing description with no pattern is dropped. For example,
    // "Text|*.txt;*.csv" gives "Text (*.txt *.csv)".
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // The patterns are added in parentheses only when the description does not already contain
        // them, so "CSV (*.csv)|*.csv" stays as it is.
        filters << (parts[i].contains(patterns) ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters;
}

QWidget* Parent()
{
    // Dialogs are parented to the active window, or to none when the application has no active
    // window.
    return QApplication::activeWindow();
}

} // namespace

QString DialogFolder()
{
    const QString last = QSettings().value("dialogs/folder").toString();
    // A remembered folder that no longer exists is ignored.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when there is no documents folder.
    return QFileInfo(documents).isDir() ? documents : QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

void RememberDialogFolder(const QString& chosenFile)
{
    QSettings().setValue("dialogs/folder", QFileInfo(chosenFile).absolutePath());
}

bool TQtDialogHost::ExecuteFileDialog(TFileDialog& dialog)
{
    // Qt's own dialog everywhere, so the options behave alike on every desktop.
    QFileDialog box(Parent(), QString::fromStdString(dialog.Title));
    box.setOption(QFileDialog::DontUseNativeDialog);
    const bool saving = dialog.Kind == TFileDialog::fdSave;
    box.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open without ofFileMustExist accepts any name, just as a save does.
    box.setFileMode(saving || !(dialog.Options & ofFileMustExist) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before overwriting only when ofOverwritePrompt is set.
    box.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.Options & ofOverwritePrompt));
    box.setDefaultSuffix(QString::fromStdString(dialog.DefaultExt));
    const QStringList filters = NameFilters(dialog.Filter);
    box.setNameFilters(filters);
    // FilterIndex is 1-based. A value of 0 or one out of range leaves Qt's default, the first
    // filter.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.FilterIndex - 1]);
    box.setDirectory(DialogFolder());
    const QString initial = QString::fromStdString(dialog.FileName);
    if (!initial.isEmpty() && !initial.contains('*') && !initial.contains('?'))
        box.selectFile(initial);  // a wildcard only picks the filter, it is never a name

    // Declining to create a missing file reopens the same dialog, still at the same folder and
    // filter.
    for (;;) {
        // Cancel, or a result with no file, returns false and leaves the dialog record unchanged.
        if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
            return false;
        const QString chosen = box.selectedFiles().first();
        // Saving under a new name is what a save is for: only an open asks before a file is created.
        if ((dialog.Options & ofCreatePrompt) && !saving && !QFileInfo::exists(chosen)) {
            QMessageBox ask(QMessageBox::Question, box.windowTitle(),
                            QCoreApplication::translate("FileDialog", "%1\nThis file does not exist.\nDo you want to create it?")
                                .arg(chosen),
                            QMessageBox::Yes | QMessageBox::No, &box);
            ask.setTextFormat(Qt::PlainText);  // a file name is never markup
            if (ask.exec() != QMessageBox::Yes)
                continue;
        }
        // Only an accepted choice becomes the next starting folder.
        RememberDialogFolder(chosen);
        dialog.FileName = chosen.toStdString();
        // Converted back to 1-based. A filter that is not in the list gives indexOf −1, which
        // becomes 0.
        dialog.FilterIndex = static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1;
        return true;
    }
}

TModalResult TQtDialogHost::MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type,
                                       TMsgDlgButtons buttons)
{
    // Any other type gets no icon.
    const QMessageBox::Icon icon = type == mtWarning       ? QMessageBox::Warning
                                   : type == mtError        ? QMessageBox::Critical
                                   : type == mtInformation  ? QMessageBox::Information
                                   : type == mtConfirmation ? QMessageBox::Question
                                                            : QMessageBox::NoIcon;
    QString message = QString::fromStdString(text);
    message.replace("\r\n", "\n").replace('\r', '\n');  // a carriage return alone breaks the line too
    QMessageBox box(icon, QString::fromStdString(caption), message, QMessageBox::NoButton, Parent());
    box.setTextFormat(Qt::PlainText);  // messages quote notes and file names: text, never markup
    const std::pair<TMsgDlgBtn, QMessageBox::StandardButton> map[] = {
        {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No}, {mbOK, QMessageBox::Ok}, {mbCancel, QMessageBox::Cancel},
        {mbAbort, QMessageBox::Abort}, {mbRetry, QMessageBox::Retry}, {mbIgnore, QMessageBox::Ignore},
    };
    // Buttons are added in this table's order, whatever order the set is in.
    for (const auto& [ours, theirs] : map)
        if (buttons & ours)
            box.addButton(theirs);
    switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    // Any other result counts as Cancel.
    default: return mrCancel;
    }
}

void TQtDialogHost::ShowError(const std::string& text)
{
    // The wait pointer must not hide the message.
    while (Overrides > 0) {
        QApplication::restoreOverrideCursor();
        --Overrides;
    }
    QMessageBox::critical(Parent(), QApplication::applicationDisplayName(), QString::fromStdString(text));
}

void TQtDialogHost::SetScreenCursor(TCursor cursor)
{
    // Every earlier override is removed first, so at most one is ever active, and crDefault leaves
    // none.
    while (Overrides > 0) {
        QApplication::restoreOverrideCursor();
        --Overrides;
    }
    if (cursor == crDefault)
        return;
    // Any cursor other than crDefault and crHourGlass gets the size-all pointer.
    QApplication::setOverrideCursor(cursor == crHourGlass ? Qt::WaitCursor : Qt::SizeAllCursor);
    ++Overrides;
}

bool TQtDialogHost::ExecutePrinterSetup()
{
    // Only a Qt printer has a setup dialog. Any other printer just reports whether it is
    // installed.
    if (auto* printer = dynamic_cast<TQtPrinter*>(&Printer()))
        return printer->Setup();
    return Printer().Installed();
}
