// Open, save, print and export through the window's buttons.
#include "MainWindow_test.h"

#include "app/Acquisition.h"
#include "app/Global.h"
#include "app/KeptRuns.h"
#include "app/RunIdentity.h"
#include "app/RunJournal.h"
#include "files/OpenSaveExport.h"
#include "chart/Chart2D.h"
#include "platform/Printer.h"
#include "ui/ChartWidget.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"
#include "ui/QtPrinter.h"

#include <fstream>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QTimer>
#include "ui/FMeasurements.h"
#include "ui/RestoreBar.h"
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <filesystem>

namespace {

std::string Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}

std::uintmax_t Size(const std::string& path)
{
    std::error_code error;
    return std::filesystem::file_size(path, error);
}

// The point count a measurement file's header gives.
int32_t StoredPoints(const std::string& path)
{
    int32_t points = -1;
    std::ifstream in(path, std::ios::binary);
    in.seekg(4);
    in.read(reinterpret_cast<char*>(&points), 4);
    return points;
}

// A run taken here is saved with its identity block right after its channels.
bool IdentityAfterChannels(const std::string& path)
{
    const auto end = std::uintmax_t{44} + 48 * static_cast<std::uintmax_t>(StoredPoints(path));
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(end));
    char marker[4] = {};
    in.read(marker, 4);
    return Size(path) > end && std::string(marker, 4) == "VKID";
}

} // namespace

void TestMainWindow::saveThenOpenRebuildsTheDisplay()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("run.vkr").toStdString();
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();  // 101 samples, 102 points
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QCOMPARE(StoredPoints(path), 102);
    QVERIFY(IdentityAfterChannels(path));
    const TFileDialog& dialog = Host.Dialogs.back();
    QCOMPARE(dialog.DefaultExt, std::string("vkr"));
    QCOMPARE(dialog.Filter, std::string("Velkora (*.vkr)|*.vkr"));
    QCOMPARE(dialog.FilterIndex, 1);
    QCOMPARE(dialog.Options, TOpenOptions{ofOverwritePrompt | ofHideReadOnly | ofCreatePrompt});
    const std::string afterRun = folder.filePath("after-run.csv").toStdString();
    Host.FileNames = {afterRun};
    QTest::mouseClick(Main->btnExportCSV, Qt::LeftButton);

    Enter(Main->ebxTotalTime, "2");
    RunToEnd();
    QCOMPARE(Main->Acc().Signal().NbPts(), 201);
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Host.Dialogs.back().FileName, std::string("*.vkr"));
    // As right after that run: its 101 samples.
    for (TChart2D* chart : {&Main->Acc(), &Main->Speed()}) {
        QCOMPARE(chart->Signal().NbPts(), 101);
        QCOMPARE(chart->Signal().Width(), 1.0);
        QCOMPARE(chart->Signal().XData[1][100], 1.0);
    }
    QCOMPARE(Shown().AcqData[4].Length(), 101);
    QCOMPARE(Next().AcqTotalTime, 1.0);
    QCOMPARE(Main->ebxTotalTime->text(), QString("1"));
    QCOMPARE(Main->Acc().Signal().YData[0][100], 1.0);

    // The file is the run: its export is the run's, and saved again it is the same bytes.
    const std::string reopened = folder.filePath("reopened.csv").toStdString();
    Host.FileNames = {reopened};
    QTest::mouseClick(Main->btnExportCSV, Qt::LeftButton);
    QVERIFY(Size(reopened) > 0);
    QCOMPARE(Bytes(reopened), Bytes(afterRun));
    const std::string again = folder.filePath("again.vkr").toStdString();
    Host.FileNames = {again};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QCOMPARE(Bytes(again), Bytes(path));
}

void TestMainWindow::extensionsInAnyCaseAndOthersAskAgain()
{
    QTemporaryDir folder;
    RunToEnd();  // 10 s: 1001 samples
    const std::string upper = folder.filePath("run.VKR").toStdString();
    const std::string bare = folder.filePath("bare").toStdString();
    const std::string text = folder.filePath("notes.txt").toStdString();
    Host.FileNames = {upper, bare, text, ""};
    for (int save = 0; save < 3; ++save)
        QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QCOMPARE(StoredPoints(upper), 1002);
    QCOMPARE(Size(bare + ".vkr"), Size(upper));
    QVERIFY(!std::filesystem::exists(text));
    QCOMPARE(Host.Messages.size(), size_t{1});
    QCOMPARE(Host.Messages[0], std::string("The name notes.txt ends in .txt: this command needs a name ending in .vkr."));
    QCOMPARE(Host.Dialogs.back().FileName, folder.filePath("notes.vkr").toStdString());  // shown again, corrected

    // The exports ask the same way.
    Host.Messages.clear();
    Host.FileNames = {text, ""};
    QTest::mouseClick(Main->btnExportBMP, Qt::LeftButton);
    QVERIFY(!std::filesystem::exists(text));
    QCOMPARE(Host.Messages.size(), size_t{1});
    QCOMPARE(Host.Dialogs.back().FileName, folder.filePath("notes.bmp").toStdString());

    Host.Messages.clear();
    Enter(Parameters->ebxStepTime, "20");  // the next run's step: the display keeps its own
    Host.FileNames = {""};                 // cancel
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Next().AcqTotalTime, 10.0);
    QCOMPARE(Main->Acc().Signal().Width(), 10.0);
    QCOMPARE(Main->Speed().Signal().XData[0][1000], 10.0);
    QCOMPARE(Main->Speed().Signal().NbPts(), 1001);
    QVERIFY(Host.Messages.empty());
}

void TestMainWindow::openDuringARunShowsTheFileAsLoaded()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("short.vkr").toStdString();
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    const_cast<TRun&>(Shown()).AcqData[0][3] = 0.5;  // a sample told apart from the next run's
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);

    Enter(Main->ebxTotalTime, "10");
    DuringSample(60, [this, path] {
        Host.FileNames = {path};
        Main->btnOuvrir->click();  // the run ends with what it took, then the file is shown
    });
    RunToEnd();
    for (TChart2D* chart : {&Main->Acc(), &Main->Speed()}) {
        QCOMPARE(chart->Signal().NbPts(), 101);
        QCOMPARE(chart->Signal().Width(), 1.0);
    }
    QCOMPARE(Shown().AcqData[0].Length(), 101);
    QCOMPARE(Shown().AcqData[0][3], 0.5);
    QCOMPARE(Next().AcqTotalTime, 1.0);
    QVERIFY(!Main->btnTpsReel->isChecked());
}

void TestMainWindow::saveDuringARunWritesTheStoppedRun()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("during.vkr").toStdString();
    DuringSample(60, [this, path] {
        Host.FileNames = {path};
        Main->btnEnregistrer->click();
    });
    RunToEnd();
    const std::string bytes = Bytes(path);
    QVERIFY(bytes.size() > 44);
    int32_t points = 0;
    TAcqSettings settings{};
    std::memcpy(&points, bytes.data() + 4, 4);
    std::memcpy(&settings, bytes.data() + 8, sizeof settings);
    QCOMPARE(bytes.substr(44 + 48 * static_cast<size_t>(points), 4), std::string("VKID"));
    const int samples = points - 1;
    QVERIFY(samples >= 50 && samples <= 61);
    QCOMPARE(Main->Acc().Signal().NbPts(), samples);  // the run stopped as a stop would, then was written
    QCOMPARE(settings.AcqTotalTime, (samples - 1) * 0.01);
    for (int k = 0; k < 6; ++k) {
        double last = 1;
        std::memcpy(&last, bytes.data() + 44 + 8 * (static_cast<size_t>(k) * points + samples), 8);
        QCOMPARE(last, 0.0);  // the slot
    }
}

void TestMainWindow::loadedRangeSetsTheWindowAndTheNextRunUsesTheButton()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("wide.vkr").toStdString();
    QTest::mouseClick(Parameters->btnAcc8G, Qt::LeftButton);
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    QCOMPARE(Shown().AcqData[0][5], 4.0);  // 64 counts at ±8 g
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);

    QTest::mouseClick(Parameters->btnAcc2G, Qt::LeftButton);
    QCOMPARE(Main->Acc().Zoom().Height, 4.0);
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Next().AccRange, 8.0f);
    QCOMPARE(Main->Acc().Signal().OffsetY(), -8.0);
    QCOMPARE(Main->Acc().Zoom().Height, 16.0);

    QCOMPARE(Main->ebxTotalTime->text(), QString("1"));
    RunToEnd();  // recorded again at once; the button says ±2 g
    QVERIFY(Host.Messages.empty());
    QCOMPARE(Next().AccRange, 2.0f);
    QCOMPARE(Shown().AcqData[0][5], 1.0);
    QCOMPARE(Main->Acc().Zoom().Height, 4.0);
}

void TestMainWindow::damagedFileIsReportedAndChangesNothing()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("cut.vkr").toStdString();
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    std::filesystem::resize_file(path, 200);

    Enter(Main->ebxTotalTime, "2");
    RunToEnd();
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Host.Messages.size(), size_t{1});
    QVERIFY2(Host.Messages[0].find(path) != std::string::npos, Host.Messages[0].c_str());
    QCOMPARE(Main->Acc().Signal().NbPts(), 201);
    QCOMPARE(Shown().AcqData[1].Length(), 201);
    QCOMPARE(Main->Acc().Signal().Width(), 2.0);
}

void TestMainWindow::fileNamedAtStartUpOpensAsTheOpenCommandWould()
{
    QTemporaryDir folder;
    const std::string good = folder.filePath("run.vkr").toStdString();
    const std::string upper = folder.filePath("run.VKR").toStdString();
    const std::string cut = folder.filePath("cut.vkr").toStdString();
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();  // 102 points
    Host.FileNames = {good};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    std::filesystem::copy_file(good, upper);
    std::filesystem::copy_file(good, cut);
    std::filesystem::resize_file(cut, 200);
    Enter(Main->ebxTotalTime, "2");
    RunToEnd();  // 202 points on screen

    const std::string text = folder.filePath("run.txt").toStdString();
    std::filesystem::copy_file(good, text);
    for (const std::string& refused : {text, cut, folder.filePath("missing.vkr").toStdString()}) {
        Host.Messages.clear();
        Main->OpenFromCommandLine(refused);
        QCOMPARE(Host.Messages.size(), size_t{1});
        QVERIFY2(Host.Messages[0].find(refused) != std::string::npos, Host.Messages[0].c_str());
        QCOMPARE(Main->Acc().Signal().NbPts(), 201);
        QCOMPARE(Shown().AcqData[1].Length(), 201);
        QCOMPARE(Main->Speed().Signal().Width(), 2.0);
        if (refused == text)  // says why
            QVERIFY2(Host.Messages[0].find("ends in .vkr") != std::string::npos, Host.Messages[0].c_str());
    }

    Host.Messages.clear();
    Main->OpenFromCommandLine(upper);  // the extension in any case
    QVERIFY(Host.Messages.empty());
    QCOMPARE(Main->Acc().Signal().NbPts(), 101);
    Main->OpenFromCommandLine(good);
    QVERIFY(Host.Messages.empty());
    QCOMPARE(Host.Dialogs.size(), size_t{1});  // the save's: nothing asks for a name
    for (TChart2D* chart : {&Main->Acc(), &Main->Speed()}) {
        QCOMPARE(chart->Signal().NbPts(), 101);
        QCOMPARE(chart->Signal().XData[1][100], 1.0);
    }
    QCOMPARE(Main->ebxTotalTime->text(), QString("1"));
}

void TestMainWindow::printAndExportActOnTheActiveChart()
{
    QTemporaryDir folder;
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    TRasterPrinter printer(150);
    SetPrinter(&printer);
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    QCOMPARE(printer.Jobs, 1);
    QCOMPARE(printer.Title, std::string("VELKORA - ORNEL"));
    QCOMPARE(printer.Orientation, poLandscape);
    SetPrinter(nullptr);

    QTest::mouseClick(Main->gbxCurseursSpeed.Box, Qt::LeftButton);
    const std::string csv = folder.filePath("speed.csv").toStdString();
    Host.FileNames = {csv};
    QTest::mouseClick(Main->btnExportCSV, Qt::LeftButton);
    QVERIFY(Size(csv) > 0);
    const std::string bmp = folder.filePath("speed.bmp").toStdString();
    Host.FileNames = {bmp};
    QTest::mouseClick(Main->btnExportBMP, Qt::LeftButton);
    QCOMPARE(Host.Dialogs.back().DefaultExt, std::string("bmp"));
    TBitmap picture;
    picture.LoadFromFile(bmp);
    QCOMPARE(picture.Width(), Main->MainGraphSpeed->width());
    QVERIFY(Host.FileNames.empty());  // one picture asked for, of the active chart
}

void TestMainWindow::printsToAPdfFileWithoutAPrinter()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath("chart.pdf");
    TQtPrinter printer;
    printer.Device.setOutputFormat(QPrinter::PdfFormat);
    printer.Device.setOutputFileName(pdf);
    SetPrinter(&printer);
    // Nothing recorded or opened yet: nothing to print, and the button says so.
    for (QToolButton* button : {Main->btnImprimer, Main->btnEnregistrer, Main->btnExportCSV, Main->btnExportBMP}) {
        QVERIFY(!button->isEnabled());
        QVERIFY(button->toolTip().contains("record a run or open a file"));
    }
    QTest::keyClick(Main, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!QFile::exists(pdf));

    // A run printed to a PDF file and rendered as a reader renders it: the curve in its colour, the
    // frame, the heading in the top margin, a page that is not blank.
    Enter(Main->ebxTotalTime, "2");
    RunToEnd();
    QCOMPARE(Main->btnImprimer->toolTip(), QString("Print the active chart (Ctrl+P)"));
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    SetPrinter(nullptr);
    QVERIFY(Host.Messages.empty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    QVERIFY(printer.PageWidth() > 6600 && printer.PageWidth() <= 7016);  // A4 landscape at 600 dpi, margins off
    QVERIFY2(Main->Acc().PrintHeading.rfind("Unsaved run \u2014 ", 0) == 0, Main->Acc().PrintHeading.c_str());
    const QString rendered = folder.filePath("chart");
    QCOMPARE(QProcess::execute("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, rendered}), 0);
    const QImage sheet(rendered + ".png");
    QVERIFY(!sheet.isNull());
    int curves = 0, grey = 0, headingInk = 0;
    const int margin = static_cast<int>(2 / 2.54 * 50);  // the work area starts 2 cm from the top and left
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor c = sheet.pixelColor(x, y);
            const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            curves += spread > 60;  // the curves' colours; the frame, rules and text are grey
            grey += spread <= 60 && c.lightness() < 200 && y > margin;
            headingInk += c.lightness() < 160 && y < margin && x >= margin && x < margin + 400;
        }
    QVERIFY2(curves > 500, qPrintable(QString::number(curves)));  // two lines across the work area
    QVERIFY2(grey > 300, qPrintable(QString::number(grey)));       // the frame, the rules and their labels
    QVERIFY2(headingInk > 20, qPrintable(QString::number(headingInk)));

    // The heading names the run: when it was taken, then the file it went to; a file opened keeps
    // when it was taken, an older file without that says when it was saved.
    TRasterPrinter raster(100);
    SetPrinter(&raster);
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    const std::string taken = Main->Acc().PrintHeading;
    QVERIFY2(taken.rfind("Unsaved run \u2014 ", 0) == 0 && taken.find(" at ") != std::string::npos, taken.c_str());
    const std::string path = folder.filePath("lesson.vkr").toStdString();
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    QCOMPARE(Main->Acc().PrintHeading, "lesson.vkr" + taken.substr(std::string("Unsaved run").size()));
    const std::string saved = Main->Acc().PrintHeading;
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    QCOMPARE(Main->Acc().PrintHeading, saved);
    Main->SetRunNote("Pendulum, group 3");
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    QCOMPARE(Main->Acc().PrintHeading, saved + " \u2014 Pendulum, group 3");
    std::filesystem::resize_file(path, 44 + 48 * 102);  // as an older program saved it
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QTest::mouseClick(Main->btnImprimer, Qt::LeftButton);
    QVERIFY2(Main->Acc().PrintHeading.size() > 9 &&
                 Main->Acc().PrintHeading.compare(Main->Acc().PrintHeading.size() - 8, 8, " (saved)") == 0,
             Main->Acc().PrintHeading.c_str());
    // Drawn in the top margin, above the chart's work area (2 cm at 100 dpi: row 79).
    const TBitmap& page = *raster.LastPage;
    int ink = 0;
    for (int y = 20; y < 75; ++y)
        for (int x = 79; x < 400; ++x)
            ink += (page.Pixel(x, y) & 0xFF) < 128;
    QVERIFY(ink > 50);
    SetPrinter(nullptr);
}

void TestMainWindow::titleNamesTheRunOnDisplay()
{
    QCOMPARE(Main->windowTitle(), QString("Velkora"));
    Host.FileNames = {""};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);  // a cancelled open shows nothing new
    QCOMPARE(Main->windowTitle(), QString("Velkora"));
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    const QString taken = Main->windowTitle();
    QVERIFY2(taken.startsWith(QString::fromUtf8("Velkora \u2014 Unsaved run \u2014 ")), qPrintable(taken));
    QTemporaryDir folder;
    const std::string path = folder.filePath("pendulum.vkr").toStdString();
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QCOMPARE(Main->windowTitle(), QString(taken).replace("Unsaved run", "pendulum.vkr"));
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Main->windowTitle(), QString(taken).replace("Unsaved run", "pendulum.vkr"));  // the file keeps its start
}

void TestMainWindow::runNoteIsTypedShownKeptAndSaved()
{
    QTemporaryDir folder;
    qputenv("XDG_STATE_HOME", folder.filePath("state").toUtf8());
    QVERIFY(!Main->menNote->isEnabled());  // no run on display yet
    Enter(Main->ebxTotalTime, "1");
    RunToEnd();
    QVERIFY(Main->menNote->isEnabled());
    const QString taken = Main->windowTitle();

    // Typed in the Measurements window's field: trimmed, one line, in the title.
    Main->ToggleMeasurements();
    QLineEdit* field = Main->Measurements->ebxRunNote;
    QVERIFY(field->isEnabled());
    field->setFocus();
    QTest::keyClicks(field, "  Pendulum, group 3 ");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QString("Pendulum, group 3"));
    QCOMPARE(Main->windowTitle(), taken + QString::fromUtf8(" \u2014 Pendulum, group 3"));
    Main->ToggleMeasurements();

    // The journal of the unsaved run keeps it for the restore bar.
    const auto kept = ListKeptRuns(JournalFolder());
    QCOMPARE(kept.size(), size_t{1});
    QCOMPARE(kept[0].Identity.Note, std::string("Pendulum, group 3"));

    // Saved with the run, read back by an open; changed after, the file is marked and a journal
    // keeps the change until the next save.
    const std::string path = folder.filePath("swing.vkr").toStdString();
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QVERIFY(ListKeptRuns(JournalFolder()).empty());
    Main->Display.SetNote("");  // what the open shows comes from the file
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Shown().Identity.Note, std::string("Pendulum, group 3"));
    QCOMPARE(Main->Measurements->ebxRunNote->text(), QString("Pendulum, group 3"));
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->textValue(), QString("Pendulum, group 3"));
        dialog->setTextValue("Pendulum, group 4");
        dialog->accept();
    });
    Main->menNote->trigger();
    QVERIFY2(Main->windowTitle().contains(QString::fromUtf8("swing.vkr* \u2014 ")), qPrintable(Main->windowTitle()));
    QVERIFY(Main->windowTitle().endsWith("group 4"));
    const auto changed = ListKeptRuns(JournalFolder());
    QCOMPARE(changed.size(), size_t{1});
    QCOMPARE(changed[0].Identity.Note, std::string("Pendulum, group 4"));
    QCOMPARE(changed[0].Samples, 101);
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QVERIFY(!Main->windowTitle().contains("*"));
    QVERIFY(ListKeptRuns(JournalFolder()).empty());
    QCOMPARE(ReadStoredIdentity(path).Note, std::string("Pendulum, group 4"));

    // A damaged identity is left out with a warning on the bar, and the run still opens.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);
    Host.FileNames = {path};
    QTest::mouseClick(Main->btnOuvrir, Qt::LeftButton);
    QCOMPARE(Main->Acc().Signal().NbPts(), 101);
    QVERIFY(Shown().Identity.Note.empty());
    QVERIFY(Main->RestoreBar->isVisible());
    // Whole at the smallest window: the message takes the lines it needs.
    Main->resize(Main->minimumSize());
    const QLabel* said = Main->RestoreBar->lblRestore;
    QVERIFY(said->text().startsWith("The start time and note stored after the run in"));
    QVERIFY(said->heightForWidth(said->width()) <= said->height());
    QCOMPARE(Main->RestoreBar->geometry().bottom(), Main->height() - 3);
    qunsetenv("XDG_STATE_HOME");
}
