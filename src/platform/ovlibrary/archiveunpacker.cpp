#include "archiveunpacker.h"

#include "libarchivelibrary.h"
#include "utf8locale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <memory>

namespace {
using ReadArchive = std::unique_ptr<archive, decltype(LibArchiveLibrary::readFree)>;

// The entry's path relative to the folder ("." for the folder itself), or the empty text when it
// may not be extracted. The rules look at the name's bytes; only the parts that pass are decoded,
// a byte that is not UTF-8 becoming U+FFFD.
QString checkedPath(const QByteArray &name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains('\0'))
        return {};
    QByteArray relative = name;
    relative.replace('\\', '/');
    QStringList parts;
    for (const QByteArray &part : relative.split('/')) {
        if (part == "..")
            return {};
        if (!part.isEmpty() && part != ".")
            parts.append(QString::fromUtf8(part));
    }
    return parts.isEmpty() ? QStringLiteral(".") : parts.join('/');
}

// The name as it stands when it is UTF-8, else with every byte outside printable ASCII as \xNN.
QString shownName(const QByteArray &name)
{
    QString shown = QString::fromUtf8(name);
    if (shown.toUtf8() == name)
        return shown;
    shown.clear();
    for (const char byte : name) {
        const auto value = static_cast<unsigned char>(byte);
        shown += value >= 0x20 && value < 0x7f ? QString(QChar(value))
                                               : QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return shown;
}

// The entry's name as the archive holds it: untranslated bytes unless the archive marks them UTF-8.
QByteArray entryName(archive_entry *entry)
{
    if (const char *raw = libArchive().entryPathname(entry))
        return QByteArray(raw);
    if (const char *utf8 = libArchive().entryPathnameUtf8(entry))
        return QByteArray(utf8);
    return {};
}

QString readError(archive *reader)
{
    const char *text = libArchive().errorString(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unreadable archive");
}

bool isUtf8(const QByteArray &encoding)
{
    const QByteArray name = encoding.toLower();
    return name.isEmpty() || name == "utf-8" || name == "utf8";
}

// The entries readEntries wants, and what it took of them.
struct Wanted
{
    const std::function<bool(const QString &path)> &takes;
    qint64 maxBytes;
    QHash<QString, QByteArray> &taken;
};

// Reads the archive through; with an empty folder nothing is written and every rule but the one
// against two entries of the same name is still applied. With wanted, only the entries it takes are
// read, into it.
QString unpack(const QString &archivePath, const QString &folder, const QByteArray &nameEncoding, qint64 budget,
               qint64 *unpacked, const std::atomic<bool> &cancel, Wanted *wanted = nullptr)
{
    *unpacked = 0;
    if (const QString refused = ArchiveUnpacker::fileRefusal(QFileInfo(archivePath).size()); !refused.isEmpty())
        return refused;
    if (!LibArchiveLibrary::library())
        return QString::fromLatin1(LibArchiveLibrary::unavailable());
    const Utf8Locale utf8;
    ReadArchive reader(libArchive().readNew(), libArchive().readFree);
    libArchive().readSupportFormatZip(reader.get());
    libArchive().readSupportFilterNone(reader.get());
    // UTF-8 names are read untranslated, so that a name that is not UTF-8 keeps its bytes.
    if (!isUtf8(nameEncoding))
        libArchive().readSetOptions(reader.get(), ("hdrcharset=" + nameEncoding.toUpper()).constData());
    if (libArchive().readOpenFilename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024)
        != ARCHIVE_OK)
        return readError(reader.get());

    const bool writing = !folder.isEmpty();
    const QString root = writing ? QDir(folder).absolutePath() : QString();
    qint64 entries = 0;
    qint64 &written = *unpacked;
    written = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        if (cancel)
            return QStringLiteral("cancelled");
        const int status = libArchive().readNextHeader(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return readError(reader.get());
        if (++entries > ArchiveUnpacker::maxEntries)
            return ArchiveUnpacker::tooManyEntries();
        const QByteArray raw = entryName(entry);
        if (raw.isEmpty())
            return QStringLiteral("entry %1 has no readable name").arg(entries);
        const QString name = shownName(raw);
        const QString relative = checkedPath(raw);
        if (relative.isEmpty())
            return QStringLiteral("entry outside the folder: %1").arg(name);
        const mode_t type = libArchive().entryFiletype(entry);
        if (relative == QLatin1String(".") && type == AE_IFDIR)
            continue;
        if (libArchive().entryHardlink(entry) || libArchive().entrySymlink(entry) || (type != AE_IFREG && type != AE_IFDIR))
            return QStringLiteral("entry is not a plain file or folder: %1").arg(name);
        const QString path = root + "/" + relative;
        if (writing && !QDir::cleanPath(path).startsWith(root + "/"))
            return QStringLiteral("entry outside the folder: %1").arg(name);
        if (type == AE_IFDIR) {
            if (wanted)
                wanted->takes(relative + '/');
            if (writing && !QDir().mkpath(path))
                return QStringLiteral("cannot create folder %1").arg(path);
            continue;
        }
        if (wanted && !wanted->takes(relative))
            continue;
        if (libArchive().entrySizeIsSet(entry) && written + libArchive().entrySize(entry) > budget) {
            written += libArchive().entrySize(entry);
            return ArchiveUnpacker::tooLarge(budget);
        }
        // Two entries of the name would make one file; extract refuses the second.
        if (wanted && wanted->taken.contains(relative))
            return QStringLiteral("cannot write %1 twice").arg(name);
        QByteArray *taken = wanted ? &wanted->taken[relative] : nullptr;
        QFile file(path);
        if (writing) {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                return QStringLiteral("cannot create folder for %1").arg(path);
            // A second entry of the same name would overwrite the first; the archive is refused instead.
            if (file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return QStringLiteral("cannot write %1").arg(path);
        }
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        qint64 position = 0;
        for (;;) {
            if (cancel)
                return QStringLiteral("cancelled");
            const int read = libArchive().readDataBlock(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK && read != ARCHIVE_WARN)
                return readError(reader.get());
            // Sparse gaps count towards the size like data.
            written += (offset - position) + qint64(size);
            if (written > budget)
                return ArchiveUnpacker::tooLarge(budget);
            position = offset + qint64(size);
            if (taken) {
                if (position > wanted->maxBytes)
                    return QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(wanted->maxBytes);
                if (qsizetype(offset) > taken->size())
                    taken->append(qsizetype(offset) - taken->size(), '\0');
                taken->append(static_cast<const char *>(block), qsizetype(size));
            }
            if (!writing)
                continue;
            if (offset != file.pos() && !file.seek(offset))
                return QStringLiteral("cannot write %1").arg(path);
            if (file.write(static_cast<const char *>(block), qint64(size)) != qint64(size))
                return QStringLiteral("cannot write %1").arg(path);
        }
        if (writing && !file.flush())
            return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}
}

namespace ArchiveUnpacker {

QString tooManyEntries()
{
    return QStringLiteral("more than %1 entries").arg(maxEntries);
}

QString tooLarge(qint64 budget)
{
    return QStringLiteral("unpacked size over %1 bytes").arg(budget);
}

QString fileRefusal(qint64 fileBytes)
{
    if (fileBytes <= maxArchiveBytes)
        return {};
    return QStringLiteral("it holds %1 bytes, more than the %2 MiB an archive may take")
        .arg(fileBytes)
        .arg(maxArchiveBytes >> 20);
}

QString extract(const QString &archivePath, const QString &folder, const QByteArray &nameEncoding,
                const std::atomic<bool> &cancel)
{
    qint64 written = 0;
    if (folder.isEmpty())
        return QStringLiteral("no target folder");
    return unpack(archivePath, folder, nameEncoding, maxUnpackedBytes, &written, cancel);
}

QString measure(const QString &archivePath, const QByteArray &nameEncoding, qint64 budget, qint64 *unpacked,
                const std::atomic<bool> &cancel)
{
    qint64 counted = 0;
    const QString reason = unpack(archivePath, QString(), nameEncoding, budget, &counted, cancel);
    if (unpacked)
        *unpacked = counted;
    return reason;
}
}

namespace ArchiveUnpacker {

QString readEntries(const QString &archivePath, const QByteArray &nameEncoding,
                    const std::function<bool(const QString &path)> &takes, qint64 maxBytes,
                    QHash<QString, QByteArray> *taken, const std::atomic<bool> &cancel)
{
    qint64 counted = 0;
    Wanted wanted{takes, maxBytes, *taken};
    return unpack(archivePath, QString(), nameEncoding, maxUnpackedBytes, &counted, cancel, &wanted);
}
}
