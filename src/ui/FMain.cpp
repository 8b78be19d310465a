/*
 * Builds and runs the main window: a toolbar of flow panels, the acceleration chart above the
 * angular speed chart, each with a box of marker read-outs, a curve menu, and the measurements,
 * kept-runs and restore windows, all wired to TfrmMain's handlers. The constructor only creates
 * widgets and connections. The first showEvent lays out the charts, loads the calibration and
 * starts Display. After that, each resize lays out the toolbar and the charts again. Display holds
 * the curves shown, the active chart and the saved views; the handlers here pass user actions to
 * it and copy its state back into menu checks, group colours and legends. When RunWatch runs, it
 * polls Run every 50 ms.
 */
#include "ui/FMain.h"

#include <chrono>

#include "app/Acquisition.h"
#include "app/Calibration.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "display/MainDisplay.h"
#include "display/SettingsText.h"
#include "platform/NumberFormat.h"
#include "ui/ChartWidget.h"
#include "ui/FKeptRuns.h"
#include "ui/FMeasurements.h"
#include "ui/ModelPanel.h"
#include "ui/Controls.h"
#include "ui/FParameters.h"
#include "ui/BT_Connect.h"
#include "ui/RestoreBar.h"
#include "ui/Slot.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <utility>


namespace {

// The window's starting client size; showEvent then sets the smallest size from the frame.
constexpr int DesignWidth = 920;
constexpr int DesignHeight = 561;

// Every toolbar button is 38 pixels high with a 30-pixel icon. Its tooltip also becomes its
// accessible name, which FillMoreMenu later uses as the menu caption.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* icon, const QString& tip, int w, bool toggle)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(QString(":/icons/%1.png").arg(icon)));
    button->setIconSize(QSize(30, 30));
    button->setFixedSize(w, 38);
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // A button takes focus from Tab only; a click leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Add and FinishFlow cast the layout back to QHBoxLayout, so they may only be given panels made
// here.
QFrame* FlowPanel(QWidget* parent, const char* name, QRect geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(0);
    return panel;
}

void Add(QFrame* panel, QWidget* child)
{
    static_cast<QHBoxLayout*>(panel->layout())->addWidget(child);
}

void FinishFlow(QFrame* panel)
{
    // The stretch packs the buttons to the left and sets the minimum width that LayOutToolbar
    // reads.
    static_cast<QHBoxLayout*>(panel->layout())->addStretch();
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so an '&' or markup in the text shows as written.
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAccessibleName(text);
    label->move(x, y);
    // Sizes the label to its text in the given font, so the caller's position is its top-left
    // corner.
    label->adjustSize();
    return label;
}

// The red byte is low and the blue byte high; for example, 0x0000FF gives QColor(255, 0, 0).
QColor ToQColor(unsigned colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF));
}

} // namespace

TfrmMain::TfrmMain(TDevice& device, TfrmParameters& parameters, TfrmTeskBT& connection, QWidget* parent)
    : QWidget(parent), Device(device), Parameters(parameters), Connection(connection)
{
    setObjectName("frmMain");
    setWindowTitle("Velkora");
    setWindowIcon(QIcon(":/icons/velkora.png"));
    resize(DesignWidth, DesignHeight);
    setMinimumSize(800, 600);
    CreateToolStrip();

    // These geometries only hold until the first show, when ChangeMainDisplay sizes and places
    // both charts.
    MainGraph = new TChartWidget(Acc(), "MainGraph", tr("Acceleration chart"), this);
    MainGraph->setGeometry(103, 74, 683, 226);
    MainGraphSpeed = new TChartWidget(Speed(), "MainGraphSpeed", tr("Angular speed chart"), this);
    MainGraphSpeed->setGeometry(103, 306, 683, 226);
    // Both charts share the same handlers; each lambda captures its widget, so ChartMouseUp and
    // the measurements window know which chart the event came from.
    for (TChartWidget* widget : {MainGraph, MainGraphSpeed}) {
        connect(widget, &TChartWidget::MouseReleased, this,
                Slot([this, widget](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { ChartMouseUp(widget, b, m, x, y); }));
        connect(widget, &TChartWidget::MarkerKeyMoved, this, Slot([this, widget] {
            // A marker moved by a key clears RestorePending, so a later ChangeMainDisplay does not
            // put the views saved before projector view back over this move.
            RestorePending = false;
            if (Measurements->isVisible())
                Measurements->SetChart(&widget->Chart);
        }));
    }
    // Each chart's marker callback updates the read-outs of its own group only.
    MainGraph->Chart.OnCursorMove = [this](TChart2D&) { CursorMoved(*MainGraph, gbxCurseursAcc); };
    MainGraphSpeed->Chart.OnCursorMove = [this](TChart2D&) { CursorMoved(*MainGraphSpeed, gbxCurseursSpeed); };

    // The suffix keeps the label names of the two groups apart, as lblCursX1 and lblCursX1b;
    // ChangeMainDisplay moves the speed group to follow its chart.
    CreateMarkerGroup(gbxCurseursAcc, "", 98);
    CreateMarkerGroup(gbxCurseursSpeed, "b", 330);
    gbxCurseursAcc.Box->setObjectName("gbxCurseursAcc");
    gbxCurseursSpeed.Box->setObjectName("gbxCurseursSpeed");
    gbxCurseursAcc.Box->setAccessibleName(tr("Acceleration markers"));
    gbxCurseursSpeed.Box->setAccessibleName(tr("Angular speed markers"));
    CreateCurveMenu();
    for (QLabel** legend : {&lblLegendAcc, &lblLegendSpeed}) {
        *legend = new QLabel(this);
        (*legend)->setObjectName(legend == &lblLegendAcc ? "lblLegendAcc" : "lblLegendSpeed");
        (*legend)->setFont(QFont("Arial", 16));
        (*legend)->setAttribute(Qt::WA_TransparentForMouseEvents);  // the chart under it takes the clicks
        (*legend)->hide();
    }
    // The run writes into the charts through this window as its TRunView, which is why the
    // destructor resets it before deleting them.
    Run = std::make_unique<TAcquisitionRun>(Device, static_cast<TRunView&>(*this));
    RunWatch = new QTimer(this);
    RunWatch->setInterval(50);
    connect(RunWatch, &QTimer::timeout, this, Slot([this] { Run->Poll(); }));
    // The measurements window reads from the same Display that drives the charts.
    Measurements = new TfrmMeasurements(Display, this);
    Measurements->NoteEdited = [this](const std::string& note) { SetRunNote(note); };
    connect(Measurements->Model, &TModelPanel::Changed, this, Slot([this] { ShowModelCurve(); }));
    connect(this, &TfrmMain::RunIdentityChanged, this,
            Slot([this] { Measurements->ShowNote(Display.Run().Identity.Note, Display.RunShown()); }));
    RestoreBar = new TRestoreBar(this);
    connect(RestoreBar, &TRestoreBar::OpenRequested, this, Slot([this](const std::string& path) { OpenKeptRun(path); }));
    connect(RestoreBar, &TRestoreBar::DiscardRequested, this, Slot([this](const std::string& path) { DiscardKeptRun(path); }));
    connect(this, &TfrmMain::RunStateChanged, RestoreBar, &TRestoreBar::SetRunActive);
    connect(RestoreBar, &TRestoreBar::ListRequested, this, Slot([this] { ShowKeptRuns(); }));
    KeptRuns = new TfrmKeptRuns(this);
    connect(KeptRuns, &TfrmKeptRuns::OpenRequested, this, Slot([this](const std::string& path) { OpenKeptRun(path); }));
    connect(KeptRuns, &TfrmKeptRuns::SaveRequested, this, Slot([this](const std::string& path) { SaveKeptRun(path); }));
    connect(KeptRuns, &TfrmKeptRuns::DiscardRequested, this,
            Slot([this](const std::vector<std::string>& paths) { DiscardKeptRuns(paths); }));
    auto* kept = new QShortcut(QKeySequence("Ctrl+Shift+K"), this);
    kept->setContext(Qt::ApplicationShortcut);
    connect(kept, &QShortcut::activated, this, Slot([this] { ShowKeptRuns(); }));

    // The casts to the base class let both dialogs go in one list.
    for (TFileDialog* dialog : {static_cast<TFileDialog*>(&OpenDialog), static_cast<TFileDialog*>(&SaveDialog)})
        dialog->Title = "Velkora";

    Connection.Bluetooth = &BT1;
    connect(&Parameters, &TfrmParameters::RangeChosen, this, Slot([this](float range) {
        // The chosen range goes into the display's acquisition settings first, then InitMainGraph
        // sets the charts up again and shows the display's state.
        Display.AcqSettings.AccRange = range;
        InitMainGraph();
    }));
    connect(&Parameters, &TfrmParameters::StepTimeEntered, this, Slot([this] { SetAcqTimeStep(); }));
    ShowTitle();
}

TfrmMain::~TfrmMain()
{
    Measurements->Model->disconnect(this);  // its window hides as it goes: no curve to draw any more
    Run.reset();  // before the charts it writes into
    delete MainGraph;  // the widgets show charts that go with this object, before its children
    delete MainGraphSpeed;
}

void TfrmMain::CreateToolStrip()
{
    // A starting geometry; LayOutToolbar replaces it at every resize, using each layout's minimum
    // width.
    FlowPanel2 = FlowPanel(this, "FlowPanel2", {2, 4, 239, 40});
    btnOuvrir = ToolButton(FlowPanel2, "btnOuvrir", "open", tr("Open a measurement file (Ctrl+O)"), 46, false);
    btnEnregistrer = ToolButton(FlowPanel2, "btnEnregistrer", "save", tr("Save the measurement (Ctrl+S)"), 46, false);
    btnImprimer = ToolButton(FlowPanel2, "btnImprimer", "print", tr("Print the active chart (Ctrl+P)"), 46, false);
    btnExportCSV = ToolButton(FlowPanel2, "btnExportCSV", "export-csv", tr("Export the data as CSV"), 46, false);
    btnExportBMP = ToolButton(FlowPanel2, "btnExportBMP", "export-bmp", tr("Export the active chart as a picture"), 46, false);
    // Standard key sequences, so the shortcuts follow the platform's keys.
    btnOuvrir->setShortcut(QKeySequence::Open);
    btnEnregistrer->setShortcut(QKeySequence::Save);
    btnImprimer->setShortcut(QKeySequence::Print);
    for (QToolButton* b : {btnOuvrir, btnEnregistrer, btnImprimer, btnExportCSV, btnExportBMP})
        Add(FlowPanel2, b);
    FinishFlow(FlowPanel2);

    FlowPanel3 = FlowPanel(this, "FlowPanel3", {247, 4, 329, 40});
    btnTpsReel = ToolButton(FlowPanel3, "btnTpsReel", "realtime", tr("Start or stop a run"), 55, true);
    ebxGroupFFT = new QGroupBox(tr("Acquisition"), FlowPanel3);
    ebxGroupFFT->setObjectName("ebxGroupFFT");
    ebxGroupFFT->setFixedSize(151, 38);
    StyleCaption(ebxGroupFFT, 8);
    QFont plain = font();
    plain.setItalic(false);
    Label(ebxGroupFFT, nullptr, tr("Total time"), 12, 16, plain);
    ebxTotalTime = WholeNumberBox(ebxGroupFFT, "ebxTotalTime", "0", tr("Total time in seconds"), {64, 14, 53, 21}, plain);
    // eventFilter takes Return and Enter in this box, so they apply the total time instead of
    // going to the edit.
    ebxTotalTime->installEventFilter(this);
    Label(ebxGroupFFT, nullptr, "s", 123, 16, plain);
    btnAcqSRAM = ToolButton(FlowPanel3, "btnAcqSRAM", "record-memory", tr("Record a run into the sensor's memory"), 46, false);
    btnReadMemory = ToolButton(FlowPanel3, "btnReadMemory", "read-memory",
                               tr("Read the sensor's memory back at the next run"), 52, true);
    // The list is typed explicitly because it mixes tool buttons and a group box.
    for (QWidget* w : std::initializer_list<QWidget*>{btnTpsReel, ebxGroupFFT, btnAcqSRAM, btnReadMemory})
        Add(FlowPanel3, w);
    FinishFlow(FlowPanel3);

    FlowPanel1 = FlowPanel(this, "FlowPanel1", {582, 4, 225, 40});
    btnCursV = ToolButton(FlowPanel1, "btnCursV", "markers-v", tr("Vertical markers"), 40, true);
    btnCursH = ToolButton(FlowPanel1, "btnCursH", "markers-h", tr("Horizontal markers"), 40, true);
    btnGrille = ToolButton(FlowPanel1, "btnGrille", "grid", tr("Grid"), 40, true);
    btnZoom = ToolButton(FlowPanel1, "btnZoom", "zoom", tr("Zoom on a rectangle of the active chart"), 40, false);
    btnUnZoom = ToolButton(FlowPanel1, "btnUnZoom", "unzoom", tr("Show the whole run on the active chart"), 40, false);
    for (QToolButton* b : {btnCursV, btnCursH, btnGrille, btnZoom, btnUnZoom})
        Add(FlowPanel1, b);
    FinishFlow(FlowPanel1);

    FlowPanel5 = FlowPanel(this, "FlowPanel5", {736, 4, 84, 40});
    btnMeasures = ToolButton(FlowPanel5, "btnMeasures", "measurements", tr("Measurements"), 40, false);
    btnProjector = ToolButton(FlowPanel5, "btnProjector", "projector", tr("Projector view"), 40, true);
    // Set after ToolButton, so only the tooltips get the long text; the accessible names, which
    // FillMoreMenu uses as captions, stay short.
    btnProjector->setToolTip(tr("Projector view: full screen, thick lines, large labels (F11)"));
    btnMeasures->setToolTip(tr("Measurements between the vertical markers (F2)"));
    Add(FlowPanel5, btnMeasures);
    Add(FlowPanel5, btnProjector);
    FinishFlow(FlowPanel5);

    FlowPanel4 = FlowPanel(this, "FlowPanel4", {822, 4, 90, 40});
    btnParameters = ToolButton(FlowPanel4, "btnParameters", "parameters", tr("Sensor parameters"), 40, false);
    btnConnectBT = ToolButton(FlowPanel4, "btnConnectBT", "connect", tr("Connect a sensor"), 40, false);
    Add(FlowPanel4, btnParameters);
    Add(FlowPanel4, btnConnectBT);
    FinishFlow(FlowPanel4);

    // Hidden unless LayOutToolbar finds no room for FlowPanel4 and FlowPanel5, whose commands it
    // then offers as a menu.
    btnMore = ToolButton(this, "btnMore", "more", tr("More commands: Measurements, projector view, sensor"), 40, false);
    popMore = new QMenu(btnMore);
    popMore->setObjectName("popMore");
    btnMore->setMenu(popMore);
    btnMore->setPopupMode(QToolButton::InstantPopup);
    btnMore->hide();
    connect(popMore, &QMenu::aboutToShow, this, Slot([this] { FillMoreMenu(); }));

    connect(btnMeasures, &QToolButton::clicked, this, Slot([this] { ToggleMeasurements(); }));
    connect(btnProjector, &QToolButton::clicked, this, Slot([this] { ToggleProjector(); }));
    // An application shortcut, so F11 works while another window of the program has focus.
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    f11->setContext(Qt::ApplicationShortcut);
    connect(f11, &QShortcut::activated, this, Slot([this] { ToggleProjector(); }));
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::ApplicationShortcut);  // from the Measurements window too
    connect(f2, &QShortcut::activated, this, Slot([this] { ToggleMeasurements(); }));
    connect(btnOuvrir, &QToolButton::clicked, this, Slot([this] { OpenCCDLine(); }));
    connect(btnEnregistrer, &QToolButton::clicked, this, Slot([this] { SaveCCDLine(); }));
    connect(btnImprimer, &QToolButton::clicked, this, Slot([this] { PrintDisplayGraph(); }));
    connect(btnExportCSV, &QToolButton::clicked, this, Slot([this] { ExportCSVClicked(); }));
    connect(btnExportBMP, &QToolButton::clicked, this, Slot([this] { ExportBMPClicked(); }));
    connect(btnTpsReel, &QToolButton::clicked, this, Slot([this] { TpsReelClicked(); }));
    connect(btnAcqSRAM, &QToolButton::clicked, this, Slot([this] { RecordIntoMemory(); }));
    connect(btnCursV, &QToolButton::clicked, this, Slot([this] { CursVClicked(); }));
    connect(btnCursH, &QToolButton::clicked, this, Slot([this] { CursHClicked(); }));
    connect(btnGrille, &QToolButton::clicked, this, Slot([this] { GrilleClicked(); }));
    connect(btnZoom, &QToolButton::clicked, this, Slot([this] { ZoomClicked(); }));
    connect(btnUnZoom, &QToolButton::clicked, this, Slot([this] { UnZoomClicked(); }));
    connect(btnParameters, &QToolButton::clicked, this, Slot([this] { Parameters.ShowDialog(); }));
    connect(btnConnectBT, &QToolButton::clicked, this, Slot([this] { Connection.ShowDialog(); }));
}

void TfrmMain::CreateMarkerGroup(TMarkerGroup& group, const QString& suffix, int top)
{
    group.Box = new QGroupBox(tr("Markers "), this);
    group.Box->setGeometry(2, top, 95, 151);
    StyleCaption(group.Box, 8);
    group.Box->setToolTip(tr("The markers' values and their differences; click to make this chart the active one"));
    // Without a filled background, the Window colour that PaintGroupColour sets would not be
    // painted.
    group.Box->setAutoFillBackground(true);
    // A mouse release on the box goes through eventFilter and makes its chart the active one.
    group.Box->installEventFilter(this);
    QFont font("Arial", 8);
    font.setItalic(true);
    const auto make = [&](const char* name, int y) {
        // Each read-out is named from its base name plus the group's suffix and starts as "-"
        // until the markers report.
        QLabel* label = Label(group.Box, (name + suffix).toLatin1().constData(), "-", 4, y, font);
        label->setFixedWidth(89);
        return label;
    };
    // Below the caption's line, which would cut the first read-out's top.
    group.CursX1 = make("lblCursX1", 21);
    group.CursX2 = make("lblCursX2", 39);
    group.DeltaX = make("lblDeltaX", 57);
    // The gap from 57 to 85 separates the X read-outs from the Y read-outs.
    group.CursY1 = make("lblCursY1", 85);
    group.CursY2 = make("lblCursY2", 103);
    group.DeltaY = make("lblDeltaY", 121);
}

void TfrmMain::CreateCurveMenu()
{
    popDisplayCurves = new QMenu(this);
    popDisplayCurves->setObjectName("popDisplayCurves");
    const char* captions[8] = {QT_TR_NOOP("X acceleration"),  QT_TR_NOOP("Y acceleration"),
                               QT_TR_NOOP("Z acceleration"),  QT_TR_NOOP("X angular speed"),
                               QT_TR_NOOP("Y angular speed"), QT_TR_NOOP("Z angular speed"),
                               QT_TR_NOOP("Acceleration magnitude |a|"), QT_TR_NOOP("Angular speed magnitude |\u03c9|")};
    // Indexed by CurveOfItem's result, so that must lie from 0 to 3 for every one of the eight
    // items.
    const char* icons[4] = {"curve-x", "curve-y", "curve-z", "curve-m"};
    for (int i = 0; i < 8; ++i) {
        const int curve = TMainDisplay::CurveOfItem(i);
        QAction* item = popDisplayCurves->addAction(QIcon(QString(":/icons/%1.png").arg(icons[curve])), tr(captions[i]));
        item->setObjectName(QString("menL%1").arg(i + 1));
        item->setData(curve);  // the tag: curve index
        item->setCheckable(true);
        // Only a starting state; ShowDisplayState replaces these checks with Display.Shown.
        item->setChecked(i == 0);
        item->setVisible(false);
        connect(item, &QAction::triggered, this, Slot([this, i] { CurveMenuClicked(i); }));
        menL[static_cast<size_t>(i)] = item;
    }
    popDisplayCurves->addSeparator();
    menNote = popDisplayCurves->addAction(QIcon(":/icons/note.png"), tr("Note\u2026"));
    menNote->setObjectName("menNote");
    menNote->setEnabled(false);  // until a run is on display
    menNote->setToolTip(tr("A note naming the run on display, such as \"Pendulum, group 3\""));
    connect(menNote, &QAction::triggered, this, Slot([this] { AskRunNote(); }));
    menKeptRuns = popDisplayCurves->addAction(QIcon(":/icons/kept-runs.png"), tr("Kept runs\u2026\tCtrl+Shift+K"));
    menKeptRuns->setObjectName("menKeptRuns");
    menKeptRuns->setToolTip(tr("Every run taken here and not saved yet"));
    connect(menKeptRuns, &QAction::triggered, this, Slot([this] { ShowKeptRuns(); }));

    // Each language names itself, so that it can be found whatever the window speaks.
    menLanguage = popDisplayCurves->addMenu(QIcon(":/icons/language.png"), tr("Language"));
    menLanguage->setObjectName("menLanguage");
    menLanguage->menuAction()->setObjectName("menLanguage");
    auto* languages = new QActionGroup(menLanguage);
    // The choices and settings line up by index; the empty setting stands for the system language
    // and removes the key when chosen.
    const std::pair<const char*, QString> choices[] = {
        {"menLanguageSystem", tr("System language")}, {"menLanguageEnglish", "English"}, {"menLanguageFrench", "Fran\u00e7ais"}};
    const QString settings[] = {"", "en", "fr"};
    for (int k = 0; k < 3; ++k) {
        QAction* item = menLanguage->addAction(choices[k].second);
        item->setObjectName(choices[k].first);
        item->setCheckable(true);
        item->setData(settings[k]);
        languages->addAction(item);
        connect(item, &QAction::triggered, this, Slot([this, setting = settings[k]] { ChooseLanguage(setting); }));
    }
    // The check is read again from QSettings each time the menu opens.
    connect(menLanguage, &QMenu::aboutToShow, this, Slot([this] { ShowLanguageChoice(); }));
    ShowLanguageChoice();
}

void TfrmMain::ShowLanguageChoice()
{
    const QString setting = QSettings().value("language").toString();
    // For example, a stored "de" is unknown, so the System item, whose data is empty, is checked.
    const bool known = setting == "en" || setting == "fr";  // anything else stands for the system's
    for (QAction* item : menLanguage->actions())
        item->setChecked(item->data().toString() == (known ? setting : QString()));
}

void TfrmMain::ChooseLanguage(const QString& setting)
{
    QSettings settings;
    const QString before = settings.value("language").toString();
    if (setting.isEmpty())
        settings.remove("language");
    else
        settings.setValue("language", setting);
    ShowLanguageChoice();
    // The windows are built in one language: the other one needs a new start.
    if (setting != before)
        MessageDlg(tr("The language will change the next time Velkora starts.").toStdString(), "Velkora", mtInformation, mbOK);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The smallest outer size, frame included, is 800 x 600.
    setMinimumSize(QSize(800, 600) - (frameGeometry().size() - size()));
    if (!FirstShowDone) {
        FirstShowDone = true;  // a restore from minimised shows the window again: not a first show
        FirstShow();
        OfferKeptRuns();
    }
}

void TfrmMain::FirstShow()
{
    // The charts are laid out before the calibration and the display start, so Display.StartUp
    // finds them at their real sizes.
    ChangeMainDisplay();
    AppPath = ExecutableFolder();
    try {
        LoadCalibration(Device.Serial);
    } catch (const std::exception& error) {
        // A calibration failure is reported, but the window still opens.
        ShowError(error.what());  // the values are not used: start-up goes on with the defaults
    }
    Display.StartUp();
    ShowDisplayState();
    DisplayMainConfig();
    SetAcqNbPoints();
    if (QSettings().value("view/projector", false).toBool())
        SetProjectorView(true);  // as the last session left it
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The toolbar is laid out at every size, but the charts wait for the first show, which lays
    // them out itself.
    LayOutToolbar();
    if (FirstShowDone)
        ChangeMainDisplay();
}

void TfrmMain::LayOutToolbar()
{
    // The left three panels are packed from x = 2 at their minimum widths with 4-pixel gaps.
    // FlowPanel4 sits 8 pixels from the right edge and FlowPanel5 2 pixels to its left. For
    // example, with left = 560 and both widths 84, a width of 920 gives 742 ≥ 560, so FlowPanel4
    // goes at 828 and FlowPanel5 at 742; a width of 700 gives 522, so both hide and btnMore goes
    // to x = 652.
    constexpr int gap = 4, edge = 8;
    const auto fit = [](QFrame* panel, int x) {
        panel->setGeometry(x, 4, panel->layout()->minimumSize().width(), 40);
        // Returns the first x past the panel, which is where the next one starts.
        return panel->geometry().right() + 1;
    };
    int x = 2;
    for (QFrame* panel : {FlowPanel2, FlowPanel3, FlowPanel1})
        x = fit(panel, x) + gap;
    const int left = x;
    const int w4 = FlowPanel4->layout()->minimumSize().width();
    const int w5 = FlowPanel5->layout()->minimumSize().width();
    const bool room = width() - edge - w4 - 2 - w5 >= left;
    FlowPanel4->setVisible(room);
    FlowPanel5->setVisible(room);
    btnMore->setVisible(!room);
    if (room) {
        fit(FlowPanel4, width() - edge - w4);
        fit(FlowPanel5, FlowPanel4->x() - 2 - w5);
    } else {
        // Never placed left of the left panels, even if the button then runs past the right edge.
        btnMore->move(std::max(left, width() - edge - btnMore->width()), 5);
    }
}

void TfrmMain::FillMoreMenu()
{
    // Built as it opens, so a run's hidden sensor buttons and the projector's state are the buttons'.
    popMore->clear();
    for (QToolButton* button : {btnMeasures, btnProjector, btnParameters, btnConnectBT}) {
        if (button->isHidden())
            continue;
        const QString key = button == btnMeasures ? "\tF2" : button == btnProjector ? "\tF11" : "";
        QAction* item = popMore->addAction(button->icon(), button->accessibleName() + key);
        // For example, btnMeasures gives the item the name menMoreMeasures.
        item->setObjectName(button->objectName().replace("btn", "menMore"));
        item->setCheckable(button->isCheckable());
        item->setChecked(button->isChecked());
        item->setEnabled(button->isEnabled());
        // Queued, so the button's click, with its toggling and handler, runs after the menu's
        // triggered signal has returned.
        connect(item, &QAction::triggered, button, &QToolButton::click, Qt::QueuedConnection);
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // The run is ended before the device it reads is closed.
    EndRunQuietly();
    Device.Close();
    event->accept();
    QCoreApplication::quit();  // the program ends with this window, dialogs open or not
}

void TfrmMain::RefreshMainDisplay()
{
    DisplayTime();
}

void TfrmMain::DisplayTime()
{
    // Passes the pending start and resets it to 0; for example, with RefreshCopyFrom at 500 the
    // display refreshes from 500, and the next refresh starts from 0 unless something sets it
    // again.
    Display.Refresh(std::exchange(RefreshCopyFrom, 0));
}

void TfrmMain::InitMainGraph()
{
    Display.InitMainGraph();
    ShowDisplayState();
}

void TfrmMain::ShowDisplayState()
{
    for (size_t k = 0; k < menL.size(); ++k)
        menL[k]->setChecked(Display.Shown[k]);
    ActiveGroupColour = ActiveGroupColourValue;
    // Repaints both group boxes and tells the measurements window which chart is active.
    SetActiveGroup(Display.AccIsActive());
    ShowLegends();
}

void TfrmMain::DisplayMainConfig()
{
    ebxTotalTime->setText(QString::fromStdString(TotalTimeText(Display.AcqSettings.AcqTotalTime)));
    RefreshMainDisplay();
}

void TfrmMain::ChangeMainDisplay()
{
    // The markers keep their values at every size (the display holds them); leaving the projector
    // view puts back the windows it found.
    int w = 0, h = 0;
    LayOutCharts(w, h);
    // Both charts get the size LayOutCharts computes, and each is painted again after its resize.
    // The speed chart sits one pixel below the acceleration chart, and its marker box sits 24
    // pixels below the chart's top.
    MainGraph->resize(w, h);
    Acc().Paint2D();
    MainGraphSpeed->setGeometry(MainGraphSpeed->x(), MainGraph->y() + MainGraph->height() + 1, w, h);
    Speed().Paint2D();
    gbxCurseursSpeed.Box->move(gbxCurseursSpeed.Box->x(), MainGraphSpeed->y() + 24);
    // While a return from projector view is pending, the views saved before it are put back at
    // each layout. The flag is cleared only once both charts are back at their saved sizes,
    // because the window may pass through other sizes first.
    if (RestorePending)
        Display.PutViews(Display.BeforeProjector, false);
    const auto& back = Display.BeforeProjector;
    if (RestorePending && QSize(back[0].ChartWidth, back[0].ChartHeight) == MainGraph->size() &&
        QSize(back[1].ChartWidth, back[1].ChartHeight) == MainGraphSpeed->size())
        RestorePending = false;  // the default view's sizes are back: all is as it was
    ShowLegends();
}

void TfrmMain::ChangeXValues()
{
    Display.ChangeXValues();
}

void TfrmMain::ShowModelCurve()
{
    const TModelPanel& model = *Measurements->Model;
    // A null result removes the model curve, so it shows only while the measurements window is
    // open and its model has a good, drawn result.
    const bool drawn = Measurements->isVisible() && model.Drawn() && model.Result() && model.Result()->Ok();
    Display.ShowModel(drawn ? &*model.Result() : nullptr, model.ResultChannel(), model.ResultFrom(), model.ResultTo());
}

void TfrmMain::ToggleMeasurements()
{
    if (Measurements->isVisible()) {
        Measurements->close();
        return;
    }
    if (!btnCursV->isChecked())
        btnCursV->click();  // the window reads the vertical markers: they show
    // The window follows the active chart; SetActiveGroup keeps it following while it is open.
    Measurements->SetChart(AccIsActive() ? &Acc() : &Speed());
    Measurements->show();
    Measurements->raise();
}

void TfrmMain::PaintGroupColour(TMarkerGroup& group, unsigned colour)
{
    QPalette palette = group.Box->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    group.Box->setPalette(palette);
    // The raw colour is also kept as a property of the box.
    group.Box->setProperty("colour", colour);
}

void TfrmMain::SetActiveGroup(bool acceleration)
{
    Display.SetActive(acceleration);
    // The null check lets this run before the measurements window exists.
    if (Measurements && Measurements->isVisible())
        Measurements->SetChart(acceleration ? &Acc() : &Speed());
    const unsigned face = static_cast<unsigned>(ColorToRGB(clBtnFace));
    PaintGroupColour(gbxCurseursAcc, acceleration ? ActiveGroupColour : face);
    PaintGroupColour(gbxCurseursSpeed, acceleration ? face : ActiveGroupColour);
}

void TfrmMain::CurveMenuClicked(int item)
{
    Display.ToggleCurve(item);
    // The check follows Display.Shown and not the action's own toggle, so the menu shows what the
    // display holds.
    menL[static_cast<size_t>(item)]->setChecked(Display.Shown[static_cast<size_t>(item)]);
    RefreshMainDisplay();
    ShowLegends();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ebxTotalTime && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!RunActive())  // text typed during a run is applied when the next one starts
                SetAcqNbPoints();
            // Returning true keeps the key from reaching the edit box, during a run too.
            return true;
        }
    }
    // The release still goes on to the box; it is only watched here to set the active chart.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == gbxCurseursAcc.Box)
            SetActiveGroup(true);
        else if (watched == gbxCurseursSpeed.Box)
            SetActiveGroup(false);
    }
    return QWidget::eventFilter(watched, event);
}
