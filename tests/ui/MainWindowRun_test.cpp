// Acquisition runs through the real buttons, against the recording stand-in library.
#include "MainWindow_test.h"

#include "app/RunIdentity.h"
#include <chrono>

#include "app/Acquisition.h"
#include "app/Global.h"
#include "chart/Chart2D.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

int Count(const std::string& call)
{
    const auto calls = Recorder::Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace

void TestMainWindow::liveRunFillsBuffersAndCharts()
{
    Enter(Main->ebxTotalTime, "1");
    Settle();
    Recorder::Clear();
    RunToEnd();

    const auto calls = Recorder::Calls();
    const std::vector<std::string> start(calls.begin(), calls.begin() + 5);
    QCOMPARE(start, (std::vector<std::string>{"InitBoard", "SetBTTimeStep 6250", "SetBTAcqNbPts 101", "BTRefresh",
                                              "BTStartAcquisition"}));
    QCOMPARE(Count("BT_StopAcquisition"), 0);
    for (TChart2D* chart : {&Main->Acc(), &Main->Speed()}) {
        const TSignal& s = chart->Signal();
        QCOMPARE(s.NbPts(), 101);
        QCOMPARE(s.Width(), 1.0);
        QCOMPARE(s.XData[2][100], 1.0);
    }
    QCOMPARE(Next().AcqTotalTime, 1.0);
    QCOMPARE(Shown().AcqData[0].Length(), 101);  // its samples, and nothing after them
    QCOMPARE(Shown().AcqData[0][100], 1.0);    // 64 counts at ±2 g
    QCOMPARE(Shown().AcqData[2][50], 1.0);     // Z counts reversed
    QCOMPARE(Shown().AcqData[3][7], 1000.0);
    QCOMPARE(Main->Acc().Signal().YData[0][100], 1.0);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QVERIFY(Main->btnParameters->isVisible());
    QVERIFY(Main->btnAcqSRAM->isEnabled());
}

void TestMainWindow::readBackRunReadsTheMemory()
{
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const int64_t before = now();
    QTest::mouseClick(Main->btnAcqSRAM, Qt::LeftButton);
    const int64_t after = now();
    Settle();
    QTRY_VERIFY(now() > after);  // the read-back starts later than the recording
    QCOMPARE(Recorder::Calls().back(), std::string("SRAM_StartAcquisition"));
    Main->btnReadMemory->setChecked(true);
    Enter(Main->ebxTotalTime, "2");
    std::vector<int32_t> seen;
    Recorder::OnSample = [&](int32_t i) { seen.push_back(i); };
    RunToEnd();
    QCOMPARE(Count("SRAM_GetAcquisition"), 1);
    QCOMPARE(Count("BTStartAcquisition"), 0);
    QCOMPARE(static_cast<int>(seen.size()), 201);
    QCOMPARE(Main->Acc().Signal().NbPts(), 201);
    // The run began when the recording into the memory was started, as this window saw it.
    QVERIFY(Shown().Identity.StartMs && *Shown().Identity.StartMs >= before && *Shown().Identity.StartMs <= after);
    QVERIFY(Host.Messages.empty());

    // A memory holding no run reads back as zeros only: said, and the zeros kept as what was read.
    Recorder::EmptyMemory = true;
    RunToEnd();
    QCOMPARE(Host.Messages, std::vector<std::string>{EmptyMemoryRead});
    QCOMPARE(Shown().Samples(), 201);
}

void TestMainWindow::stopAtTheRefreshAfterSample50()
{
    DuringSample(51, [this] { Main->btnTpsReel->click(); });  // samples 0 to 50 are in
    RunToEnd();
    QCOMPARE(Next().AcqTotalTime, 0.5);
    QCOMPARE(Main->Acc().Signal().Width(), 0.5);
    QCOMPARE(Main->Speed().Signal().Width(), 0.5);
    QCOMPARE(Main->Acc().Signal().NbPts(), 51);
    QCOMPARE(Shown().AcqData[5].Length(), 51);
    QCOMPARE(Count("BT_StopAcquisition"), 1);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QVERIFY(Main->btnParameters->isVisible());
}

void TestMainWindow::aPressRightAfterAStopStartsAFreshRun()
{
    DuringSample(11, [this] {
        Main->btnTpsReel->click();  // stops
        QTimer::singleShot(0, Main->btnTpsReel, [this] { Main->btnTpsReel->click(); });  // and starts again
    });
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QTRY_COMPARE(Count("BTStartAcquisition"), 2);
    Recorder::OnSample = nullptr;
    FinishRun();
    QCOMPARE(Main->Acc().Signal().NbPts(), 1001);  // the second run, whole
    QVERIFY(!Main->btnTpsReel->isChecked());
    QVERIFY(!Main->RunActive());
}

void TestMainWindow::stopBeforeTheFirstSampleKeepsTheWindow()
{
    const double total = Next().AcqTotalTime;
    const int points = Main->Display.AcqNbPoints;
    const double width = Main->Acc().Signal().Width();
    const int shown = Main->Acc().Signal().NbPts();
    DuringSample(0, [this] { Main->btnTpsReel->click(); });
    RunToEnd();
    QCOMPARE(Next().AcqTotalTime, total);
    QCOMPARE(Main->Display.AcqNbPoints, points);
    QCOMPARE(Main->Acc().Signal().Width(), width);
    QCOMPARE(Main->Acc().Signal().NbPts(), shown);  // no sample: the charts stay as they were
    QVERIFY(!Main->btnTpsReel->isChecked());
}

void TestMainWindow::closingDuringARunEndsItThenCloses()
{
    DuringSample(51, [this] { Main->close(); });
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QTRY_VERIFY(!Main->isVisible());
    QVERIFY(!Main->RunActive());
    Settle();
    QCOMPARE(Count("CloseBoard"), 1);
    QCOMPARE(Count("BT_StopAcquisition"), 0);
    QCOMPARE(Main->Acc().Signal().NbPts(), 51);
}

void TestMainWindow::silentSensorEndsTheRunWithAMessage()
{
    Enter(Parameters->ebxStepTime, "5");
    Recorder::SilentFrom = 120;  // until the dongle is closed
    HoldRunClock();
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QTRY_COMPARE(Main->Run->Samples(), 120);
    QTest::qWait(100);  // polls go on: still no time has passed
    QVERIFY(Main->RunActive());  // no time has passed for the run: it waits on
    PassSilence();
    FinishRun();
    QCOMPARE(Host.Messages.size(), size_t{1});
    QVERIFY2(Host.Messages[0].find("after 120 samples") != std::string::npos, Host.Messages[0].c_str());
    QCOMPARE(Main->Acc().Signal().NbPts(), 120);
    QCOMPARE(Next().AcqTotalTime, 119 * 0.005);
    QVERIFY(!Main->btnTpsReel->isChecked());
    QCOMPARE(Count("CloseBoard"), 1);  // released the call at once
    QCOMPARE(Count("BT_StopAcquisition"), 1);  // sent once the released call returned
    QVERIFY(!Device->Pending());

    // The sensor answers again: the next press takes a whole run.
    Recorder::SilentFrom = -1;
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    QCOMPARE(Main->Acc().Signal().NbPts(), 201);
    QCOMPARE(Host.Messages.size(), size_t{1});
}

void TestMainWindow::noLibraryMeansNoRun()
{
    UnloadDeviceLibrary();
    for (int k = 0; k < 2; ++k) {
        RunToEnd();
        QVERIFY(!Main->btnTpsReel->isChecked());
    }
    QCOMPARE(Host.Messages.size(), size_t{1});
    QCOMPARE(Main->Acc().Signal().NbPts(), 2048);
}

void TestMainWindow::dialogsCancelledDuringARunLeaveItGoing()
{
    QTemporaryDir folder;
    Enter(Main->ebxTotalTime, "2");
    RunToEnd();
    const std::string saved = folder.filePath("first.vkr").toStdString();
    Host.FileNames = {saved};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);

    // Each command's dialog opened and cancelled in the middle of a run: the run goes on to its end.
    Enter(Main->ebxTotalTime, "3");
    bool going = false;
    DuringSample(120, [this, &going] {
        Host.PrinterAnswer = false;
        for (QToolButton* button : {Main->btnOuvrir, Main->btnEnregistrer, Main->btnImprimer, Main->btnExportCSV, Main->btnExportBMP}) {
            Host.FileNames = {""};
            button->click();
        }
        going = Main->RunActive();
    });
    RunToEnd();
    QVERIFY(going);
    QCOMPARE(Host.PrinterSetups, 1);
    QCOMPARE(Shown().Samples(), 301);
    QCOMPARE(Main->ebxTotalTime->text(), QString("3"));
    QCOMPARE(Count("BT_StopAcquisition"), 0);  // it ended by itself
    QVERIFY(Host.Messages.empty());

    // A name given stops the run first, with what it took, then acts.
    Host.PrinterAnswer = true;
    DuringSample(60, [this, saved] {
        Host.FileNames = {saved};
        Main->btnOuvrir->click();
    });
    RunToEnd();
    QCOMPARE(Shown().FileName, saved);
    QCOMPARE(Shown().Samples(), 201);
    QCOMPARE(Main->ebxTotalTime->text(), QString("2"));
}

void TestMainWindow::aNewRunShowsItsOwnSamplesOverBothFullRanges()
{
    Enter(Main->ebxTotalTime, "2");
    RunToEnd();
    TChart2D& acc = Main->Acc();
    acc.Zoom().OffsetY = -1;  // as a box zoom leaves it
    acc.Zoom().Height = 2.4;
    acc.Zoom().OffsetX = 0.5;
    acc.Zoom().Width = 0.5;
    acc.Paint2D();

    // Samples 0 to 9 in, the next held: the charts show those, not the 201 of the run before.
    std::vector<int> shownDuring;
    DuringSample(10, [this, &shownDuring] {
        shownDuring = {Main->Acc().Signal().NbPts(), Main->Speed().Signal().NbPts()};
        Main->btnTpsReel->click();
    });
    RunToEnd();
    QCOMPARE(shownDuring.size(), size_t{2});
    QVERIFY2(shownDuring[0] <= 10 && shownDuring[1] <= 10, qPrintable(QString::number(shownDuring[0])));
    QCOMPARE(acc.Zoom().OffsetY, -2.0);
    QCOMPARE(acc.Zoom().Height, 4.0);
    QCOMPARE(acc.Zoom().OffsetX, 0.0);
    QCOMPARE(Main->Speed().Zoom().OffsetY, -2000.0);
}
