#include "ui/BackgroundPool.h"

#include "platform/Background.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

QThreadPool& Pool()
{
    // Owned by the application object: gone, after its last job, when the program ends.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return made;
    }();
    return *pool;
}

} // namespace

void RunInBackground(std::function<void()> work)
{
    Pool().start([work = std::move(work)] {
        YieldToTheWindow();
        work();
    });
}
