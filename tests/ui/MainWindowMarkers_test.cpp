// Marker read-outs, the curve menu and the chart tools through the real controls.
#include "MainWindow_test.h"

#include "app/Global.h"
#include "chart/Chart2D.h"
#include "ui/ChartWidget.h"
#include "display/MainDisplay.h"
#include "files/OpenSaveExport.h"
#include "ui/FMain.h"
#include "ui/ModelPanel.h"
#include "app/Acquisition.h"
#include "platform/NumberFormat.h"
#include "ui/FMeasurements.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cmath>

void TestMainWindow::markerReadouts()
{
    // The texts, from the cursors' values as they stand.
    const struct { TChart2D* chart; double y1, y2; const char* texts[6]; } cases[] = {
        {&Main->Acc(), 1.0, -1.0, {"X1=4.00s", "X2=8.00s", "DX=4.00s", "Y1=1.00g", "Y2=-1.00g", "DY=-2.00g"}},
        {&Main->Speed(), 1000.0, -1000.0,
         {"X1=4.00s", "X2=8.00s", "DX=4.00s", "Y1=1000.00dps", "Y2=-1000.00dps", "DY=-2000.00dps"}},
    };
    for (const auto& c : cases) {
        auto& cursors = c.chart->aCursor;
        // Only width is set here; with a 10 s window, both vertical markers, at 4 s and 8 s, fall
        // inside it.
        c.chart->Signal().SetWidth(10);  // a 10 s window holds both vertical markers
        // Indexes 0 and 1 are the vertical (X) markers and 2 and 3 are the horizontal (Y) ones.
        // Each delta is the second value minus the first: DX = 8 - 4 = 4 s and DY = -1 - 1 = -2 g,
        // or -1000 - 1000 = -2000 dps on the speed chart.
        const double values[4] = {4.0, 8.0, c.y1, c.y2};
        for (int k = 0; k < 4; ++k) {
            cursors[k]->SetActive(true);
            cursors[k]->SetValue(values[k]);
        }
        // The values were set straight on the cursors, so the chart's move handler is called by
        // hand to rewrite the read-out labels.
        c.chart->OnCursorMove(*c.chart);
        // Each chart has its own group of six labels, picked here by which chart the case names.
        const TMarkerGroup& group = c.chart == &Main->Acc() ? Main->gbxCurseursAcc : Main->gbxCurseursSpeed;
        const QLabel* labels[6] = {group.CursX1, group.CursX2, group.DeltaX, group.CursY1, group.CursY2, group.DeltaY};
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(labels[k]->text(), QString(c.texts[k]));
            // When the text fits, the accessible name carries the same read-out as the visible
            // text. longestReadOutsFitAndLongerOnesEndInAnEllipsis shows the two differ once the
            // text is cut.
            QCOMPARE(labels[k]->accessibleName(), QString(c.texts[k]));
        }
        // The markers are switched off again so that the button-driven part below starts with them
        // inactive.
        for (int k = 0; k < 4; ++k)
            cursors[k]->SetActive(false);
    }
    // The decoration size (frame minus client) is taken off 800 x 600 so the outer frame is 800 x
    // 600. At that size the main chart measures 683 x 226 pixels.
    Main->resize(QSize(800, 600) - (Main->frameGeometry().size() - Main->size()));  // charts 683 x 226
    QCOMPARE(Main->MainGraph->size(), QSize(683, 226));
    Main->InitMainGraph();

    // Pressing the vertical-marker button gives an X read-out whose number depends on placement,
    // so only its prefix and unit are checked.
    QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    QVERIFY(Main->gbxCurseursAcc.CursX1->text().startsWith("X1="));
    QVERIFY(Main->gbxCurseursAcc.CursX1->text().endsWith("s"));

    QTest::mouseClick(Main->btnCursH, Qt::LeftButton);
    // Placed at +1 g and -1 g, they read those values while they stand on those rows.
    QCOMPARE(Main->gbxCurseursAcc.CursY1->text(), QString("Y1=1.00g"));
    QCOMPARE(Main->gbxCurseursAcc.CursY2->text(), QString("Y2=-1.00g"));
    QVERIFY(Main->gbxCurseursAcc.DeltaY->text().endsWith("g"));
    QVERIFY(Main->gbxCurseursSpeed.CursY1->text().endsWith("dps"));

    // Raising the vertical-marker button clears both groups' X labels.
    QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), QString("-"));
    QCOMPARE(Main->gbxCurseursSpeed.CursX1->text(), QString("-"));
    QCOMPARE(Main->gbxCurseursSpeed.DeltaX->text(), QString("-"));
    QVERIFY(Main->gbxCurseursSpeed.CursY1->text().endsWith("dps"));  // the other pair's stay
    // Besides clearing the labels, raising the button deactivates the acceleration chart's first
    // vertical marker.
    QVERIFY(!Main->Acc().aCursor[0]->Active());
    // A first click raises the horizontal-marker button and clears the speed group's Y labels. The
    // second click presses it again, so a horizontal marker is there to drag.
    QTest::mouseClick(Main->btnCursH, Qt::LeftButton);
    QCOMPARE(Main->gbxCurseursSpeed.CursY1->text(), QString("-"));
    QTest::mouseClick(Main->btnCursH, Qt::LeftButton);

    // Dragging a horizontal marker on the chart updates the Y labels.
    const QString before = Main->gbxCurseursAcc.CursY1->text();
    // A horizontal marker's Position is a pixel row. The drag presses on that row at x = 300 and
    // moves 20 pixels down, and the marker must land exactly 20 rows lower with a new Y value.
    const int row = Main->Acc().aCursor[2]->Position();
    QTest::mousePress(Main->MainGraph, Qt::LeftButton, {}, QPoint(300, row));
    QTest::mouseMove(Main->MainGraph, QPoint(300, row + 20));
    QTest::mouseRelease(Main->MainGraph, Qt::LeftButton, {}, QPoint(300, row + 20));
    QCOMPARE(Main->Acc().aCursor[2]->Position(), row + 20);
    QVERIFY(Main->gbxCurseursAcc.CursY1->text() != before);
}

void TestMainWindow::curveMenuShowsThatChartsThreeItems()
{
    QStringList shown;
    // The single-shot timer is queued before the right click so it fires while the popup is up. It
    // records the visible, non-separator item texts and closes the menu so the click returns.
    QTimer::singleShot(50, this, [&] {
        for (QAction* item : Main->popDisplayCurves->actions())
            if (item->isVisible() && !item->isSeparator())
                shown << item->text();
        Main->popDisplayCurves->close();
    });
    QTest::mouseClick(Main->MainGraphSpeed, Qt::RightButton, {}, QPoint(200, 100));
    // Only the speed chart's three channels and its magnitude appear, followed by the three items
    // every chart shows. The tab in "Kept runs" separates its shortcut text.
    QCOMPARE(shown, (QStringList{"X angular speed", "Y angular speed", "Z angular speed",
                                 QString::fromUtf8("Angular speed magnitude |\u03c9|"), "Note\u2026",
                                 "Kept runs\u2026\tCtrl+Shift+K", "Language"}));
    QVERIFY(!Main->menL[7]->isChecked());  // the magnitudes are off at first
    // Once the menu is closed, the only visible items left are separators and the Note, Kept runs
    // and Language items.
    for (QAction* item : Main->popDisplayCurves->actions())
        QVERIFY(!item->isVisible() || item->isSeparator() || item == Main->menNote || item == Main->menKeptRuns ||
                item == Main->menLanguage->menuAction());

    // Unchecking "Y acceleration" hides curve 1 of the acceleration chart at once.
    Main->menL[1]->trigger();
    QVERIFY(!Main->menL[1]->isChecked());
    QVERIFY(!Main->Acc().Signal().GetCurveState(1));
    QVERIFY(Main->Speed().Signal().GetCurveState(1));
    // After InitMainGraph, the item unchecked above reads as checked again.
    Main->InitMainGraph();  // a range change checks every item again
    QVERIFY(Main->menL[1]->isChecked());

    // |a|: the acceleration chart's fourth curve, the root of the three channels' squares.
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    // menL[6] turns on curve 3 of the acceleration chart and leaves the speed chart's curve 3 off.
    Main->menL[6]->trigger();
    QVERIFY(Main->Acc().Signal().GetCurveState(3));
    QVERIFY(!Main->Speed().Signal().GetCurveState(3));
    const auto& y = Main->Acc().Signal().YData[3];
    // Sample 50 of the shown run's first three channels is taken; the magnitude curve at that
    // sample must equal their Euclidean norm.
    const double ax = Shown().AcqData[0][50], ay = Shown().AcqData[1][50], az = Shown().AcqData[2][50];
    QCOMPARE(y[50], std::sqrt(ax * ax + ay * ay + az * az));
}

void TestMainWindow::groupBoxChoosesTheActiveChart()
{
    // Clicking the speed group's box makes the speed chart the active one, and the zoom button
    // then arms only that chart.
    QTest::mouseClick(Main->gbxCurseursSpeed.Box, Qt::LeftButton);
    QVERIFY(Main->SpeedIsActive());
    QVERIFY(!Main->AccIsActive());
    QTest::mouseClick(Main->btnZoom, Qt::LeftButton);
    QVERIFY(Main->Speed().Zoom().Active());
    QVERIFY(!Main->Acc().Zoom().Active());

    // A drag on the armed chart zooms it; un-zoom acts on the active chart only.
    QTest::mousePress(Main->MainGraphSpeed, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(Main->MainGraphSpeed, QPoint(300, 150));
    QTest::mouseRelease(Main->MainGraphSpeed, Qt::LeftButton, {}, QPoint(300, 150));
    QVERIFY(Main->Speed().Zoom().Height < 4000);
    QTest::mouseClick(Main->btnUnZoom, Qt::LeftButton);
    QCOMPARE(Main->Speed().Zoom().Height, 4000.0);

    // Unlike zoom, the grid button turns the grid on for both charts at once.
    QTest::mouseClick(Main->btnGrille, Qt::LeftButton);
    QVERIFY(Main->Acc().Grid().Active());
    QVERIFY(Main->Speed().Grid().Active());
}

void TestMainWindow::markersSitAtTheirValuesUntilTheUserPlacesThem()
{
    QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    QTest::mouseClick(Main->btnCursH, Qt::LeftButton);
    // At the first window of 10 s, the default markers read 4 s and 8 s.
    QCOMPARE(Main->Acc().Signal().Width(), 10.0);  // the first window is the total time's
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), QString("X1=4.00s"));
    QCOMPARE(Main->gbxCurseursSpeed.CursX2->text(), QString("X2=8.00s"));

    // A window made larger (as a window manager maximises it) places them again from their values.
    Main->resize(1400, 1050);
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), QString("X1=4.00s"));
    QCOMPARE(Main->gbxCurseursSpeed.CursX2->text(), QString("X2=8.00s"));
    const double y1 = Main->Acc().aCursor[2]->Value();
    QVERIFY2(std::abs(y1 - 1.0) < 0.02, qPrintable(Main->gbxCurseursAcc.CursY1->text()));

    // Moved by the user, a marker keeps the value it was given at every size, the window's smallest
    // included, and after it.
    const int column = Main->Acc().aCursor[0]->Position();
    QTest::mousePress(Main->MainGraph, Qt::LeftButton, {}, QPoint(column, 100));
    QTest::mouseMove(Main->MainGraph, QPoint(column + 40, 100));
    QTest::mouseRelease(Main->MainGraph, Qt::LeftButton, {}, QPoint(column + 40, 100));
    const QString moved = Main->gbxCurseursAcc.CursX1->text();
    QVERIFY(moved != QString("X1=4.00s"));
    // The three sizes shrink the window and then enlarge it again. At each size the moved marker
    // keeps its label, and the unplaced horizontal marker still reads 1.00 g.
    for (const QSize size : {QSize(1000, 700), QSize(800, 600), QSize(1400, 1050)}) {
        Main->resize(size);
        QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), moved);
        QCOMPARE(Main->gbxCurseursAcc.CursY1->text(), QString("Y1=1.00g"));
    }
}

void TestMainWindow::markersStandOnSamplesAndComeBackAfterAZoom()
{
    Enter(Main->ebxTotalTime, "1");
    Enter(Parameters->ebxStepTime, "100");
    // A total time of 1 s at a 100 step gives samples at 0.0, 0.1, ... 1.0, which is 11 of them.
    RunToEnd();  // 11 samples, 0.1 s apart
    QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    TChart2D& acc = Main->Acc();
    const TAppearance& a = acc.Appearance();
    // Dragged anywhere, a vertical marker stands on the nearest sample, and its read-outs agree with
    // the Measurements window's.
    const int x = a.WorkOrigin.X + a.WorkWidth * 33 / 100;  // 0.33 s
    QTest::mousePress(Main->MainGraph, Qt::LeftButton, {}, QPoint(acc.aCursor[0]->Position(), 100));
    QTest::mouseMove(Main->MainGraph, QPoint(x, 100));
    QTest::mouseRelease(Main->MainGraph, Qt::LeftButton, {}, QPoint(x, 100));
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), QString("X1=0.30s"));
    // 3 * 0.1 is written as the sample index times the step, so the value compared is the snapped
    // sample time.
    QCOMPARE(Main->Display.MarkerValue(acc, 0), 3 * 0.1);
    Main->ToggleMeasurements();
    Main->Measurements->Refresh();
    QVERIFY(Main->Measurements->Measured());
    const TMeasure& m = *Main->Measurements->Measured();
    // The DX label and the Measurements window's Dt go through the same MarkerReading format, so
    // the two read-outs must match.
    QCOMPARE(Main->gbxCurseursAcc.DeltaX->text(), QString::fromStdString(MarkerReading(acc, "DX", true, m.Dt)));
    // A key moves it to the next sample, however narrow a pixel.
    Main->MainGraph->setFocus();
    // One press of the Right key moves from sample 3 to sample 4 (0.4 s), even though one pixel
    // here is well under a sample.
    QTest::keyClick(Main->MainGraph, Qt::Key_Right);
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), QString("X1=0.40s"));

    // Left out of a box zoom it waits at the window's edge, its value kept; back when un-zoomed.
    const int x2 = acc.aCursor[1]->Position();
    // The zoom box runs from the left edge to a quarter of the width, about 0.25 s, so the second
    // marker falls outside it.
    QTest::mouseClick(Main->btnZoom, Qt::LeftButton);
    QTest::mousePress(Main->MainGraph, Qt::LeftButton, {}, QPoint(a.WorkOrigin.X + 2, a.WorkOrigin.Y + 2));
    QTest::mouseMove(Main->MainGraph, QPoint(a.WorkOrigin.X + a.WorkWidth / 4, a.WorkOrigin.Y + a.WorkHeight - 2));
    QTest::mouseRelease(Main->MainGraph, Qt::LeftButton, {}, QPoint(a.WorkOrigin.X + a.WorkWidth / 4, a.WorkOrigin.Y + a.WorkHeight - 2));
    QVERIFY(acc.Zoom().Width < 0.3);
    // Outside the zoom, the marker is drawn on the last column of the plotting area while keeping
    // its value and label. Un-zoom puts it back on its old column.
    QCOMPARE(acc.aCursor[1]->Position(), a.WorkOrigin.X + a.WorkWidth - 1);
    const QString x2Text = Main->gbxCurseursAcc.CursX2->text();
    QTest::mouseClick(Main->btnUnZoom, Qt::LeftButton);
    QCOMPARE(acc.aCursor[1]->Position(), x2);
    QCOMPARE(Main->gbxCurseursAcc.CursX2->text(), x2Text);
}

void TestMainWindow::longestReadOutsFitAndLongerOnesEndInAnEllipsis()
{
    Main->resize(QSize(800, 600) - (Main->frameGeometry().size() - Main->size()));
    // The lambda sets the chart's time width and Y range, then restores marker positions. It
    // writes the four marker values into the display's table, using row 0 for the acceleration
    // chart and row 1 for speed, and refreshes the labels.
    const auto show = [this](TChart2D& chart, double width, double low, double high, const std::array<double, 4>& values) {
        chart.Signal().SetWidth(width);
        chart.Signal().SetOffsetY(low);
        chart.Signal().SetHeight(high - low);
        chart.RestoreCursPos();
        for (size_t k = 0; k < 4; ++k) {
            chart.aCursor[k]->SetActive(true);
            Main->Display.MarkerValues[&chart == &Main->Acc() ? 0 : 1][k] = values[k];
        }
        chart.OnCursorMove(chart);
    };
    // DX = 0 - 3600 = -3600 s and DY = -8 - 8 = -16 g. On the speed chart, DY = -2000 - 2000 =
    // -4000 dps.
    show(Main->Acc(), 3600, -8, 8, {3600, 0, 8, -8});
    show(Main->Speed(), 3600, -2000, 2000, {3600, 0, 2000, -2000});
    // These longest ordinary read-outs fit as shown: their text equals the accessible name and
    // they carry no tooltip.
    for (const QLabel* label : {Main->gbxCurseursAcc.DeltaX, Main->gbxCurseursAcc.DeltaY, Main->gbxCurseursSpeed.DeltaY}) {
        QCOMPARE(label->text(), label->accessibleName());
        QVERIFY(label->toolTip().isEmpty());
    }
    QCOMPARE(Main->gbxCurseursAcc.DeltaX->text(), QString("DX=-3600.00s"));
    QCOMPARE(Main->gbxCurseursAcc.DeltaY->text(), QString("DY=-16.00g"));
    QCOMPARE(Main->gbxCurseursSpeed.DeltaY->text(), QString("DY=-4000.00dps"));

    // With a range of plus or minus 2e9, DY = -4e9 is too long for the label. The text is cut with
    // an ellipsis (U+2026), while the accessible name and tooltip keep the full read-out.
    show(Main->Speed(), 3600, -2e9, 2e9, {3600, 0, 2e9, -2e9});  // a file with a huge range
    const QLabel* longest = Main->gbxCurseursSpeed.DeltaY;
    QCOMPARE(longest->accessibleName(), QString("DY=-4000000000.00dps"));
    QVERIFY2(longest->text().endsWith(QChar(0x2026)), qPrintable(longest->text()));
    QCOMPARE(longest->toolTip(), longest->accessibleName());
}

void TestMainWindow::measurementsReadTheMarkersAndCopyAndSave()
{
    Main->resize(1000, 700);
    QVERIFY(Main->btnMeasures->isVisible());
    // At 1000 pixels wide the Measurements button is shown, and FlowPanel5 ends left of
    // FlowPanel4.
    QVERIFY(Main->FlowPanel5->geometry().right() < Main->FlowPanel4->x());
    Enter(Main->ebxTotalTime, "10");
    RunToEnd();
    // Opening the Measurements window presses the vertical-marker button and reads the
    // acceleration chart by default.
    QTest::mouseClick(Main->btnMeasures, Qt::LeftButton);
    QVERIFY(Main->Measurements->isVisible());
    QVERIFY(Main->btnCursV->isChecked());  // shown for it
    QCOMPARE(Main->Measurements->Chart(), &Main->Acc());
    QTRY_VERIFY(Main->Measurements->Table->item(0, 0) != nullptr);
    // t1 = 4 s falls on sample 400, so the step is 0.01 s. The markers at 4 s and 8 s span 400
    // intervals, which is 401 samples and dt = 4, as the copied text below shows.
    QVERIFY2(Main->Measurements->lblTimes->text().startsWith("t1 = 4 s (sample 400)"),
             qPrintable(Main->Measurements->lblTimes->text()));
    // Table cell (0, 0) holds sample 400 of channel 0, formatted as general with 4 digits of
    // precision.
    QCOMPARE(Main->Measurements->Table->item(0, 0)->text(), QString::fromStdString(FloatToStrF(Shown().AcqData[0][400], ffGeneral, 4, 2)));
    const std::string copied = Main->Measurements->CopyText();
    QVERIFY2(copied.find("dt (s)\t4\n") != std::string::npos, copied.c_str());
    QVERIFY(copied.find("samples\t401\n") != std::string::npos);

    // The model between the same markers, fitted off the window's thread: gyro X reads 1000 dps.
    TModelPanel& model = *Main->Measurements->Model;
    // Channel index 3 is gyro X in the model's channel list. The fit runs off the window's thread,
    // so QTRY waits for a Mean result over the 401 samples.
    model.cbxModelChannel->setCurrentIndex(3);
    model.cbxModel->setCurrentIndex(static_cast<int>(TModel::Mean));
    QTRY_VERIFY(model.Result() && model.Result()->Model == TModel::Mean && model.Result()->Samples == 401);
    QVERIFY2(model.lblModel->text().contains(QString::fromUtf8("c = 1000 \u00b1 0 dps")), qPrintable(model.lblModel->text()));
    QTest::mouseClick(model.btnCopyModel, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), model.Text());
    // A constant signal gives the sine fit nothing to fit, and the table's cell (3, 11) shows an
    // em dash.
    model.cbxModel->setCurrentIndex(static_cast<int>(TModel::Sine));  // a constant has no swing
    QTRY_VERIFY(model.Result() && model.Result()->Model == TModel::Sine);
    QVERIFY2(model.lblModel->text().contains("No fit: no oscillation"), qPrintable(model.lblModel->text()));
    QTRY_COMPARE(Main->Measurements->Table->item(3, 11)->text(), QString::fromUtf8("\u2014"));  // no peak in a constant

    // A swing of 1.25 Hz on acc X: its peak and period, and a sine fitted to it.
    {
        // The run is 1001 samples at 0.01 s of 0.5 sin(2 pi 1.25 t + 0.2) + 0.1 on acc X. Its
        // period is 1 / 1.25 = 0.8 s.
        TRun swing;
        swing.Settings.AcqTimeStep = 0.01;
        swing.SetSamples(1001);
        for (int i = 0; i < 1001; ++i)
            swing.AcqData[0][i] = 0.5 * std::sin(2 * 3.14159265358979323846 * 1.25 * i * 0.01 + 0.2) + 0.1;
        // QTemporaryDir removes its folder when the block ends, after the file has been opened.
        QTemporaryDir files;
        const std::string path = files.filePath("swing.vkr").toStdString();
        WriteMeasurementFile(path, swing);
        Main->OpenMeasurement(path);
    }
    model.cbxModelChannel->setCurrentIndex(0);
    // Found off the window's thread: wait for the cell to be filled, then read it as a number.
    const auto cell = [&](int column) { return Main->Measurements->Table->item(0, column); };
    // The wait skips the ellipsis and em-dash texts the cell can show. It waits up to 30 s for a
    // number before reading it.
    QTRY_VERIFY_WITH_TIMEOUT(cell(11) && cell(11)->text() != QString::fromUtf8("\u2026") && cell(11)->text() != QString::fromUtf8("\u2014"), 30000);
    QVERIFY2(std::fabs(cell(11)->text().toDouble() - 1.25) < 0.01, qPrintable(cell(11)->text()));
    QVERIFY2(std::fabs(cell(12)->text().toDouble() - 0.8) < 0.01, qPrintable(cell(12)->text()));
    QTRY_VERIFY(model.Result() && model.Result()->Ok() && model.Result()->Samples == 401);
    // The fitted result's second parameter matches the 0.8 s period to within 1e-9.
    QVERIFY2(std::fabs(model.Result()->Params[1].Value - 0.8) < 1e-9, qPrintable(model.lblModel->text()));
    // Drawn over the acceleration chart between the markers, in its own colour; gone with the window.
    QTRY_VERIFY(Main->Acc().Overlay.has_value());
    QVERIFY(!Main->Speed().Overlay);
    QCOMPARE(Main->Acc().Overlay->X.front(), 4.0);
    QCOMPARE(Main->Acc().Overlay->X.back(), 8.0);
    QVERIFY(std::fabs(Main->Acc().Overlay->Y[100] - (0.5 * std::sin(2 * 3.14159265358979323846 * 1.25 * Main->Acc().Overlay->X[100] + 0.2) + 0.1)) < 1e-6);
    // A grab of the chart is scanned for the overlay's magenta (C0, 00, C0). More than 100 such
    // pixels means the curve was drawn.
    const QImage shown = Main->MainGraph->grab().toImage();
    int modelPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            modelPixels += shown.pixel(x, y) == qRgb(0xC0, 0x00, 0xC0);
    QVERIFY2(modelPixels > 100, qPrintable(QString::number(modelPixels)));
    // The overlay follows the Drawn check box both ways.
    model.chkModelDrawn->setChecked(false);
    QVERIFY(!Main->Acc().Overlay);
    model.chkModelDrawn->setChecked(true);
    QVERIFY(Main->Acc().Overlay);

    // Dragged on the other chart: that chart is read.
    const int column = Main->Speed().aCursor[1]->Position();
    QTest::mousePress(Main->MainGraphSpeed, Qt::LeftButton, {}, QPoint(column, 100));
    QTest::mouseMove(Main->MainGraphSpeed, QPoint(column + 30, 100));
    QTest::mouseRelease(Main->MainGraphSpeed, Qt::LeftButton, {}, QPoint(column + 30, 100));
    QCOMPARE(Main->Measurements->Chart(), &Main->Speed());
    QTRY_VERIFY(Main->Measurements->lblTimes->text().contains("t2 = ") &&
                !Main->Measurements->lblTimes->text().contains("t2 = 8 s"));

    QTemporaryDir folder;
    const std::string path = folder.filePath("measures").toStdString();
    // Setting Host.FileNames supplies the save path without a dialog. The saved file gets ".csv"
    // appended, uses semicolons and CRLF line ends, and starts with the t1 row.
    Host.FileNames = {path};
    QTest::mouseClick(Main->Measurements->btnSave, Qt::LeftButton);
    QFile file(QString::fromStdString(path + ".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QVERIFY2(csv.startsWith("t1 (s);4;index;400;\r\n"), csv.left(40).constData());
    QVERIFY(csv.contains("\r\nacc X;g;"));

    // Escape hides the window and removes the overlays from both charts.
    QTest::keyClick(Main->Measurements, Qt::Key_Escape);
    QVERIFY(!Main->Measurements->isVisible());
    QVERIFY(!Main->Acc().Overlay && !Main->Speed().Overlay);
    // At 900 pixels wide the button is hidden, but ToggleMeasurements still opens and closes the
    // window.
    Main->resize(900, 700);
    QVERIFY(!Main->btnMeasures->isVisible());  // no room: F2 only
    Main->ToggleMeasurements();
    QVERIFY(Main->Measurements->isVisible());
    Main->ToggleMeasurements();
    QVERIFY(!Main->Measurements->isVisible());
}

void TestMainWindow::markersMoveByKeysOnTheFocusedChart()
{
    QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    QTest::mouseClick(Main->btnCursH, Qt::LeftButton);
    TChart2D& chart = Main->Acc();
    Main->MainGraph->setFocus();
    QVERIFY(Main->MainGraph->hasFocus());
    // Pixel positions of the acceleration chart's first two vertical markers and first horizontal
    // marker are recorded before any key is pressed.
    const int x1 = chart.aCursor[0]->Position(), x2 = chart.aCursor[1]->Position(), y1 = chart.aCursor[2]->Position();
    QTest::keyClick(Main->MainGraph, Qt::Key_Right);
    QCOMPARE(chart.aCursor[0]->Position(), x1 + 1);
    // Shift moves ten pixels at a time: x1 + 1 + 10 = x1 + 11.
    QTest::keyClick(Main->MainGraph, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(chart.aCursor[0]->Position(), x1 + 11);
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), QString::fromStdString(MarkerReading(chart, "X1", true, chart.aCursor[0]->Value())));
    // Up moves the horizontal marker one row up, to a smaller pixel row.
    QTest::keyClick(Main->MainGraph, Qt::Key_Up);
    QCOMPARE(chart.aCursor[2]->Position(), y1 - 1);
    // Space switches each pair to its other marker, so Left now moves the second vertical marker.
    QTest::keyClick(Main->MainGraph, Qt::Key_Space);  // the other marker of each pair
    QTest::keyClick(Main->MainGraph, Qt::Key_Left);
    QCOMPARE(chart.aCursor[1]->Position(), x2 - 1);
    // End and Home send the marker to the last and first columns of the plotting area.
    QTest::keyClick(Main->MainGraph, Qt::Key_End);
    QCOMPARE(chart.aCursor[1]->Position(), chart.Appearance().WorkOrigin.X + chart.Appearance().WorkWidth - 1);
    QTest::keyClick(Main->MainGraph, Qt::Key_Home);
    QCOMPARE(chart.aCursor[1]->Position(), chart.Appearance().WorkOrigin.X);
    // The keys act only on the focused chart; the speed chart's first marker is still on x1, the
    // column the acceleration chart's had.
    QCOMPARE(Main->Speed().aCursor[0]->Position(), x1);  // the other chart's stay

    // The selected markers drawn wider over the picture only: the chart's own frame is as before.
    const int column = chart.aCursor[1]->Position() + 1, row = 120;
    // One column right of the selected marker, the grabbed picture is red while the chart's Frame
    // image is not. This shows the wider marker is painted over the widget only.
    const QImage shown = Main->MainGraph->grab().toImage();
    QCOMPARE(QColor(shown.pixel(column, row)), QColor(0xFF, 0, 0));  // the second vertical marker is red
    QVERIFY(QColor(Main->MainGraph->Frame().pixel(column, row)) != QColor(0xFF, 0, 0));
}
