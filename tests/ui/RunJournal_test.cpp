#include "RunJournal_test.h"

#include "app/Acquisition.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "ui/Application.h"
#include "ui/Slot.h"
#include "app/KeptRuns.h"
#include "app/RunJournal.h"
#include "chart/Chart2D.h"
#include "files/OpenSaveExport.h"
#include "ui/ChartWidget.h"
#include "ui/FKeptRuns.h"
#include "ui/RestoreBar.h"

#include <QDir>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <thread>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// What the window shows after an open: compared field by field, the channels bit for bit.
struct TShownRun {
    TAcqSettings Settings;
    int32_t Serial;
    int Points;
    double Width;
    std::vector<std::vector<double>> Channels, X;

    static TShownRun Take(TfrmMain& main)
    {
        const TRun& run = main.Display.Run();
        TShownRun s{main.Display.AcqSettings, run.SerialNumber, main.Acc().Signal().NbPts(), main.Speed().Signal().Width(), {}, {}};
        for (const auto& channel : run.AcqData)
            s.Channels.emplace_back(channel.Data(), channel.Data() + channel.Length());
        for (TChart2D* chart : {&main.Acc(), &main.Speed()})
            s.X.emplace_back(chart->Signal().XData[0].begin(), chart->Signal().XData[0].begin() + chart->Signal().NbPts());
        return s;
    }
    bool operator==(const TShownRun& o) const
    {
        return std::memcmp(&Settings, &o.Settings, sizeof Settings) == 0 && Serial == o.Serial && Points == o.Points &&
               Width == o.Width && Channels == o.Channels && X == o.X;
    }
};

} // namespace

void TestRunJournal::init()
{
    PrepareWindows();
    ShowMainWindow();
}

void TestRunJournal::cleanup()
{
    CloseWindows();
    ::unsetenv("VELKORA_TEST_RUN_CHILD");
}

void TestRunJournal::finishedRunOpensAsItsSavedFileAndASaveRemovesIt()
{
    QVERIFY(Main->RestoreBar->isHidden());
    Main->ebxTotalTime->setText("2");
    QTest::keyClick(Main->ebxTotalTime, Qt::Key_Return);
    DuringSample(101, [this] { Main->btnTpsReel->click(); });
    RunToEnd();  // stopped with samples 0 to 100
    auto kept = ListKeptRuns(JournalFolder());
    QCOMPARE(kept.size(), size_t{1});
    QVERIFY(kept[0].Finished);
    QCOMPARE(kept[0].Samples, 101);
    const std::string journalCopy = JournalFolder() + "/copy.vkj";
    fs::copy_file(kept[0].Path, journalCopy);

    const std::string saved = QDir::tempPath().toStdString() + "/journal-saved-" + std::to_string(::getpid()) + ".vkr";
    Host.FileNames.push_back(saved);
    QTest::mouseClick(Main->btnEnregistrer, Qt::LeftButton);
    QVERIFY(!fs::exists(kept[0].Path));  // a saved run leaves no journal

    Main->OpenMeasurement(saved);
    const TShownRun fromFile = TShownRun::Take(*Main);
    Main->Display.AcqSettings = DefaultAcqSettings();  // the open must set them all
    Main->OpenKeptRun(journalCopy);
    const TShownRun fromJournal = TShownRun::Take(*Main);
    QCOMPARE(fromJournal.Points, 101);
    QCOMPARE(fromJournal.Settings.AcqTotalTime, 100 * 0.01);  // as after the run: the slot is no sample
    QVERIFY(fromJournal == fromFile);
    fs::remove(saved);
    QVERIFY(Host.Messages.empty());
}

void TestRunJournal::markupInANoteIsShownAsText()
{
    // Shown as markup, this note would read /dev/zero without end at the next start.
    const std::string note = "<b>x</b><img src=\"/dev/zero\"> <a href=\"file:///etc/passwd\">y</a>";
    Main->ebxTotalTime->setText("1");
    QTest::keyClick(Main->ebxTotalTime, Qt::Key_Return);
    RunToEnd();
    Main->SetRunNote(note);
    QVERIFY(Main->windowTitle().endsWith(QString::fromStdString(note)));
    DropWindows();
    ShowMainWindow();
    const QLabel* bar = Main->RestoreBar->lblRestore;
    QVERIFY(Main->RestoreBar->isVisible());
    QCOMPARE(bar->textFormat(), Qt::PlainText);
    QVERIFY(bar->text().endsWith(QString::fromStdString(note + " was not saved.")));
}

void TestRunJournal::killedRunIsOfferedAndOpensUpToItsLastRefresh()
{
    // A long run in a child process, killed once its journal holds some thousands of samples.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELKORA_TEST_RUN_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    const QString folder = QString::fromStdString(JournalFolder());
    const auto journalSize = [&] {
        const QFileInfoList files = QDir(folder).entryInfoList({"*.vkj"}, QDir::Files);
        return files.isEmpty() ? qint64{0} : files.first().size();
    };
    // Random, and said, so that a failure can be replayed with VELKORA_TEST_KILL_AT.
    const QByteArray given = qgetenv("VELKORA_TEST_KILL_AT");
    const qint64 killAt = given.isEmpty() ? 200'000 + QRandomGenerator::global()->bounded(400'000) : given.toLongLong();
    qInfo("killing the run once its journal passes %lld bytes (VELKORA_TEST_KILL_AT)", killAt);
    for (int wait = 0; wait < 2400 && journalSize() <= killAt && child.state() == QProcess::Running; ++wait)
        QTest::qWait(50);
    QVERIFY2(journalSize() > killAt, qPrintable(child.readAllStandardError()));
    child.kill();  // SIGKILL
    QVERIFY(child.waitForFinished());

    DropWindows();
    UseDeviceLibrary(Recorder::Table());
    ShowMainWindow();
    QVERIFY(Main->RestoreBar->isVisible());
    const auto kept = ListKeptRuns(JournalFolder());
    QCOMPARE(kept.size(), size_t{1});
    const int samples = kept[0].Samples;
    QVERIFY(!kept[0].Finished);
    QCOMPARE(samples % 50, 1);  // every sample up to a refresh, none after it
    QVERIFY(qint64{samples} * 49 >= killAt - 2500);  // all but a chunk torn by the kill: 48 bytes a sample
    QCOMPARE(Main->RestoreBar->lblRestore->text(),
             QString::fromStdString(DescribeKeptRun(kept[0]) + " was not saved."));
    QVERIFY(Main->RestoreBar->geometry().top() > Main->MainGraphSpeed->geometry().bottom());

    QTest::mouseClick(Main->RestoreBar->btnRestoreOpen, Qt::LeftButton);
    QVERIFY(Main->RestoreBar->isHidden());
    QCOMPARE(Main->Acc().Signal().NbPts(), samples);
    QCOMPARE(Main->Speed().Signal().NbPts(), samples);
    QCOMPARE(Next().AcqTotalTime, (samples - 1) * 0.005);
    QCOMPARE(Main->Acc().Signal().Width(), Next().AcqTotalTime);
    QCOMPARE(Main->Acc().Signal().XData[1][samples - 1], (samples - 1) * 0.005);

    // The samples, bit for bit, against the simulated sensor asked directly.
    ::setenv("VELKORA_SIM_SPEED", "0", 1);
    ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
    QCOMPARE(LoadDeviceLibrary(""), std::string());
    const std::vector<std::vector<double>> shown = TShownRun::Take(*Main).Channels;
    Device->SetTimeStep(5 * 625);
    Device->SetPointCount(720001);
    Device->StartStream();
    std::vector<TRawSample> raw;
    const auto stream = Device->StartSampling(samples, 1, [] {});
    QVERIFY(Device->WaitIdle(std::chrono::seconds(30)));
    stream->Take(raw);
    QCOMPARE(static_cast<int>(raw.size()), samples);
    for (int32_t i = 0; i < samples; ++i) {
        const auto values = ScaleSample(raw[static_cast<size_t>(i)], Shown().Settings);
        for (size_t k = 0; k < 6; ++k)
            if (std::memcmp(&shown[k][static_cast<size_t>(i)], &values[k], sizeof(double)) != 0)
                QFAIL(qPrintable(QString("sample %1 channel %2 differs").arg(i).arg(k)));
    }
    for (size_t k = 0; k < 6; ++k)
        QCOMPARE(shown[k].size(), static_cast<size_t>(samples));  // its samples, nothing after them
    ::unsetenv("VELKORA_DEVICE_LIBRARY");
    ::unsetenv("VELKORA_SIM_SPEED");
}

void TestRunJournal::closingWithACallPendingEndsTheProgramAtOnce()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELKORA_TEST_SILENT_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    for (int wait = 0; wait < 300 && !said.contains("closing"); ++wait) {
        child.waitForReadyRead(100);
        said += child.readAllStandardOutput();
    }
    QVERIFY2(said.contains("closing"), said.constData());
    QVERIFY(said.contains("ended after 20 samples"));
    // A program that waited for the call would never end: the library never returns it.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Its run's journal was finished long before.
    const auto kept = ListKeptRuns(JournalFolder());
    QCOMPARE(kept.size(), size_t{1});
    QVERIFY(kept[0].Finished);
    QCOMPARE(kept[0].Samples, 20);
}

void TestRunJournal::unwritableStateFolderWarnsOnceAndTheRunGoesOn()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const std::string blocker = state.toStdString() + "/blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(blocker));
    Main->ebxTotalTime->setText("2");
    QTest::keyClick(Main->ebxTotalTime, Qt::Key_Return);
    RunToEnd();
    qputenv("XDG_STATE_HOME", state);
    fs::remove(blocker);

    QCOMPARE(Shown().AcqData[0].Length(), 201);  // the whole run
    QVERIFY(Host.Messages.empty());      // no box waited for a click
    QVERIFY(Main->RestoreBar->isVisible());
    QVERIFY(Main->RestoreBar->lblRestore->text().contains("not kept for recovery"));
    QVERIFY(Main->RestoreBar->btnRestoreClose->isVisible());
    QTest::mouseClick(Main->RestoreBar->btnRestoreClose, Qt::LeftButton);
    QVERIFY(Main->RestoreBar->isHidden());
}

void TestRunJournal::otherRunsAreReachedAndDiscarded()
{
    // Seven unsaved runs a few seconds apart: none is removed, each is told apart to the second.
    TDataArray channels[6];
    for (auto& channel : channels)
        channel.SetLength(21);
    std::vector<TKeptRun> made;
    for (int64_t k = 0; k < 7; ++k) {
        TRunJournal journal;
        QVERIFY(journal.Begin(JournalFolder(), Next(), 7, 1'700'000'000'000 + k * 5'000));
        journal.Append(channels, 11 + static_cast<int32_t>(k));
        journal.Finish();
        made.push_back(ReadKeptRun(journal.Path()));
    }
    QCOMPARE(ListKeptRuns(JournalFolder()).size(), size_t{7});
    DropWindows();
    ShowMainWindow();
    TRestoreBar& bar = *Main->RestoreBar;
    const auto text = [](const TKeptRun& run) { return QString::fromStdString(DescribeKeptRun(run) + " was not saved."); };
    QCOMPARE(bar.lblRestore->text(), text(made[6]));  // the newest first
    QVERIFY(text(made[6]) != text(made[5]));
    QCOMPARE(bar.btnRestoreOther->text(), QString("6 more\u2026"));

    // The window lists them all, newest first; two chosen are discarded at one question.
    QTest::mouseClick(bar.btnRestoreOther, Qt::LeftButton);
    TfrmKeptRuns& window = *Main->KeptRuns;
    QVERIFY(window.isVisible());
    QCOMPARE(window.lstKeptRuns->topLevelItemCount(), 7);
    QCOMPARE(window.lstKeptRuns->topLevelItem(0)->text(3), QString("17"));
    QTRY_VERIFY(!window.lstKeptRuns->topLevelItem(6)->icon(0).isNull());  // its picture, drawn meanwhile
    window.lstKeptRuns->clearSelection();
    window.lstKeptRuns->topLevelItem(5)->setSelected(true);
    window.lstKeptRuns->topLevelItem(6)->setSelected(true);
    QVERIFY(!window.btnKeptOpen->isEnabled());
    Host.Answer = mrNo;
    QTest::mouseClick(window.btnKeptDiscard, Qt::LeftButton);
    QCOMPARE(ListKeptRuns(JournalFolder()).size(), size_t{7});
    Host.Answer = mrYes;
    QTest::mouseClick(window.btnKeptDiscard, Qt::LeftButton);
    QCOMPARE(Host.Messages.size(), size_t{2});  // asked once each time, whatever the count
    QVERIFY(!fs::exists(made[0].Path) && !fs::exists(made[1].Path));
    QCOMPARE(window.lstKeptRuns->topLevelItemCount(), 5);
    QCOMPARE(bar.btnRestoreOther->text(), QString("4 more\u2026"));

    // Over the budget: said in the bar, with the way to the window; nothing is removed.
    Main->KeptBudget = 1000;
    Main->OfferKeptRuns();
    QVERIFY2(bar.lblRestore->text().startsWith("The 5 unsaved runs kept take"), qPrintable(bar.lblRestore->text()));
    QVERIFY(bar.btnRestoreOther->isVisible() && !bar.btnRestoreOpen->isVisible());
    QCOMPARE(ListKeptRuns(JournalFolder()).size(), size_t{5});
    QTest::mouseClick(bar.btnRestoreClose, Qt::LeftButton);
    QCOMPARE(bar.btnRestoreOther->text(), QString("4 more\u2026"));

    // Open from the window, then discard the rest from the bar one by one.
    window.lstKeptRuns->clearSelection();
    window.lstKeptRuns->topLevelItem(4)->setSelected(true);
    QTest::mouseClick(window.btnKeptOpen, Qt::LeftButton);
    QCOMPARE(Shown().Samples(), 13);
    for (int k = 0; k < 5; ++k)
        Main->DiscardKeptRun(ListKeptRuns(JournalFolder()).front().Path);
    QVERIFY(ListKeptRuns(JournalFolder()).empty());
}

void TestRunJournal::aNoteOnARunCutOffMovesItToANewJournal()
{
    // Five runs kept, the oldest cut off by a crash: a note on it, then on an older file opened,
    // must push none of the others out.
    TDataArray channels[6];
    for (auto& channel : channels)
        channel.SetLength(21);
    std::vector<std::string> paths;
    for (int64_t k = 0; k < 5; ++k) {
        TRunJournal journal;
        QVERIFY(journal.Begin(JournalFolder(), Next(), 7, 1'700'000'000'000 + k * 60'000));
        journal.Append(channels, 20);
        journal.Finish();
        paths.push_back(journal.Path());
    }
    const std::string cut = paths[0];
    fs::resize_file(cut, fs::file_size(cut) - 16);  // its end chunk never written: a crash
    Main->OpenKeptRun(cut);
    Main->SetRunNote("Group 5");
    QVERIFY(!fs::exists(cut));
    auto kept = ListKeptRuns(JournalFolder());
    QCOMPARE(kept.size(), size_t{5});
    for (std::size_t k = 1; k < paths.size(); ++k)
        QVERIFY(fs::exists(paths[k]));
    const auto moved = std::find_if(kept.begin(), kept.end(), [](const TKeptRun& r) { return r.Identity.Note == "Group 5"; });
    QVERIFY(moved != kept.end());
    QCOMPARE(moved->Samples, 20);
    QCOMPARE(moved->Identity.StartMs, std::optional<int64_t>(1'700'000'000'000));

    // An older file (no identity, so no start): its note makes it a sixth run kept.
    const std::string file = (fs::path(JournalFolder()).parent_path() / "old.vkr").string();
    std::string bytes(44 + 48 * 3, '\0');
    const int32_t head[2] = {1, 3};
    std::memcpy(bytes.data(), head, 8);
    TAcqSettings settings = Next();
    std::memcpy(bytes.data() + 8, &settings, sizeof settings);
    std::ofstream(file, std::ios::binary) << bytes;
    Main->OpenMeasurement(file);
    Main->SetRunNote("Old file");
    kept = ListKeptRuns(JournalFolder());
    QCOMPARE(kept.size(), size_t{6});
    for (std::size_t k = 1; k < paths.size(); ++k)
        QVERIFY(fs::exists(paths[k]));
    fs::remove(file);
}

int RunChildRun()
{
    ::setenv("VELKORA_SIM_SPEED", "0", 1);
    ::setenv("VELKORA_DEVICE_LIBRARY", SIM_LIBRARY, 1);
    TScriptedHost host;
    SetDialogHost(&host);
    if (!LoadDeviceLibrary("").empty())
        return 3;
    TDevice device(QtPoster(QCoreApplication::instance()));
    TProgramWindows windows(device);
    TfrmMain& main = windows.Main;
    TfrmParameters& parameters = windows.Parameters;
    main.show();
    QCoreApplication::processEvents();
    parameters.ebxStepTime->setText("5");
    main.ebxTotalTime->setText("3600");
    main.btnTpsReel->click();
    return QCoreApplication::exec();  // killed long before the end
}

int RunSilentChild()
{
    TScriptedHost host;
    SetDialogHost(&host);
    UseDeviceLibrary(Recorder::Table());
    Recorder::OnSample = [](int32_t i) {
        while (i >= 20)  // the library ignores even the close
            std::this_thread::sleep_for(std::chrono::seconds(1));
    };
    TDevice device(QtPoster(QCoreApplication::instance()));
    TProgramWindows windows(device);
    TfrmMain& main = windows.Main;
    TfrmParameters& parameters = windows.Parameters;
    main.show();
    parameters.ebxStepTime->setText("5");
    main.ebxTotalTime->setText("10");
    main.btnTpsReel->click();
    QTimer watch;
    int runs = 1;
    QObject::connect(&watch, &QTimer::timeout, &main, [&] {
        if (main.RunActive())
            return;
        if (runs == 1) {  // the silent end is said; a second press is refused while the call is pending
            std::printf("ended after %d samples\n", main.Display.Run().Samples());
            ++runs;
            main.btnTpsReel->click();
        }
    });
    watch.start(20);
    // Closed while the library still holds the call.
    QTimer::singleShot(3000, &main, [&] {
        std::printf("closing\n");
        std::fflush(stdout);
        main.close();
    });
    return EndProgram(device, QCoreApplication::exec());
}
