/*
 * Checks the device layer of Acquisition against a recording library installed with
 * UseDeviceLibrary: each operation must make exactly one library call, pass BoardStatus's address
 * as its status word and send the expected arguments. Recorder's lambdas append to the global
 * Calls and answer from globals the tests set beforehand: NextSample, NextAnswer and
 * StatusAfterInit. The fixture resets the globals and Calls and installs the recorder before each
 * test, and unloads it after. Further tests cover what open returns, the UTF-16 command buffer,
 * fetching and scaling a sample, and what happens with no library loaded.
 */
#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in library that records every call: its name, whether the status word came by the
// address of BoardStatus, and its other arguments.
struct TCall {
    std::string Name;
    // True only when the status pointer is the address of the global BoardStatus itself, not a
    // copy of it.
    bool StatusIsBoardStatus;
    std::vector<long long> Args;
    bool operator==(const TCall&) const = default;
};
std::vector<TCall> Calls;
std::array<int16_t, 9> NextSample{};
std::u16string NextAnswer;
std::u16string LastCommand;
// Shared across tests; a test that sets it puts it back to 0 so later opens see a zero status.
int32_t StatusAfterInit = 0;

void Record(const char* name, int32_t* status, std::vector<long long> args = {})
{
    // Calls outlives each test, which is why SetUp and the per-case loops clear it.
    Calls.push_back({name, status == &BoardStatus, std::move(args)});
}

TVelkoraUSB Recorder()
{
    TVelkoraUSB t;
    // Returns 0 but writes StatusAfterInit into the status word, so a caller that returns the
    // result instead of the word is caught.
    t.InitBoard = [](int32_t* s) { Record("InitBoard", s); *s = StatusAfterInit; return int32_t{0}; };
    t.CloseBoard = [](int32_t* s) { Record("CloseBoard", s); return int32_t{0}; };
    t.GetSerialNumber = [](int32_t* s, int32_t* serial) {
        Record("GetSerialNumber", s, {serial == &SerialNumber});
        *serial = 1234;
        return int32_t{0};
    };
    t.USBUARTComm = [](int32_t* s, const char16_t* command, char16_t* answer, int32_t capacity) {
        // Records whether the answer buffer arrived zero-filled before the library wrote to it.
        bool zeroed = true;
        for (int32_t i = 0; i < capacity; ++i)
            zeroed = zeroed && answer[i] == 0;
        Record("USBUARTComm", s, {capacity, zeroed});
        LastCommand = command;
        // Fills as much as it is told it may, terminator or not.
        for (int32_t i = 0; i < capacity && i < static_cast<int32_t>(NextAnswer.size()); ++i)
            answer[i] = NextAnswer[static_cast<size_t>(i)];
        return int32_t{0};
    };
    t.SetBTTimeStep = [](int32_t* s, int32_t ticks) { Record("SetBTTimeStep", s, {ticks}); return int32_t{0}; };
    t.SetBTAcqNbPts = [](int32_t* s, int32_t n) { Record("SetBTAcqNbPts", s, {n}); return int32_t{0}; };
    t.BTRefresh = [](int32_t* s) { Record("BTRefresh", s); return int32_t{0}; };
    t.BTStartAcquisition = [](int32_t* s) { Record("BTStartAcquisition", s); return int32_t{0}; };
    t.SRAM_StartAcquisition = [](int32_t* s) { Record("SRAM_StartAcquisition", s); return int32_t{0}; };
    t.SRAM_GetAcquisition = [](int32_t* s) { Record("SRAM_GetAcquisition", s); return int32_t{0}; };
    t.BT_StopAcquisition = [](int32_t* s) { Record("BT_StopAcquisition", s); return int32_t{0}; };
    t.BTSetSPIRegister = [](int32_t* s, int32_t four, uint8_t reg, uint8_t value) {
        Record("BTSetSPIRegister", s, {four, reg, value});
        return int32_t{0};
    };
    t.BTMakeAcquisition = [](int32_t* s, int32_t* index, int32_t* count, int32_t* streaming, int16_t* buffer) {
        bool zeroed = true;
        for (int i = 0; i < 9; ++i)
            zeroed = zeroed && buffer[i] == 0;
        // The second argument records whether the count pointer is the global AcqNbPoints; the
        // last records whether the buffer came zeroed.
        Record("BTMakeAcquisition", s, {*index, count == &AcqNbPoints, *streaming, zeroed});
        *index = -99;  // the library may scribble on what it was given
        *streaming = -99;
        std::copy(NextSample.begin(), NextSample.end(), buffer);
        return int32_t{0};
    };
    return t;
}

class Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobals();
        Calls.clear();
        UseDeviceLibrary(Recorder());
    }
    void TearDown() override { UnloadDeviceLibrary(); }
};

} // namespace

// Each case runs one operation on a cleared Calls and expects exactly one matching call. The
// register cases show only the low byte is sent: 0x120 becomes 32 and 0x1E7 becomes 231, with 4 as
// the first argument.
TEST_F(Device, EachOperationMakesExactlyItsCall)
{
    struct Case { const char* what; void (*run)(); TCall call; };
    const Case cases[] = {
        {"close", [] { DeviceClose(); }, {"CloseBoard", true, {}}},
        {"refresh", [] { DeviceRefresh(); }, {"BTRefresh", true, {}}},
        {"start stream", [] { DeviceStartStream(); }, {"BTStartAcquisition", true, {}}},
        {"stop stream", [] { DeviceStopStream(); }, {"BT_StopAcquisition", true, {}}},
        {"record", [] { DeviceStartRecording(); }, {"SRAM_StartAcquisition", true, {}}},
        {"read back", [] { DeviceStartReadback(); }, {"SRAM_GetAcquisition", true, {}}},
        {"point count", [] { DeviceSetPointCount(1001); }, {"SetBTAcqNbPts", true, {1001}}},
        {"time step", [] { DeviceSetTimeStep(6250); }, {"SetBTTimeStep", true, {6250}}},
        {"register", [] { DeviceWriteRegister(32, 199); }, {"BTSetSPIRegister", true, {4, 32, 199}}},
        {"register low bytes", [] { DeviceWriteRegister(0x120, 0x1E7); }, {"BTSetSPIRegister", true, {4, 32, 231}}},
        {"serial", [] { DeviceSerialNumber(SerialNumber); }, {"GetSerialNumber", true, {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Calls.clear();
        c.run();
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_EQ(Calls[0], c.call);
    }
    // The serial case wrote 1234 through the pointer, and the recorded flag showed that pointer
    // was SerialNumber.
    EXPECT_EQ(SerialNumber, 1234);
}

TEST_F(Device, OpenReturnsTheStatusWordNotTheResult)
{
    StatusAfterInit = 7;
    EXPECT_EQ(DeviceOpen(), 7);
    EXPECT_EQ(BoardStatus, 7);
    StatusAfterInit = 0;
    EXPECT_EQ(DeviceOpen(), 0);
    // Both opens reached the library with BoardStatus's address, whatever status the previous call
    // left.
    EXPECT_EQ(Calls, (std::vector<TCall>{{"InitBoard", true, {}}, {"InitBoard", true, {}}}));
}

TEST_F(Device, CommandSendsUtf16AndReadsAnAnswerThatCannotOverrun)
{
    NextAnswer = u"SENSOR1";
    std::string answer = "old";
    DeviceCommand("BC:NM", answer);
    EXPECT_EQ(LastCommand, u"BC:NM");
    EXPECT_EQ(answer, "SENSOR1");
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0], (TCall{"USBUARTComm", true, {256, true}}));

    // The recorder fills all 256 units without a terminator, yet only 255 are kept: 255 units of
    // 'é' at two UTF-8 bytes each give 510 bytes.
    NextAnswer = std::u16string(400, u'é');  // fills the whole buffer, no terminator
    DeviceCommand("BC:CP", answer);
    EXPECT_EQ(answer.size(), 255u * 2);  // 255 units kept, two UTF-8 bytes each
}

TEST_F(Device, FetchSampleCallsOnceWithCopiesAndScales)
{
    AcqNbPoints = 1001;
    NextSample = {16384, -32768, 100, 64, -64, 64, 1, 2, 3};
    const int32_t index = 42;
    const int32_t streaming = 1;
    FetchSample(index, streaming);
    ASSERT_EQ(Calls.size(), 1u);
    // The recorded arguments are index 42, count passed as AcqNbPoints, streaming 1 and a zeroed
    // buffer; the recorder's -99 writes land on what FetchSample passed, not on these locals.
    EXPECT_EQ(Calls[0], (TCall{"BTMakeAcquisition", true, {42, 1, 1, true}}));
    EXPECT_EQ(RawSample, (std::array<int16_t, 6>{16384, -32768, 100, 64, -64, 64}));
    EXPECT_EQ(SampleValues, (std::array<double, 6>{1.0, -1.0, -1.0, 1000.0, -2000.0, 100 * 0.06103515625}));

    Calls.clear();
    FetchSample(0, 0);
    // A second fetch records index 0 and streaming 0, so nothing the library scribbled on the
    // first call carried over.
    EXPECT_EQ(Calls[0].Args, (std::vector<long long>{0, 1, 0, true}));
}

TEST_F(Device, ScaleSampleFollowsTheRanges)
{
    struct Case { float acc; std::array<int16_t, 6> raw; std::array<double, 6> values; };
    const Case cases[] = {
        {2.0f, {16384, -32768, 0, 64, 0, 64}, {1.0, 0.0, -1.0, 1000.0, -2000.0, 0.0}},
        {8.0f, {0, 0, 1, 0, 127, 0}, {0.0, 7.9375, 0.0, 0.0, 0.0, 0.06103515625}},
        {2.0f, {0, 0, 0, 0, 0, -32768}, {0.0, 0.0, 512.0, 0.0, 0.0, 0.0}},  // no overflow negating Z
        {2.0f, {0, 0, 0, 32767, 0, 32767}, {511.984375, 0.0, -511.984375, 0.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        AcqSettings.AccRange = c.acc;
        RawSample = c.raw;
        ScaleSample();
        EXPECT_EQ(SampleValues[0], c.values[0]);
        EXPECT_EQ(SampleValues[1], c.values[1]);
        EXPECT_EQ(SampleValues[2], c.values[2]);
        EXPECT_EQ(SampleValues[3], c.values[3]);
        EXPECT_EQ(SampleValues[4], c.values[4]);
        EXPECT_EQ(SampleValues[5], c.values[5]);
    }
}

// With the recorder unloaded, Calls must stay empty. Open must report failure both in its result
// and in BoardStatus, the answer string must keep its old text, and the raw sample must be zeroed
// rather than left as it was.
TEST_F(Device, WithoutALibraryOperationsDoNothingAndOpenFails)
{
    UnloadDeviceLibrary();
    BoardStatus = 0;
    EXPECT_NE(DeviceOpen(), 0);
    EXPECT_NE(BoardStatus, 0);
    std::string answer = "kept";
    DeviceCommand("BC:NM", answer);
    EXPECT_EQ(answer, "kept");
    RawSample = {1, 2, 3, 4, 5, 6};
    FetchSample(0, 1);
    EXPECT_EQ(RawSample, (std::array<int16_t, 6>{}));
    DeviceClose();
    DeviceWriteRegister(32, 199);
    DeviceSetTimeStep(6250);
    EXPECT_TRUE(Calls.empty());
}
