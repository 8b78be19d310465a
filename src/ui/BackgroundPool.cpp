#include "ui/BackgroundPool.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

QThreadPool& BackgroundPool()
{
    // Owned by the application object: gone, after its last job, when the program ends.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return made;
    }();
    return *pool;
}
