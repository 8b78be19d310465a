/*
 * Routes dialogs, messages and cursor changes to a replaceable host. The free functions forward to
 * whatever Host points at, and SetDialogHost swaps it. Passing nullptr restores the console host,
 * so Host is never null.
 */
#include "platform/Dialogs.h"

#include <cstdio>

namespace {

// Without windows: nothing is chosen, messages go to the error stream, the first button answers.
class TConsoleHost final : public TDialogHost {
public:
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        // Buttons are tried in this fixed order, so mbYes|mbNo answers mrYes and mbOK|mbCancel
        // answers mrOk. An empty set answers mrNone.
        for (const auto& [button, result] : {std::pair{mbOK, mrOk}, {mbYes, mrYes}, {mbAbort, mrAbort},
                                            {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbNo, mrNo}, {mbCancel, mrCancel}})
            if (buttons & button)
                return result;
        return mrNone;
    }
    void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void SetScreenCursor(TCursor) override {}
};

TConsoleHost ConsoleHost;
TDialogHost* Host = &ConsoleHost;

} // namespace

bool TFileDialog::Execute()
{
    return Host->ExecuteFileDialog(*this);
}

void SetDialogHost(TDialogHost* host)
{
    Host = host ? host : &ConsoleHost;
}

TDialogHost& DialogHost()
{
    return *Host;
}

TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return Host->MessageDlg(text, caption, type, buttons);
}

void ShowError(const std::string& text)
{
    Host->ShowError(text);
}

void SetScreenCursor(TCursor cursor)
{
    Host->SetScreenCursor(cursor);
}
