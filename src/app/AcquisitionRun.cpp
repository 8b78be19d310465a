#include "app/AcquisitionRun.h"

#include "app/Acquisition.h"
#include "chart/Signal.h"

#include <algorithm>

namespace {

// Above this step the charts also take new data once a second, not only every 50 samples.
constexpr double SlowStep = 0.020;
constexpr auto SlowRefresh = std::chrono::seconds(1);

} // namespace

TAcquisitionRun::TAcquisitionRun(TDevice& device, TSignal& acc, TSignal& speed, TRunView& view)
    : Device(device), Acc(acc), Speed(speed), View(view)
{
}

TAcquisitionRun::~TAcquisitionRun()
{
    if (!Going)
        return;
    Stream->Stop();
    AcqInProgress = false;
    Journal.Finish();
}

std::chrono::milliseconds TAcquisitionRun::SilenceLimit() const
{
    const double ms = std::max(2000.0, 20 * Step * 1000);
    return std::chrono::milliseconds(static_cast<long long>(std::min(ms, 3'600'000.0)));
}

void TAcquisitionRun::Start(bool readBack, const TRunBefore& before)
{
    if (Going)
        return;
    Before = before;
    StartMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (readBack && MemoryRecordStartMs != 0)
        StartMs = MemoryRecordStartMs;  // the run read back began at that press
    Step = AcqSettings.AcqTimeStep;
    Points = AcqNbPoints;
    RefreshPeriod = readBack ? 100 : 50;
    Taken = 0;
    Uncopied = 0;
    DisplayTaken = false;
    Warned = !KeepJournal;
    Inbox.clear();
    InboxNext = 0;
    ContinuationPosted = false;

    Device.Refresh();
    if (readBack)
        Device.StartReadback();
    else
        Device.StartStream();
    AcqInProgress = true;
    Going = true;
    std::weak_ptr<int> life = Life;
    Stream = Device.StartSampling(Points, readBack ? 0 : 1, [this, life] {
        if (life.lock())
            Advance();
    });
    LastArrival = LastRefresh = Now();
    View.RunStarted();
}

void TAcquisitionRun::Stop(TRunStop how)
{
    End(false, how == TRunStop::User, false);
}

void TAcquisitionRun::Poll()
{
    if (!Going)
        return;
    Advance();
    if (Going && InboxNext == Inbox.size() && Now() - LastArrival > SilenceLimit())
        End(true, true, false);
}

void TAcquisitionRun::Advance()
{
    if (!Going)
        return;
    try {
        ProcessWaiting(true);
    } catch (...) {
        End(false, true, true);
        throw;
    }
    // More waiting: the rest after the events that came meanwhile (a click, a repaint).
    if (Going && InboxNext < Inbox.size() && !ContinuationPosted) {
        ContinuationPosted = true;
        std::weak_ptr<int> life = Life;
        Device.Post([this, life] {
            if (!life.lock())
                return;
            ContinuationPosted = false;
            Advance();
        });
    }
}

void TAcquisitionRun::ProcessWaiting(bool untilRefresh)
{
    if (InboxNext == Inbox.size()) {
        Inbox.clear();
        InboxNext = 0;
    }
    const size_t had = Inbox.size();
    Stream->Take(Inbox);
    if (Inbox.size() > had)
        LastArrival = Now();
    while (Going && InboxNext < Inbox.size() && Taken < Points) {
        const bool refreshed = TakeSample(Inbox[InboxNext++]);
        if (Taken >= Points)
            End(false, false, false);
        else if (refreshed && untilRefresh)
            break;
    }
}

bool TAcquisitionRun::TakeSample(const TRawSample& raw)
{
    if (!DisplayTaken)
        TakeDisplay();
    const int32_t i = Taken;
    RawSample = raw;
    ScaleSample();
    for (TSignal* signal : {&Acc, &Speed})
        for (int c = 0; c < 3; ++c)
            signal->SetXData(c, i, i * Step);
    for (int k = 0; k < 6; ++k)
        AcqData[k][i] = SampleValues[static_cast<size_t>(k)];
    Written = true;
    const bool refresh = i % RefreshPeriod == 0 || (Step > SlowStep && Now() - LastRefresh >= SlowRefresh);
    if (refresh)
        Refresh(i + 1);
    Count(i + 1);
    return refresh;
}

// The signals and buffers hold one slot beyond the last sample, where the next one is written.
void TAcquisitionRun::Count(int32_t samples)
{
    Written = false;
    Taken = samples;
    Acc.SetNbPts(Taken + 1);
    Speed.SetNbPts(Taken + 1);
    for (auto& channel : AcqData)
        channel.SetLength(Acc.NbPts());
}

// What the press did to the charts before the first sample, done once there is one: a run that ends
// before it leaves the charts as they were.
void TAcquisitionRun::TakeDisplay()
{
    DisplayTaken = true;
    RunIdentity = NewRunIdentity(StartMs);
    View.RunTakesDisplay();
    Acc.SetNbPts(Points);
    Speed.SetNbPts(Points);
    for (auto& channel : AcqData)
        channel.SetLength(Acc.NbPts());
    AcqSettings.AcqTotalTime = (Points - 1) * Step;
    for (TSignal* signal : {&Acc, &Speed}) {
        signal->SetWidth(AcqSettings.AcqTotalTime);
        signal->SetOffsetX(0);
    }
    RunSettings = AcqSettings;
    FJournalPath.clear();
    if (KeepJournal && Journal.Begin(JournalFolder(), RunSettings, SerialNumber, StartMs, &RunIdentity))
        FJournalPath = Journal.Path();
    Warn();
    View.RunRefresh(0);
}

void TAcquisitionRun::Refresh(int32_t samples)
{
    Journal.Append(AcqData, samples);  // before the refresh: a crash in it keeps these
    Warn();
    const int first = Uncopied;
    Uncopied = samples;
    LastRefresh = Now();
    View.RunRefresh(first);
}

void TAcquisitionRun::End(bool silent, bool sendStop, bool failing)
{
    if (!Going)
        return;
    Stream->Stop();
    if (!failing) {
        // Every sample delivered before now is kept; the one being fetched is dropped.
        try {
            ProcessWaiting(false);
        } catch (...) {
            End(false, true, true);
            throw;
        }
        if (!Going)
            return;  // the last sample completed the run meanwhile
    }
    if (failing && Written)
        Count(Taken + 1);  // its refresh failed, but the sample is whole in the buffers
    Going = false;
    AcqInProgress = false;
    Inbox.clear();
    InboxNext = 0;
    if (silent)
        Device.GiveUp();
    if (sendStop)
        Device.StopStream();
    if (Taken == 0) {
        AcqSettings = Before.Settings;
        RunSettings = Before.Shown;
        AcqNbPoints = Before.Points;
        View.RunEnded({0, silent});
        return;
    }
    if (Taken < Points) {
        AcqSettings.AcqTotalTime = (Taken - 1) * Step;
        for (TSignal* signal : {&Acc, &Speed}) {
            signal->SetWidth(AcqSettings.AcqTotalTime);
            signal->SetOffsetX(0);
        }
    }
    RunSettings = AcqSettings;
    Journal.Append(AcqData, Taken);
    Warn();
    Journal.Finish();
    try {
        View.RunRefresh(0);
    } catch (...) {
        if (!failing) {
            View.RunEnded({Taken, silent});
            throw;
        }
        // the error that ended the run is the one shown
    }
    View.RunEnded({Taken, silent});
}

void TAcquisitionRun::Warn()
{
    if (Journal.Problem().empty() || Warned)
        return;
    Warned = true;
    View.RunWarning("This run is not kept for recovery after a crash: " + Journal.Problem());
}
