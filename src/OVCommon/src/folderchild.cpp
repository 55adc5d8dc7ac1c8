/*
 * Checks the folder, the name and the entry in that order, and returns a path only when every
 * check passes; the first refusal sets the reason.
 */
#include "folderchild.h"

#include <QFileInfo>

QString FolderChild::path(const QString &root, const QString &folder, const QString &name, QString *reason)
{
    const auto refuse = [reason](const char *why) {
        if (reason)
            *reason = QString::fromLatin1(why);
        return QString();
    };
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return refuse("the folder does not exist");
    // Comparing canonical paths lets a folder reached through links or ".." match its root.
    if (QFileInfo(folder).canonicalFilePath() != canonicalRoot)
        return refuse("not the expected folder");
    if (!isPlainName(name))
        return refuse("not a plain name");
    const QFileInfo entry(canonicalRoot + '/' + name);
    // exists() follows links, so a dangling one would be reported as missing if this came second.
    if (entry.isSymLink())
        return refuse("a link");
    if (!entry.exists())
        return refuse("nothing there");
    return entry.absoluteFilePath();
}

bool FolderChild::isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains('/')
           && !name.contains('\\');
}
