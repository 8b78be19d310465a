// The simulated sensor, loaded by the program's own loader and called here directly, one entry
// point at a time, the way the device thread calls it.
#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/Utf16.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

// Every wrapper below passes this one status word to the library by address, so it holds whatever
// the last call left; DeviceOpen hands it back, where zero means the dongle opened.
int32_t BoardStatus = 0;
// What the run would hold: its point count and settings, the latest sample raw and scaled.
int32_t Points = 1;
// ScaleSample turns raw counts into units with these settings, so a test that writes a range
// register also sets AccRange here, or the scaled gravity would be off by the range ratio.
TAcqSettings Settings = DefaultAcqSettings();
TRawSample Raw{};
std::array<double, 6> Values{};

int32_t DeviceOpen()
{
    DeviceLibrary.InitBoard(&BoardStatus);
    return BoardStatus;
}
void DeviceClose() { DeviceLibrary.CloseBoard(&BoardStatus); }
void DeviceSerialNumber(int32_t& serial) { DeviceLibrary.GetSerialNumber(&BoardStatus, &serial); }
void DeviceCommand(const std::string& command, std::string& answer)
{
    // The library takes commands and answers as UTF-16, while the tests compare UTF-8 text.
    const std::u16string text = Utf8ToUtf16(command);
    std::array<char16_t, VELKORA_ANSWER_CAPACITY> reply{};
    DeviceLibrary.USBUARTComm(&BoardStatus, text.c_str(), reply.data(), VELKORA_ANSWER_CAPACITY);
    // Zeroing the last element keeps the answer terminated even when the library fills the whole
    // buffer, so the conversion stops inside the array.
    reply.back() = 0;
    answer = Utf16ToUtf8(reply.data());
}
void DeviceRefresh() { DeviceLibrary.BTRefresh(&BoardStatus); }
void DeviceStartStream() { DeviceLibrary.BTStartAcquisition(&BoardStatus); }
void DeviceStopStream() { DeviceLibrary.BT_StopAcquisition(&BoardStatus); }
void DeviceStartRecording() { DeviceLibrary.SRAM_StartAcquisition(&BoardStatus); }
void DeviceStartReadback() { DeviceLibrary.SRAM_GetAcquisition(&BoardStatus); }
void DeviceSetPointCount(int32_t n) { DeviceLibrary.SetBTAcqNbPts(&BoardStatus, n); }
void DeviceSetTimeStep(int32_t ticks) { DeviceLibrary.SetBTTimeStep(&BoardStatus, ticks); }
void DeviceWriteRegister(int reg, int value)
{
    // Register and value are narrowed to one byte each before the call.
    DeviceLibrary.BTSetSPIRegister(&BoardStatus, 4, static_cast<uint8_t>(reg), static_cast<uint8_t>(value));
}
// The sample into Raw and Values, as the run takes it.
void FetchSample(int32_t index, int32_t streaming)
{
    // Zero-initialised so that a call which writes nothing leaves Raw all zero, the answer the
    // AllZero checks look for.
    int16_t buffer[VELKORA_SAMPLE_WORDS]{};
    // The count goes by address and comes from Points, so it matches what Start told the device.
    int32_t count = Points;
    DeviceLibrary.BTMakeAcquisition(&BoardStatus, &index, &count, &streaming, buffer);
    // Only the first six words become the sample, whatever VELKORA_SAMPLE_WORDS allows.
    std::copy_n(buffer, 6, Raw.begin());
    Values = ScaleSample(Raw, Settings);
}

class Simulator : public ::testing::Test {
protected:
    // The file-scope state outlives each test, so it is reset here before the library is loaded.
    void SetUp() override
    {
        Points = 1;
        Settings = DefaultAcqSettings();
        Raw = {};
        Values = {};
        ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
        ::setenv("VELKORA_SIM_SPEED", "0", 1);
        // An empty message from the loader means the library loaded.
        ASSERT_EQ(LoadDeviceLibrary("/nowhere/"), "");
        // Every test calls entry points directly, so a library lacking any of them stops the test
        // here.
        ASSERT_TRUE(DeviceLibrary.Complete());
    }
    void TearDown() override
    {
        // The dongle is closed before the library is unloaded; the stall variable is cleared too,
        // since only some tests set it.
        DeviceClose();
        UnloadDeviceLibrary();
        for (const char* name : {"VELKORA_DEVICE_LIBRARY", "VELKORA_SIM_SPEED", "VELKORA_SIM_STALL_AFTER"})
            ::unsetenv(name);
    }

    // Sends the settings and starts a run the way the program does.
    static void Start(int stepMs, int32_t count, bool live)
    {
        // Kept in step with the count sent to the device, because FetchSample passes Points on
        // each call.
        Points = count;
        // The step goes over in device ticks, milliseconds times 625: 10 ms becomes 6250.
        DeviceSetTimeStep(stepMs * 625);
        DeviceSetPointCount(count);
        DeviceRefresh();
        // A live run streams, any other reads back what memory holds.
        live ? DeviceStartStream() : DeviceStartReadback();
    }
    // Length of the first three scaled values, about 1 g for a sensor at rest.
    static double Gravity() { return std::hypot(Values[0], Values[1], Values[2]); }
    static bool AllZero() { return Raw == TRawSample{}; }
};

// A sensor list the way a dialog keeps it.
struct TFakeList {
    // One row of six cells per listed sensor, as the add callback gets them.
    std::vector<std::vector<std::string>> Rows;
    std::vector<int32_t> Ticks;
    // -1 means no row is selected.
    int32_t Selected = -1;
};

// Positional, so the callbacks must stay in the field order of VelkoraSensorListOps: clear, add a
// row, count, is a row ticked, selected row; each casts the opaque pointer back to TFakeList.
const VelkoraSensorListOps FakeOps = {
    [](void* l) { static_cast<TFakeList*>(l)->Rows.clear(); },
    [](void* l, const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d, const char16_t* e,
       const char16_t* f) {
        static_cast<TFakeList*>(l)->Rows.push_back(
            {Utf16ToUtf8(a), Utf16ToUtf8(b), Utf16ToUtf8(c), Utf16ToUtf8(d), Utf16ToUtf8(e), Utf16ToUtf8(f)});
    },
    [](void* l) { return static_cast<int32_t>(static_cast<TFakeList*>(l)->Rows.size()); },
    [](void* l, int32_t row) {
        auto& ticks = static_cast<TFakeList*>(l)->Ticks;
        // 1 when the row is among the ticked ones, else 0.
        return static_cast<int32_t>(std::find(ticks.begin(), ticks.end(), row) != ticks.end());
    },
    [](void* l) { return static_cast<TFakeList*>(l)->Selected; },
};

} // namespace

TEST_F(Simulator, DongleAnswersSerialNumberAndRadioCommands)
{
    EXPECT_EQ(DeviceOpen(), 0);
    int32_t serial = 0;
    DeviceSerialNumber(serial);
    EXPECT_EQ(serial, 57);
    // Each radio command gets a fixed answer from the simulator.
    const struct { const char* command; const char* answer; } cases[] = {
        {"BC:NM", "SENSOR1"}, {"BC:MD=01", "OK PAIRING"}, {"BC:CP", "OK CLEARED"},
    };
    for (const auto& c : cases) {
        std::string answer;
        DeviceCommand(c.command, answer);
        EXPECT_EQ(answer, c.answer);
    }
    DeviceClose();
    std::string answer;
    DeviceCommand("BC:NM", answer);  // a closed dongle says nothing
    EXPECT_EQ(answer, "");

    ::setenv("VELKORA_SIM_NO_DONGLE", "1", 1);
    // With the no-dongle switch the open fails, so InitBoard leaves a nonzero status.
    EXPECT_NE(DeviceOpen(), 0);
    ::unsetenv("VELKORA_SIM_NO_DONGLE");
}

TEST_F(Simulator, LiveRunShowsAboutOneGAtRestAndRepeatsItself)
{
    // 300 points at 10 ms, streamed live.
    Start(10, 300, true);
    std::vector<std::array<int16_t, 6>> first;
    for (int32_t i = 0; i < 300; ++i) {
        FetchSample(i, 1);
        EXPECT_NEAR(Gravity(), 1.0, 0.1) << i;
        EXPECT_NEAR(Values[5], 15.0, 2.5) << i;  // the slow turn, with its noise
        EXPECT_LT(std::abs(Values[3]), 200.0) << i;  // the swing, far below full scale
        first.push_back(Raw);
    }
    // Samples 40 apart differ, so the signal is not a constant.
    EXPECT_NE(first[0], first[40]);  // it moves

    // A fresh start replays the very same raw values, so each run starts the same from its first
    // sample.
    Start(10, 300, true);
    for (int32_t i = 0; i < 300; ++i) {
        FetchSample(i, 1);
        ASSERT_EQ(Raw, first[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(Simulator, WideRangeRegisterKeepsGravityAtOneG)
{
    // The register write and AccRange change together; the tolerance widens to 0.2 because fewer
    // counts per g make each reading coarser.
    DeviceWriteRegister(32, 231);
    Settings.AccRange = 8.0f;
    Start(10, 50, true);
    for (int32_t i = 0; i < 50; ++i) {
        FetchSample(i, 1);
        EXPECT_NEAR(Gravity(), 1.0, 0.2) << i;
    }
    EXPECT_LE(std::abs(Raw[5]), 17);  // 16 counts per g at ±8 g
    DeviceWriteRegister(32, 199);
    Settings.AccRange = 2.0f;
    Start(10, 1, true);
    FetchSample(0, 1);
    EXPECT_GE(std::abs(Raw[5]), 55);  // 64 counts per g at ±2 g
}

TEST_F(Simulator, MemoryIsRecordedAndReadBack)
{
    // A read-back before any recording finds nothing.
    Start(5, 120, false);
    FetchSample(0, 0);
    EXPECT_TRUE(AllZero());  // nothing recorded yet

    DeviceStartRecording();
    // After recording, a read-back start replays 120 samples at 5 ms.
    Start(5, 120, false);
    for (int32_t i = 0; i < 120; ++i) {
        FetchSample(i, 0);
        ASSERT_NEAR(Gravity(), 1.0, 0.1) << i;
    }
    // Index 120 is one past the last of 0 to 119.
    FetchSample(120, 0);
    EXPECT_TRUE(AllZero());  // past the recorded count
}

TEST_F(Simulator, AnswersZerosWhenThereIsNothingToGive)
{
    // Real pacing at a step of ten minutes: a call that waited for its sample would never return.
    ::setenv("VELKORA_SIM_SPEED", "1", 1);
    // 600 000 ms is a ten-minute step; each of the calls below must return zeros at once rather
    // than wait for a sample.
    Start(600'000, 10, true);
    FetchSample(10, 1);  // past the count
    EXPECT_TRUE(AllZero());
    FetchSample(0, 0);  // read-back while streaming
    EXPECT_TRUE(AllZero());
    DeviceStopStream();
    FetchSample(1, 1);
    EXPECT_TRUE(AllZero());
    Start(600'000, 10, true);
    // Closing the dongle also ends the stream just started.
    DeviceClose();
    FetchSample(1, 1);
    EXPECT_TRUE(AllZero());
}

TEST_F(Simulator, PacesALiveRunInRealTimeByDefault)
{
    ::unsetenv("VELKORA_SIM_SPEED");
    // 21 samples at 5 ms span 20 steps, 100 ms; the check allows 95 ms for timer slack.
    Start(5, 21, true);
    const auto started = std::chrono::steady_clock::now();
    for (int32_t i = 0; i <= 20; ++i)
        FetchSample(i, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(95));
}

TEST_F(Simulator, StallsAfterTheGivenSampleUntilTheDongleCloses)
{
    ::setenv("VELKORA_SIM_STALL_AFTER", "3", 1);
    Start(10, 100, true);
    // With the stall set at 3, samples 0 to 3 still come.
    for (int32_t i = 0; i <= 3; ++i) {
        FetchSample(i, 1);
        EXPECT_FALSE(AllZero()) << i;
    }
    const auto started = std::chrono::steady_clock::now();  // before the closer's wait begins
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int32_t status = 0;
        DeviceLibrary.CloseBoard(&status);
    });
    // Sample 4 blocks until the other thread closes the dongle about 100 ms later, then returns
    // zeros; the clock was read before the thread started, so 90 ms is a lower bound.
    FetchSample(4, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(90));
    EXPECT_TRUE(AllZero());
    // Joined before TearDown closes the dongle again.
    closer.join();
}

TEST_F(Simulator, FillsReadsAndUsesTheDialogsSensorList)
{
    TFakeList list;
    const VelkoraSensorList handle{&list, &FakeOps};
    int32_t btStatus = 0;
    // Three sensors, six cells each, all available at first.
    DeviceLibrary.BTListTeskDevices(&btStatus, nullptr, &handle);
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0].size(), 6u);
    EXPECT_EQ(list.Rows[0][2], "Available");

    list.Ticks = {0, 2};
    // Rows 0 and 2 are ticked, so those two connect; selecting row 2 and changing socket then
    // marks it in use.
    DeviceLibrary.BTConnectTeskDevices(&btStatus, &handle);
    list.Selected = 2;
    DeviceLibrary.BTChangeSocket(&btStatus, &handle);
    DeviceLibrary.BTListTeskDevices(&btStatus, nullptr, &handle);  // listing again replaces the rows
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0][2], "Connected");
    EXPECT_EQ(list.Rows[1][2], "Available");
    EXPECT_EQ(list.Rows[2][2], "In use");

    // No dongle: no radio, no sensor to list.
    ::setenv("VELKORA_SIM_NO_DONGLE", "1", 1);
    // The switch is cleared right after this call, so only this listing sees no dongle.
    DeviceLibrary.BTListTeskDevices(&btStatus, nullptr, &handle);
    ::unsetenv("VELKORA_SIM_NO_DONGLE");
    EXPECT_TRUE(list.Rows.empty());
}
