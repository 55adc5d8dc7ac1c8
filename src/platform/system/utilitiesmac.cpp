#include "utilitiesmac.h"

#include "processlist.h"

#include <QFileInfo>

bool UtilitiesMac::processMatches(const QString &application, const QString &executable, const QString &firstArgument)
{
    if (application.isEmpty())
        return false;
    const QString lastPart = application.section('.', -1);
    for (const QString &path : {executable, firstArgument}) {
        const QString name = QFileInfo(path).fileName();
        if (name.isEmpty())
            continue;
        if (name.compare(application, Qt::CaseInsensitive) == 0 || name.compare(lastPart, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool UtilitiesMac::applicationIsLaunched(const QString &application)
{
    const QList<ProcessList::Process> processes = ProcessList::ownProcesses();
    for (const ProcessList::Process &process : processes) {
        if (processMatches(application, process.executable, process.arguments.value(0)))
            return true;
    }
    return false;
}
