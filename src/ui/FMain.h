#pragma once
// The main window: tool strip, the acceleration and angular-speed charts, their marker read-outs,
// the acquisition run and the curve menus.
#include "app/RunJournal.h"
#include "app/SampleFetcher.h"
#include "platform/Dialogs.h"

#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TChart2D;
class TChartWidget;
class TRestoreBar;

// The marker read-outs beside one chart.
struct TMarkerGroup {
    QGroupBox* Box = nullptr;
    QLabel* CursX1 = nullptr;
    QLabel* CursX2 = nullptr;
    QLabel* DeltaX = nullptr;
    QLabel* CursY1 = nullptr;
    QLabel* CursY2 = nullptr;
    QLabel* DeltaY = nullptr;
};

class TfrmMain final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Actions, invoked by name from handlers and the dialogs.
    void RefreshMainDisplay();
    void InitMainGraph();
    void DisplayTime();
    void DisplayMainConfig();
    void ChangeMainDisplay();
    void ChangeXValues();
    void SetAcqTimeStep();
    void SetAcqNbPoints();
    void StartRealTime();
    void SaveCCDLine();
    void OpenCCDLine();
    // What the open command does once a name is chosen ("" for a cancelled dialog).
    void OpenMeasurement(const std::string& name);
    // A name given at start-up: like the open command, but another extension is reported.
    void OpenFromCommandLine(const std::string& name);
    void PrintDisplayGraph();
    // The runs left unsaved: offered after the first show, opened as their file would open.
    void OfferKeptRuns();
    void OpenKeptRun(const std::string& path);
    void DiscardKeptRun(const std::string& path);

    bool RunActive() const { return RunDepth > 0; }
    TChart2D& Acc();
    TChart2D& Speed();

    // Controls, named as the widgets' object names.
    QFrame* FlowPanel1 = nullptr;
    QFrame* FlowPanel2 = nullptr;
    QFrame* FlowPanel3 = nullptr;
    QFrame* FlowPanel4 = nullptr;
    QToolButton* btnOuvrir = nullptr;
    QToolButton* btnEnregistrer = nullptr;
    QToolButton* btnImprimer = nullptr;
    QToolButton* btnExportCSV = nullptr;
    QToolButton* btnExportBMP = nullptr;
    QToolButton* btnTpsReel = nullptr;
    QGroupBox* ebxGroupFFT = nullptr;
    QLineEdit* ebxTotalTime = nullptr;
    QToolButton* btnAcqSRAM = nullptr;
    QToolButton* btnReadMemory = nullptr;
    QToolButton* btnCursV = nullptr;
    QToolButton* btnCursH = nullptr;
    QToolButton* btnGrille = nullptr;
    QToolButton* btnZoom = nullptr;
    QToolButton* btnUnZoom = nullptr;
    QToolButton* btnParameters = nullptr;
    QToolButton* btnConnectBT = nullptr;
    TChartWidget* MainGraph = nullptr;
    TChartWidget* MainGraphSpeed = nullptr;
    TMarkerGroup gbxCurseursAcc;
    TMarkerGroup gbxCurseursSpeed;
    QMenu* popDisplayCurves = nullptr;
    std::array<QAction*, 6> menL{};  // menL1 .. menL6
    TOpenDialog OpenDialog;
    TSaveDialog SaveDialog;
    void* BT1 = nullptr;  // the Bluetooth component handed to the device library; none here

    static constexpr unsigned ActiveGroupColourValue = 0xFFE6E6;
    unsigned ActiveGroupColour = 0;  // 0x00BBGGRR; set by InitMainGraph
    bool AccIsActive() const;
    bool SpeedIsActive() const;
    void SetActiveGroup(bool acceleration);

    // Worker for the device calls of a run; see TSampleFetcher.
    TSampleFetcher Fetcher;
    TRunJournal Journal;  // the run being taken, or the last one
    bool KeepJournal = true;  // off only for the benchmark's baseline
    TRestoreBar* RestoreBar = nullptr;

signals:
    void RunStateChanged(bool running);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolStrip();
    void CreateMarkerGroup(TMarkerGroup& group, const QString& suffix, int top);
    void CreateCurveMenu();
    void FirstShow();
    void CursorMoved(TChart2D& chart, TMarkerGroup& group, const std::string& unit);
    void ChartMouseUp(TChartWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void CurveMenuClicked(int item);
    void TpsReelClicked();
    void CursVClicked();
    void CursHClicked();
    void GrilleClicked();
    void ZoomClicked();
    void UnZoomClicked();
    void SetRunControls(bool running);
    void ExportCSVClicked();
    void ExportBMPClicked();
    bool RunStart();
    bool TakeSample(int32_t i, int32_t streaming);
    void PaintGroupColour(TMarkerGroup& group, unsigned colour);

    bool FirstShowDone = false;
    int RunDepth = 0;
    bool CloseRequested = false;
    bool RunDataReplaced = false;  // a file was opened during the run: its data must stay as loaded
    int RefreshCopyFrom = 0;  // first point the next refresh copies; only the run's own refreshes skip any
    bool NoLibraryReported = false;
    void BeginJournal();
    void AppendJournal(int32_t samples);
    void EndJournal(int32_t samples, bool replaced);
    void WarnJournal();
    void RunSaved();
    std::string ShownJournal;  // journal of the run on display, "" for a file; goes when that run is saved
    bool JournalWarned = false;
};

extern TfrmMain* frmMain;
