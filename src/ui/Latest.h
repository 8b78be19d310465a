#pragma once
// A request counter a window shares with the workers it starts: a worker whose request is no longer
// the latest when its turn comes skips the work (a window gone counts as a newer request), so a
// marker dragged over an hour of samples queues no stale fits behind the one that matters.
#include <atomic>
#include <memory>

class TLatest {
public:
    TLatest() = default;
    TLatest(const TLatest&) = delete;
    TLatest& operator=(const TLatest&) = delete;
    ~TLatest() { ++*Count; }
    int Next() { return ++*Count; }
    bool Is(int request) const { return *Count == request; }
    // What a worker keeps to ask whether its request is still the latest.
    std::shared_ptr<const std::atomic<int>> Share() const { return Count; }

private:
    std::shared_ptr<std::atomic<int>> Count = std::make_shared<std::atomic<int>>(0);
};
