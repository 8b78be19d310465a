#include "ui/Application.h"

#include "ui/AccessibleButton.h"

#include "platform/Dialogs.h"
#include "platform/Translate.h"
#include "ui/Slot.h"

#include <QFont>
#include <QMetaObject>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <exception>

TVelkoraApplication::TVelkoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The window is laid out for these faces' widths: take faces of the same metrics.
    for (const char* face : {"Arial", "MS Sans Serif", "Tahoma"})
        QFont::insertSubstitutions(face, {"Liberation Sans", "Arimo"});
    InstallAccessibleToolButtons();
}

bool TVelkoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentError();
    }
    return false;
}

void ShowCurrentError()
{
    try {
        throw;
    } catch (const std::exception& error) {
        ShowError(error.what());
    } catch (...) {
        ShowError(Tr("Errors", "Unexpected error."));
    }
}

TPoster QtPoster(QObject* context)
{
    QPointer<QObject> target(context);
    return [target](std::function<void()> task) {
        // Posted from any thread; runs on the context's thread, dropped when the context is gone.
        if (QObject* receiver = target.data())
            QMetaObject::invokeMethod(receiver, Slot(std::move(task)), Qt::QueuedConnection);
    };
}

int EndProgram(TDevice& device, int result)
{
    using namespace std::chrono_literals;
    if (device.WaitIdle(300ms))
        return result;
    device.GiveUp();
    if (device.WaitIdle(1200ms))
        return result;
    std::fflush(nullptr);
    std::_Exit(result);
}
