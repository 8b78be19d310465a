// The simulated dongle and sensors behind the device library's 16 entry points.
// Environment: VELKORA_SIM_SPEED (time factor, 0 answers at once), VELKORA_SIM_STALL_AFTER=n (stops
// answering after sample n until the dongle is closed), VELKORA_SIM_NO_DONGLE=1 (no dongle plugged in).
#include "app/VelkoraUSB.h"
#include "device/Motion.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t SimSerialNumber = 57;
constexpr char16_t ModuleName[] = u"SENSOR1";
// Readback paces itself on this instead of the run's step: sample i is due i × 0.25 ms after the
// read-back began, so sample 400 is due at 100 ms when the speed is 1.
constexpr double ReadbackMsPerSample = 0.25;  // memory transfer is much faster than sampling

// Connected is set from the checked rows by VELKORA_BTConnectTeskDevices and cleared by the
// "BC:CP" command; it only changes the state shown in the device list.
struct TSensor {
    std::u16string Name, Address;
    bool Connected = false;
};

enum class TMode { Idle, Live, Readback };

// Shared by every entry point and guarded by Lock; Wake releases fetches waiting in
// VELKORA_BTMakeAcquisition when Run or Closes change.
struct TSimulator {
    std::mutex Lock;
    std::condition_variable Wake;
    bool BoardOpen = false;
    uint64_t Closes = 0;   // a stalled call waits for this to change
    // A fetch notes Run before it waits and drops its sample if Run has changed by then, so a
    // stop, refresh or close cuts off a sample already being waited for.
    uint64_t Run = 0;      // changes when a run starts, stops or the dongle closes
    // For example, 6250 gives a 10 ms step and 3125 gives 5 ms.
    int32_t Ticks = 6250;  // step in ms × 625
    int32_t PointCount = 1;
    bool WideRange = false;  // ±8 g instead of ±2 g
    TMode Mode = TMode::Idle;
    Clock::time_point RunStart;
    // RunStepMs and RunCount are copied when a live run starts, so later step or point-count
    // changes do not reach a stream already going.
    double RunStepMs = 10;
    int32_t RunCount = 0;
    std::vector<std::array<int16_t, 6>> Memory;
    std::vector<TSensor> Sensors{{u"VK-IMU 1", u"00:1B:DC:0F:57:01"},
                                 {u"VK-IMU 2", u"00:1B:DC:0F:57:02"},
                                 {u"VK-IMU 3", u"00:1B:DC:0F:57:03"}};
    // Besides choosing the sensor, this scales the swing through Motion(): sensor 2 swings 1.4
    // times as far as sensor 0.
    int Current = 0;  // sensor used for acquisition

    double StepMs() const { return Ticks / 625.0; }
    // Example: WideRange with Current 1 gives 8 g full scale, 2000 dps and an amplitude of 1.2.
    TMotion Motion() const { return {WideRange ? 8.0 : 2.0, 2000.0, 1.0 + 0.2 * Current}; }
};

TSimulator& Sim()
{
    // A function-local static is built on first use, and C++ makes that first construction
    // thread-safe.
    static TSimulator sim;
    return sim;
}

double Speed()
{
    // Read on every call, so the factor can change while the program runs; unset or empty means
    // real time (1.0).
    const char* text = std::getenv("VELKORA_SIM_SPEED");
    if (!text || !*text)
        return 1.0;
    const double speed = std::strtod(text, nullptr);
    // Zero, a negative value or text with no leading number all give 0, which makes every wait
    // return at once.
    return speed > 0 ? speed : 0.0;
}

bool NoDongle()
{
    const char* missing = std::getenv("VELKORA_SIM_NO_DONGLE");
    // Any non-empty value not starting with '0' counts as no dongle.
    return missing && *missing && *missing != '0';
}

long StallAfter()
{
    const char* text = std::getenv("VELKORA_SIM_STALL_AFTER");
    // -1 when unset or empty, meaning fetches never stall.
    return text && *text ? std::strtol(text, nullptr, 10) : -1;
}

// Waits until due (scaled by the speed), but never more than one step, and not past a stop or close.
void WaitUntil(std::unique_lock<std::mutex>& lock, TSimulator& sim, double dueMs, double stepMs)
{
    const double speed = Speed();
    if (speed == 0)
        return;
    const auto run = sim.Run;
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - sim.RunStart).count() * speed;
    // Elapsed run time is scaled by the speed and the remaining wait is capped at one step: with
    // speed 2, due at 100 ms, 40 ms scaled elapsed and a 10 ms step, it waits 10 / 2 = 5 ms. A
    // fetch that is already late does not wait.
    const double waitMs = std::clamp(dueMs - elapsedMs, 0.0, stepMs) / speed;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(waitMs));
    sim.Wake.wait_until(lock, until, [&] { return sim.Run != run; });
}

void Fill(int16_t* buffer, const std::array<int16_t, 6>& sample)
{
    // The caller's buffer must hold VELKORA_SAMPLE_WORDS words; the words past the six channels
    // are always zero.
    std::fill(buffer, buffer + VELKORA_SAMPLE_WORDS, int16_t{0});
    std::copy(sample.begin(), sample.end(), buffer);
}

void WriteAnswer(char16_t* answer, int32_t capacity, const std::u16string& text)
{
    if (!answer || capacity <= 0)
        return;
    // The text is cut to capacity − 1 characters and always terminated: with capacity 4, "ERROR"
    // becomes "ERR".
    const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.begin(), n, answer);
    answer[n] = 0;
}

std::u16string Decimal(int value)
{
    std::u16string text;
    // Widens the ASCII digits one by one, so 2 becomes u"2".
    for (char c : std::to_string(value))
        text += static_cast<char16_t>(c);
    return text;
}

} // namespace

extern "C" {

int32_t VELKORA_InitBoard(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // A missing dongle gives status 1, which is also returned; otherwise 0.
    sim.BoardOpen = !NoDongle();
    *boardStatus = sim.BoardOpen ? 0 : 1;
    return *boardStatus;
}

int32_t VELKORA_CloseBoard(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    sim.BoardOpen = false;
    sim.Mode = TMode::Idle;
    // Bumping Closes releases stalled fetches, which never wake for anything else; bumping Run
    // cuts off fetches waiting for a sample.
    ++sim.Closes;
    ++sim.Run;
    sim.Wake.notify_all();
    *boardStatus = 0;
    return 0;
}

int32_t VELKORA_GetSerialNumber(int32_t* boardStatus, int32_t* serialNumber)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // The serial number is written only while the board is open; otherwise the caller's variable
    // is left as it was.
    if (sim.BoardOpen)
        *serialNumber = SimSerialNumber;
    return *boardStatus;
}

int32_t VELKORA_USBUARTComm(int32_t* boardStatus, const char16_t* command, char16_t* answer, int32_t answerCapacity)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // With the board closed or no command, the answer buffer is left untouched.
    if (!sim.BoardOpen || !command)
        return *boardStatus;
    const std::u16string text(command);
    if (text == u"BC:NM")
        WriteAnswer(answer, answerCapacity, ModuleName);
    else if (text == u"BC:MD=01")
        WriteAnswer(answer, answerCapacity, u"OK PAIRING");
    else if (text == u"BC:CP") {
        for (auto& sensor : sim.Sensors)
            sensor.Connected = false;
        WriteAnswer(answer, answerCapacity, u"OK CLEARED");
    } else
        WriteAnswer(answer, answerCapacity, u"ERROR");
    return *boardStatus;
}

int32_t VELKORA_BTListTeskDevices(int32_t* btStatus, VelkoraBTHandle, const VelkoraSensorList* list)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    *btStatus = 0;
    if (!list || !list->Ops)
        return 0;
    if (list->Ops->Clear)
        list->Ops->Clear(list->Handle);
    // Without a dongle the list is still cleared, so it ends up empty.
    if (!list->Ops->AddRow || NoDongle())  // no radio: no sensor can be seen
        return 0;
    for (std::size_t i = 0; i < sim.Sensors.size(); ++i) {
        const auto& sensor = sim.Sensors[i];
        // A sensor shows "In use" only when it is connected and is also the one chosen for
        // acquisition.
        const std::u16string state = sensor.Connected ? (static_cast<int>(i) == sim.Current ? u"In use" : u"Connected")
                                                      : u"Available";
        list->Ops->AddRow(list->Handle, sensor.Name.c_str(), u"Acc+Gyro", state.c_str(),
                          Decimal(static_cast<int>(i)).c_str(), Decimal(static_cast<int>(i) + 1).c_str(),
                          sensor.Address.c_str());
    }
    return 0;
}

int32_t VELKORA_BTConnectTeskDevices(int32_t* btStatus, const VelkoraSensorList* list)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    *btStatus = 0;
    if (!list || !list->Ops || !list->Ops->RowCount || !list->Ops->RowChecked)
        return 0;
    // Row r maps to sensor r. Rows past the last sensor are ignored, and sensors past the last row
    // keep their state.
    const int32_t rows = std::min<int32_t>(list->Ops->RowCount(list->Handle), static_cast<int32_t>(sim.Sensors.size()));
    for (int32_t row = 0; row < rows; ++row)
        sim.Sensors[static_cast<std::size_t>(row)].Connected = list->Ops->RowChecked(list->Handle, row) != 0;
    return 0;
}

int32_t VELKORA_BTChangeSocket(int32_t* btStatus, const VelkoraSensorList* list)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    *btStatus = 0;
    if (!list || !list->Ops || !list->Ops->SelectedRow)
        return 0;
    const int32_t row = list->Ops->SelectedRow(list->Handle);
    // A selection outside the sensors, such as -1 for none, keeps the current sensor.
    if (row >= 0 && row < static_cast<int32_t>(sim.Sensors.size()))
        sim.Current = row;
    return 0;
}

int32_t VELKORA_SetBTTimeStep(int32_t* boardStatus, int32_t ticks)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // A negative value is stored as 0; a live run only sees it when the next one starts.
    sim.Ticks = std::max(ticks, 0);
    return *boardStatus;
}

int32_t VELKORA_SetBTAcqNbPts(int32_t* boardStatus, int32_t pointCount)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    sim.PointCount = std::max(pointCount, 0);
    return *boardStatus;
}

int32_t VELKORA_BTRefresh(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // Waiting fetches wake and return an all-zero buffer, because Run changed.
    sim.Mode = TMode::Idle;
    ++sim.Run;
    sim.Wake.notify_all();
    return *boardStatus;
}

int32_t VELKORA_BTStartAcquisition(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    sim.Mode = TMode::Live;
    // Does not notify: a fetch already waiting wakes on its own timeout, then drops its sample
    // because Run changed.
    ++sim.Run;
    sim.RunStart = Clock::now();
    sim.RunStepMs = sim.StepMs();
    sim.RunCount = sim.PointCount;
    return *boardStatus;
}

int32_t VELKORA_SRAM_StartAcquisition(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // The sensor's memory holds the whole run at once: nobody has to wait for it to be recorded.
    const TMotion motion = sim.Motion();
    const double stepS = sim.StepMs() / 1000;
    sim.Memory.resize(static_cast<std::size_t>(sim.PointCount));
    for (std::size_t i = 0; i < sim.Memory.size(); ++i)
        sim.Memory[i] = motion.Sample(3.0 + static_cast<double>(i) * stepS, static_cast<int64_t>(i) + 1'000'000);
    return *boardStatus;
}

int32_t VELKORA_SRAM_GetAcquisition(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    sim.Mode = TMode::Readback;
    ++sim.Run;
    // The read-back pacing in WaitUntil counts from here.
    sim.RunStart = Clock::now();
    return *boardStatus;
}

int32_t VELKORA_BTMakeAcquisition(int32_t* boardStatus, int32_t* index, int32_t* pointCount, int32_t* streaming,
                                  int16_t* buffer)
{
    (void)pointCount;  // the run's count is the one sent with VELKORA_SetBTAcqNbPts
    auto& sim = Sim();
    std::unique_lock lock(sim.Lock);
    // Zeroed first, so every return without a sample hands back zeros.
    Fill(buffer, {});
    const int32_t i = *index;
    // No dongle: nothing ever answers, as with a sensor gone silent, until the dongle is closed.
    if (const long stall = NoDongle() ? -1 : StallAfter(); NoDongle() || (stall >= 0 && i > stall)) {
        const auto closes = sim.Closes;
        sim.Wake.wait(lock, [&] { return sim.Closes != closes; });
        return *boardStatus;
    }
    const auto run = sim.Run;
    // A live sample needs a nonzero streaming flag, a live run and an index in [0, RunCount); its
    // time is i × step ms and its noise index is i.
    if (*streaming != 0 && sim.Mode == TMode::Live && i >= 0 && i < sim.RunCount) {
        WaitUntil(lock, sim, i * sim.RunStepMs, std::max(sim.RunStepMs, 1.0));
        if (sim.Run == run)
            Fill(buffer, sim.Motion().Sample(i * sim.RunStepMs / 1000, i));
    } else if (*streaming == 0 && sim.Mode == TMode::Readback && i >= 0 &&
               static_cast<std::size_t>(i) < sim.Memory.size()) {
        WaitUntil(lock, sim, i * ReadbackMsPerSample, ReadbackMsPerSample);
        if (sim.Run == run)
            Fill(buffer, sim.Memory[static_cast<std::size_t>(i)]);
    }
    return *boardStatus;
}

int32_t VELKORA_BT_StopAcquisition(int32_t* boardStatus)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    sim.Mode = TMode::Idle;
    ++sim.Run;
    // Same effect as VELKORA_BTRefresh: the run goes idle and waiting fetches return zeros.
    sim.Wake.notify_all();
    return *boardStatus;
}

int32_t VELKORA_BTSetSPIRegister(int32_t* boardStatus, int32_t four, uint8_t reg, uint8_t value)
{
    auto& sim = Sim();
    std::lock_guard lock(sim.Lock);
    // Only a write to register 32 through 4 with value 199 or 231 is honoured: 231 sets WideRange
    // and 199 clears it. Any other write is ignored.
    if (four == 4 && reg == 32 && (value == 199 || value == 231))
        sim.WideRange = value == 231;
    return *boardStatus;
}

} // extern "C"

// Each entry point must match the declared type exactly, or the program calls it wrongly.
static_assert(std::is_same_v<decltype(&VELKORA_InitBoard), VELKORA_InitBoard_t>);
static_assert(std::is_same_v<decltype(&VELKORA_CloseBoard), VELKORA_CloseBoard_t>);
static_assert(std::is_same_v<decltype(&VELKORA_GetSerialNumber), VELKORA_GetSerialNumber_t>);
static_assert(std::is_same_v<decltype(&VELKORA_USBUARTComm), VELKORA_USBUARTComm_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTListTeskDevices), VELKORA_BTListTeskDevices_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTConnectTeskDevices), VELKORA_BTConnectTeskDevices_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTChangeSocket), VELKORA_BTChangeSocket_t>);
static_assert(std::is_same_v<decltype(&VELKORA_SetBTTimeStep), VELKORA_SetBTTimeStep_t>);
static_assert(std::is_same_v<decltype(&VELKORA_SetBTAcqNbPts), VELKORA_SetBTAcqNbPts_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTRefresh), VELKORA_BTRefresh_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTStartAcquisition), VELKORA_BTStartAcquisition_t>);
static_assert(std::is_same_v<decltype(&VELKORA_SRAM_StartAcquisition), VELKORA_SRAM_StartAcquisition_t>);
static_assert(std::is_same_v<decltype(&VELKORA_SRAM_GetAcquisition), VELKORA_SRAM_GetAcquisition_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTMakeAcquisition), VELKORA_BTMakeAcquisition_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BT_StopAcquisition), VELKORA_BT_StopAcquisition_t>);
static_assert(std::is_same_v<decltype(&VELKORA_BTSetSPIRegister), VELKORA_BTSetSPIRegister_t>);
