#include "Dialogs_test.h"
#include "French_test.h"
#include "MainWindow_test.h"
#include "RunJournal_test.h"
#include "ToolPicture_test.h"

#include "app/Global.h"
#include "i18n/Language.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "ui/Application.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // settings of the tests' own, never the user's
    // Journals of the runs taken here go to a folder of this process, never the user's.
    const bool child = qEnvironmentVariableIsSet("VELKORA_TEST_RUN_CHILD") || qEnvironmentVariableIsSet("VELKORA_TEST_SILENT_CHILD");
    QTemporaryDir state;
    if (!child)
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
    InitNumberFormat();
    TVelkoraApplication app(argc, argv);
    KeepCNumericLocale();
    Q_INIT_RESOURCE(icons);
    InitFonts();
    if (qEnvironmentVariableIsSet("VELKORA_TEST_SILENT_CHILD"))
        return RunSilentChild();
    if (child)
        return RunChildRun();  // its parent set its state folder
    if (qEnvironmentVariableIsSet("VELKORA_TEST_FRENCH")) {
        // Settings of its own: the projector view it tries must not reach the window tests that
        // ctest runs beside it.
        QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        // The language is chosen before any window is made, as the program does.
        const TLanguage french = qgetenv("VELKORA_TEST_FRENCH") == "en" ? TLanguage::English : TLanguage::French;
        SpeakLanguage(french);
        SpeakToolkitLanguage(french);
        TestFrench inFrench;
        return RunTests(argc, argv, {&inFrench});
    }
    TestMainWindow mainWindow;
    TestDialogs dialogs;
    TestToolPicture toolPicture;
    TestRunJournal runJournal;
    return RunTests(argc, argv, {&mainWindow, &dialogs, &toolPicture, &runJournal});
}
