// The connection and parameters dialogs driven through their real controls, on the offscreen
// platform, against the recording stand-in library and once against the simulated sensor.
#include "Dialogs_test.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "ui/FMain.h"
#include "ui/QtHost.h"
#include "chart/Chart2D.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

using Calls = std::vector<std::string>;

namespace {

const Calls OpenSequence{"InitBoard", "GetSerialNumber", "USBUARTComm BC:NM"};

} // namespace

void TestDialogs::init()
{
    PrepareWindows();
    ShowMainWindow();
    Settle();
    Recorder::Clear();  // the first show's calls are the main window's
}

void TestDialogs::cleanup()
{
    CloseWindows();
}

void TestDialogs::ShowPage(int index)
{
    QTabBar* tabs = Connection->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QCOMPARE(Connection->PageControl1->currentIndex(), index);
}

void TestDialogs::connectionListsOnEveryShowing()
{
    QCOMPARE(Connection->size(), QSize(667, 260));
    QVERIFY(Connection->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(Connection->PageControl1->tabText(0), QString("Connections"));
    QCOMPARE(Connection->PageControl1->tabText(1), QString("Configuration (USB)"));
    QCOMPARE(Connection->lstBT->geometry(), QRect(5, 3, 537, 199));
    QCOMPARE(Connection->pInfosBar->text(), QString("Not connected"));
    QCOMPARE(Connection->pPanelState->text(), QString("-"));
    QVERIFY(!Connection->btnPairingMode->isEnabled());
    QVERIFY(!Connection->btnClearAll->isEnabled());

    QTest::mouseClick(Main->btnConnectBT, Qt::LeftButton);
    QVERIFY(Connection->isVisible());
    Settle();
    QCOMPARE(Recorder::Calls(), (Calls{"InitBoard", "BTListTeskDevices"}));  // a dongle there: no word of it
    QCOMPARE(Recorder::ListStatus, &Connection->BTStatus);
    QCOMPARE(Connection->PageControl1->currentWidget(), Connection->tabConnections);
    QTreeWidget* list = Connection->lstBT;
    QCOMPARE(list->topLevelItemCount(), 2);
    const QStringList row{"SENSOR2", "Acc+Gyro", "Connected", "1", "2", "00:1A:7D:DA:71:02"};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(list->topLevelItem(1)->text(c), row[c]);
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    const QStringList headers{"Name", "Services", "State", "Idx", "Channel", "Address"};
    const int widths[] = {160, 80, 80, 30, 55, 120};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(list->headerItem()->text(c), headers[c]);
        QCOMPARE(list->columnWidth(c), widths[c]);
    }

    // Pressed again while shown: brought forward, not listed again.
    QTest::mouseClick(Main->btnConnectBT, Qt::LeftButton);
    Settle();
    QCOMPARE(Recorder::Calls().size(), size_t{2});
    // Hidden and shown again: listed again, and the list refilled rather than appended to.
    Connection->hide();
    Connection->ShowDialog();
    Settle();
    QCOMPARE(Recorder::Calls(), (Calls{"InitBoard", "BTListTeskDevices", "InitBoard", "BTListTeskDevices"}));
    QCOMPARE(list->topLevelItemCount(), 2);

    // Both rows ticked and connected; shown again, the one the library says is connected is ticked
    // again, so that a second Connect keeps it.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    Recorder::Clear();
    QTest::mouseClick(Connection->btnConnect, Qt::LeftButton);
    Settle();
    // Listed again at once: the states are the library's after the connection.
    QCOMPARE(Recorder::Calls(), (Calls{"BTConnectTeskDevices 11", "BTListTeskDevices"}));
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Unchecked);  // listed as "Available"
    Connection->hide();
    Connection->ShowDialog();
    Settle();
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
    QVERIFY(Host.Messages.empty());
}

void TestDialogs::listCallsReadTicksAndSelectedRow()
{
    Connection->ShowDialog();
    Settle();  // the list has come
    QTreeWidget* list = Connection->lstBT;
    Recorder::Clear();
    QTest::mouseClick(Connection->btnConnect, Qt::LeftButton);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(Connection->btnConnect, Qt::LeftButton);
    Settle();
    QCOMPARE(Recorder::ListStatus, &Connection->BTStatus);

    // A double click on the second row selects it and uses it.
    const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    Settle();
    QCOMPARE(Recorder::Calls(), (Calls{"BTConnectTeskDevices 00", "BTListTeskDevices", "BTConnectTeskDevices 01",
                                       "BTListTeskDevices", "BTChangeSocket 1", "BTListTeskDevices"}));
}

void TestDialogs::usbPageOpensAndClosesTheDongleEachTime()
{
    Connection->ShowDialog();
    Settle();
    for (int round = 0; round < 2; ++round) {
        Recorder::Clear();
        Device->Serial = 0;
        QElapsedTimer clock;
        clock.start();
        ShowPage(1);
        QCOMPARE(Connection->pInfosBar->text(), QString("Not connected"));  // the window does not wait for the dongle
        QTRY_COMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
        QVERIFY(clock.elapsed() >= 200);  // the wait between opening and the first question
        QCOMPARE(Recorder::Calls(), OpenSequence);
        QCOMPARE(Device->Serial, 57);
        QVERIFY(Connection->BoardOpen);
        QVERIFY(Connection->btnPairingMode->isEnabled());
        QVERIFY(Connection->btnClearAll->isEnabled());

        Connection->pInfosBar->setText("Not connected");
        ShowPage(0);
        Settle();
        QCOMPARE(Recorder::Calls().back(), std::string("CloseBoard"));
        QCOMPARE(Recorder::Calls().size(), size_t{4});
        QVERIFY(!Connection->btnPairingMode->isEnabled());
        QVERIFY(!Connection->btnClearAll->isEnabled());
    }
}

void TestDialogs::closingOnTheUsbPageClosesTheDongle()
{
    Connection->ShowDialog();
    ShowPage(1);
    QTRY_VERIFY(Connection->btnPairingMode->isEnabled());
    QTRY_COMPARE(Recorder::Calls().size(), size_t{5});  // opened, listed, opened by the page and asked
    Recorder::Clear();
    QTest::keyClick(Connection->btnPairingMode, Qt::Key_Escape);
    QVERIFY(!Connection->isVisible());
    Settle();
    QCOMPARE(Recorder::Calls(), Calls{"CloseBoard"});

    // Shown again on that page: listed, then opened and asked again.
    Recorder::Clear();
    QTest::mouseClick(Main->btnConnectBT, Qt::LeftButton);
    Calls expected{"InitBoard", "BTListTeskDevices"};
    expected.insert(expected.end(), OpenSequence.begin(), OpenSequence.end());
    QTRY_COMPARE(Recorder::Calls(), expected);
    QVERIFY(Connection->btnClearAll->isEnabled());

    // Hidden while on the other page: nothing to close.
    ShowPage(0);
    Settle();  // the page's own close
    Recorder::Clear();
    QTest::mouseClick(Connection->btnClose, Qt::LeftButton);
    QVERIFY(!Connection->isVisible());
    Settle();
    QVERIFY(Recorder::Calls().empty());
}

void TestDialogs::failedOpenKeepsTheInfoText()
{
    Connection->ShowDialog();
    Settle();
    Recorder::OpenStatus = 1;  // the dongle pulled out since
    Recorder::Clear();
    ShowPage(1);
    Settle();
    QCOMPARE(Recorder::Calls(), Calls{"InitBoard"});
    QCOMPARE(Connection->pInfosBar->text(), QString("Not connected"));
    QVERIFY(!Connection->btnPairingMode->isEnabled());
    QVERIFY(!Connection->btnClearAll->isEnabled());
    QVERIFY(Host.Messages.empty());
    ShowPage(0);
    Settle();
    QCOMPARE(Recorder::Calls().back(), std::string("CloseBoard"));

    // Plugged in, then gone again: the last good text stays.
    Recorder::OpenStatus = 0;
    ShowPage(1);
    QTRY_COMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
    ShowPage(0);
    Recorder::OpenStatus = 1;
    ShowPage(1);
    Settle();
    QCOMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
    QVERIFY(!Connection->BoardOpen);
    QVERIFY(!Connection->btnPairingMode->isEnabled());
}

void TestDialogs::moduleCommandsShowTheAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("call");
    QTest::newRow("pairing mode") << "btnPairingMode" << "OK PAIRING" << "USBUARTComm BC:MD=01";
    QTest::newRow("clear all") << "btnClearAll" << "OK CLEARED" << "USBUARTComm BC:CP";
    QTest::newRow("no answer") << "btnClearAll" << "" << "USBUARTComm BC:CP";
}

void TestDialogs::moduleCommandsShowTheAnswer()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, call);
    Recorder::ModuleAnswer = answer.toStdU16String();
    Connection->ShowDialog();
    ShowPage(1);
    QTRY_COMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
    Recorder::Clear();
    QTest::mouseClick(Connection->findChild<QPushButton*>(button), Qt::LeftButton);
    Settle();
    QCOMPARE(Recorder::Calls(), Calls{call.toStdString()});
    QCOMPARE(Connection->pPanelState->text(), answer);
    QCOMPARE(Connection->UartResponse, answer.toStdString());
    QCOMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
}

void TestDialogs::aCallGivenUpOnIsSaidInWordsAndTheRestWaits()
{
    // A sensor gone silent whose library ignores even the close: the first sample never returns.
    std::atomic<bool> release{false}, asked{false};
    Recorder::OnSample = [&release, &asked](int32_t) {
        asked = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    HoldRunClock();
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QTRY_VERIFY(asked);
    PassSilence();  // the two seconds of a silent sensor
    QTRY_VERIFY_WITH_TIMEOUT(!Main->RunActive(), 30000);
    QVERIFY(Device->Pending());
    QCOMPARE(Host.Messages.size(), size_t{1});  // the run's message
    QTRY_COMPARE(Recorder::Calls().back(), std::string("CloseBoard"));  // from the second thread

    Recorder::Clear();
    Connection->lstBT->clear();
    Connection->ShowDialog();
    QVERIFY(Connection->lblNotAnswering->isVisible());
    QCOMPARE(Connection->lblNotAnswering->text(), QString(SensorNotAnswering));
    ShowPage(1);
    QCOMPARE(Connection->pInfosBar->text(), QString(SensorNotAnswering));
    QVERIFY(!Connection->btnPairingMode->isEnabled());
    ShowPage(0);
    Connection->hide();
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QCOMPARE(Host.Messages.back(), std::string(SensorNotAnswering));
    QVERIFY(Recorder::Calls().empty());  // all waiting behind the call

    // Once the call returns, what waited behind it runs, in order, and the list comes.
    release = true;
    Recorder::OnSample = nullptr;
    Settle();
    QVERIFY(!Device->Pending());
    QCOMPARE(Recorder::Calls(), (Calls{"BT_StopAcquisition", "BTListTeskDevices", "InitBoard", "CloseBoard"}));
    QCOMPARE(Connection->lstBT->topLevelItemCount(), 2);
    QVERIFY(!Connection->lblNotAnswering->isVisible());
}

void TestDialogs::simulatedSensor()
{
    ::setenv("VELKORA_SIM_SPEED", "0", 1);
    ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
    QCOMPARE(LoadDeviceLibrary(""), std::string());
    Connection->ShowDialog();
    Settle();
    QTreeWidget* list = Connection->lstBT;
    QCOMPARE(list->topLevelItemCount(), 3);

    // Tick and connect the first, use it, and see the library's view of it on the next showing.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(Connection->btnConnect, Qt::LeftButton);
    const QPoint first = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    Connection->hide();
    Connection->ShowDialog();
    Settle();
    QCOMPARE(list->topLevelItem(0)->text(2), QString("In use"));
    QCOMPARE(list->topLevelItem(1)->text(2), QString("Available"));

    ShowPage(1);
    QTRY_COMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
    QTest::mouseClick(Connection->btnPairingMode, Qt::LeftButton);
    Settle();
    QCOMPARE(Connection->pPanelState->text(), QString("OK PAIRING"));
    QTest::mouseClick(Connection->btnClearAll, Qt::LeftButton);
    Settle();
    QCOMPARE(Connection->pPanelState->text(), QString("OK CLEARED"));
    ShowPage(0);

    // No dongle plugged in: the buttons stay off, the text stays as it was.
    ::setenv("VELKORA_SIM_NO_DONGLE", "1", 1);
    ShowPage(1);
    Settle();
    ::unsetenv("VELKORA_SIM_NO_DONGLE");
    QVERIFY(!Connection->btnPairingMode->isEnabled());
    QCOMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));
    Connection->hide();
    ::unsetenv("VELKORA_DEVICE_LIBRARY");
    ::unsetenv("VELKORA_SIM_SPEED");
}

void TestDialogs::fileDialogsStartWhereAFileWasLastChosen()
{
    QSettings().remove("dialogs/folder");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = DialogFolder();
    QVERIFY(first == documents || first == QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    {
        QTemporaryDir lesson;
        RememberDialogFolder(lesson.filePath("run.vkr"));
        QCOMPARE(DialogFolder(), QFileInfo(lesson.path()).absoluteFilePath());
        QCOMPARE(QSettings().value("dialogs/folder").toString(), DialogFolder());  // kept for the next session
    }
    QCOMPARE(DialogFolder(), first);  // that folder is gone: back to the first one
}

void TestDialogs::savingUnderANewNameAsksNothingMore()
{
    // A save under a new name is written at once; an open of a name that is not there still asks.
    QTemporaryDir folder;
    RememberDialogFolder(folder.filePath("x.vkr"));
    const QString name = folder.filePath("new.vkr");
    QStringList asked;
    // Answers the modal windows as they come: the file dialog with the name, a question with Yes.
    QTimer driver;
    bool saving = true;
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            asked << (saving ? "save" : "open");
            question->button(QMessageBox::Yes)->click();
        } else if (auto* box = qobject_cast<QFileDialog*>(modal); box && box->isVisible()) {
            // Typed into the name field: selectFile() leaves the field alone once it has the focus.
            auto* field = box->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(field);
            field->setText(name);
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        }
    });
    driver.start(30);
    const auto answer = [&](bool save) { saving = save; };
    TQtDialogHost host;
    TSaveDialog save;
    save.Options = ofOverwritePrompt | ofHideReadOnly | ofCreatePrompt;
    answer(true);
    QVERIFY(host.ExecuteFileDialog(save));
    QCOMPARE(QString::fromStdString(save.FileName), name);
    TOpenDialog open;
    open.Options = save.Options;
    answer(false);
    QVERIFY(host.ExecuteFileDialog(open));
    QCOMPARE(asked, QStringList{"open"});
}

void TestDialogs::noDongleIsSaidOnceAndTakesNoRun()
{
    Recorder::OpenStatus = 1;
    QTest::mouseClick(Main->btnConnectBT, Qt::LeftButton);
    Settle();
    QCOMPARE(Host.Messages, std::vector<std::string>{NoDongleFound});
    QVERIFY(!Connection->isVisible());  // closed with the message, never left unreachable behind it

    Host.Messages.clear();
    Recorder::Clear();
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QCOMPARE(Host.Messages, std::vector<std::string>{NoDongleFound});
    QVERIFY(!Main->btnTpsReel->isChecked());
    QVERIFY(!Main->RunActive());
    QVERIFY(Main->btnParameters->isVisible());
    Settle();
    QCOMPARE(Recorder::Calls(), Calls{"InitBoard"});  // nothing else is asked of a missing dongle

    // Recording into the sensor's memory says the same, and asks nothing more either.
    Host.Messages.clear();
    Recorder::Clear();
    QTest::mouseClick(Main->btnAcqSRAM, Qt::LeftButton);
    QCOMPARE(Host.Messages, std::vector<std::string>{NoDongleFound});
    Settle();
    QCOMPARE(Recorder::Calls(), Calls{"InitBoard"});
    Recorder::OpenStatus = 0;
}
