/*
 * Copies a file beside itself; with ".unreadable" and ".unreadable.1" already there, the next copy
 * ends in ".unreadable.2".
 */
#include "asidecopy.h"

#include <QFile>
#include <QFileInfo>

QString AsideCopy::make(const QString &path)
{
    QString aside = path + QStringLiteral(".unreadable");
    for (int number = 1; QFileInfo::exists(aside); ++number)
        aside = path + QStringLiteral(".unreadable.%1").arg(number);
    return QFile::copy(path, aside) ? aside : QString();
}
