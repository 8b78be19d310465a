#include "app/AcquisitionRun.h"

#include "app/Acquisition.h"
#include "platform/Translate.h"

#include <algorithm>

namespace {

// Above this step the charts also take new data once a second, not only every 50 samples.
constexpr double SlowStep = 0.020;
constexpr auto SlowRefresh = std::chrono::seconds(1);

} // namespace

TAcquisitionRun::TAcquisitionRun(TDevice& device, TRunView& view) : Device(device), View(view)
{
}

TAcquisitionRun::~TAcquisitionRun()
{
    if (!Going)
        return;
    Stream->Stop();
    Journal.Finish();
}

std::chrono::milliseconds TAcquisitionRun::SilenceLimit() const
{
    const double ms = std::max(2000.0, 20 * Step * 1000);
    return std::chrono::milliseconds(static_cast<long long>(std::min(ms, 3'600'000.0)));
}

void TAcquisitionRun::Start(const TRunOrder& order)
{
    if (Going)
        return;
    Order = order;
    const bool readBack = order.ReadBack;
    Target = nullptr;
    StartMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (readBack && MemoryRecordStartMs != 0)
        StartMs = MemoryRecordStartMs;  // the run read back began at that press
    Step = order.Settings.AcqTimeStep;
    Points = order.Points;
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
    Target->Append(ScaleSample(raw, Target->Settings));
    Taken = i + 1;
    const bool refresh = i % RefreshPeriod == 0 || (Step > SlowStep && Now() - LastRefresh >= SlowRefresh);
    if (refresh)
        Refresh(Taken);
    return refresh;
}

// What the press did to the display before the first sample, done once there is one: a run that
// ends before it leaves the display as it was.
void TAcquisitionRun::TakeDisplay()
{
    DisplayTaken = true;
    TRun run;
    run.Settings = Order.Settings;
    run.Settings.AcqTotalTime = (Points - 1) * Step;
    run.SerialNumber = Order.SerialNumber;
    run.Identity = NewRunIdentity(StartMs);
    run.Origin = TRunOrigin::Taken;
    Target = &View.RunTakesDisplay(std::move(run));
    FJournalPath.clear();
    if (KeepJournal && Journal.Begin(JournalFolder(), Target->Settings, Target->SerialNumber, StartMs, &Target->Identity))
        FJournalPath = Journal.Path();
    Warn();
    View.RunRefresh(0);
}

void TAcquisitionRun::Refresh(int32_t samples)
{
    Journal.Append(Target->AcqData, samples);  // before the refresh: a crash in it keeps these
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
    Going = false;
    Inbox.clear();
    InboxNext = 0;
    if (silent)
        Device.GiveUp();
    if (sendStop)
        Device.StopStream();
    if (Taken == 0) {
        Journal.Finish();  // begun only when a first sample failed to be taken: it holds nothing
        View.RunEnded({0, silent});
        return;
    }
    if (Taken < Points) {
        Target->Settings.AcqTotalTime = (Taken - 1) * Step;
        View.RunShortened();
    }
    Journal.Append(Target->AcqData, Taken);
    Warn();
    Journal.Finish();
    Target->JournalPath = FJournalPath;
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
    View.RunWarning(Arg(Tr("Run", "This run is not kept for recovery after a crash: %1"), {Journal.Problem()}));
}
