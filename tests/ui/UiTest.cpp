/*
 * Stands in for the dialogs and the sensor library during tests, and runs several QTest objects in
 * turn. TScriptedHost answers file dialogs from the queued FileNames and answers every message
 * with Answer. Recorder::Table() resets the shared knobs and then builds a function table whose
 * lambdas log each call under one mutex. The knobs and OnSample can then be changed between calls.
 * A sample call can be held until the next CloseBoard, which simulates a sensor that stops
 * answering.
 */
#include "UiTest.h"

#include "app/Acquisition.h"
#include "app/Global.h"

#include <QTest>
#include <condition_variable>
#include <mutex>

bool TScriptedHost::ExecuteFileDialog(TFileDialog& dialog)
{
    // Every dialog is recorded, even one that is cancelled. An empty queue or an empty name reads
    // as a cancel and leaves FileName unchanged.
    Dialogs.push_back(dialog);
    if (FileNames.empty())
        return false;
    const std::string name = FileNames.front();
    FileNames.pop_front();
    if (name.empty())
        return false;
    dialog.FileName = name;
    return true;
}

TModalResult TScriptedHost::MessageDlg(const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons)
{
    // Every text is kept, and each gets the same Answer, whatever type or buttons were asked for.
    Messages.push_back(text);
    return Answer;
}

namespace Recorder {

std::function<void(int32_t)> OnSample;
// -1 means no sample call is ever held; otherwise calls from this index on wait for a close.
std::atomic<int32_t> SilentFrom = -1;
std::atomic<bool> EmptyMemory = false;
int32_t OpenStatus = 0;
std::u16string ModuleAnswer;
const int32_t* ListStatus = nullptr;
namespace {
std::mutex Lock;
std::condition_variable Closed;
std::vector<std::string> Log_;
// Waiters compare against the count they saw on entry, so only a CloseBoard made after they began
// wakes them.
uint64_t Closes = 0;
void Log(std::string call)
{
    std::lock_guard lock(Lock);
    Log_.push_back(std::move(call));
}
} // namespace

std::vector<std::string> Calls()
{
    std::lock_guard lock(Lock);
    return Log_;
}

void Clear()
{
    std::lock_guard lock(Lock);
    Log_.clear();
}

TVelkoraUSB Table()
{
    TVelkoraUSB t;
    OpenStatus = 0;
    EmptyMemory = false;
    ModuleAnswer = u"OK";
    ListStatus = nullptr;
    t.InitBoard = [](int32_t* s) { Log("InitBoard"); *s = OpenStatus; return 0; };
    // Logs, counts and notifies under one hold of Lock, so a held sample call sees the new count
    // when it wakes.
    t.CloseBoard = [](int32_t*) {
        std::lock_guard lock(Lock);
        Log_.push_back("CloseBoard");
        ++Closes;
        Closed.notify_all();
        return 0;
    };
    t.GetSerialNumber = [](int32_t*, int32_t* serial) { Log("GetSerialNumber"); *serial = 57; return 0; };
    t.USBUARTComm = [](int32_t*, const char16_t* command, char16_t* answer, int32_t) {
        std::string text;
        // Each UTF-16 unit is cast to char, so only ASCII commands are logged as sent.
        for (const char16_t* p = command; *p; ++p)
            text += static_cast<char>(*p);
        Log("USBUARTComm " + text);
        // "BC:NM" gets the sensor name; any other command gets ModuleAnswer, which Table() sets to
        // "OK".
        const std::u16string reply = text == "BC:NM" ? u"SENSOR1" : ModuleAnswer;
        std::copy(reply.begin(), reply.end(), answer);
        return 0;
    };
    t.BTListTeskDevices = [](int32_t* s, VelkoraBTHandle, const VelkoraSensorList* list) {
        Log("BTListTeskDevices");
        // Keeps the status pointer of the last list, connect or socket call.
        ListStatus = s;
        list->Ops->Clear(list->Handle);
        list->Ops->AddRow(list->Handle, u"SENSOR1", u"Acc+Gyro", u"Available", u"0", u"1", u"00:1A:7D:DA:71:01");
        list->Ops->AddRow(list->Handle, u"SENSOR2", u"Acc+Gyro", u"Connected", u"1", u"2", u"00:1A:7D:DA:71:02");
        return 0;
    };
    t.BTConnectTeskDevices = [](int32_t* s, const VelkoraSensorList* list) {
        std::string ticks;
        for (int32_t row = 0; row < list->Ops->RowCount(list->Handle); ++row)
            ticks += list->Ops->RowChecked(list->Handle, row) ? '1' : '0';
        Log("BTConnectTeskDevices " + ticks);
        ListStatus = s;
        return 0;
    };
    t.BTChangeSocket = [](int32_t* s, const VelkoraSensorList* list) {
        Log("BTChangeSocket " + std::to_string(list->Ops->SelectedRow(list->Handle)));
        ListStatus = s;
        return 0;
    };
    t.SetBTTimeStep = [](int32_t*, int32_t ticks) { Log("SetBTTimeStep " + std::to_string(ticks)); return 0; };
    t.SetBTAcqNbPts = [](int32_t*, int32_t n) { Log("SetBTAcqNbPts " + std::to_string(n)); return 0; };
    t.BTRefresh = [](int32_t*) { Log("BTRefresh"); return 0; };
    t.BTStartAcquisition = [](int32_t*) { Log("BTStartAcquisition"); return 0; };
    t.SRAM_StartAcquisition = [](int32_t*) { Log("SRAM_StartAcquisition"); return 0; };
    t.SRAM_GetAcquisition = [](int32_t*) { Log("SRAM_GetAcquisition"); return 0; };
    t.BT_StopAcquisition = [](int32_t*) { Log("BT_StopAcquisition"); return 0; };
    t.BTSetSPIRegister = [](int32_t*, int32_t four, uint8_t reg, uint8_t value) {
        Log("BTSetSPIRegister " + std::to_string(four) + " " + std::to_string(reg) + " " + std::to_string(value));
        return 0;
    };
    t.BTMakeAcquisition = [](int32_t*, int32_t* index, int32_t*, int32_t* streaming, int16_t* buffer) {
        // OnSample runs first, on the calling thread, so it can block the call before any other
        // rule applies.
        if (OnSample)
            OnSample(*index);
        // For example, with SilentFrom 20, index 19 gets a sample, while index 20 waits for the
        // next CloseBoard and returns 0 with the buffer untouched.
        if (SilentFrom >= 0 && *index >= SilentFrom) {
            std::unique_lock lock(Lock);
            const uint64_t closes = Closes;
            Closed.wait(lock, [&] { return Closes != closes; });
            return 0;
        }
        // gyro X 16384 (1000 dps), acceleration X 64 (1 g at ±2 g)
        const int16_t sample[9] = {16384, 0, 0, 64, 0, -64, 0, 0, 0};
        // Only when not streaming does EmptyMemory turn the sample into nine zeros.
        if (*streaming == 0 && EmptyMemory)
            std::fill(buffer, buffer + 9, int16_t{0});
        else
            std::copy(sample, sample + 9, buffer);
        return 0;
    };
    return t;
}

} // namespace Recorder

int RunTests(int argc, char** argv, const std::vector<QObject*>& tests)
{
    int failures = 0;
    // qExec returns the number of failed test functions; the sum becomes an exit code of 0 or 1.
    for (QObject* test : tests)
        failures += QTest::qExec(test, argc, argv);
    return failures == 0 ? 0 : 1;
}
