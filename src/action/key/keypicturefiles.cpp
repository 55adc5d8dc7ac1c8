#include "keypicturefiles.h"

#include "profilepaths.h"

#include <QDebug>
#include <QDir>
#include <QImageReader>

#include <algorithm>

QString KeyPictureFiles::fileInside(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\'))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(root + "/" + name);
    return path.startsWith(root + "/") ? QDir::toNativeSeparators(path) : QString();
}

QString KeyPictureFiles::insidePluginFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(root + "/" + name);
    return path.startsWith(root + "/") ? QDir::toNativeSeparators(path) : QString();
}

QString KeyPictureFiles::readable(const QString &path, const QStringList &folders)
{
    if (path.isEmpty())
        return QString();
    QImageReader reader(path);
    if (!reader.canRead())
        return QString();
    const QString file = reader.fileName();
    const bool resource = file.startsWith(QLatin1String(":/"));
    const bool inside = std::any_of(folders.cbegin(), folders.cend(), [&file](const QString &folder) {
        return !folder.isEmpty() && ProfilePaths::isInside(folder, file);
    });
    if (!resource && !inside) {
        qWarning() << "Key picture outside the profile and plugin folders not read:" << file;
        return QString();
    }
    return file;
}
