// The acquisition run of the main window: step time, point count, and the run itself.
#include "ui/FMain.h"

#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "platform/NumberFormat.h"
#include "ui/ChartWidget.h"
#include "ui/BT_Connect.h"
#include "ui/FParameters.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// Seconds a sample may take before the sensor counts as silent.
std::chrono::milliseconds SampleTimeout()
{
    const double ms = std::max(2000.0, 20 * AcqSettings.AcqTimeStep * 1000);
    return std::chrono::milliseconds(static_cast<long long>(std::min(ms, 3'600'000.0)));
}

class TRunScope {
public:
    explicit TRunScope(int& depth) : Depth(depth) { ++Depth; }
    ~TRunScope() { --Depth; }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    int& Depth;
};

// Closes the run's journal also when the run ends by an error.
class TJournalEnd {
public:
    explicit TJournalEnd(TRunJournal& journal) : Journal(journal) {}
    ~TJournalEnd() { Journal.Finish(); }
    TJournalEnd(const TJournalEnd&) = delete;
    TJournalEnd& operator=(const TJournalEnd&) = delete;

private:
    TRunJournal& Journal;
};

} // namespace

void TfrmMain::SetAcqTimeStep()
{
    QLineEdit* box = frmParameters->ebxStepTime;
    int v = StrToInt(box->text().toStdString());  // throws EConvertError: the step stays as it was
    if (v > 100)
        v = 100;
    if (v < 5)
        v = 5;
    AcqSettings.AcqTimeStep = static_cast<double>(static_cast<long double>(v) / 1000);
    box->setText(QString::number(v));
    box->selectAll();
    Fetcher.Run([v] { DeviceSetTimeStep(v * 625); });
}

void TfrmMain::SetAcqNbPoints()
{
    int t = StrToInt(ebxTotalTime->text().toStdString());
    if (t > 3600)
        t = 3600;
    if (t < 1)
        t = 1;
    AcqSettings.AcqTotalTime = t;
    ebxTotalTime->setText(QString::number(t));
    ebxTotalTime->selectAll();
    AcqNbPoints = PointCount(AcqSettings.AcqTotalTime, AcqSettings.AcqTimeStep);
    const int32_t n = AcqNbPoints;
    Fetcher.Run([n] { DeviceSetPointCount(n); });
}

void TfrmMain::TpsReelClicked()
{
    if (btnTpsReel->isChecked()) {
        if (RunActive()) {
            btnTpsReel->setChecked(false);  // a second run inside the first is refused
            return;
        }
        btnParameters->hide();
        btnConnectBT->hide();
        StartRealTime();
        btnParameters->show();
        btnConnectBT->show();
    } else {
        AcqInProgress = false;
        Fetcher.Run([] { DeviceStopStream(); });
        btnParameters->show();
        btnConnectBT->show();
    }
}

void TfrmMain::SetRunControls(bool running)
{
    btnAcqSRAM->setEnabled(!running);
    btnParameters->setVisible(!running);
    btnConnectBT->setVisible(!running);
    frmParameters->SetRunActive(running);
    frmTeskBT->SetRunActive(running);
    emit RunStateChanged(running);
}

// Settings and checks before the first sample; false when the run must not start.
bool TfrmMain::RunStart()
{
    const auto raise = [this] {
        btnTpsReel->setChecked(false);
        btnParameters->show();
        btnConnectBT->show();
    };
    if (!DeviceLibrary.Complete()) {
        if (!NoLibraryReported)
            MessageDlg("No sensor library is loaded: a run cannot be taken.", "Velkora", mtWarning, mbOK);
        NoLibraryReported = true;
        raise();
        return false;
    }
    if (Fetcher.Pending()) {
        MessageDlg("The sensor has not answered its last request yet; try again in a moment.", "Velkora", mtWarning, mbOK);
        raise();
        return false;
    }
    try {
        SetAcqTimeStep();
        SetAcqNbPoints();
    } catch (...) {
        raise();  // no run is going: the button must not stay down
        throw;
    }
    // The run is scaled with the range the sensor is set to, whatever a loaded file said.
    const float acc = frmParameters->SelectedRange();
    if (AcqSettings.AccRange != acc || AcqSettings.GyroRange != 2000.0f) {
        AcqSettings.AccRange = acc;
        AcqSettings.GyroRange = 2000.0f;
        ApplyRangeWindows(Acc(), Speed());
    }
    return true;
}

void TfrmMain::StartRealTime()
{
    TRunScope scope(RunDepth);
    if (!RunStart())
        return;
    SetRunControls(true);
    RunDataReplaced = false;
    TSignal& acc = Acc().Signal();
    TSignal& speed = Speed().Signal();
    const double step = AcqSettings.AcqTimeStep;

    Fetcher.Run([] { DeviceRefresh(); });
    acc.SetNbPts(AcqNbPoints);
    speed.SetNbPts(AcqNbPoints);
    for (auto& channel : AcqData)
        channel.SetLength(acc.NbPts());
    AcqInProgress = true;
    AcqSettings.AcqTotalTime = (AcqNbPoints - 1) * step;
    acc.SetWidth(AcqSettings.AcqTotalTime);
    acc.SetOffsetX(0);
    speed.SetWidth(AcqSettings.AcqTotalTime);
    speed.SetOffsetX(0);
    RunSettings = AcqSettings;
    BeginJournal();
    const TJournalEnd journalEnd(Journal);
    const bool readBack = btnReadMemory->isChecked();
    const int32_t streaming = readBack ? 0 : 1;
    const int32_t refreshPeriod = readBack ? 100 : 50;
    Fetcher.Run([readBack] { readBack ? DeviceStartReadback() : DeviceStartStream(); });
    RefreshMainDisplay();

    int32_t i = 0;
    int32_t uncopied = 0;  // the charts hold the buffers' points before this one
    bool silent = false;
    while (AcqInProgress) {
        if (!Fetcher.Fetch(i, streaming, SampleTimeout())) {
            // The sensor went silent: end as a stop would, with the samples taken so far.
            silent = true;
            AcqInProgress = false;
            Fetcher.Run([] { DeviceStopStream(); });
            break;
        }
        for (TSignal* signal : {&acc, &speed})
            for (int c = 0; c < 3; ++c)
                signal->SetXData(c, i, i * step);
        for (int k = 0; k < 6; ++k)
            AcqData[k][i] = SampleValues[static_cast<size_t>(k)];
        if (i % refreshPeriod == 0) {
            RefreshCopyFrom = uncopied;
            uncopied = i + 1;
            AppendJournal(i + 1);  // before the refresh: a close or a crash in it keeps these
            RefreshMainDisplay();
        }
        if (RunDataReplaced)
            break;  // a file was opened meanwhile: it stays exactly as loaded
        ++i;
        acc.SetNbPts(i + 1);
        speed.SetNbPts(i + 1);
        for (auto& channel : AcqData)
            channel.SetLength(acc.NbPts());
        if (i >= AcqNbPoints)
            AcqInProgress = false;
    }
    if (!RunDataReplaced && i < AcqNbPoints && i >= 1) {
        AcqSettings.AcqTotalTime = (i - 1) * step;
        for (TSignal* signal : {&acc, &speed}) {
            signal->SetWidth(AcqSettings.AcqTotalTime);
            signal->SetOffsetX(0);
        }
    }
    if (!RunDataReplaced)
        RunSettings = AcqSettings;
    EndJournal(i, RunDataReplaced);
    RefreshMainDisplay();
    btnTpsReel->setChecked(false);
    SetRunControls(false);
    if (silent)
        MessageDlg("The sensor stopped answering after " + std::to_string(i) + " samples. The run was stopped there.",
                   "Velkora", mtWarning, mbOK);
    if (CloseRequested)
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}
