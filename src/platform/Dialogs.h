#pragma once
// File dialogs, message boxes and the mouse pointer as the program's logic sees them. A host (the Qt
// windows, the command-line tool, a test) carries them out; without one, dialogs are cancelled and
// messages go to the error stream.
#include <cstdint>
#include <string>

enum TOpenOption : std::uint32_t {
    ofOverwritePrompt = 1,  // confirm before replacing an existing file
    ofHideReadOnly = 2,     // no read-only check box
    ofCreatePrompt = 4,     // confirm before creating a file that does not exist
    ofFileMustExist = 8,
};
using TOpenOptions = std::uint32_t;

class TFileDialog {
public:
    enum TKind : std::uint8_t { fdOpen, fdSave };
    explicit TFileDialog(TKind kind) : Kind(kind) {}
    virtual ~TFileDialog() = default;

    const TKind Kind;
    TOpenOptions Options = ofHideReadOnly;
    std::string DefaultExt;  // without the dot; added to a name typed without extension
    std::string Filter;      // "Description|pattern|Description|pattern..."
    int FilterIndex = 1;     // from 1
    std::string FileName;    // in: initial name (a wildcard only picks the filter); out: the chosen file
    std::string Title;

    // Shows the dialog; true with FileName set when the user chose a file.
    bool Execute();
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(fdOpen) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(fdSave) {}
};

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : std::uint32_t {
    mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
};
using TMsgDlgButtons = std::uint32_t;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

enum TCursor : std::uint8_t { crDefault, crHourGlass, crSizeAll };

class TDialogHost {
public:
    virtual ~TDialogHost() = default;
    virtual bool ExecuteFileDialog(TFileDialog& dialog) = 0;
    virtual TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type,
                                    TMsgDlgButtons buttons) = 0;
    // The application's standard error box.
    virtual void ShowError(const std::string& text) = 0;
    virtual void SetScreenCursor(TCursor cursor) = 0;
    // The printer setup dialog; false when cancelled. Without windows there is nothing to ask.
    virtual bool ExecutePrinterSetup() { return true; }
};

// The host in use; nullptr puts back the default one.
void SetDialogHost(TDialogHost* host);
TDialogHost& DialogHost();

TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type, TMsgDlgButtons buttons);
void ShowError(const std::string& text);
void SetScreenCursor(TCursor cursor);
