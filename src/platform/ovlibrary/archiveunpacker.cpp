#include "archiveunpacker.h"

#include "utf8locale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {
using ReadArchive = std::unique_ptr<archive, decltype(&archive_read_free)>;

// The entry's path relative to the folder ("." for the folder itself), or the empty text when it
// may not be extracted.
QString checkedPath(const QString &name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains(QChar(0)))
        return {};
    QString relative = name;
    relative.replace('\\', '/');
    QStringList parts;
    for (const QString &part : relative.split('/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.isEmpty() ? QStringLiteral(".") : parts.join('/');
}

QString entryName(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return {};
}

QString readError(archive *reader)
{
    const char *text = archive_error_string(reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unreadable archive");
}
}

namespace ArchiveUnpacker {

QString extract(const QString &archivePath, const QString &folder, const QByteArray &nameEncoding,
                const std::atomic<bool> &cancel)
{
    const Utf8Locale utf8;
    ReadArchive reader(archive_read_new(), &archive_read_free);
    archive_read_support_format_zip(reader.get());
    archive_read_support_filter_none(reader.get());
    if (!nameEncoding.isEmpty())
        archive_read_set_options(reader.get(), ("hdrcharset=" + nameEncoding.toUpper()).constData());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 64 * 1024)
        != ARCHIVE_OK)
        return readError(reader.get());

    const QString root = QDir(folder).absolutePath();
    qint64 entries = 0;
    qint64 written = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        if (cancel)
            return QStringLiteral("cancelled");
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return readError(reader.get());
        if (++entries > maxEntries)
            return QStringLiteral("more than %1 entries").arg(maxEntries);
        const QString name = entryName(entry);
        const QString relative = checkedPath(name);
        if (relative.isEmpty())
            return QStringLiteral("entry outside the folder: %1").arg(name);
        const mode_t type = archive_entry_filetype(entry);
        if (relative == QLatin1String(".") && type == AE_IFDIR)
            continue;
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR))
            return QStringLiteral("entry is not a plain file or folder: %1").arg(name);
        const QString path = root + "/" + relative;
        if (!QDir::cleanPath(path).startsWith(root + "/"))
            return QStringLiteral("entry outside the folder: %1").arg(name);
        if (type == AE_IFDIR) {
            if (!QDir().mkpath(path))
                return QStringLiteral("cannot create folder %1").arg(path);
            continue;
        }
        if (archive_entry_size_is_set(entry) && written + archive_entry_size(entry) > maxUnpackedBytes)
            return QStringLiteral("unpacked size over %1 bytes").arg(maxUnpackedBytes);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return QStringLiteral("cannot create folder for %1").arg(path);
        QFile file(path);
        // A second entry of the same name would overwrite the first; the archive is refused instead.
        if (file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("cannot write %1").arg(path);
        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        qint64 position = 0;
        for (;;) {
            if (cancel)
                return QStringLiteral("cancelled");
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK && read != ARCHIVE_WARN)
                return readError(reader.get());
            // Sparse gaps count towards the size like data.
            written += (offset - position) + qint64(size);
            if (written > maxUnpackedBytes)
                return QStringLiteral("unpacked size over %1 bytes").arg(maxUnpackedBytes);
            if (offset != position && !file.seek(offset))
                return QStringLiteral("cannot write %1").arg(path);
            if (file.write(static_cast<const char *>(block), qint64(size)) != qint64(size))
                return QStringLiteral("cannot write %1").arg(path);
            position = offset + qint64(size);
        }
        if (!file.flush())
            return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}
}
