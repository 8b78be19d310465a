#include "Dialogs_test.h"
#include "MainWindow_test.h"
#include "ToolPicture_test.h"

#include "app/Global.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "ui/Application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InitNumberFormat();
    InitGlobals();
    TVelkoraApplication app(argc, argv);
    KeepCNumericLocale();
    Q_INIT_RESOURCE(icons);
    InitFonts();
    TestMainWindow mainWindow;
    TestDialogs dialogs;
    TestToolPicture toolPicture;
    return RunTests(argc, argv, {&mainWindow, &dialogs, &toolPicture});
}
