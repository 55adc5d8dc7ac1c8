/*
 * Runs one function on a thread whose QThread object is moved to the application's thread, so that
 * deleteLater finds an event loop there.
 */
#include "oneshotthread.h"

#include <QCoreApplication>
#include <QThread>

void OneShotThread::run(std::function<void()> task)
{
    QThread *thread = QThread::create(std::move(task));
    if (QCoreApplication::instance())
        thread->moveToThread(QCoreApplication::instance()->thread());
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}
