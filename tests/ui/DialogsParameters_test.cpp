// The parameters dialog, and what both dialogs share: closing, and standing still during a run.
#include "Dialogs_test.h"

#include "app/Global.h"
#include "chart/Chart2D.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Counts recorded calls exactly equal to call; a longer string that merely contains it is not
// counted.
int Count(const std::string& call)
{
    const auto calls = Recorder::Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace

void TestDialogs::rangeWritesTheRegisterAndRescales()
{
    Parameters->ShowDialog();
    // Each range button is paired with the one register write it must cause; 8 g comes first, so
    // the 2 g click also changes the range.
    const struct {
        QRadioButton* button;
        const char* call;
        float range;
    } steps[] = {
        {Parameters->btnAcc8G, "BTSetSPIRegister 4 32 231", 8.0f},
        {Parameters->btnAcc2G, "BTSetSPIRegister 4 32 199", 2.0f},
    };
    for (const auto& step : steps) {
        // Settling before the clear lets calls left over from showing the dialog or the previous
        // step land before Clear, not in this step's record.
        Settle();
        Recorder::Clear();
        QTest::mouseClick(step.button, Qt::LeftButton);
        Settle();
        // One click must cause exactly one call: the register write.
        QCOMPARE(Recorder::Calls(), std::vector<std::string>{step.call});
        QCOMPARE(Next().AccRange, step.range);
        QCOMPARE(Parameters->SelectedRange(), step.range);
        // The acceleration chart is rescaled symmetrically about zero: 8 g gives offset -8 and
        // height 16, for the signal and the zoom alike.
        QCOMPARE(Main->Acc().Signal().OffsetY(), -double(step.range));
        QCOMPARE(Main->Acc().Signal().Height(), 2.0 * step.range);
        QCOMPARE(Main->Acc().Zoom().OffsetY, -double(step.range));
        QCOMPARE(Main->Acc().Zoom().Height, 2.0 * step.range);
        QCOMPARE(Main->Speed().Signal().OffsetY(), -2000.0);  // the gyroscope keeps its range
    }
}

void TestDialogs::stepTypedWithoutEnterIsUsedByTheNextRun()
{
    QLineEdit* total = Main->ebxTotalTime;
    // Return commits a total time of 1 s, unlike the step below, which is typed with no Return.
    total->setText("1");
    QTest::keyClick(total, Qt::Key_Return);
    Parameters->ShowDialog();
    Parameters->ebxStepTime->clear();
    QTest::keyClicks(Parameters->ebxStepTime, "20");
    // Typed text alone leaves the next run's step at 0.01.
    QCOMPARE(Next().AcqTimeStep, 0.01);  // not yet applied
    Settle();
    Recorder::Clear();
    // The run picks up the typed 20 ms: 1 s / 0.02 + 1 gives the 51 points checked below.
    RunToEnd();
    QCOMPARE(Recorder::Calls().at(0), std::string("InitBoard"));
    QCOMPARE(Recorder::Calls().at(1), std::string("SetBTTimeStep 12500"));
    QCOMPARE(Recorder::Calls().at(2), std::string("SetBTAcqNbPts 51"));
    QCOMPARE(Next().AcqTimeStep, 0.02);
}

// Crosses the two dialogs with the two ways to close them: Escape inside a child widget, or the
// close button.
void TestDialogs::userCanCloseBothDialogs_data()
{
    QTest::addColumn<bool>("connection");
    QTest::addColumn<bool>("button");
    QTest::newRow("connection, Escape in the list") << true << false;
    QTest::newRow("connection, close button") << true << true;
    QTest::newRow("parameters, Escape in the step box") << false << false;
    QTest::newRow("parameters, close button") << false << true;
}

void TestDialogs::userCanCloseBothDialogs()
{
    QFETCH(bool, connection);
    QFETCH(bool, button);
    // Both dialogs are TBorderlessDialog, so one path shows and closes either.
    TBorderlessDialog* dialog = connection ? static_cast<TBorderlessDialog*>(Connection) : Parameters;
    QWidget* inside = connection ? static_cast<QWidget*>(Connection->lstBT) : Parameters->ebxStepTime;
    dialog->ShowDialog();
    QVERIFY(dialog->isVisible());
    // The close button needs a tooltip, an accessible name and an icon.
    QVERIFY(!dialog->btnClose->toolTip().isEmpty());
    QVERIFY(!dialog->btnClose->accessibleName().isEmpty());
    QVERIFY(dialog->btnClose->icon().isNull() == false);
    if (button)
        QTest::mouseClick(dialog->btnClose, Qt::LeftButton);
    else
        QTest::keyClick(inside, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    dialog->ShowDialog();  // the same window comes back
    QVERIFY(dialog->isVisible());
}

void TestDialogs::runDisablesBothDialogsUntilItEnds()
{
    Main->ebxTotalTime->setText("1");
    QTest::keyClick(Main->ebxTotalTime, Qt::Key_Return);
    Parameters->ShowDialog();
    Connection->ShowDialog();
    Connection->PageControl1->setCurrentIndex(1);  // the dongle is open for the run
    QTRY_VERIFY(Connection->btnPairingMode->isEnabled());
    QTRY_COMPARE(Connection->pInfosBar->text(), QString(" Serial Number: 57 - Name: SENSOR1"));

    // Eight enable flags in a fixed order, compared as one vector during and after the run.
    auto enabled = [this] {
        return std::vector<bool>{Connection->lstBT->isEnabled(), Connection->btnConnect->isEnabled(),
                                 Connection->PageControl1->tabBar()->isEnabled(),
                                 Connection->btnPairingMode->isEnabled(), Connection->btnClearAll->isEnabled(),
                                 Parameters->btnAcc2G->isEnabled(), Parameters->btnAcc8G->isEnabled(),
                                 Parameters->ebxStepTime->isEnabled()};
    };
    std::vector<bool> during;
    bool closable = false;
    int closesDuring = -1;
    // Results are kept in outer variables and checked after RunToEnd; closesDuring starts at -1,
    // so a lambda that never ran fails the check.
    DuringSample(20, [&] {
        during = enabled();
        closable = Connection->btnClose->isEnabled() && Parameters->btnClose->isEnabled();
        // A click during the run must not write the register or change the range from 2 g, and the
        // close click must not close the board yet.
        QTest::mouseClick(Parameters->btnAcc8G, Qt::LeftButton);  // refused
        QTest::mouseClick(Connection->btnClose, Qt::LeftButton);
        closesDuring = Count("CloseBoard");
    });
    Recorder::Clear();
    RunToEnd();

    QCOMPARE(during, std::vector<bool>(8, false));
    QVERIFY(closable);
    QCOMPARE(closesDuring, 0);  // not under the running run...
    QCOMPARE(Count("CloseBoard"), 1);  // ...but once it has ended
    // Closing the board must be the last call, after everything the run sent.
    QCOMPARE(Recorder::Calls().back(), std::string("CloseBoard"));
    QCOMPARE(Count("BTSetSPIRegister 4 32 231"), 0);
    QCOMPARE(Next().AccRange, 2.0f);
    QVERIFY(!Connection->isVisible());

    // Enabled again; the configuration buttons only with the page shown and the dongle open.
    const std::vector<bool> after = enabled();
    // Pairing and clear-all stay disabled because the close during the run hid Connection; showing
    // it again re-enables pairing.
    QCOMPARE(after, (std::vector<bool>{true, true, true, false, false, true, true, true}));
    Connection->ShowDialog();
    QTRY_VERIFY(Connection->btnPairingMode->isEnabled());
}
