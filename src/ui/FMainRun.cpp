// The acquisition run of the main window: step time, point count, the record buttons, and the
// window's side of the run, which the run unit drives without ever making the window wait.
#include "ui/FMain.h"

#include "app/KeptRuns.h"
#include "app/RunJournal.h"
#include "ui/RestoreBar.h"

#include <chrono>

#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "display/SettingsText.h"
#include "platform/NumberFormat.h"
#include "ui/BT_Connect.h"
#include "ui/ChartWidget.h"
#include "ui/FParameters.h"
#include "ui/RestoreBar.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

const char* const SensorNotAnswering =
    QT_TRANSLATE_NOOP("Messages", "The sensor is not answering: check that it is switched on and in range, then try again");
const char* const NoDongleFound =
    QT_TRANSLATE_NOOP("Messages", "No Velkora USB dongle was found: plug it into a USB port, then try again");
const char* const EmptyMemoryRead =
    QT_TRANSLATE_NOOP("Messages", "The sensor's memory held no run: every value read back is 0. Record a run into its "
                                  "memory first (the chip button), then read it back.");

namespace {

std::string Said(const char* message)
{
    return QCoreApplication::translate("Messages", message).toStdString();
}

// No sensor at rest or moving reads an exact 0 on all six channels at every sample: gravity alone
// shows on the accelerometer.
bool AllZero(const TRun& run)
{
    for (const TDataArray& channel : run.AcqData)
        for (int32_t i = 0; i < channel.Length(); ++i)
            if (channel[i] != 0)
                return false;
    return true;
}

} // namespace

void TfrmMain::SetAcqTimeStep()
{
    QLineEdit* box = Parameters.ebxStepTime;
    const int v = ParseStepTime(box->text().toStdString());  // a text that is no step changes nothing
    Display.AcqSettings.AcqTimeStep = static_cast<double>(static_cast<long double>(v) / 1000);
    box->setText(QString::number(v));
    box->selectAll();
    Device.SetTimeStep(v * 625);
}

void TfrmMain::SetAcqNbPoints()
{
    const double t = ParseTotalTime(ebxTotalTime->text().toStdString());
    Display.AcqSettings.AcqTotalTime = t;
    ebxTotalTime->setText(QString::fromStdString(ExactTotalTimeText(t)));
    ebxTotalTime->selectAll();
    Display.AcqNbPoints = PointCount(Display.AcqSettings.AcqTotalTime, Display.AcqSettings.AcqTimeStep);
    Device.SetPointCount(Display.AcqNbPoints);
}

void TfrmMain::TpsReelClicked()
{
    if (btnTpsReel->isChecked()) {
        btnParameters->hide();
        btnConnectBT->hide();
        StartRealTime();
        return;
    }
    if (Run->Active()) {
        Run->Stop(TRunStop::User);  // the run puts the controls back as it ends
        return;
    }
    Device.StopStream();
    btnParameters->show();
    btnConnectBT->show();
}

void TfrmMain::SetRunControls(bool running)
{
    btnAcqSRAM->setEnabled(!running);
    btnParameters->setVisible(!running);
    btnConnectBT->setVisible(!running);
    Parameters.SetRunActive(running);
    Connection.SetRunActive(running);
    emit RunStateChanged(running);
}

bool TfrmMain::DongleReady()
{
    if (!Device.Loaded()) {
        if (!NoLibraryReported)
            MessageDlg(tr("No sensor library is loaded: a run cannot be taken.").toStdString(), "Velkora", mtWarning, mbOK);
        NoLibraryReported = true;
        return false;
    }
    if (Device.Pending()) {
        MessageDlg(Said(SensorNotAnswering), "Velkora", mtWarning, mbOK);
        return false;
    }
    // A dongle that does not open takes no run: say so rather than wait on a silent radio.
    const int32_t board = Device.OpenAndWait(std::chrono::seconds(1));
    if (board != 0) {
        MessageDlg(Said(board == -2 ? SensorNotAnswering : NoDongleFound), "Velkora", mtWarning, mbOK);
        return false;
    }
    return true;
}

void TfrmMain::RecordIntoMemory()
{
    if (!DongleReady())
        return;
    Run->MemoryRecordStartMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Device.StartRecording();
}

// Settings and checks before the press takes effect; false when no run may start.
bool TfrmMain::RunStart()
{
    const auto raise = [this] {
        btnTpsReel->setChecked(false);
        btnParameters->show();
        btnConnectBT->show();
    };
    if (!DongleReady()) {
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
    TAcqSettings& settings = Display.AcqSettings;
    const float acc = Parameters.SelectedRange();
    settings.AccRange = acc;
    settings.GyroRange = 2000.0f;
    return true;
}

void TfrmMain::StartRealTime()
{
    if (Run->Active())
        return;
    SettingsBeforePress = Display.AcqSettings;
    PointsBeforePress = Display.AcqNbPoints;
    if (!RunStart())
        return;
    Run->KeepJournal = KeepJournal;
    TRunOrder order;
    order.Settings = Display.AcqSettings;
    order.Points = Display.AcqNbPoints;
    order.SerialNumber = Device.Serial;
    order.ReadBack = btnReadMemory->isChecked();
    ReadingBack = order.ReadBack;
    Run->Start(order);
}

void TfrmMain::RunStarted()
{
    SetRunControls(true);
    RunWatch->start();
}

TRun& TfrmMain::RunTakesDisplay(TRun run)
{
    TRun& shown = Display.TakeRun(std::move(run));
    RunOnDisplay();
    return shown;
}

void TfrmMain::RunRefresh(int first)
{
    RefreshCopyFrom = first;
    DisplayTime();
}

void TfrmMain::RunShortened()
{
    Display.RunShortened();
}

void TfrmMain::RunEnded(const TRunEnd& end)
{
    RunWatch->stop();
    if (end.Samples == 0) {  // the press changed nothing on display: its settings go back
        Display.AcqSettings = SettingsBeforePress;
        Display.AcqNbPoints = PointsBeforePress;
    } else {
        Display.RunFinished();
        CursorMoved(*MainGraph, gbxCurseursAcc);  // the markers on their samples, read out
        CursorMoved(*MainGraphSpeed, gbxCurseursSpeed);
        Acc().Paint();
        Speed().Paint();
    }
    btnTpsReel->setChecked(false);
    SetRunControls(false);
    if (end.Samples > 0) {
        std::vector<TKeptRun> runs = ListKeptRuns(JournalFolder());
        if (const QString room = KeptRoomWarning(runs); !room.isEmpty())
            RestoreBar->Offer(std::move(runs), room);
    }
    if (end.Silent)
        MessageDlg(tr("The sensor stopped answering after %1 samples. The run was stopped there.").arg(end.Samples).toStdString(),
                   "Velkora", mtWarning, mbOK);
    else if (ReadingBack && end.Samples > 0 && AllZero(Display.Run()))
        MessageDlg(Said(EmptyMemoryRead), "Velkora", mtInformation, mbOK);
}

void TfrmMain::RunWarning(const std::string& text)
{
    RestoreBar->Warn(QString::fromStdString(text));
}
