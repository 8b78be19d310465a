// The real window shown at a chart size, a file opened, curves, group box, grid and marker buttons
// pressed and a box zoom drawn with the mouse; then its picture export and velkora-export's picture
// of the same file and choices must be the same file.
#include "ToolPicture_test.h"

#include "app/Global.h"
#include "chart/Chart2D.h"
#include "ui/ChartWidget.h"

#include <QAction>
#include <QGroupBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QToolButton>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// 300 points at 10 ms: channel k swings with its own phase, angular speeds × 500.
void WriteRun(const std::string& path, float accRange)
{
    const int32_t version = 1, points = 300, serial = 57;
    TAcqSettings settings{};
    settings.AcqTimeStep = 0.01;
    settings.AcqTotalTime = 2.99;
    settings.AccRange = accRange;
    settings.GyroRange = 2000.0f;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&version), 4);
    out.write(reinterpret_cast<const char*>(&points), 4);
    out.write(reinterpret_cast<const char*>(&settings), 32);
    out.write(reinterpret_cast<const char*>(&serial), 4);
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < points; ++i) {
            const double value = (k % 3 + 1) * std::sin(0.05 * i + k) * (k < 3 ? 1 : 500);
            out.write(reinterpret_cast<const char*>(&value), 8);
        }
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

QString Exact(double value)
{
    return QString::asprintf("%.17g", value);
}

} // namespace

void TestToolPicture::init()
{
    PrepareWindows();
}

void TestToolPicture::cleanup()
{
    CloseWindows();
}

void TestToolPicture::pictureIsTheWindowsExport_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("speed");
    QTest::addColumn<QString>("curves");  // curve menu items to click, as --curves leaves them
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("cursors");
    QTest::addColumn<int>("zoomLeft");  // box zoom columns; -1: no zoom
    QTest::addColumn<int>("zoomRight");
    QTest::addColumn<float>("accRange");

    QTest::newRow("as opened") << QSize(683, 226) << false << "0,1,2" << false << "" << -1 << -1 << 2.0f;
    QTest::newRow("grid, both markers, zoom from the left edge")
        << QSize(683, 226) << false << "0,1,2" << true << "vh" << 0 << 300 << 2.0f;
    QTest::newRow("8 g, curves x and z, vertical markers, wide")
        << QSize(1003, 300) << false << "0,2" << false << "v" << -1 << -1 << 8.0f;
    QTest::newRow("angular speed, curve y, zoom inside, horizontal markers")
        << QSize(803, 264) << true << "1" << true << "h" << 200 << 520 << 2.0f;
    QTest::newRow("angular speed, no curve, zoomed") << QSize(683, 226) << true << "" << false << "vh" << 100 << 400
                                                     << 2.0f;
}

void TestToolPicture::pictureIsTheWindowsExport()
{
    QFETCH(QSize, size);
    QFETCH(bool, speed);
    QFETCH(QString, curves);
    QFETCH(bool, grid);
    QFETCH(QString, cursors);
    QFETCH(int, zoomLeft);
    QFETCH(int, zoomRight);
    QFETCH(float, accRange);
    QTemporaryDir folder;
    const std::string input = folder.filePath("run.vkr").toStdString();
    WriteRun(input, accRange);

    // The first show gives the charts their size from the outer size: W + 117 by (H - 226) × 2 + 600.
    MakeWindows();
    Main->winId();  // the native window knows its frame before the first show
    Main->setMinimumSize(0, 0);  // until shown, the 800 x 600 minimum holds for the inside alone
    const QMargins frame = Main->windowHandle()->frameMargins();
    Main->resize(size.width() + 117 - frame.left() - frame.right(),
                 (size.height() - 226) * 2 + 600 - frame.top() - frame.bottom());
    Main->show();
    QVERIFY(QTest::qWaitForWindowExposed(Main));
    TChartWidget* widget = speed ? Main->MainGraphSpeed : Main->MainGraph;
    QCOMPARE(widget->size(), size);

    Host.FileNames = {input};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QVERIFY(Host.Messages.empty());
    for (int c = 0; c < 3; ++c)
        if (!curves.contains(QString::number(c)))
            Main->menL[static_cast<size_t>(speed ? 3 + c : c)]->trigger();
    if (speed)
        QTest::mouseClick(Main->gbxCurseursSpeed.Box, Qt::LeftButton);
    if (grid)
        QTest::mouseClick(Main->btnGrille, Qt::LeftButton);
    if (cursors.contains('v'))
        QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    if (cursors.contains('h'))
        QTest::mouseClick(Main->btnCursH, Qt::LeftButton);
    QStringList args{"--format", "bmp", "--size", QString("%1x%2").arg(size.width()).arg(size.height()),
                     "--chart", speed ? "speed" : "acc", "--curves", curves};
    if (grid)
        args << "--grid";
    if (!cursors.isEmpty())
        args << "--cursors" << cursors;
    if (zoomLeft >= 0) {
        // From above the work area to below it: the box spans the whole height. (Row 1: QTest takes
        // the point (0, 0) for the widget's centre.)
        QTest::mouseClick(Main->btnZoom, Qt::LeftButton);
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(zoomLeft, 1));
        QTest::mouseMove(widget, QPoint(zoomRight, size.height() - 1));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(zoomRight, size.height() - 1));
        const TZoom& zoom = widget->Chart.Zoom();
        const double from = zoom.OffsetX, to = zoom.OffsetX + zoom.Width;
        QVERIFY2(to - from == zoom.Width, "pick other columns: the window's width does not come back from its edges");
        args << "--from" << Exact(from) << "--to" << Exact(to);
    }
    const std::string shown = folder.filePath("window.bmp").toStdString();
    Host.FileNames = {shown};
    QTest::mouseClick(Main->btnExportBMP, Qt::LeftButton);
    QVERIFY(Host.Messages.empty());

    const QString made = folder.filePath("tool.bmp");
    args << QString::fromStdString(input) << made;
    QProcess tool;
    tool.start(TOOL_PROGRAM, args);
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    const std::string expected = Bytes(shown);
    QVERIFY(!expected.empty());
    QVERIFY2(Bytes(made.toStdString()) == expected, qPrintable(args.join(' ')));
}
