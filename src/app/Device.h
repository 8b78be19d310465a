#pragma once
// The dongle and the sensor behind it: the one owner of the device library's calls. A thread of its
// own makes them one after another, in the order they were asked for, so that no window ever waits
// on the sensor; what a call gives back reaches its caller through the poster, on the owner's thread.
#include "app/Acquisition.h"
#include "app/SensorRows.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Runs a task later on the owner's thread (the window's event loop, or a test's queue).
using TPoster = std::function<void(std::function<void()>)>;

// The samples of one run on their way from the device thread to the owner.
class TSampleStream {
public:
    explicit TSampleStream(std::function<void()> notify) : Notify(std::move(notify)) {}
    // Appends the samples delivered since the last call, in index order.
    void Take(std::vector<TRawSample>& into);
    // Nothing is delivered after this returns: a sample still being fetched is dropped.
    void Stop();
    // The device thread's side: false, and nothing kept, once stopped. The owner is notified once
    // for every batch it has not taken yet.
    bool Deliver(const TRawSample& sample);
    bool Stopped() const;

private:
    mutable std::mutex Lock;
    std::vector<TRawSample> Samples;
    bool Halted = false;
    bool Notified = false;
    std::function<void()> Notify;
};

class TDevice {
public:
    explicit TDevice(TPoster post);
    // Lets the thread finish what is queued for a moment, and leaves it behind when a call hangs.
    ~TDevice();
    TDevice(const TDevice&) = delete;
    TDevice& operator=(const TDevice&) = delete;

    // True when every entry point of the library is there.
    bool Loaded() const;

    // One library call each, made in turn on the device thread. `done` runs on the owner's thread.
    void Open(std::function<void(int32_t status)> done);  // status: 0 opened; -1 without a library
    void Close();
    // Opens the dongle and waits for the answer, at most timeout: the status, or -2 when the call
    // has not returned by then (it goes on; its result is dropped).
    int32_t OpenAndWait(std::chrono::milliseconds timeout);
    void SerialNumber(std::function<void(int32_t serial)> done);
    // The dongle's serial number as last read (0 until then): runs are stamped with it.
    int32_t Serial = 0;
    void Command(const std::string& command, std::function<void(std::string answer)> done);  // UTF-8
    void Refresh();
    void StartStream();
    void StopStream();
    void StartRecording();
    void StartReadback();
    void SetPointCount(int32_t n);
    void SetTimeStep(int32_t ticks);  // step in ms × 625
    void WriteRegister(int reg, int value);  // the low 8 bits of each are sent
    // The sensor-list calls; btStatus is handed through to the library and must outlive the call.
    void ListSensors(int32_t* btStatus, void* bluetooth, std::function<void(TSensorRows rows)> done);
    void ConnectSensors(int32_t* btStatus, TSensorRows rows);
    void ChangeSocket(int32_t* btStatus, TSensorRows rows);

    // Fetches samples 0 .. pointCount − 1 one after another (streaming: 1 live, 0 memory read-back)
    // until the stream is stopped; onSamples runs on the owner's thread when samples are waiting.
    std::shared_ptr<TSampleStream> StartSampling(int32_t pointCount, int32_t streaming, std::function<void()> onSamples);

    // The call in flight has taken too long: it is abandoned, and the dongle is closed at once from
    // a second thread, which releases a library call blocked on a silent sensor.
    void GiveUp();
    // True while a call given up on has not returned; later calls wait behind it.
    bool Pending() const;
    // True while nothing is queued or being called.
    bool Idle() const;
    bool WaitIdle(std::chrono::milliseconds timeout) const;
    // Runs task on the owner's thread, through the poster (nothing once this object is gone).
    void Post(std::function<void()> task);

    struct TState;

private:
    void Queue(std::function<void(TState&)> task);
    std::shared_ptr<TState> State;  // shared with the thread, which may outlive this object
};
