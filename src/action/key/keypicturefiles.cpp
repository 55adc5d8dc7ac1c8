/*
 * Turns a picture name or path into a file that may be read, and remembers the answers.
 * fileInside() and insidePluginFolder() only work on the text of a path; readable() goes to the
 * disk, finds the real file, checks its folder and then tries it with a picture reader.
 * readable(), exists() and generation() share one cache, one folder watch and one mutex. follow()
 * has to run before a cached answer is used, because it is what drops outdated ones.
 */
#include "keypicturefiles.h"

#include "actionkeylog.h"
#include "decodedpictures.h"
#include "folderwatch.h"
#include "profilepaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The limit counts both tables together. follow() checks it before each insertion, so they never
// hold more than this between them.
constexpr int cachedLookups = 4096;

// The answers of readable() while nothing in the folders they looked at has changed.
struct Lookups
{
    QMutex mutex;
    FolderWatch folders;
    QHash<QString, QString> answers;
    QHash<QString, bool> existing;
    quint64 generation = 0;

    // Watches the path's folder and forgets every answer once something in a watched folder
    // changed (or too many are kept). Under the mutex.
    void follow(const QString &path)
    {
        // The folder is watched before the generation is read and before the caller looks at the
        // disk. A later change then moves the number, and the next call forgets the answer.
        folders.addFolder(QFileInfo(path).absolutePath());
        const quint64 now = folders.generation();
        if (now != generation || answers.size() + existing.size() >= cachedLookups) {
            answers.clear();
            existing.clear();
            generation = now;
        }
    }
};

Lookups &lookups()
{
    static Lookups cache;
    return cache;
}

// The file QImageReader would open for the name: the name itself, else the name with the first
// supported image extension that exists.
QString existingImageFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    // For "play" with only "play.png" on disk, the answer is "play.png". If several extensions
    // exist, the first in Qt's list wins.
    for (const QByteArray &suffix : QImageReader::supportedImageFormats()) {
        const QString candidate = path + '.' + QString::fromLatin1(suffix);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

// Whether a picture reader can read the file, opened without waiting (a FIFO or device never
// blocks) and only when it is a regular file.
bool readsAsPicture(const QString &file)
{
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info {};
    // The check uses the open descriptor, not the path, so it speaks of the very file that is read
    // below, even if the name is given to another file meanwhile.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        qCWarning(lcActionKey) << "Key picture that is not a regular file not read:" << file;
        return false;
    }
    QFile opened;
    // QFile closes the descriptor only once this open has succeeded; on the failure paths it must
    // be closed by hand.
    if (!opened.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    QImageReader reader(&opened);
    return reader.canRead();
}

QString lookUp(const QString &path, const QStringList &folders)
{
    const QString file = existingImageFile(path);
    if (file.isEmpty())
        return QString();
    // This tests the file that was found, extension included, and comes before anything is opened.
    // Empty folder entries match nothing, so an empty list refuses each file.
    const bool inside = std::any_of(folders.cbegin(), folders.cend(), [&file](const QString &folder) {
        return !folder.isEmpty() && ProfilePaths::isInside(folder, file);
    });
    if (!inside) {
        qCWarning(lcActionKey) << "Key picture outside the profile and plugin folders not read:" << file;
        return QString();
    }
    return readsAsPicture(file) ? file : QString();
}
}

QString KeyPictureFiles::fileInside(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\'))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(root + "/" + name);
    // Comparing with the slash added demands a real child of the folder.
    return path.startsWith(root + "/") ? QDir::toNativeSeparators(path) : QString();
}

QString KeyPictureFiles::insidePluginFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(root + "/" + name);
    // cleanPath() resolves ".." in the text first: in "/p/one", "sub/../a.png" becomes
    // "/p/one/a.png" and passes. "../one2/a.png" becomes "/p/one2/a.png", which starts with
    // "/p/one" but not with "/p/one/", and gives an empty string.
    return path.startsWith(root + "/") ? QDir::toNativeSeparators(path) : QString();
}

QString KeyPictureFiles::readable(const QString &path, const QStringList &folders)
{
    if (path.isEmpty())
        return QString();
    // Resources are built into the program, so they need neither the folder check nor the cache.
    // The name is asked after canRead(), since the reader may have added an extension by then.
    if (path.startsWith(QLatin1String(":/"))) {
        QImageReader reader(path);
        return reader.canRead() ? reader.fileName() : QString();
    }
    Lookups &cache = lookups();
    // The folders belong to the key, because the same path can be accepted for one list and
    // refused for another. The null character cannot occur in a file name, so the joined parts
    // stay distinct.
    const QString key = path + QChar(0) + folders.join(QChar(0));
    QMutexLocker locker(&cache.mutex);
    cache.follow(path);
    const auto known = cache.answers.constFind(key);
    if (known != cache.answers.cend())
        return *known;
    // The lookup runs under the mutex, so a second thread asking for the same path waits and then
    // finds the answer. Failures are kept too: a missing file is looked for again only after the
    // cache is emptied.
    const QString file = lookUp(path, folders);
    cache.answers.insert(key, file);
    return file;
}

bool KeyPictureFiles::exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    Lookups &cache = lookups();
    QMutexLocker locker(&cache.mutex);
    cache.follow(path);
    const auto known = cache.existing.constFind(path);
    if (known != cache.existing.cend())
        return *known;
    const bool found = QFileInfo::exists(path);
    cache.existing.insert(path, found);
    return found;
}

quint64 KeyPictureFiles::generation(const QStringList &folders)
{
    Lookups &cache = lookups();
    QMutexLocker locker(&cache.mutex);
    for (const QString &folder : folders) {
        if (!folder.isEmpty())
            cache.folders.addFolder(folder);
    }
    // The answers are not cleared here; the next follow() compares its own number and does that.
    return cache.folders.generation();
}

QImage KeyPictureFiles::picture(const QString &path, const QStringList &folders)
{
    const QString file = readable(path, folders);
    return file.isEmpty() ? QImage() : DecodedPictures::fromFile(file);
}
