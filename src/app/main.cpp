// Program entry: shared values, the application object, the three windows, the event loop.
#include "app/DeviceLibrary.h"
#include "app/Global.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "ui/Application.h"
#include "ui/BT_Connect.h"
#include "ui/FMain.h"
#include "ui/FParameters.h"
#include "ui/QtHost.h"
#include "ui/QtPrinter.h"
#include "files/XlsxApplication.h"
#include "platform/Printer.h"

#include <QMessageBox>
#include <QTimer>

int main(int argc, char** argv)
{
    InitNumberFormat();  // the user's decimal separator, before the toolkit touches the locale
    InitGlobals();
    TVelkoraApplication app(argc, argv);
    KeepCNumericLocale();  // the toolkit set the locale from the environment
    QApplication::setApplicationName("VELKORA");
    QApplication::setApplicationDisplayName("VELKORA");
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

    TfrmMain main;
    TfrmParameters parameters;
    TfrmTeskBT connection;
    main.showMaximized();
    if (!libraryProblem.empty())
        QTimer::singleShot(0, &main, [libraryProblem] { MessageDlg(libraryProblem, "VELKORA", mtWarning, mbOK); });
    const int result = app.exec();
    SetDialogHost(nullptr);
    SetPrinter(nullptr);
    return result;
}
