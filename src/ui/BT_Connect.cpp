/*
 * Builds the sensor dialog's two pages in code and drives the dongle through TDevice's
 * asynchronous calls. Every callback holds a QPointer to the dialog and returns at once if the
 * dialog is gone. UsbShown, Running and ClosePending together decide when the dongle opens and
 * closes: showing the USB page opens it, hiding that page closes it, and a close asked for during
 * a run waits for SetRunActive(false). The connections page lists the sensors on each real showing
 * and after each connect or socket change.
 */
#include "ui/BT_Connect.h"

#include "ui/FMain.h"
#include "ui/SensorList.h"
#include "ui/Slot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A sunken label showing read-only text that can still be selected and copied with the mouse.
QLabel* Panel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* panel = new QLabel(text, parent);
    panel->setTextFormat(Qt::PlainText);  // the radio module's answers are shown as they came
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return panel;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TfrmTeskBT::TfrmTeskBT(TDevice& device, QWidget* parent)
    : TBorderlessDialog("frmTeskBT", tr("Sensor connection"), {667, 260}, 2, parent), Device(device)
{
    // The fixed pixel geometry below is laid out for this face.
    setFont(QFont("Tahoma", 8));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 8, 649, 241);
    // Tabs drawn as flat buttons.
    PageControl1->tabBar()->setDrawBase(false);
    PageControl1->setStyleSheet(
        "QTabBar::tab { border: 1px solid transparent; border-radius: 3px; padding: 3px 12px; margin: 1px 2px 3px 0; }"
        "QTabBar::tab:selected { background: palette(button); border-color: palette(mid); }"
        "QTabBar::tab:hover:!selected { border-color: palette(midlight); }"
        "QTabBar::tab:disabled { color: palette(mid); }");
    CreateConnectionsPage();
    CreateUsbPage();
    // Every tab switch goes through PageChanged, which opens or closes the dongle with the USB
    // page.
    connect(PageControl1, &QTabWidget::currentChanged, this, Slot([this](int index) { PageChanged(index); }));

    // The button's top-right corner is at (657, 10), inside the 667-pixel-wide dialog.
    CreateCloseButton("btnCloseConnection", tr("Close the sensor connection"), 657, 10);
}

TfrmTeskBT::~TfrmTeskBT() = default;

void TfrmTeskBT::CreateConnectionsPage()
{
    tabConnections = new QWidget;
    tabConnections->setObjectName("tabConnections");
    PageControl1->addTab(tabConnections, tr("Connections"));
    lstBT = CreateSensorListView(tabConnections);
    lstBT->setGeometry(5, 3, 537, 199);
    // A child of the list's viewport, so it sits over the rows. It stays hidden until
    // SayIfNotAnswering shows it.
    lblNotAnswering = new QLabel(QCoreApplication::translate("Messages", SensorNotAnswering), lstBT->viewport());
    lblNotAnswering->setObjectName("lblNotAnswering");
    lblNotAnswering->setWordWrap(true);
    lblNotAnswering->setAlignment(Qt::AlignCenter);
    lblNotAnswering->setGeometry(40, 60, 537 - 80, 60);
    lblNotAnswering->hide();
    btnConnect = Button(tabConnections, "btnConnect", tr("Connect"), {557, 3, 81, 54});

    connect(lstBT, &QTreeWidget::itemDoubleClicked, this, Slot([this] {
        // While a call is still waiting, a double click only shows why nothing happens.
        if (SayIfNotAnswering())
            return;
        Device.ChangeSocket(&BTStatus, SensorRowsOf(lstBT));
        ListSensors();  // the rows' new states, at once
    }));
    connect(btnConnect, &QPushButton::clicked, this, Slot([this] {
        if (SayIfNotAnswering())
            return;
        const TSensorRows rows = SensorRowsOf(lstBT);
        // The ticked addresses are saved before connecting, so the next listing ticks them again.
        LastConnected = TickedAddresses(rows);
        Device.ConnectSensors(&BTStatus, rows);
        ListSensors();
    }));
}

void TfrmTeskBT::CreateUsbPage()
{
    tabUSB = new QWidget;
    tabUSB->setObjectName("tabUSB");
    PageControl1->addTab(tabUSB, tr("Configuration (USB)"));
    pInfosBar = Panel(tabUSB, "pInfosBar", tr("Not connected"), {16, 16, 350, 25});
    btnPairingMode = Button(tabUSB, "btnPairingMode", tr("Pairing mode"), {16, 47, 97, 33});
    btnClearAll = Button(tabUSB, "btnClearAll", tr("Clear All Pairing"), {16, 102, 97, 33});
    // Both as wide as the longer text needs: some languages run longer than the form was drawn for.
    const int width = std::max({btnPairingMode->width(), btnPairingMode->sizeHint().width(), btnClearAll->sizeHint().width()});
    btnPairingMode->resize(width, btnPairingMode->height());
    btnClearAll->resize(width, btnClearAll->height());
    // Both stay disabled until Device.Open reports success while the USB page is shown.
    btnPairingMode->setEnabled(false);
    btnClearAll->setEnabled(false);
    pPanelState = Panel(tabUSB, "pPanelState", "-", {16, 182, 350, 25});

    // The command is sent as it stands, and the module's answer replaces pPanelState's text.
    connect(btnPairingMode, &QPushButton::clicked, this, Slot([this] { SendToModule("BC:MD=01"); }));
    connect(btnClearAll, &QPushButton::clicked, this, Slot([this] { SendToModule("BC:CP"); }));
}

void TfrmTeskBT::SetRunActive(bool running)
{
    Running = running;
    PageControl1->setEnabled(!running);
    if (running)
        return;
    // A dongle close asked for while the run was active happens now.
    if (ClosePending) {
        ClosePending = false;
        Device.Close();
    }
    // Shown (programmatically) during the run with the USB page current: open it now.
    if (isVisible() && PageControl1->currentWidget() == tabUSB)
        UsbPageShown();
}

void TfrmTeskBT::showEvent(QShowEvent* event)
{
    TBorderlessDialog::showEvent(event);
    if (event->spontaneous())  // restored from minimised: not a new showing
        return;
    // Each real showing checks for a dongle and lists the sensors again.
    SayIfNoDongle();
    ListSensors();
    if (PageControl1->currentWidget() == tabUSB)
        UsbPageShown();
}

void TfrmTeskBT::SayIfNoDongle()
{
    // Nothing is opened during a run or while another call is still waiting.
    if (Running || Device.Pending())
        return;
    QPointer<TfrmTeskBT> self(this);
    Device.Open([self](int32_t status) {
        // Only a positive status hides the dialog and warns. Zero or a negative status leaves it
        // open.
        if (self && status > 0 && self->isVisible()) {
            // Nothing here works without a dongle; a frameless tool window left behind the message
            // could no longer be found nor closed.
            self->hide();
            MessageDlg(QCoreApplication::translate("Messages", NoDongleFound).toStdString(), "Velkora", mtWarning, mbOK);
        }
    });
}

void TfrmTeskBT::hideEvent(QHideEvent* event)
{
    TBorderlessDialog::hideEvent(event);
    // A spontaneous hide, such as minimising, keeps the dongle open.
    if (!event->spontaneous())
        UsbPageHidden();
}

void TfrmTeskBT::PageChanged(int)
{
    // Leaving the USB page closes the dongle. Arriving on it opens the dongle only when the dialog
    // is visible, because showEvent covers the first showing.
    if (PageControl1->currentWidget() != tabUSB)
        UsbPageHidden();
    else if (isVisible())
        UsbPageShown();
}

bool TfrmTeskBT::SayIfNotAnswering()
{
    const bool waiting = Device.Pending();
    // The label appears only over an empty list. When rows are present they stay, and nothing is
    // said.
    lblNotAnswering->setVisible(waiting && lstBT->topLevelItemCount() == 0);
    return waiting;
}

void TfrmTeskBT::ListSensors()
{
    if (Running)
        return;
    SayIfNotAnswering();  // the list comes once the sensor answers again
    // Bluetooth points to the main window's own pointer, so each listing sees its current value.
    // With no Bluetooth set, null is handed on.
    void* bt = Bluetooth ? *Bluetooth : nullptr;
    QPointer<TfrmTeskBT> self(this);
    Device.ListSensors(&BTStatus, bt, [self](TSensorRows rows) {
        if (!self)
            return;
        TickConnected(rows, self->LastConnected);  // the library lists every row unticked
        ShowSensorRows(self->lstBT, rows);
        self->lblNotAnswering->hide();
    });
}

void TfrmTeskBT::UsbPageShown()
{
    // Both showEvent and PageChanged can call this. UsbShown makes the second call do nothing
    // until UsbPageHidden runs.
    if (UsbShown || Running)
        return;
    UsbShown = true;
    // A close deferred from an earlier run must not close the opening that starts here.
    ClosePending = false;
    BoardOpen = false;
    btnPairingMode->setEnabled(false);
    btnClearAll->setEnabled(false);
    UartResponse.clear();
    if (Device.Pending())  // the dongle opens once the sensor has answered
        pInfosBar->setText(QCoreApplication::translate("Messages", SensorNotAnswering));
    QPointer<TfrmTeskBT> self(this);
    Device.Open([self](int32_t status) {
        if (!self || !self->UsbShown)
            return;
        self->BoardOpen = status == 0;
        self->btnPairingMode->setEnabled(self->BoardOpen);
        self->btnClearAll->setEnabled(self->BoardOpen);
        if (!self->BoardOpen)
            return;  // the info text keeps what it said
        // The dongle needs a moment after opening; the window goes on meanwhile.
        QTimer::singleShot(200, self, Slot([self] {
            if (!self || !self->UsbShown)
                return;
            self->UartCommand = "BC:NM";
            // Two calls are issued one after the other. The info text reads Device.Serial when the
            // name arrives, so it shows the new serial only if SerialNumber answered first.
            self->Device.SerialNumber([self](int32_t serial) {
                if (self)
                    self->Device.Serial = serial;
            });
            self->Device.Command(self->UartCommand, [self](const std::string& answer) {
                if (!self)
                    return;
                self->UartResponse = answer;
                self->pInfosBar->setText(tr(" Serial Number: %1 - Name: %2")
                                             .arg(QString::number(self->Device.Serial), QString::fromStdString(answer)));
            });
        }));
    });
}

void TfrmTeskBT::UsbPageHidden()
{
    // Only closes what UsbPageShown opened: a second hide does nothing.
    if (!UsbShown)
        return;
    UsbShown = false;
    btnPairingMode->setEnabled(false);
    btnClearAll->setEnabled(false);
    if (Running) {
        ClosePending = true;  // the run goes on through the open dongle
        return;
    }
    Device.Close();
}

void TfrmTeskBT::SendToModule(const char* command)
{
    // The previous answer is cleared, and the new one replaces the panel's text when it arrives.
    UartResponse.clear();
    UartCommand = command;
    if (Device.Pending())
        pPanelState->setText(QCoreApplication::translate("Messages", SensorNotAnswering));
    QPointer<TfrmTeskBT> self(this);
    Device.Command(UartCommand, [self](const std::string& answer) {
        if (!self)
            return;
        self->UartResponse = answer;
        self->pPanelState->setText(QString::fromStdString(answer));
    });
}
