#include "downloadtarget.h"

#include <QDir>
#include <QFileInfo>

QString DownloadTarget::fileNamePart(const QString &name)
{
    QString part = name;
    part.replace('\\', '/');
    part = part.section('/', -1).trimmed();
    if (part == "." || part == "..")
        return {};
    return part;
}

QString DownloadTarget::uniquePath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(fileName);
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = dir.filePath(QString("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return candidate;
}
