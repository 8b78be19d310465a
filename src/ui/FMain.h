#pragma once
// The main window: tool strip, the acceleration and angular-speed charts, their marker read-outs,
// the acquisition run and the curve menus.
#include "app/AcquisitionRun.h"
#include "app/Device.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "platform/Dialogs.h"

#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;
class TChartWidget;
class TRestoreBar;
class TfrmKeptRuns;
struct TKeptRun;
class TfrmMeasurements;
class TfrmParameters;
class TfrmTeskBT;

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

// The three texts below are English in the "Messages" context: shown through
// QCoreApplication::translate("Messages", …).
// Said wherever the program must wait for a sensor call it has given up on.
extern const char* const SensorNotAnswering;
// Said when the dongle does not open, at a run's start and when the connection dialog is shown.
extern const char* const NoDongleFound;
// Said after a read-back of a memory that held no run (the library cannot tell: every value is 0).
extern const char* const EmptyMemoryRead;

class TfrmMain final : public QWidget, private TRunView {
    Q_OBJECT
public:
    // The sensor dialogs are the ones its buttons show and its runs read their settings from.
    TfrmMain(TDevice& device, TfrmParameters& parameters, TfrmTeskBT& connection, QWidget* parent = nullptr);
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
    void StartRealTime();  // starts a run; it goes on after this returns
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
    // The Kept runs window: every unsaved run, to open, save under a name or discard (asked once).
    void ShowKeptRuns();
    void SaveKeptRun(const std::string& path);
    void DiscardKeptRuns(const std::vector<std::string>& paths);
    TfrmKeptRuns* KeptRuns = nullptr;
    // Kept runs over this many bytes, or the disk's room below KeptFloor, are said in the bar; no
    // unsaved run is ever removed to make room.
    uint64_t KeptBudget = uint64_t{2} << 30;
    uint64_t KeptFloor = uint64_t{1} << 30;
    QString KeptRoomWarning(const std::vector<TKeptRun>& runs) const;
    // The note of the run on display (kept one line, 200 characters at most): shown in the title,
    // kept in the run's journal, saved with the run; a saved file's run becomes unsaved.
    void SetRunNote(const std::string& text);
    // The "Note…" item: asks for the note of the run on display.
    void AskRunNote();

    bool RunActive() const { return Run->Active(); }
    TMainDisplay Display;  // the charts the two chart widgets show, the curves shown, the active chart
    TChart2D& Acc() { return Display.Acc; }
    TChart2D& Speed() { return Display.Speed; }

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
    QFrame* FlowPanel5 = nullptr;  // the Measurements button, left of FlowPanel4
    QToolButton* btnMeasures = nullptr;
    QToolButton* btnProjector = nullptr;  // the projector view, beside it; F11 too
    QLabel* lblLegendAcc = nullptr;       // the projector view's legends
    QLabel* lblLegendSpeed = nullptr;
    // Full screen, thick curves in colours told apart by everyone, labels and read-outs twice their
    // size, a legend; leaving gives back the window, the zoom and the markers as they were. Kept
    // between sessions.
    void SetProjectorView(bool on);
    void ToggleProjector();
    TfrmMeasurements* Measurements = nullptr;
    // Shows the Measurements window on the active chart's vertical markers (showing them), or
    // closes it: the button and F2.
    void ToggleMeasurements();
    // The Measurements window's model drawn over its chart while the window shows and asks for it.
    void ShowModelCurve();
    // One row, left to right, the right-hand panels at the right edge; what does not fit goes to btnMore.
    void LayOutToolbar();
    void FillMoreMenu();
    QToolButton* btnParameters = nullptr;
    QToolButton* btnConnectBT = nullptr;
    // Stands for FlowPanel5 and FlowPanel4 when the window is too narrow for them: a menu of the
    // same commands, as they stand.
    QToolButton* btnMore = nullptr;
    QMenu* popMore = nullptr;
    TChartWidget* MainGraph = nullptr;
    TChartWidget* MainGraphSpeed = nullptr;
    TMarkerGroup gbxCurseursAcc;
    TMarkerGroup gbxCurseursSpeed;
    QMenu* popDisplayCurves = nullptr;
    std::array<QAction*, 8> menL{};  // menL1 .. menL6, then menL7, menL8: the two magnitudes
    QAction* menNote = nullptr;       // "Note…", after the chart's three curve items
    QAction* menKeptRuns = nullptr;   // "Kept runs…", after it
    // The language the next start speaks (the setting "language": "en", "fr", or none for the
    // system's), after "Kept runs…".
    QMenu* menLanguage = nullptr;
    void ChooseLanguage(const QString& setting);
    TOpenDialog OpenDialog;
    TSaveDialog SaveDialog;
    void* BT1 = nullptr;  // the Bluetooth component handed to the device library; none here

    static constexpr unsigned ActiveGroupColourValue = 0xFFE6E6;
    unsigned ActiveGroupColour = 0;  // 0x00BBGGRR; set by InitMainGraph
    bool AccIsActive() const { return Display.AccIsActive(); }
    bool SpeedIsActive() const { return !Display.AccIsActive(); }
    void SetActiveGroup(bool acceleration);

    TDevice& Device;
    TfrmParameters& Parameters;
    TfrmTeskBT& Connection;
    std::unique_ptr<TAcquisitionRun> Run;
    bool KeepJournal = true;  // off only for the benchmark's baseline
    TRestoreBar* RestoreBar = nullptr;

signals:
    void RunStateChanged(bool running);
    // The run on display changed, or its note did.
    void RunIdentityChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolStrip();
    void CreateMarkerGroup(TMarkerGroup& group, const QString& suffix, int top);
    void CreateCurveMenu();
    void ShowLanguageChoice();  // its item checked as the setting says
    void FirstShow();
    void ShowDisplayState();  // the menus' check marks and the group colours follow the display
    // A chart's markers moved, by the user (the widget says so) or by a paint: the display keeps or
    // puts back their values, the read-outs show them.
    void CursorMoved(TChartWidget& widget, TMarkerGroup& group);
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
    // The library, a sensor not held in a call and a dongle that opens; false, said, when not.
    bool DongleReady();
    // The chip button: the sensor records into its own memory, for a read-back run later.
    void RecordIntoMemory();
    void RunStarted() override;
    TRun& RunTakesDisplay(TRun run) override;
    void RunRefresh(int first) override;
    void RunShortened() override;
    void RunEnded(const TRunEnd& end) override;
    void RunWarning(const std::string& text) override;
    void PaintGroupColour(TMarkerGroup& group, unsigned colour);

    // Save, open and close end a run first, with what it has taken (nothing is sent to the sensor).
    void EndRunQuietly();

    bool FirstShowDone = false;
    // The next run's settings before the press: a run that ends before its first sample puts them back.
    TAcqSettings SettingsBeforePress{};
    int32_t PointsBeforePress = 1;
    QTimer* RunWatch = nullptr;  // looks for a silent sensor while a run is going
    int RefreshCopyFrom = 0;  // first point the next refresh copies; only the run's own refreshes skip any
    bool NoLibraryReported = false;
    bool ReadingBack = false;  // the run going on reads the sensor's memory
    // The run on display was saved: its journal goes.
    void RunSaved();
    // The run on display changed (newRun: another run than the one shown, not a save of it): the
    // title and the note follow.
    void RunOnDisplay(bool newRun = true);
    void ShowTitle();
    int RunGeneration = 0;  // counts the runs put on display

    Qt::WindowStates StateBeforeProjector;
    QRect GeometryBeforeProjector;
    int RunBeforeProjector = 0;
    bool RestorePending = false;  // until the default view's sizes are back
    int LeaveGeneration = 0;      // counts the leavings, so an older one's timer clears nothing
    void LayOutCharts(int& w, int& h);
    void ShowLegends();
    // Runs work (a picture or a printout) with the charts in the default look at the default view's
    // sizes, then puts the projector view back.
    void WithDefaultLook(const std::function<void()>& work);
};
