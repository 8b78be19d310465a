#pragma once
// What the window tests share: a scripted dialog host and a stand-in device library that records
// its calls and answers with fixed samples.
#include "app/DeviceLibrary.h"
#include "platform/Dialogs.h"

#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers file dialogs from a queue (an empty name cancels) and records every message.
class TScriptedHost final : public TDialogHost {
public:
    std::deque<std::string> FileNames;
    std::vector<std::string> Messages;  // message boxes and error boxes, in order
    std::vector<TFileDialog> Dialogs;   // the dialogs as they were shown
    TModalResult Answer = mrOk;
    bool PrinterAnswer = true;  // the printer setup dialog: true confirms it
    int PrinterSetups = 0;
    bool ExecutePrinterSetup() override
    {
        ++PrinterSetups;
        return PrinterAnswer;
    }

    bool ExecuteFileDialog(TFileDialog& dialog) override;
    TModalResult MessageDlg(const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons) override;
    void ShowError(const std::string& text) override { Messages.push_back(text); }
    void SetScreenCursor(TCursor) override {}
};

// A device library that records calls ("SetBTAcqNbPts 1001") and gives every sample the same raw
// values. OnSample runs on the device thread before each sample is answered.
namespace Recorder {
// The calls so far, read under the lock the device thread writes them under.
std::vector<std::string> Calls();
extern std::function<void(int32_t index)> OnSample;
// The sample of this index is answered only once the dongle has been closed (-1: never held), as a
// sensor gone silent would.
extern std::atomic<int32_t> SilentFrom;
// A memory read back from a sensor that recorded nothing: every value 0. Set by Table() to false.
extern std::atomic<bool> EmptyMemory;
// Set by Table(): what InitBoard leaves in the status word (0 opened), the radio module's answer to
// every command but "BC:NM", and the status word the sensor-list calls were last handed.
extern int32_t OpenStatus;
extern std::u16string ModuleAnswer;
extern const int32_t* ListStatus;
// The two sensors the list calls add through the dialog's callbacks; the connect call logs the ticks
// row by row ("BTConnectTeskDevices 01"), the socket call the selected row ("BTChangeSocket 1").
TVelkoraUSB Table();
void Clear();
} // namespace Recorder

// Runs each test object, as QTest does for one.
int RunTests(int argc, char** argv, const std::vector<QObject*>& tests);
