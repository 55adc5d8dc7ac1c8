#include "programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {
QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString installedData(const QString &program) { return QDir::cleanPath(program + "/../share/orvane"); }

// Whether the program runs from an install: "../share/orvane" lies beside its folder. Paths are
// asked on every key press, so the folder is looked at once per program folder.
bool installedAt(const QString &program)
{
    static QMutex mutex;
    static QString known;
    static bool installed = false;
    QMutexLocker locker(&mutex);
    if (known != program) {
        installed = QFileInfo(installedData(program)).isDir();
        known = program;
    }
    return installed;
}
}

QString ProgramFolders::data()
{
    const QString program = programFolder();
    return QDir::toNativeSeparators(installedAt(program) ? installedData(program)
                                                         : QDir::cleanPath(program + "/../Resources"));
}

QString ProgramFolders::beside()
{
    const QString program = programFolder();
    return QDir::toNativeSeparators(installedAt(program) ? installedData(program) : program);
}

QString ProgramFolders::helpers()
{
    const QString program = programFolder();
    return QDir::toNativeSeparators(installedAt(program) ? QDir::cleanPath(program + "/../libexec/orvane") : program);
}
