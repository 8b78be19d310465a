/*
 * Runs device-library calls on one detached worker thread so that a call that never returns blocks
 * only that thread. Fetch queues one acquisition and waits until the count of completed calls
 * reaches its target. Run executes a call at once when the worker is idle, otherwise queues it
 * behind the pending one. The state sits behind a shared_ptr, so the worker keeps it alive after
 * the fetcher is gone.
 */
#include "app/SampleFetcher.h"

#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"

#include <array>
#include <memory>

struct TSampleFetcher::TState {
    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Calls;  // run in order by the worker
    bool Busy = false;       // the worker is inside a call
    bool Quit = false;
    uint64_t Finished = 0;   // calls completed so far
    std::array<int16_t, VELKORA_SAMPLE_WORDS> Buffer{};
};

TSampleFetcher::TSampleFetcher() : State(std::make_shared<TState>())
{
    // The lambda holds its own copy of the shared state, which therefore outlives this object.
    std::thread([state = State] { Work(std::move(state)); }).detach();
}

TSampleFetcher::~TSampleFetcher()
{
    std::lock_guard lock(State->Lock);
    State->Quit = true;
    State->Wake.notify_all();
}

void TSampleFetcher::Work(std::shared_ptr<TState> state)
{
    std::unique_lock lock(state->Lock);
    for (;;) {
        state->Wake.wait(lock, [&] { return state->Quit || !state->Calls.empty(); });
        // Quit alone does not stop the worker: calls already queued are still run before it
        // returns.
        if (state->Quit && state->Calls.empty())
            return;
        auto call = std::move(state->Calls.front());
        state->Calls.pop_front();
        state->Busy = true;
        lock.unlock();
        call();
        lock.lock();
        state->Busy = false;
        ++state->Finished;
        state->Wake.notify_all();
    }
}

bool TSampleFetcher::Pending() const
{
    std::lock_guard lock(State->Lock);
    return State->Busy || !State->Calls.empty();
}

void TSampleFetcher::Run(std::function<void()> call)
{
    std::unique_lock lock(State->Lock);
    if (!State->Busy && State->Calls.empty()) {
        lock.unlock();
        call();
        return;
    }
    State->Calls.push_back(std::move(call));
    State->Wake.notify_all();
}

bool TSampleFetcher::Fetch(int32_t index, int32_t streaming, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(State->Lock);
    if (State->Busy || !State->Calls.empty())
        return false;
    // The queue is empty and the worker idle, so this call is the next to complete: with Finished
    // at 7 it waits for 8.
    const uint64_t target = State->Finished + 1;
    auto state = State;
    // The worker gets copies of everything it passes by address, but the count the library reads
    // through its pointer, which the program no longer changes while a run is going.
    State->Calls.push_back([state, index, streaming] {
        // The library writes into this local array, which is copied into the shared buffer under
        // the lock only once the call returns.
        std::array<int16_t, VELKORA_SAMPLE_WORDS> buffer{};
        int32_t sampleIndex = index;
        int32_t sampleStreaming = streaming;
        if (DeviceLibrary.BTMakeAcquisition)
            DeviceLibrary.BTMakeAcquisition(&BoardStatus, &sampleIndex, &AcqNbPoints, &sampleStreaming, buffer.data());
        std::lock_guard inner(state->Lock);
        state->Buffer = buffer;
    });
    State->Wake.notify_all();
    // On timeout the call stays running or queued, and later Fetch calls return false until it
    // ends.
    if (!State->Wake.wait_for(lock, timeout, [&] { return State->Finished >= target; }))
        return false;
    std::copy_n(State->Buffer.begin(), RawSample.size(), RawSample.begin());
    lock.unlock();
    ScaleSample();
    return true;
}
