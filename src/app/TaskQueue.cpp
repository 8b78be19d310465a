/*
 * Posted tasks go into a locked deque; RunPending swaps it out and runs the batch outside the
 * lock, so a task that posts more leaves them for the next batch.
 */
#include "app/TaskQueue.h"

TPoster TTaskQueue::Poster()
{
    return [this](std::function<void()> task) { Post(std::move(task)); };
}

void TTaskQueue::Post(std::function<void()> task)
{
    std::lock_guard lock(Lock);
    Tasks.push_back(std::move(task));
    Wake.notify_all();
}

int TTaskQueue::RunPending()
{
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(Lock);
        ready.swap(Tasks);
    }
    for (auto& task : ready)
        task();
    return static_cast<int>(ready.size());
}

bool TTaskQueue::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                          std::chrono::milliseconds tick)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // After a batch has run, done() is checked again before any wait.
        if (RunPending() > 0)
            continue;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return done();
        std::unique_lock lock(Lock);
        // Sleeps at most one tick, so done() is polled even when nothing is posted.
        Wake.wait_until(lock, std::min(end, now + tick), [&] { return !Tasks.empty(); });
    }
    return true;
}
