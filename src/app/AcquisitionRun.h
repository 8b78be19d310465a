#pragma once
// One acquisition run, from the press of the record button to its end: each sample appended to the
// run on display, the refreshes, the recovery journal, and the end by a stop, a close, an open or a
// silent sensor. It never waits: samples arrive from the device thread, and a
// timer of its owner calls Poll to notice a sensor that has gone silent.
#include "app/Device.h"
#include "app/Global.h"
#include "app/Run.h"
#include "app/RunJournal.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TRunEnd {
    int32_t Samples = 0;  // samples taken
    bool Silent = false;  // ended because the sensor stopped answering
};

// What the press asks for: the settings the run is taken with (its total time follows from the
// point count), the point count, the dongle's serial number, and whether the sensor's memory is
// read back rather than a live stream taken.
struct TRunOrder {
    TAcqSettings Settings = DefaultAcqSettings();
    int32_t Points = 1;
    int32_t SerialNumber = 0;
    bool ReadBack = false;
};

// What the run asks of the window it shows itself in.
class TRunView {
public:
    virtual ~TRunView() = default;
    // The run is going: the controls that must not be used meanwhile are put away.
    virtual void RunStarted() = 0;
    // The first sample has come: the view shows `run` from now on (its samples, none yet, over its
    // whole total time) and gives back where it keeps it; the run appends its samples there.
    virtual TRun& RunTakesDisplay(TRun run) = 0;
    // The run's samples from `first` on are new: the view shows them.
    virtual void RunRefresh(int first) = 0;
    // The run ended before its last point: its total time is now that of the samples taken.
    virtual void RunShortened() = 0;
    virtual void RunEnded(const TRunEnd& end) = 0;
    // Said once a run, and the run goes on: the journal could not be written.
    virtual void RunWarning(const std::string& text) = 0;
};

enum class TRunStop {
    User,   // the record button raised: the stream is stopped
    Quiet,  // a close, save or open: nothing is sent to the sensor
};

class TAcquisitionRun {
public:
    using TClock = std::chrono::steady_clock;

    TAcquisitionRun(TDevice& device, TRunView& view);
    ~TAcquisitionRun();  // a run still going is cut short: its journal is closed, nothing is shown
    TAcquisitionRun(const TAcquisitionRun&) = delete;
    TAcquisitionRun& operator=(const TAcquisitionRun&) = delete;

    // Starts a run with the step and point count already sent to the sensor.
    void Start(const TRunOrder& order);
    // When the run began: ms since 1970 UTC.
    int64_t StartedAt() const { return StartMs; }
    // Ends the run now, keeping every sample delivered so far.
    void Stop(TRunStop how);
    // Ends the run when the sensor has been silent longer than SilenceLimit().
    void Poll();

    bool Active() const { return Going; }
    // The run is on display (its first sample came): until then the previous run is shown.
    bool TookDisplay() const { return Going && DisplayTaken; }
    int32_t Samples() const { return Taken; }
    // How long a sample may take before the sensor counts as silent: 2 s, or 20 steps when longer.
    std::chrono::milliseconds SilenceLimit() const;
    const std::string& JournalPath() const { return FJournalPath; }

    bool KeepJournal = true;  // off only for a benchmark's baseline
    // When this program saw the press that started a recording into the sensor's memory (ms since
    // 1970 UTC; 0: not seen): the start of the run read back from it.
    int64_t MemoryRecordStartMs = 0;
    std::function<TClock::time_point()> Now = [] { return TClock::now(); };
    TRunJournal Journal;  // the run being taken, or the last one

private:
    void Advance();
    bool TakeSample(const TRawSample& raw);  // true when it refreshed the charts
    void TakeDisplay();
    void Refresh(int32_t samples);
    // failing: an error ended the run; the final refresh may fail again without being shown twice.
    void End(bool silent, bool sendStop, bool failing);
    void Warn();
    void ProcessWaiting(bool untilRefresh);

    TDevice& Device;
    TRunView& View;
    std::shared_ptr<int> Life = std::make_shared<int>(0);  // tasks posted to this run check it is still here

    bool Going = false;
    bool DisplayTaken = false;
    bool Warned = false;
    TRunOrder Order;
    TRun* Target = nullptr;  // where the view keeps the run, once it took the display
    std::shared_ptr<TSampleStream> Stream;
    std::vector<TRawSample> Inbox;  // delivered, not yet taken
    size_t InboxNext = 0;
    bool ContinuationPosted = false;
    int64_t StartMs = 0;
    double Step = 0;
    int32_t Points = 0;
    int32_t RefreshPeriod = 50;
    int32_t Taken = 0;     // samples taken: the index of the next one
    int32_t Uncopied = 0;  // the view has shown the samples before this one
    TClock::time_point LastArrival, LastRefresh;
    std::string FJournalPath;
};
