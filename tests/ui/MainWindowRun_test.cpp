// Acquisition runs through the real buttons, against the recording stand-in library.
#include "MainWindow_test.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <thread>

namespace {

void ClickLater(QToolButton* button)
{
    QMetaObject::invokeMethod(button, [button] { button->click(); }, Qt::QueuedConnection);
}

int Count(const std::string& call)
{
    return static_cast<int>(std::count(Recorder::Calls.begin(), Recorder::Calls.end(), call));
}

} // namespace

void TestMainWindow::liveRunFillsBuffersAndCharts()
{
    Enter(Main->ebxTotalTime, "1");
    Recorder::Clear();
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);  // returns when the run has ended

    const std::vector<std::string> start(Recorder::Calls.begin(), Recorder::Calls.begin() + 4);
    QCOMPARE(start, (std::vector<std::string>{"SetBTTimeStep 6250", "SetBTAcqNbPts 101", "BTRefresh", "BTStartAcquisition"}));
    QCOMPARE(Count("BT_StopAcquisition"), 0);
    for (TChart2D* chart : {&Main->Acc(), &Main->Speed()}) {
        const TSignal& s = chart->Signal();
        QCOMPARE(s.NbPts(), 102);
        QCOMPARE(s.Width(), 1.0);
        QCOMPARE(s.XData[2][100], 1.0);
        QCOMPARE(s.XData[2][101], 0.0);
    }
    QCOMPARE(AcqSettings.AcqTotalTime, 1.0);
    QCOMPARE(AcqData[0].Length(), 102);
    QCOMPARE(AcqData[0][100], 1.0);    // 64 counts at ±2 g
    QCOMPARE(AcqData[2][50], 1.0);     // Z counts reversed
    QCOMPARE(AcqData[3][7], 1000.0);
    QCOMPARE(AcqData[0][101], 0.0);    // the trailing slot
    QCOMPARE(Main->Acc().Signal().YData[0][100], 1.0);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QVERIFY(Main->btnParameters->isVisible());
    QVERIFY(Main->btnAcqSRAM->isEnabled());
}

void TestMainWindow::readBackRunReadsTheMemory()
{
    QTest::mouseClick(Main->btnAcqSRAM, Qt::LeftButton);
    QCOMPARE(Recorder::Calls.back(), std::string("SRAM_StartAcquisition"));
    Main->btnReadMemory->setChecked(true);
    Enter(Main->ebxTotalTime, "2");
    std::vector<int32_t> seen;
    Recorder::OnSample = [&](int32_t i) { seen.push_back(i); };
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QCOMPARE(Count("SRAM_GetAcquisition"), 1);
    QCOMPARE(Count("BTStartAcquisition"), 0);
    QCOMPARE(static_cast<int>(seen.size()), 201);
    QCOMPARE(Main->Acc().Signal().NbPts(), 202);
}

void TestMainWindow::stopAtTheRefreshAfterSample50()
{
    Recorder::OnSample = [this](int32_t i) {
        if (i == 50)
            ClickLater(Main->btnTpsReel);  // handled in the refresh after sample 50
    };
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QCOMPARE(AcqSettings.AcqTotalTime, 0.5);
    QCOMPARE(Main->Acc().Signal().Width(), 0.5);
    QCOMPARE(Main->Speed().Signal().Width(), 0.5);
    QCOMPARE(Main->Acc().Signal().NbPts(), 52);
    QCOMPARE(AcqData[5].Length(), 52);
    QCOMPARE(Count("BT_StopAcquisition"), 1);
    QVERIFY(!Main->btnTpsReel->isChecked());
}

void TestMainWindow::secondPressDuringARunIsRefused()
{
    Recorder::OnSample = [this](int32_t i) {
        if (i == 10) {  // two clicks in one batch: the first stops, the second would start a run
            ClickLater(Main->btnTpsReel);
            ClickLater(Main->btnTpsReel);
        }
    };
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QCOMPARE(Count("BTStartAcquisition"), 1);
    QCOMPARE(Main->Acc().Signal().NbPts(), 52);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QVERIFY(!Main->RunActive());
}

void TestMainWindow::stopBeforeTheFirstSampleKeepsTheWindow()
{
    ClickLater(Main->btnTpsReel);  // handled by the refresh before the first sample
    ClickLater(Main->btnTpsReel);
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QCOMPARE(AcqSettings.AcqTotalTime, 10.0);
    QCOMPARE(Main->Acc().Signal().Width(), 10.0);
    QCOMPARE(Main->Acc().Signal().NbPts(), 1001);  // sized for the run; no sample was taken
}

void TestMainWindow::closingDuringARunEndsItThenCloses()
{
    Recorder::OnSample = [this](int32_t i) {
        if (i == 20)
            QMetaObject::invokeMethod(Main.get(), [this] { Main->close(); }, Qt::QueuedConnection);
    };
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QTRY_VERIFY(!Main->isVisible());
    QCOMPARE(Count("CloseBoard"), 1);
    QCOMPARE(Main->Acc().Signal().NbPts(), 52);
}

void TestMainWindow::silentSensorEndsTheRunWithAMessage()
{
    Enter(Parameters->ebxStepTime, "5");
    Recorder::OnSample = [](int32_t i) {
        if (i == 120)
            std::this_thread::sleep_for(std::chrono::milliseconds(2300));  // past the 2 s limit
    };
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QCOMPARE(Host.Messages.size(), size_t{1});
    QVERIFY2(Host.Messages[0].find("after 120 samples") != std::string::npos, Host.Messages[0].c_str());
    QCOMPARE(Main->Acc().Signal().NbPts(), 121);
    QCOMPARE(AcqSettings.AcqTotalTime, 119 * 0.005);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(Count("BT_StopAcquisition"), 1, 3000);  // sent once the late call returned
}

void TestMainWindow::noLibraryMeansNoRun()
{
    UnloadDeviceLibrary();
    for (int k = 0; k < 2; ++k) {
        QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
        QVERIFY(!Main->btnTpsReel->isChecked());
    }
    QCOMPARE(Host.Messages.size(), size_t{1});
    QCOMPARE(Main->Acc().Signal().NbPts(), 2048);
}
