// The main window driven through its real controls, on the offscreen platform.
#include "MainWindow_test.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/RunJournal.h"
#include "chart/Chart2D.h"
#include "ui/BT_Connect.h"
#include "ui/ChartWidget.h"
#include "ui/FMain.h"
#include "ui/FMeasurements.h"
#include "ui/FParameters.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// QtTest calls this before every test and every data row, so each test starts from freshly
// prepared windows with the main window already shown once.
void TestMainWindow::init()
{
    PrepareWindows();
    ShowMainWindow();
}

// QtTest calls this after every test, a failed one included, so the next init never finds the
// windows of the test before.
void TestMainWindow::cleanup()
{
    CloseWindows();
}

// Setting the text applies nothing on its own: the Return press is what makes the box check the
// value and commit it, or report it through Host.Messages when it is rejected.
void TestMainWindow::Enter(QLineEdit* box, const QString& text)
{
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The defaults of 10 s at 10 ms give 10 / 0.01 + 1 = 1001 points, because both ends are counted.
void TestMainWindow::startUpRunsTheFirstShowSequence()
{
    QCOMPARE(Next().AcqTimeStep, 0.01);
    QCOMPARE(Next().AcqTotalTime, 10.0);
    QCOMPARE(Main->Display.AcqNbPoints, 1001);
    QCOMPARE(Next().AccRange, 2.0f);
    QCOMPARE(Next().GyroRange, 2000.0f);
    // No run yet: the charts keep the points they were designed with.
    QVERIFY(!Main->Display.RunShown());
    QCOMPARE(Shown().Samples(), 0);
    QCOMPARE(Main->Acc().Signal().NbPts(), 2048);
    QCOMPARE(Main->ebxTotalTime->text(), QString("10"));
    QCOMPARE(Parameters->ebxStepTime->text(), QString("10"));
    // Settle lets the queued events run, so that the settings sent at startup are in the recorded
    // calls before they are read.
    Settle();
    QVERIFY(Recorder::Calls().back() == "SetBTAcqNbPts 1001");
    QVERIFY(Main->AccIsActive());
    QVERIFY(!Main->SpeedIsActive());
    // The full acceleration range of ±2 gives an offset of -2 and a height of 4; the speed chart
    // starts at -2000 in the same way.
    QCOMPARE(Main->Acc().Zoom().OffsetY, -2.0);
    QCOMPARE(Main->Acc().Zoom().Height, 4.0);
    QCOMPARE(Main->Speed().Zoom().OffsetY, -2000.0);
    QCOMPARE(Main->windowTitle(), QString("Velkora"));

    // Shown again (as after a restore): the sequence does not run twice.
    Recorder::Clear();
    Main->hide();
    Main->show();
    Settle();
    QVERIFY(Recorder::Calls().empty());
}

void TestMainWindow::everyButtonAndMenuItemHasAPictureAndAName()
{
    QSet<QString> names;
    for (QToolButton* button : Main->findChildren<QToolButton*>()) {
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        // Accessible names must be unique; a duplicate fails here and names the clashing text.
        QVERIFY2(!names.contains(button->accessibleName()), qPrintable(button->accessibleName()));
        names.insert(button->accessibleName());
    }
    // Counts distinct names, so adding or removing a tool button means updating 18.
    QCOMPARE(names.size(), 18);
    for (QAction* item : Main->popDisplayCurves->actions())
        QVERIFY2(item->isSeparator() || !item->icon().isNull(), qPrintable(item->text()));
    QCOMPARE(Main->MainGraph->accessibleName(), QString("Acceleration chart"));
    QCOMPARE(Main->MainGraphSpeed->accessibleName(), QString("Angular speed chart"));
    QCOMPARE(Main->findChild<QToolButton*>("btnOuvrir")->shortcut(), QKeySequence(QKeySequence::Open));
}

void TestMainWindow::chartsFollowTheWindowSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("chart");
    QTest::addColumn<int>("speedTop");
    // In every row the chart is the outer width minus 117 (1280 − 117 = 1163), and the speed
    // chart's top is 74 + chart height + 1 (74 + 438 + 1 = 513). At 601 and 600 high, the height
    // stays at 226.
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QSize(1163, 438) << 513;
    QTest::newRow("1000 x 601") << QSize(1000, 601) << QSize(883, 226) << 301;
    QTest::newRow("minimum") << QSize(800, 600) << QSize(683, 226) << 301;
}

void TestMainWindow::chartsFollowTheWindowSize()
{
    QFETCH(QSize, outer);
    QFETCH(QSize, chart);
    QFETCH(int, speedTop);
    // resize sets the client size, so the frame margins are subtracted to make the frame geometry
    // equal the wanted outer size.
    Main->resize(outer - (Main->frameGeometry().size() - Main->size()));  // outer size: frame included
    QCOMPARE(Main->frameGeometry().size(), outer);
    QCOMPARE(Main->MainGraph->size(), chart);
    QCOMPARE(Main->MainGraphSpeed->size(), chart);
    QCOMPARE(Main->MainGraph->pos(), QPoint(103, 74));
    QCOMPARE(Main->MainGraphSpeed->y(), speedTop);
    // The speed markers' box sits 24 pixels below the top of the speed chart, whatever the size.
    QCOMPARE(Main->gbxCurseursSpeed.Box->y(), speedTop + 24);
    // The chart's own drawing width must follow the widget, or pictures would keep the old size.
    QCOMPARE(Main->Acc().Width, chart.width());
}

void TestMainWindow::toolbarFitsAtEverySize()
{
    const auto controls = [&] {
        QList<QWidget*> shown;
        for (QWidget* w : Main->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QToolButton*>(w) || w == Main->ebxGroupFFT))
                shown << w;
        return shown;
    };
    const auto place = [&](QWidget* w) { return QRect(w->mapTo(Main, QPoint(0, 0)), w->size()); };
    // Widths go from 800 to 1000 in steps of 4. At each one, every visible tool button and the FFT
    // group box must lie inside the window and overlap no other.
    for (int width = 800; width <= 1000; width += 4) {
        Main->resize(width - (Main->frameGeometry().width() - Main->width()), Main->height());
        const QList<QWidget*> shown = controls();
        for (QWidget* a : shown) {
            QVERIFY2(Main->rect().contains(place(a)), qPrintable(QString("%1 at %2").arg(a->objectName()).arg(width)));
            for (QWidget* b : shown)
                QVERIFY2(a == b || !place(a).intersects(place(b)),
                         qPrintable(QString("%1 on %2 at %3").arg(a->objectName(), b->objectName()).arg(width)));
        }
        // Every command can be reached: on the toolbar, or in the overflow menu.
        const bool overflow = Main->btnMore->isVisible();
        // btnMeasures is shown exactly when the overflow button is hidden.
        QCOMPARE(Main->btnMeasures->isVisible(), !overflow);
        if (overflow) {
            // Emitting aboutToShow builds the menu as opening it would; it must then hold 4
            // actions.
            emit Main->popMore->aboutToShow();
            QCOMPARE(Main->popMore->actions().size(), 4);
        }
    }
    // The default size shows every button.
    Main->resize(920, 600);  // the size it opens at
    QVERIFY(Main->btnMeasures->isVisible() && Main->btnProjector->isVisible() && Main->btnConnectBT->isVisible());
    QVERIFY(!Main->btnMore->isVisible());

    // At the minimum the menu does what the buttons do.
    Main->resize(Main->minimumSize());
    QVERIFY(Main->btnMore->isVisible());
    emit Main->popMore->aboutToShow();
    QAction* measurements = Main->popMore->findChild<QAction*>("menMoreMeasures");
    QVERIFY(measurements);
    measurements->trigger();
    // QTRY because the window may only show once events run.
    QTRY_VERIFY(Main->Measurements->isVisible());
    Main->Measurements->close();
}

void TestMainWindow::pointCountFollowsTheBoxes_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("totalShown");
    QTest::addColumn<QString>("stepShown");
    QTest::addColumn<int>("points");
    // Points are total / step + 1: 3600 / 0.005 + 1 = 720001, and 3 / 0.016 = 187.5 gives 188.
    // Out-of-range values are brought to the limits (0 → 1, 3 → 5, 5000 → 3600, 250 → 100), and
    // 0.36 s becomes 1 s, so 1 / 0.005 + 1 = 201. A decimal comma is shown as a point: 2.01 / 0.01
    // + 1 = 202.
    QTest::newRow("10 s at 10 ms") << "10" << "10" << "10" << "10" << 1001;
    QTest::newRow("an hour at 5 ms") << "3600" << "5" << "3600" << "5" << 720001;
    QTest::newRow("1 s at 100 ms") << "1" << "100" << "1" << "100" << 11;
    QTest::newRow("3 s at 16 ms, extended quotient") << "3" << "16" << "3" << "16" << 188;
    QTest::newRow("limits") << "0" << "3" << "1" << "5" << 201;
    QTest::newRow("upper limits") << "5000" << "250" << "3600" << "100" << 36001;
    QTest::newRow("decimal seconds") << "2,01" << "10" << "2.01" << "10" << 202;
    QTest::newRow("under a second") << "0.36" << "10" << "1" << "10" << 101;
}

void TestMainWindow::pointCountFollowsTheBoxes()
{
    QFETCH(QString, total);
    QFETCH(QString, step);
    QFETCH(QString, totalShown);
    QFETCH(QString, stepShown);
    QFETCH(int, points);
    // The step goes in first, so the point count read after the total reflects both values.
    Enter(Parameters->ebxStepTime, step);
    QCOMPARE(Parameters->ebxStepTime->text(), stepShown);
    // After Return the box selects its whole text.
    QCOMPARE(Parameters->ebxStepTime->selectedText(), stepShown);
    Enter(Main->ebxTotalTime, total);
    QCOMPARE(Main->ebxTotalTime->text(), totalShown);
    QCOMPARE(Main->Display.AcqNbPoints, points);
    Settle();
    QCOMPARE(Recorder::Calls().back(), "SetBTAcqNbPts " + std::to_string(points));
    // The step is sent just before the point count, as stepShown × 625: 10 ms gives 6250.
    QCOMPARE(Recorder::Calls()[Recorder::Calls().size() - 2],
             "SetBTTimeStep " + std::to_string(stepShown.toInt() * 625));
}

void TestMainWindow::textThatIsNoNumberChangesNothing()
{
    // Unlike 0, -5 is not brought to the limit but rejected. Each rejected box adds one message
    // and leaves the points at 1001 and the step at 0.01.
    Enter(Main->ebxTotalTime, "-5");
    Enter(Parameters->ebxStepTime, "7.5");
    QCOMPARE(Host.Messages.size(), size_t{2});
    QCOMPARE(Host.Messages[0], std::string("Total time: '-5' is not a number of seconds from 1 to 3600"));
    QCOMPARE(Host.Messages[1], std::string("Step time: '7.5' is not a whole number of milliseconds from 5 to 100"));
    QCOMPARE(Main->Display.AcqNbPoints, 1001);
    QCOMPARE(Next().AcqTimeStep, 0.01);

    // At the start of a run: no run, and the button does not stay down.
    QTest::mouseClick(Main->btnTpsReel, Qt::LeftButton);
    QVERIFY(!Main->btnTpsReel->isChecked());
    // The parameters button stays visible, as it is after a run has ended, so no run took hold.
    QVERIFY(Main->btnParameters->isVisible());
    QCOMPARE(Host.Messages.size(), size_t{3});
}
