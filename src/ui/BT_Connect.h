#pragma once
// The wireless sensor connection dialog: lists and connects sensors, configures the dongle's radio
// module. The dongle is opened when the dialog is shown and while the "Configuration (USB)" page
// is shown, closed when that page is hidden.
#include "app/Device.h"
#include "ui/BorderlessDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class TfrmTeskBT final : public TBorderlessDialog {
    Q_OBJECT
public:
    explicit TfrmTeskBT(TDevice& device, QWidget* parent = nullptr);
    ~TfrmTeskBT() override;

    // During a run nothing here may touch the sensor or the dongle: the pages are disabled, and a
    // dongle close asked for meanwhile waits for the run's end.
    void SetRunActive(bool running);

    int32_t BTStatus = 0;      // handed to the sensor-list calls; the program never sets it
    // The Bluetooth component the main window owns, handed to the sensor-list calls.
    void* const* Bluetooth = nullptr;
    bool BoardOpen = false;    // the last DeviceOpen succeeded
    std::string UartCommand;   // last command sent to the radio module
    std::string UartResponse;  // its answer

    QTabWidget* PageControl1 = nullptr;
    QWidget* tabConnections = nullptr;
    QWidget* tabUSB = nullptr;
    QTreeWidget* lstBT = nullptr;
    QPushButton* btnConnect = nullptr;
    QLabel* pInfosBar = nullptr;
    QPushButton* btnPairingMode = nullptr;
    QPushButton* btnClearAll = nullptr;
    QLabel* pPanelState = nullptr;
    QLabel* lblNotAnswering = nullptr;  // over the empty list while the sensor keeps a call waiting

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateConnectionsPage();
    void CreateUsbPage();
    void PageChanged(int index);
    void ListSensors();
    void UsbPageShown();
    void UsbPageHidden();
    void SendToModule(const char* command);
    // Says in the list why it stays empty while a call given up on keeps the others waiting.
    bool SayIfNotAnswering();
    void SayIfNoDongle();                    // opens the dongle; one message when there is none
    std::vector<std::u16string> LastConnected;  // addresses ticked at the last Connect

    TDevice& Device;
    bool UsbShown = false;     // the page's open sequence ran and its close has not yet
    bool Running = false;
    bool ClosePending = false;  // the page was hidden during a run: close the dongle when it ends
};
