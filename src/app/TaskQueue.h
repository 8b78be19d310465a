#pragma once
// An event loop of the smallest kind, for owners of the device without a window (tests, benchmarks):
// tasks posted from any thread run on the thread that calls RunFor or RunUntil.
#include "app/Device.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class TTaskQueue {
public:
    TPoster Poster();
    void Post(std::function<void()> task);
    // Runs the tasks posted so far and those that come, until done() holds after a task or the time is
    // up; done is also asked before each wait, so a timer-like check (a run's Poll) can be passed in.
    // Returns done().
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                  std::chrono::milliseconds tick = std::chrono::milliseconds(20));
    // Runs the tasks already waiting; returns how many ran.
    int RunPending();

private:
    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Tasks;
};
