// Program entry and the one place that wires the layers together: number formatting, the
// application object, the dialog host and printer, fonts, the device library, the device and the
// three windows, the event loop.
#include "app/Device.h"
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "app/ProgramArguments.h"
#include "app/RunIdentity.h"
#include "app/Version.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "ui/Application.h"
#include "ui/ProgramWindows.h"
#include "ui/QtHost.h"
#include "ui/QtPrinter.h"
#include "ui/Slot.h"
#include "files/XlsxApplication.h"
#include "i18n/Language.h"
#include "platform/Printer.h"

#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication::setOrganizationName("Velkora");  // where the settings are kept
    QApplication::setApplicationName("VELKORA");
    // The language the user chose, or the system's: from the first text on, --help's too.
    const TLanguage language = ChosenLanguage(QSettings().value("language").toString().toStdString());
    SpeakLanguage(language);
    // Before the application object: these need no display.
    const TProgramArguments early = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (early.Action == TProgramArguments::TAction::Help) {
        std::fputs(ProgramUsageText().c_str(), stdout);
        return 0;
    }
    if (early.Action == TProgramArguments::TAction::Version) {
        std::printf("velkora %s\n", VelkoraVersion());
        return 0;
    }
    InitNumberFormat();  // the user's decimal separator, before the toolkit touches the locale
    SetRecordingVersion(VelkoraVersion());  // written into the identity of the runs taken
    TVelkoraApplication app(argc, argv);
    KeepCNumericLocale();  // the toolkit set the locale from the environment
    // The toolkit has taken its own options (-platform ...) out of argv: what is left is ours.
    const TProgramArguments arguments = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.Action == TProgramArguments::TAction::Wrong) {
        std::fprintf(stderr, "velkora: %s\n", arguments.Problem.c_str());
        return 2;
    }
    SpeakToolkitLanguage(language);
    Q_INIT_RESOURCE(icons);
    TQtDialogHost host;
    SetDialogHost(&host);
    TQtPrinter printer;
    SetPrinter(&printer);
    RegisterSpreadsheetApplication();
    try {
        InitFonts();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "VELKORA", error.what());
        return 1;
    }
    const std::string libraryProblem = LoadDeviceLibrary(ExecutableFolder());

    TDevice device(QtPoster(&app));
    TProgramWindows windows(device);
    TfrmMain& main = windows.Main;
    main.showMaximized();
    if (!libraryProblem.empty())
        QTimer::singleShot(0, &main, [libraryProblem] { MessageDlg(libraryProblem, "VELKORA", mtWarning, mbOK); });
    if (!arguments.File.empty())  // after the first show, which showMaximized() has run
        QTimer::singleShot(0, &main, [&main, file = arguments.File] { main.OpenFromCommandLine(file); });
    const int result = EndProgram(device, app.exec());
    SetDialogHost(nullptr);
    SetPrinter(nullptr);
    return result;
}
