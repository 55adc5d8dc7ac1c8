#include "profilepaths.h"

#include "utilities.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QLatin1String profileSuffix(".ovProfile");

// The canonical form of the path's longest existing ancestor, followed by the rest unchanged.
QString resolved(const QString &path)
{
    QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
    QString rest;
    while (!cleaned.isEmpty()) {
        const QFileInfo info(cleaned);
        if (info.exists()) {
            const QString canonical = info.canonicalFilePath();
            return rest.isEmpty() ? canonical : canonical + "/" + rest;
        }
        const int slash = cleaned.lastIndexOf('/');
        if (slash <= 0)
            break;
        rest = rest.isEmpty() ? cleaned.mid(slash + 1) : cleaned.mid(slash + 1) + "/" + rest;
        cleaned = cleaned.left(slash);
    }
    return {};
}
}

namespace ProfilePaths {

bool isProfileFolderName(const QString &name)
{
    return name.size() > profileSuffix.size() && name.endsWith(profileSuffix) && !name.contains('/')
        && !name.contains('\\') && name != QLatin1String("..") && !name.startsWith(QLatin1String(".."));
}

bool isInside(const QString &root, const QString &path)
{
    if (root.isEmpty() || path.isEmpty())
        return false;
    const QString resolvedRoot = resolved(root);
    const QString resolvedPath = resolved(path);
    return !resolvedRoot.isEmpty() && resolvedPath.startsWith(resolvedRoot + "/");
}

QString childFolderPath(const QString &mainPath, const QString &child)
{
    return QDir::toNativeSeparators(mainPath + "/" + "profiles" + "/" + child);
}

bool holdsManifest(const QString &folderPath)
{
    return QFileInfo(folderPath).isDir()
           && (QFileInfo::exists(folderPath + "/manifest.json")
               || QFileInfo::exists(folderPath + "/manifest.loadingPackage"));
}

QString manifestPathOf(const QString &folderPath)
{
    const QString file = Utilities::isEncryptedPackage(folderPath) ? QStringLiteral("manifest.loadingPackage")
                                                                   : QStringLiteral("manifest.json");
    return QDir::toNativeSeparators(folderPath + "/" + file);
}
}
