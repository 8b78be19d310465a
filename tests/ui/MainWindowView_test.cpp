// The projector view: entered and left by its button and F11, its look on the charts, pictures and
// printouts in the default look, and the window, zoom and markers given back on leaving.
#include "MainWindow_test.h"

#include "chart/Chart2D.h"
#include "display/ChartLook.h"
#include "platform/Bitmap.h"
#include "platform/Printer.h"
#include "ui/ChartWidget.h"
#include "ui/FMain.h"
#include "ui/QtPrinter.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <sstream>

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The page a print of the active chart sends, at 100 dpi.
std::vector<TColor> PrintedPage(TfrmMain& main)
{
    TRasterPrinter printer(100);
    SetPrinter(&printer);
    main.PrintDisplayGraph();
    SetPrinter(nullptr);
    const TBitmap& page = *printer.LastPage;
    std::vector<TColor> pixels;
    for (int y = 0; y < page.Height(); ++y)
        pixels.insert(pixels.end(), page.Row(y), page.Row(y) + page.Width());
    return pixels;
}

} // namespace

void TestMainWindow::projectorViewEnteredAndLeft()
{
    QTemporaryDir folder;
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    QTest::mouseClick(Main->btnCursV, Qt::LeftButton);
    TChart2D& acc = Main->Acc();
    acc.Zoom().OffsetX = 0.2;  // as a box zoom leaves it
    acc.Zoom().Width = 0.5;
    acc.Paint2D();
    Main->Display.MarkerValues[0][0] = 0.3;  // as the user placed it
    Main->Display.ShowMarkers(acc);
    acc.Paint();
    const QRect geometry = Main->geometry();
    const TUCursor::TPlace marker = acc.aCursor[0]->Place();
    const QString readOut = Main->gbxCurseursAcc.CursX1->text();
    const auto picture = [&](const char* name) {
        const std::string path = folder.filePath(name).toStdString();
        Host.FileNames = {path};
        QTest::mouseClick(Main->btnExportBMP, Qt::LeftButton);
        return Bytes(path);
    };
    const std::string before = picture("before.bmp");
    QVERIFY(before.size() > 1000);
    const std::vector<TColor> page = PrintedPage(*Main);

    Main->btnProjector->click();  // its panel shows in windows 960 pixels wide or more
    QVERIFY(Main->Display.Projector());
    QVERIFY(Main->btnProjector->isChecked());
    QVERIFY(Main->windowState() & Qt::WindowFullScreen);
    QVERIFY(QSettings().value("view/projector").toBool());
    QCOMPARE(acc.Signal().Thickness[0], 3);
    QCOMPARE(acc.Signal().Color[0], TColor{0x005ED5});
    QCOMPARE(acc.Rules().Text.HSize, 14);
    QCOMPARE(acc.aCursor[0]->Thickness(), 2);
    // Read-outs up to twice their size, as much as the boxes fit beside their charts (this screen:
    // 600 pixels high).
    const double scale = Main->gbxCurseursAcc.Box->property("scale").toDouble();
    QVERIFY2(scale > 1.3 && scale <= 2, qPrintable(QString::number(scale)));
    QCOMPARE(Main->gbxCurseursAcc.CursX1->font().pointSizeF(),
             scale * Main->gbxCurseursSpeed.CursX1->property("designFont").value<QFont>().pointSizeF());
    QVERIFY(Main->gbxCurseursAcc.Box->geometry().bottom() < Main->MainGraphSpeed->y());
    QVERIFY(Main->gbxCurseursSpeed.Box->geometry().bottom() < Main->height());
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), readOut);  // whole, at twice the size
    QVERIFY(Main->lblLegendAcc->isVisible());
    QVERIFY(Main->lblLegendAcc->text().contains("X acceleration"));
    QVERIFY(Main->lblLegendAcc->text().contains("#D55E00"));
    QCOMPARE(acc.aCursor[0]->Value(), marker.Value);  // the markers keep their values
    QCOMPARE(acc.Zoom().OffsetX, 0.2);
    // The Z curve in the new blue, 3 pixels thick across a column where it is flat.
    const int column = acc.Appearance().WorkXOrigin() + acc.Appearance().WorkWidth / 2;
    int blue = 0;
    for (int y = 0; y < acc.Height; ++y)
        blue += acc.MyBitmap.Pixel(column, y) == ProjectorLook.Colors[2];
    QVERIFY2(blue >= 3, qPrintable(QString::number(blue)));

    // Pictures are the default view's, whatever the projector view shows.
    QCOMPARE(picture("during.bmp"), before);
    QVERIFY(PrintedPage(*Main) == page);
    QCOMPARE(acc.Signal().Thickness[0], 3);  // and the view is back after it
    QCOMPARE(Main->MainGraph->width(), acc.Width);

    // Moved and zoomed in the projector view; leaving (F11) gives all back.
    acc.Zoom().OffsetX = 0.6;
    acc.Paint2D();
    Main->Display.MarkerValues[0][0] = 0.7;  // as the user moves it
    Main->Display.ShowMarkers(acc);
    QTest::keyClick(Main, Qt::Key_F11);
    QVERIFY(!Main->Display.Projector());
    QVERIFY(!(Main->windowState() & Qt::WindowFullScreen));
    QCOMPARE(Main->geometry(), geometry);
    QVERIFY(!Main->lblLegendAcc->isVisible());
    QCOMPARE(acc.Signal().Thickness[0], 1);
    QCOMPARE(acc.Rules().Text.HSize, 7);
    QCOMPARE(acc.Zoom().OffsetX, 0.2);
    QCOMPARE(acc.aCursor[0]->Position(), marker.Position);
    QCOMPARE(acc.aCursor[0]->Value(), marker.Value);
    QCOMPARE(Main->gbxCurseursAcc.CursX1->text(), readOut);
    QCOMPARE(picture("after.bmp"), before);
    QVERIFY(!QSettings().value("view/projector").toBool());
}

void TestMainWindow::chartsStaySharpAtPixelRatioTwo()
{
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    TChartWidget* widget = Main->MainGraph;
    QImage screen(widget->size() * 2, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    widget->render(&screen);
    // Every chart pixel is a 2 × 2 block of its own colour: no blur, no half-covered edge.
    const TBitmap& picture = Main->Acc().MyAuxBitmap;
    int differing = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor c = picture.Pixel(x, y);
            const QRgb want = qRgb(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF));
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    differing += (screen.pixel(2 * x + dx, 2 * y + dy) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    QCOMPARE(differing, 0);
    QCOMPARE(picture.Width(), widget->width());  // pictures and exports stay at the logical size
}

void TestMainWindow::assistiveToggleDoesWhatAClickDoes()
{
    // A screen reader's "toggle" on the record button starts a run, as a click does; on the grid
    // button it shows the grid.
    Enter(Main->ebxTotalTime, "1");
    QAccessibleInterface* record = QAccessible::queryAccessibleInterface(Main->btnTpsReel);
    QVERIFY(record && record->actionInterface());
    QCOMPARE(record->actionInterface()->actionNames().first(), QAccessibleActionInterface::toggleAction());
    QCOMPARE(record->text(QAccessible::Name), QString("Start or stop a run"));
    record->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(Main->RunActive());
    QVERIFY(record->state().checked);
    FinishRun();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Main->btnGrille);
    grid->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(Main->btnGrille->isChecked());
    QVERIFY(Main->Acc().Grid().Active());
}

void TestMainWindow::languageIsChosenForTheNextStart()
{
    QSettings().remove("language");
    const auto item = [&](const char* name) { return Main->menLanguage->findChild<QAction*>(name); };
    QAction* system = item("menLanguageSystem");
    QAction* french = item("menLanguageFrench");
    QVERIFY(system && french && item("menLanguageEnglish"));
    QCOMPARE(french->text(), QString::fromUtf8("Fran\u00e7ais"));
    QVERIFY(system->isChecked());
    const std::string notice = "The language will change the next time Velkora starts.";

    french->trigger();
    QCOMPARE(QSettings().value("language").toString(), QString("fr"));
    QVERIFY(french->isChecked() && !system->isChecked());
    QCOMPARE(Host.Messages, std::vector<std::string>{notice});
    french->trigger();  // no change: nothing to say
    QCOMPARE(Host.Messages.size(), size_t{1});

    // A setting it does not know stands for the system's language.
    QSettings().setValue("language", "de");
    emit Main->menLanguage->aboutToShow();
    QVERIFY(system->isChecked());

    system->trigger();
    QVERIFY(!QSettings().contains("language"));
    QVERIFY(system->isChecked() && !french->isChecked());
    QCOMPARE(Host.Messages.size(), size_t{2});
    QCOMPARE(Host.Messages.back(), notice);
}
