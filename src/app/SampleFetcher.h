#pragma once
// Fetches samples on a worker thread so that a sensor that goes silent cannot freeze the program:
// the caller waits a bounded time for each sample. A call that did not return in time stays pending
// on the worker; device calls asked for meanwhile are run after it, in order, and no sample is
// fetched until it has returned.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TSampleFetcher {
public:
    TSampleFetcher();
    ~TSampleFetcher();  // never waits for a pending call: the worker is left to finish on its own
    TSampleFetcher(const TSampleFetcher&) = delete;
    TSampleFetcher& operator=(const TSampleFetcher&) = delete;

    // FetchSample(index, streaming) within timeout: true with RawSample and SampleValues filled,
    // false when the library did not answer in time (or a call is still pending).
    bool Fetch(int32_t index, int32_t streaming, std::chrono::milliseconds timeout);
    // True while an abandoned call has not returned.
    bool Pending() const;
    // Runs call now, or after the pending call has returned.
    void Run(std::function<void()> call);

private:
    struct TState;
    static void Work(std::shared_ptr<TState> state);
    std::shared_ptr<TState> State;  // shared with the worker, which may outlive this object
};
