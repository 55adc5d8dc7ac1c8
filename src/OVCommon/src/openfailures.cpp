/*
 * Passes failed openings on as signals of one shared object on the application's thread, so a
 * default connection queues them when another thread reports.
 */
#include "openfailures.h"

#include "tokenredaction.h"

#include <QCoreApplication>

OpenFailures *OpenFailures::instance()
{
    // Built once, even under concurrent first calls, and never deleted.
    static OpenFailures *const failures = [] {
        auto *created = new OpenFailures;
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return failures;
}

void OpenFailures::reportWebPage(const QString &address)
{
    emit sigWebPageNotOpened(TokenRedaction::redacted(address));
}

void OpenFailures::reportMailAddress(const QString &address)
{
    emit sigMailNotOpened(address);
}

void OpenFailures::reportFile(const QString &path)
{
    emit sigFileNotOpened(path);
}
