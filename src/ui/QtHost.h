#pragma once
// File dialogs, message boxes, the error box and the mouse pointer carried out with Qt.
#include "platform/Dialogs.h"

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
