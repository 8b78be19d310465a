#include "ui/BT_Connect.h"

#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "ui/FMain.h"
#include "ui/SensorList.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <thread>

TfrmTeskBT* frmTeskBT = nullptr;

namespace {

// Device calls go through the main window's worker so that none overlaps an abandoned call of a
// silent sensor. Calls whose results are used here (answers, the list the library fills through
// callbacks into widgets) must run now, on this thread: false, and nothing done, while such a call
// is still pending.
bool CallNow(const std::function<void()>& call)
{
    if (!frmMain) {
        call();
        return true;
    }
    if (frmMain->Fetcher.Pending())
        return false;
    frmMain->Fetcher.Run(call);  // nothing pending: runs at once
    return true;
}

// A call whose result nobody waits for may run later, after a pending one.
void CallInTurn(std::function<void()> call)
{
    if (frmMain)
        frmMain->Fetcher.Run(std::move(call));
    else
        call();
}

QLabel* Panel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* panel = new QLabel(text, parent);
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

TfrmTeskBT::TfrmTeskBT(QWidget* parent)
    : TBorderlessDialog("frmTeskBT", "Sensor connection", {667, 260}, 2, parent)
{
    frmTeskBT = this;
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
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmTeskBT::PageChanged);

    CreateCloseButton("btnCloseConnection", "Close the sensor connection", 657, 10);
}

TfrmTeskBT::~TfrmTeskBT()
{
    if (frmTeskBT == this)
        frmTeskBT = nullptr;
}

void TfrmTeskBT::CreateConnectionsPage()
{
    tabConnections = new QWidget;
    tabConnections->setObjectName("tabConnections");
    PageControl1->addTab(tabConnections, "Connections");
    lstBT = CreateSensorListView(tabConnections);
    lstBT->setGeometry(5, 3, 537, 199);
    SensorList = SensorListOf(lstBT);
    btnConnect = Button(tabConnections, "btnConnect", "Connect", {557, 3, 81, 54});

    connect(lstBT, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (DeviceLibrary.BTChangeSocket)
            CallNow([this] { DeviceLibrary.BTChangeSocket(&BTStatus, &SensorList); });
    });
    connect(btnConnect, &QPushButton::clicked, this, [this] {
        if (DeviceLibrary.BTConnectTeskDevices)
            CallNow([this] { DeviceLibrary.BTConnectTeskDevices(&BTStatus, &SensorList); });
    });
}

void TfrmTeskBT::CreateUsbPage()
{
    tabUSB = new QWidget;
    tabUSB->setObjectName("tabUSB");
    PageControl1->addTab(tabUSB, "Configuration (USB)");
    pInfosBar = Panel(tabUSB, "pInfosBar", "Not connected", {16, 16, 350, 25});
    btnPairingMode = Button(tabUSB, "btnPairingMode", "Pairing mode", {16, 47, 97, 33});
    btnClearAll = Button(tabUSB, "btnClearAll", "Clear All Pairing", {16, 102, 97, 33});
    btnPairingMode->setEnabled(false);
    btnClearAll->setEnabled(false);
    pPanelState = Panel(tabUSB, "pPanelState", "-", {16, 182, 350, 25});

    connect(btnPairingMode, &QPushButton::clicked, this, [this] { SendToModule("BC:MD=01"); });
    connect(btnClearAll, &QPushButton::clicked, this, [this] { SendToModule("BC:CP"); });
}

void TfrmTeskBT::SetRunActive(bool running)
{
    Running = running;
    PageControl1->setEnabled(!running);
    if (running)
        return;
    if (ClosePending) {
        ClosePending = false;
        CallInTurn([] { DeviceClose(); });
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
    ListSensors();
    if (PageControl1->currentWidget() == tabUSB)
        UsbPageShown();
}

void TfrmTeskBT::hideEvent(QHideEvent* event)
{
    TBorderlessDialog::hideEvent(event);
    if (!event->spontaneous())
        UsbPageHidden();
}

void TfrmTeskBT::PageChanged(int)
{
    if (PageControl1->currentWidget() != tabUSB)
        UsbPageHidden();
    else if (isVisible())
        UsbPageShown();
}

void TfrmTeskBT::ListSensors()
{
    if (Running || !DeviceLibrary.BTListTeskDevices)
        return;
    void* bt = frmMain ? frmMain->BT1 : nullptr;
    CallNow([this, bt] { DeviceLibrary.BTListTeskDevices(&BTStatus, bt, &SensorList); });
}

void TfrmTeskBT::UsbPageShown()
{
    if (UsbShown || Running)
        return;
    UsbShown = true;
    ClosePending = false;
    int32_t status = -1;  // stays "not opened" while a silent sensor's call is pending
    CallNow([&status] { status = DeviceOpen(); });
    BoardOpen = status == 0;
    btnPairingMode->setEnabled(BoardOpen);
    btnClearAll->setEnabled(BoardOpen);
    UartResponse.clear();
    if (!BoardOpen)
        return;  // the info text keeps what it said
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the dongle needs it after opening
    UartCommand = "BC:NM";
    CallNow([this] {
        DeviceSerialNumber(SerialNumber);
        DeviceCommand(UartCommand, UartResponse);
    });
    pInfosBar->setText(" Serial Number: " + QString::number(SerialNumber) + " - Name: " +
                       QString::fromStdString(UartResponse));
}

void TfrmTeskBT::UsbPageHidden()
{
    if (!UsbShown)
        return;
    UsbShown = false;
    btnPairingMode->setEnabled(false);
    btnClearAll->setEnabled(false);
    if (Running) {
        ClosePending = true;  // the run goes on through the open dongle
        return;
    }
    CallInTurn([] { DeviceClose(); });
}

void TfrmTeskBT::SendToModule(const char* command)
{
    UartResponse.clear();
    UartCommand = command;
    CallNow([this] { DeviceCommand(UartCommand, UartResponse); });
    pPanelState->setText(QString::fromStdString(UartResponse));
}
