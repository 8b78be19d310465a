/*
 * Drives TDevice against a table of recording functions installed with UseDeviceLibrary. Each call
 * the device makes lands in Calls with its name, status-word address and arguments. The device
 * makes these calls on its own thread and posts results to a TTaskQueue. Settle waits for that
 * thread to go idle, then runs the posted callbacks, so it must come before any check of Calls or
 * of callback results. The tests cover call order and arguments, status delivery, the UTF-16
 * command buffer, the sampling loop and its stop, raw-sample scaling and behaviour with no library
 * loaded.
 */
#include "app/Acquisition.h"
#include "app/Device.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/TaskQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in library that records every call: its name, the address of the status word it was
// handed, and its other arguments.
struct TCall {
    std::string Name;
    // This is the address of the status word passed in, compared across calls to show the device
    // reuses one word.
    const int32_t* Status;
    // Scalar arguments are widened to long long, so ints, bytes and bools compare in one vector.
    std::vector<long long> Args;
    // Defaulted equality lets a whole expected call be compared at once, status address included.
    bool operator==(const TCall&) const = default;
};
std::vector<TCall> Calls;  // written by the device thread, read once it is idle
// The next sampling call copies these nine values into the device's buffer, as many as the
// recorder checks for zero.
std::array<int16_t, 9> NextSample{};
// This text is written into the answer buffer, cut at the capacity the call is given.
std::u16string NextAnswer;
std::u16string LastCommand;
// InitBoard stores this value in the status word, and Open reports it.
int32_t StatusAfterInit = 0;
// The serial-number callback sets this; SetUp resets it to 0.
int32_t DeliveredSerial = 0;

void Record(const char* name, int32_t* status, std::vector<long long> args = {})
{
    Calls.push_back({name, status, std::move(args)});
}

TVelkoraUSB Recorder()
{
    TVelkoraUSB t;
    // The lambdas capture nothing, so they reach the test only through the globals above.
    t.InitBoard = [](int32_t* s) { Record("InitBoard", s); *s = StatusAfterInit; return int32_t{0}; };
    t.CloseBoard = [](int32_t* s) { Record("CloseBoard", s); return int32_t{0}; };
    t.GetSerialNumber = [](int32_t* s, int32_t* serial) {
        Record("GetSerialNumber", s);
        *serial = 1234;
        return int32_t{0};
    };
    t.USBUARTComm = [](int32_t* s, const char16_t* command, char16_t* answer, int32_t capacity) {
        // Before recording, the recorder checks that every unit of the answer buffer, up to
        // capacity, arrived zeroed.
        bool zeroed = true;
        for (int32_t i = 0; i < capacity; ++i)
            zeroed = zeroed && answer[i] == 0;
        Record("USBUARTComm", s, {capacity, zeroed});
        // Assigning from the pointer reads up to the first zero unit, so the command must arrive
        // terminated.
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
        // The same zero check is applied to the nine-element sample buffer.
        bool zeroed = true;
        for (int i = 0; i < 9; ++i)
            zeroed = zeroed && buffer[i] == 0;
        Record("BTMakeAcquisition", s, {*index, *count, *streaming, zeroed});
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
        Calls.clear();
        DeliveredSerial = 0;
        // Each test starts with the recording table installed and an empty call list. TearDown
        // settles before unloading, so no call is still in flight.
        UseDeviceLibrary(Recorder());
    }
    void TearDown() override
    {
        Settle();
        UnloadDeviceLibrary();
    }
    // The calls made, and their answers delivered.
    void Settle()
    {
        // An ASSERT inside a helper only leaves the helper, but a timeout still marks the test
        // failed.
        ASSERT_TRUE(Dongle.WaitIdle(std::chrono::seconds(5)));
        // Runs the callbacks the device posted, on this thread.
        Loop.RunPending();
    }
    // Every call got the same status word.
    void ExpectOneStatusWord()
    {
        for (const TCall& call : Calls) {
            EXPECT_EQ(call.Status, Calls.front().Status) << call.Name;
        }
        if (!Calls.empty()) {
            // If every address were null, the comparison loop above would pass trivially.
            EXPECT_NE(Calls.front().Status, nullptr);
        }
    }
    TTaskQueue Loop;
    // Dongle must be declared after Loop, because it takes Loop's poster and members are built in
    // declaration order.
    TDevice Dongle{Loop.Poster()};
};

} // namespace

TEST_F(Device, EachOperationMakesExactlyItsCallInTheOrderAsked)
{
    // The expected Status is left null, so only the name and arguments are compared per call;
    // ExpectOneStatusWord checks the shared word afterwards.
    struct Case { const char* what; void (*run)(TDevice&); TCall call; };
    // WriteRegister keeps the low byte of each value, so 0x120 becomes 32 and 0x1E7 becomes 231,
    // with 4 as the first argument each time.
    const Case cases[] = {
        {"close", [](TDevice& d) { d.Close(); }, {"CloseBoard", nullptr, {}}},
        {"refresh", [](TDevice& d) { d.Refresh(); }, {"BTRefresh", nullptr, {}}},
        {"start stream", [](TDevice& d) { d.StartStream(); }, {"BTStartAcquisition", nullptr, {}}},
        {"stop stream", [](TDevice& d) { d.StopStream(); }, {"BT_StopAcquisition", nullptr, {}}},
        {"record", [](TDevice& d) { d.StartRecording(); }, {"SRAM_StartAcquisition", nullptr, {}}},
        {"read back", [](TDevice& d) { d.StartReadback(); }, {"SRAM_GetAcquisition", nullptr, {}}},
        {"point count", [](TDevice& d) { d.SetPointCount(1001); }, {"SetBTAcqNbPts", nullptr, {1001}}},
        {"time step", [](TDevice& d) { d.SetTimeStep(6250); }, {"SetBTTimeStep", nullptr, {6250}}},
        {"register", [](TDevice& d) { d.WriteRegister(32, 199); }, {"BTSetSPIRegister", nullptr, {4, 32, 199}}},
        {"register low bytes", [](TDevice& d) { d.WriteRegister(0x120, 0x1E7); }, {"BTSetSPIRegister", nullptr, {4, 32, 231}}},
        {"serial", [](TDevice& d) { d.SerialNumber([](int32_t serial) { DeliveredSerial = serial; }); }, {"GetSerialNumber", nullptr, {}}},
    };
    // All operations are queued before any settling, so the order in Calls shows they run in the
    // order asked.
    for (const auto& c : cases)
        c.run(Dongle);
    Settle();
    // Exactly one call per operation is expected; a duplicate or dropped call changes the size.
    ASSERT_EQ(Calls.size(), std::size(cases));
    for (size_t k = 0; k < Calls.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        EXPECT_EQ(Calls[k].Name, cases[k].call.Name);
        EXPECT_EQ(Calls[k].Args, cases[k].call.Args);
    }
    ExpectOneStatusWord();
    EXPECT_EQ(DeliveredSerial, 1234);  // delivered on the owner's thread
}

TEST_F(Device, OpenGivesTheStatusWordNotTheResult)
{
    std::vector<int32_t> statuses;
    // InitBoard writes 7 into the status word while returning 0, so receiving 7 shows Open reports
    // the word, not the return value.
    StatusAfterInit = 7;
    Dongle.Open([&](int32_t status) { statuses.push_back(status); });
    Settle();
    // Resetting to 0 before the second open also leaves the global at 0 for later tests.
    StatusAfterInit = 0;
    Dongle.Open([&](int32_t status) { statuses.push_back(status); });
    Settle();
    EXPECT_EQ(statuses, (std::vector<int32_t>{7, 0}));
    ASSERT_EQ(Calls.size(), 2u);
    ExpectOneStatusWord();
}

TEST_F(Device, CommandSendsUtf16AndReadsAnAnswerThatCannotOverrun)
{
    NextAnswer = u"SENSOR1";
    std::string answer = "old";
    Dongle.Command("BC:NM", [&](std::string text) { answer = text; });
    Settle();
    // The command reaches the library as UTF-16 text.
    EXPECT_EQ(LastCommand, u"BC:NM");
    EXPECT_EQ(answer, "SENSOR1");
    ASSERT_EQ(Calls.size(), 1u);
    // The buffer offered holds 256 units and was zeroed before the call.
    EXPECT_EQ(Calls[0].Args, (std::vector<long long>{256, true}));

    // 400 units exceed the 256 capacity, so the recorder fills every unit and leaves no zero.
    NextAnswer = std::u16string(400, u'é');  // fills the whole buffer, no terminator
    Dongle.Command("BC:CP", [&](std::string text) { answer = text; });
    Settle();
    // The device keeps 255 units, one fewer than the buffer. Each é takes two bytes in UTF-8,
    // giving 510.
    EXPECT_EQ(answer.size(), 255u * 2);  // 255 units kept, two UTF-8 bytes each
}

// The one sample call of the program, live and in read-back: index, the run's point count, the
// streaming word, a zeroed buffer, each handed as a copy the library may scribble on.
TEST_F(Device, SamplingCallsOncePerIndexWithCopiesOfTheRunsValues)
{
    // The buffer holds nine values, but only the first six reach a TRawSample.
    NextSample = {16384, -32768, 100, 64, -64, 64, 1, 2, 3};
    // Both streaming words, 1 and 0, must be passed through unchanged.
    for (const int32_t streaming : {1, 0}) {
        SCOPED_TRACE(streaming);
        Calls.clear();
        std::vector<TRawSample> samples;
        int wakes = 0;
        // wakes counts calls of the third argument; at least one is expected.
        auto stream = Dongle.StartSampling(3, streaming, [&] { ++wakes; });
        Settle();
        stream->Take(samples);
        ASSERT_EQ(Calls.size(), 3u);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(Calls[static_cast<size_t>(i)], (TCall{"BTMakeAcquisition", Calls[0].Status, {i, 3, streaming, true}}));
        ExpectOneStatusWord();
        ASSERT_EQ(samples.size(), 3u);
        // The last three buffer values, 1, 2 and 3, are dropped.
        EXPECT_EQ(samples[2], (TRawSample{16384, -32768, 100, 64, -64, 64}));
        EXPECT_GE(wakes, 1);
    }
}

TEST_F(Device, AStoppedStreamDeliversNothingMoreAndEndsTheCalls)
{
    std::vector<TRawSample> samples;
    std::shared_ptr<TSampleStream> stream;
    int wakes = 0;
    // A million points would run long, so stopping on the first wake must end the loop well before
    // that; the test bounds the calls below a million.
    stream = Dongle.StartSampling(1'000'000, 1, [&] {
        if (++wakes == 1)
            stream->Stop();
    });
    // Waits up to ten seconds until the device thread is idle and the stream reports stopped, then
    // delivers what was posted.
    ASSERT_TRUE(Loop.RunUntil([&] { return Dongle.Idle() && stream->Stopped(); }, std::chrono::seconds(10)));
    Loop.RunPending();
    const size_t calls = Calls.size();
    stream->Take(samples);
    EXPECT_LT(calls, 1'000'000u);
    EXPECT_LE(samples.size(), calls);  // the sample in flight when it stopped is dropped
    // A stopped stream refuses further deliveries.
    EXPECT_FALSE(stream->Deliver({}));
}

TEST_F(Device, ScaleSampleFollowsTheRanges)
{
    struct Case { float acc, gyro; TRawSample raw; std::array<double, 6> values; };
    // The cases fit this mapping: values 0 to 2 are raw 3 to 5 times AccRange/128, with Z negated;
    // values 3 to 5 are raw 0 to 2 times GyroRange/32768. For example, 16384 at 250 gives 125, and
    // 127 at 8 gives 7.9375. Negating -32768 would overflow int16, yet it gives 32768*2/128 = 512.
    const Case cases[] = {
        {2.0f, 2000.0f, {16384, -32768, 0, 64, 0, 64}, {1.0, 0.0, -1.0, 1000.0, -2000.0, 0.0}},
        {8.0f, 2000.0f, {0, 0, 1, 0, 127, 0}, {0.0, 7.9375, 0.0, 0.0, 0.0, 0.06103515625}},
        {2.0f, 250.0f, {16384, 0, -8192, 0, 0, 0}, {0.0, 0.0, 0.0, 125.0, 0.0, -62.5}},
        {2.0f, 2000.0f, {0, 0, 0, 0, 0, -32768}, {0.0, 0.0, 512.0, 0.0, 0.0, 0.0}},  // no overflow negating Z
        {2.0f, 2000.0f, {0, 0, 0, 32767, 0, 32767}, {511.984375, 0.0, -511.984375, 0.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        TAcqSettings settings = DefaultAcqSettings();
        settings.AccRange = c.acc;
        settings.GyroRange = c.gyro;
        EXPECT_EQ(ScaleSample(c.raw, settings), c.values) << c.acc << " " << c.gyro;
    }
}

TEST_F(Device, WithoutALibraryOperationsDoNothingAndOpenFails)
{
    // Unloading before any call leaves the device with no functions to call.
    UnloadDeviceLibrary();
    int32_t status = 0;
    std::string answer = "kept";
    Dongle.Open([&](int32_t s) { status = s; });
    Dongle.Command("BC:NM", [&](std::string text) { answer = text; });
    Dongle.Close();
    Dongle.WriteRegister(32, 199);
    Dongle.SetTimeStep(6250);
    auto stream = Dongle.StartSampling(1, 1, [] {});
    Settle();
    // Open still reports failure through a nonzero status.
    EXPECT_NE(status, 0);
    EXPECT_EQ(answer, "kept");
    std::vector<TRawSample> samples;
    stream->Take(samples);
    EXPECT_EQ(samples, (std::vector<TRawSample>{TRawSample{}}));  // zeros, as the buffer was handed
    // The recorder was never reached.
    EXPECT_TRUE(Calls.empty());
}
