#include "archivepacker.h"

#include "archiveunpacker.h"
#include "libarchivelibrary.h"
#include "utf8locale.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <memory>

namespace {
using WriteArchive = std::unique_ptr<archive, decltype(LibArchiveLibrary::writeFree)>;
using Entry = std::unique_ptr<archive_entry, decltype(LibArchiveLibrary::entryFree)>;

QString writeError(archive *writer)
{
    const char *text = libArchive().errorString(writer);
    return text ? QString::fromUtf8(text) : QStringLiteral("cannot write the archive");
}

// PNG, JPEG, GIF and WebP pictures, by their first bytes: already compressed, deflating them again
// costs time and saves next to nothing.
bool compressedPicture(const QByteArray &head)
{
    return head.startsWith("\x89PNG\r\n\x1a\n") || head.startsWith("\xff\xd8\xff") || head.startsWith("GIF8")
           || (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP");
}

// Adds one folder or regular file under its relative name; pictures already compressed are stored.
QString addEntry(archive *writer, const QFileInfo &info, const QString &relative)
{
    Entry entry(libArchive().entryNew(), libArchive().entryFree);
    const QByteArray name = (info.isDir() ? relative + "/" : relative).toUtf8();
    libArchive().entrySetPathnameUtf8(entry.get(), name.constData());
    libArchive().entrySetFiletype(entry.get(), info.isDir() ? AE_IFDIR : AE_IFREG);
    libArchive().entrySetPerm(entry.get(), info.isDir() ? 0755 : 0644);
    libArchive().entrySetMtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    QFile file(info.absoluteFilePath());
    if (!info.isDir()) {
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1").arg(info.absoluteFilePath());
        libArchive().entrySetSize(entry.get(), file.size());
        if (compressedPicture(file.peek(12)))
            libArchive().writeZipSetCompressionStore(writer);
        else
            libArchive().writeZipSetCompressionDeflate(writer);
    }
    if (libArchive().writeHeader(writer, entry.get()) != ARCHIVE_OK)
        return writeError(writer);
    if (info.isDir())
        return {};
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = file.read(buffer, sizeof buffer);
        if (read < 0)
            return QStringLiteral("cannot read %1").arg(info.absoluteFilePath());
        if (read == 0)
            break;
        if (libArchive().writeData(writer, buffer, size_t(read)) != read)
            return writeError(writer);
    }
    return {};
}

struct PackedEntry
{
    QFileInfo info;
    QString relative;
};

// What the archive of the folder would hold, in order; the empty text, or why ArchiveUnpacker would
// refuse the archive, found before anything is written.
QString listEntries(const QString &folder, const QString &archivePath, const std::atomic<bool> &cancel,
                    const QStringList &leftOut, QList<PackedEntry> *entries)
{
    const QDir root(folder);
    const QString skip = QFileInfo(archivePath).absoluteFilePath();
    qint64 bytes = 0;
    // Links are not followed into other folders and not packed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (cancel)
            return QStringLiteral("cancelled");
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || (!info.isDir() && !info.isFile()) || info.absoluteFilePath() == skip
            || (info.isFile() && QDir::match(leftOut, info.fileName())))
            continue;
        if (entries->size() >= ArchiveUnpacker::maxEntries)
            return ArchiveUnpacker::tooManyEntries();
        if (info.isFile() && (bytes += info.size()) > ArchiveUnpacker::maxUnpackedBytes)
            return ArchiveUnpacker::tooLarge(ArchiveUnpacker::maxUnpackedBytes);
        entries->append({info, root.relativeFilePath(info.absoluteFilePath())});
    }
    return {};
}

QString packInto(archive *writer, const QList<PackedEntry> &entries, const QString &archivePath,
                 const std::atomic<bool> &cancel)
{
    libArchive().writeSetFormatZip(writer);
    libArchive().writeSetOptions(writer, "hdrcharset=UTF-8");
    if (libArchive().writeOpenFilename(writer, QFile::encodeName(archivePath).constData()) != ARCHIVE_OK)
        return writeError(writer);
    for (const PackedEntry &entry : entries) {
        if (cancel)
            return QStringLiteral("cancelled");
        const QString error = addEntry(writer, entry.info, entry.relative);
        if (!error.isEmpty())
            return error;
    }
    if (libArchive().writeClose(writer) != ARCHIVE_OK)
        return writeError(writer);
    // Its headers may take it past what an archive may be, though its content is within the caps.
    return ArchiveUnpacker::fileRefusal(QFileInfo(archivePath).size());
}
}

namespace ArchivePacker {

QString pack(const QString &folder, const QString &archivePath, const std::atomic<bool> &cancel,
             const QStringList &leftOut)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("no folder %1").arg(folder);
    if (!LibArchiveLibrary::library())
        return QString::fromLatin1(LibArchiveLibrary::unavailable());
    QList<PackedEntry> entries;
    if (const QString refused = listEntries(folder, archivePath, cancel, leftOut, &entries); !refused.isEmpty())
        return refused;
    const Utf8Locale utf8;
    QString error;
    {
        WriteArchive writer(libArchive().writeNew(), libArchive().writeFree);
        error = packInto(writer.get(), entries, archivePath, cancel);
    }
    if (!error.isEmpty())
        QFile::remove(archivePath);
    return error;
}
}
