#include "WindowTest.h"

#include "app/Global.h"
#include "app/RunJournal.h"

#include <QDir>
#include <QTest>

void TWindowTest::PrepareWindows()
{
    QDir(QString::fromStdString(JournalFolder())).removeRecursively();
    InitGlobals();
    Recorder::Clear();
    Recorder::OnSample = nullptr;
    UseDeviceLibrary(Recorder::Table());
    Host = TScriptedHost{};
    SetDialogHost(&Host);
}

void TWindowTest::ShowMainWindow()
{
    Main = std::make_unique<TfrmMain>();
    if (!Parameters)
        Parameters = std::make_unique<TfrmParameters>();
    if (!Connection)
        Connection = std::make_unique<TfrmTeskBT>();
    Main->resize(920, 600);
    Main->show();
    QVERIFY(QTest::qWaitForWindowExposed(Main.get()));
}

void TWindowTest::CloseWindows()
{
    Recorder::OnSample = nullptr;
    Connection.reset();
    Parameters.reset();
    Main.reset();
    SetDialogHost(nullptr);
    UnloadDeviceLibrary();
}
