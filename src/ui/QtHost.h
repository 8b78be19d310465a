#pragma once
// File dialogs, message boxes, the error box and the mouse pointer carried out with Qt.
#include "platform/Dialogs.h"

#include <QString>

// The folder file dialogs start in: the one a file was last chosen in (kept between sessions), at
// first the user's documents folder.
QString DialogFolder();
void RememberDialogFolder(const QString& chosenFile);

class TQtDialogHost final : public TDialogHost {
public:
    bool ExecuteFileDialog(TFileDialog& dialog) override;
    TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    void ShowError(const std::string& text) override;
    void SetScreenCursor(TCursor cursor) override;
    bool ExecutePrinterSetup() override;

private:
    int Overrides = 0;  // wait pointers set and not yet restored
};
