#include "ui/Application.h"

#include "platform/Dialogs.h"

#include <exception>

TVelkoraApplication::TVelkoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVelkoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(error.what());
    } catch (...) {
        ShowError("Unexpected error.");
    }
    return false;
}
