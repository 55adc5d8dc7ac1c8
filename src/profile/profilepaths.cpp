#include "profilepaths.h"

#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <optional>
#include <sys/stat.h>

namespace {
const QLatin1String profileSuffix(".ovProfile");

QString cleanedAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// The canonical form of the path's longest existing ancestor, followed by the rest unchanged.
QString resolved(const QString &path)
{
    QString cleaned = cleanedAbsolute(path);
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

// Roots are few and asked about on every check: each is resolved once. A root that later resolves
// elsewhere only makes paths under its new place fail the check.
QString resolvedRoot(const QString &root)
{
    static QMutex lock;
    static QHash<QString, QString> roots;
    QMutexLocker locker(&lock);
    const auto known = roots.constFind(root);
    if (known != roots.cend())
        return *known;
    const QString canonical = resolved(root);
    if (!canonical.isEmpty() && QFileInfo::exists(root))
        roots.insert(root, canonical);
    return canonical;
}

bool isLink(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The answer for a path written below a canonical root with no link after it: inside, found with
// one lstat per step below the root instead of resolving the whole path. No answer when a link is
// on the way (or the root is not written canonically), for the full resolution to decide.
std::optional<bool> plainlyBelow(const QString &root, const QString &canonicalRoot, const QString &path)
{
    const QString cleanedRoot = cleanedAbsolute(root);
    const QString cleaned = cleanedAbsolute(path);
    if (cleanedRoot != canonicalRoot || !cleaned.startsWith(cleanedRoot + "/") || isLink(cleanedRoot))
        return std::nullopt;
    qsizetype at = cleanedRoot.size();
    while (at < cleaned.size()) {
        const qsizetype next = cleaned.indexOf('/', at + 1);
        const QString step = cleaned.left(next < 0 ? cleaned.size() : next);
        struct stat status;
        if (::lstat(QFile::encodeName(step).constData(), &status) != 0)
            return true; // what does not exist yet would be made below the root
        if (S_ISLNK(status.st_mode))
            return std::nullopt;
        at = step.size();
    }
    return true;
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
    const QString canonicalRoot = resolvedRoot(root);
    if (canonicalRoot.isEmpty())
        return false;
    if (const std::optional<bool> plain = plainlyBelow(root, canonicalRoot, path))
        return *plain;
    const QString resolvedPath = resolved(path);
    return !canonicalRoot.isEmpty() && resolvedPath.startsWith(canonicalRoot + "/");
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
