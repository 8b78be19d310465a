/*
 * Makes every device-library call on one detached worker thread and sends the results back to the
 * owner's thread through a poster. The public TDevice methods only queue a lambda into the FIFO in
 * the shared TState. Work pops each task under Lock and runs it unlocked. Each library call goes
 * through TState::Call, which numbers the call and flags InCall, so GiveUp and Pending can single
 * out a hung one. TState is held by shared_ptr so the thread can outlive the TDevice. Samples
 * travel through a TSampleStream that batches them and notifies the owner once per batch not yet
 * taken.
 */
#include "app/Device.h"

#include "app/DeviceLibrary.h"
#include "app/Utf16.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <thread>

// Tasks, Post and the flags and counters are read and written only under Lock; BoardStatus is
// handed to library calls outside it.
struct TDevice::TState {
    mutable std::mutex Lock;
    mutable std::condition_variable Wake;
    std::deque<std::function<void(TState&)>> Tasks;  // run in order by the thread
    TPoster Post;             // cleared when the device object goes
    bool Quit = false;
    bool Working = false;     // the thread is inside a task
    bool Finished = false;    // the thread has returned
    bool InCall = false;      // ... and inside a library call
    uint64_t CallNumber = 0;  // library calls begun so far
    uint64_t Abandoned = 0;   // the number of the call given up on; 0 for none
    int32_t BoardStatus = 0;  // handed by address to every call; 0 after a successful open

    // VELKORA_InitBoard; no dongle can be open without a library (-1).
    void OpenBoard()
    {
        if (DeviceLibrary.InitBoard)
            Call([&] { DeviceLibrary.InitBoard(&BoardStatus); });
        else
            BoardStatus = -1;
    }

    // Marks the library call so that Pending() can tell a call given up on.
    template <class F>
    void Call(F&& f)
    {
        {
            // The number is taken under the lock before the call starts, so GiveUp records the
            // number of the call actually running.
            std::lock_guard lock(Lock);
            InCall = true;
            ++CallNumber;
        }
        // f runs without Lock so Pending, Idle, GiveUp and Queue can still answer while the
        // library blocks.
        f();
        std::lock_guard lock(Lock);
        InCall = false;
        Wake.notify_all();
    }

    void PostToOwner(std::function<void()> task)
    {
        TPoster post;
        {
            std::lock_guard lock(Lock);
            // Post is copied under the lock and the copy is called outside it, so the destructor
            // clearing Post cannot race the call, and the poster never runs with Lock held here.
            post = Post;
        }
        if (post)
            post(std::move(task));
    }

    static void Work(std::shared_ptr<TState> state);
};

void TDevice::TState::Work(std::shared_ptr<TState> state)
{
    // Lock is held throughout the loop except while a task runs.
    std::unique_lock lock(state->Lock);
    for (;;) {
        state->Wake.wait(lock, [&] { return state->Quit || !state->Tasks.empty(); });
        // Even with Quit set, the loop drains the queue first, so tasks queued before destruction
        // (a Close) still run.
        if (state->Tasks.empty())
            break;
        auto task = std::move(state->Tasks.front());
        state->Tasks.pop_front();
        // Working is set before unlocking, so Idle never sees the empty queue of a task in flight
        // as idle.
        state->Working = true;
        lock.unlock();
        task(*state);
        lock.lock();
        state->Working = false;
        state->Wake.notify_all();
    }
    // Finished lets the destructor stop waiting before its 500 ms are up.
    state->Finished = true;
    state->Wake.notify_all();
}

void TSampleStream::Take(std::vector<TRawSample>& into)
{
    std::lock_guard lock(Lock);
    into.insert(into.end(), Samples.begin(), Samples.end());
    Samples.clear();
    // Clearing Notified makes the next Deliver notify again: three deliveries before a Take notify
    // once, and the fourth, after it, notifies again.
    Notified = false;
}

void TSampleStream::Stop()
{
    std::lock_guard lock(Lock);
    Halted = true;
}

bool TSampleStream::Stopped() const
{
    std::lock_guard lock(Lock);
    return Halted;
}

bool TSampleStream::Deliver(const TRawSample& sample)
{
    {
        std::lock_guard lock(Lock);
        // Halted is checked under the same lock Stop takes, so once Stop has returned nothing more
        // is kept.
        if (Halted)
            return false;
        Samples.push_back(sample);
        if (Notified)
            return true;
        Notified = true;
    }
    // Notify is called outside the lock, so an owner that takes samples straight away does not
    // contend with it.
    Notify();
    return true;
}

TDevice::TDevice(TPoster post) : State(std::make_shared<TState>())
{
    // Post is set before the thread exists, so the thread never sees it unset; the thread keeps
    // its own shared_ptr copy of the state.
    State->Post = std::move(post);
    std::thread([state = State] { TState::Work(state); }).detach();
}

TDevice::~TDevice()
{
    std::unique_lock lock(State->Lock);
    // Post is cleared first, so results of tasks still running are dropped rather than posted to
    // an owner that is going away.
    State->Post = nullptr;
    State->Quit = true;
    State->Wake.notify_all();
    // A moment for the last calls (the dongle's close); a hung call is left to its thread.
    State->Wake.wait_for(lock, std::chrono::milliseconds(500), [&] { return State->Finished; });
}

bool TDevice::Loaded() const
{
    return DeviceLibrary.Complete();
}

void TDevice::Queue(std::function<void(TState&)> task)
{
    std::lock_guard lock(State->Lock);
    State->Tasks.push_back(std::move(task));
    State->Wake.notify_all();
}

void TDevice::Post(std::function<void()> task)
{
    State->PostToOwner(std::move(task));
}

void TDevice::Open(std::function<void(int32_t)> done)
{
    Queue([done = std::move(done)](TState& s) {
        s.OpenBoard();
        if (done)
            s.PostToOwner([done, status = s.BoardStatus] { done(status); });
    });
}

int32_t TDevice::OpenAndWait(std::chrono::milliseconds timeout)
{
    // The result and its condition variable are shared with the task, so a call that answers after
    // the timeout writes into storage that is still alive.
    auto result = std::make_shared<std::pair<std::mutex, std::optional<int32_t>>>();
    auto answered = std::make_shared<std::condition_variable>();
    Queue([result, answered](TState& s) {
        s.OpenBoard();
        std::lock_guard lock(result->first);
        result->second = s.BoardStatus;
        answered->notify_all();
    });
    std::unique_lock lock(result->first);
    // The answer is checked under result's mutex, so an answer written before the wait begins is
    // still seen.
    answered->wait_for(lock, timeout, [&] { return result->second.has_value(); });
    return result->second.value_or(-2);
}

void TDevice::Close()
{
    Queue([](TState& s) {
        if (DeviceLibrary.CloseBoard)
            s.Call([&] { DeviceLibrary.CloseBoard(&s.BoardStatus); });
    });
}

void TDevice::SerialNumber(std::function<void(int32_t)> done)
{
    Queue([done = std::move(done)](TState& s) {
        int32_t serial = 0;
        if (DeviceLibrary.GetSerialNumber)
            s.Call([&] { DeviceLibrary.GetSerialNumber(&s.BoardStatus, &serial); });
        // done is posted only when the entry point exists; without the library, done never runs.
        if (DeviceLibrary.GetSerialNumber && done)
            s.PostToOwner([done, serial] { done(serial); });
    });
}

void TDevice::Command(const std::string& command, std::function<void(std::string)> done)
{
    // The command is converted on the caller's thread; the task carries only the UTF-16 text.
    Queue([text = Utf8ToUtf16(command), done = std::move(done)](TState& s) {
        if (!DeviceLibrary.USBUARTComm)
            return;
        std::array<char16_t, VELKORA_ANSWER_CAPACITY> reply{};
        s.Call([&] { DeviceLibrary.USBUARTComm(&s.BoardStatus, text.c_str(), reply.data(), VELKORA_ANSWER_CAPACITY); });
        reply.back() = 0;  // whatever the library did, the text ends inside the buffer
        if (done)
            s.PostToOwner([done, answer = Utf16ToUtf8(reply.data())] { done(answer); });
    });
}

namespace {

// A call of one of the library's (board status)-only entry points, when it is there.
template <class F>
std::function<void(TDevice::TState&)> StatusCall(F TVelkoraUSB::*entry)
{
    // The entry is read from DeviceLibrary when the task runs, not when it is queued, so a library
    // loaded or unloaded in between is the one used.
    return [entry](TDevice::TState& s) {
        if (const F f = DeviceLibrary.*entry)
            s.Call([&] { f(&s.BoardStatus); });
    };
}

} // namespace

void TDevice::Refresh()
{
    Queue(StatusCall(&TVelkoraUSB::BTRefresh));
}

void TDevice::StartStream()
{
    Queue(StatusCall(&TVelkoraUSB::BTStartAcquisition));
}

void TDevice::StopStream()
{
    Queue(StatusCall(&TVelkoraUSB::BT_StopAcquisition));
}

void TDevice::StartRecording()
{
    Queue(StatusCall(&TVelkoraUSB::SRAM_StartAcquisition));
}

void TDevice::StartReadback()
{
    Queue(StatusCall(&TVelkoraUSB::SRAM_GetAcquisition));
}

void TDevice::SetPointCount(int32_t n)
{
    Queue([n](TState& s) {
        if (DeviceLibrary.SetBTAcqNbPts)
            s.Call([&] { DeviceLibrary.SetBTAcqNbPts(&s.BoardStatus, n); });
    });
}

void TDevice::SetTimeStep(int32_t ticks)
{
    Queue([ticks](TState& s) {
        if (DeviceLibrary.SetBTTimeStep)
            s.Call([&] { DeviceLibrary.SetBTTimeStep(&s.BoardStatus, ticks); });
    });
}

void TDevice::WriteRegister(int reg, int value)
{
    // Only the low byte is kept: reg 0x123 sends 0x23, and value -1 sends 0xFF.
    const auto r = static_cast<uint8_t>(reg & 0xFF);
    const auto v = static_cast<uint8_t>(value & 0xFF);
    Queue([r, v](TState& s) {
        if (DeviceLibrary.BTSetSPIRegister)
            s.Call([&] { DeviceLibrary.BTSetSPIRegister(&s.BoardStatus, 4, r, v); });
    });
}

void TDevice::ListSensors(int32_t* btStatus, void* bluetooth, std::function<void(TSensorRows)> done)
{
    Queue([btStatus, bluetooth, done = std::move(done)](TState& s) {
        if (!DeviceLibrary.BTListTeskDevices)
            return;
        TSensorRows rows;
        const VelkoraSensorList list = rows.AsList();
        s.Call([&] { DeviceLibrary.BTListTeskDevices(btStatus, bluetooth, &list); });
        if (done)
            s.PostToOwner([done, rows = std::move(rows)] { done(rows); });
    });
}

void TDevice::ConnectSensors(int32_t* btStatus, TSensorRows rows)
{
    Queue([btStatus, rows = std::move(rows)](TState& s) mutable {
        const VelkoraSensorList list = rows.AsList();
        if (DeviceLibrary.BTConnectTeskDevices)
            s.Call([&] { DeviceLibrary.BTConnectTeskDevices(btStatus, &list); });
    });
}

void TDevice::ChangeSocket(int32_t* btStatus, TSensorRows rows)
{
    Queue([btStatus, rows = std::move(rows)](TState& s) mutable {
        const VelkoraSensorList list = rows.AsList();
        if (DeviceLibrary.BTChangeSocket)
            s.Call([&] { DeviceLibrary.BTChangeSocket(btStatus, &list); });
    });
}

std::shared_ptr<TSampleStream> TDevice::StartSampling(int32_t pointCount, int32_t streaming, std::function<void()> onSamples)
{
    // A weak_ptr keeps the stream, which the owner may hold, from keeping the state alive; once
    // the state is gone, notifying does nothing.
    std::weak_ptr<TState> weak = State;
    auto stream = std::make_shared<TSampleStream>([weak, onSamples = std::move(onSamples)] {
        if (const auto state = weak.lock())
            state->PostToOwner(onSamples);
    });
    Queue([stream, pointCount, streaming](TState& s) {
        // Stopped is checked before each fetch and Deliver refuses afterwards, so at most the one
        // sample being fetched when Stop came is lost.
        for (int32_t i = 0; i < pointCount && !stream->Stopped(); ++i) {
            // The library gets copies of what it is handed by address: it may not change the run's values.
            std::array<int16_t, VELKORA_SAMPLE_WORDS> buffer{};
            int32_t index = i;
            int32_t points = pointCount;
            int32_t live = streaming;
            // Without the entry point, the zeroed buffer is still delivered: pointCount 3 gives
            // three all-zero samples.
            if (DeviceLibrary.BTMakeAcquisition)
                s.Call([&] { DeviceLibrary.BTMakeAcquisition(&s.BoardStatus, &index, &points, &live, buffer.data()); });
            TRawSample sample;
            std::copy_n(buffer.begin(), sample.size(), sample.begin());
            if (!stream->Deliver(sample))
                break;
        }
    });
    return stream;
}

void TDevice::GiveUp()
{
    {
        std::lock_guard lock(State->Lock);
        // A call is marked only if one is in flight; otherwise Abandoned keeps its old number and
        // Pending stays false.
        if (State->InCall)
            State->Abandoned = State->CallNumber;
    }
    // The one call not made by the device thread: that thread is blocked in the call being given up.
    std::thread([state = State] {
        if (DeviceLibrary.CloseBoard)
            DeviceLibrary.CloseBoard(&state->BoardStatus);
    }).detach();
}

bool TDevice::Pending() const
{
    std::lock_guard lock(State->Lock);
    // If GiveUp runs during call 7, Abandoned becomes 7; Pending is true until that call returns,
    // and the next call, number 8, no longer matches.
    return State->InCall && State->Abandoned == State->CallNumber;
}

bool TDevice::Idle() const
{
    std::lock_guard lock(State->Lock);
    // Both conditions are read under one lock; Working covers a task already popped from the queue
    // but still running.
    return State->Tasks.empty() && !State->Working;
}

bool TDevice::WaitIdle(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(State->Lock);
    // The wait is woken by the notify at the end of each task and each library call.
    return State->Wake.wait_for(lock, timeout, [&] { return State->Tasks.empty() && !State->Working; });
}
