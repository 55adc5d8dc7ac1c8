#include "archivepacker.h"

#include "libarchivelibrary.h"
#include "utf8locale.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

QString packInto(archive *writer, const QString &folder, const QString &archivePath,
                 const std::atomic<bool> &cancel, const QStringList &leftOut)
{
    libArchive().writeSetFormatZip(writer);
    libArchive().writeSetOptions(writer, "hdrcharset=UTF-8");
    if (libArchive().writeOpenFilename(writer, QFile::encodeName(archivePath).constData()) != ARCHIVE_OK)
        return writeError(writer);
    const QDir root(folder);
    const QString skip = QFileInfo(archivePath).absoluteFilePath();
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
        const QString error = addEntry(writer, info, root.relativeFilePath(info.absoluteFilePath()));
        if (!error.isEmpty())
            return error;
    }
    if (libArchive().writeClose(writer) != ARCHIVE_OK)
        return writeError(writer);
    return {};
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
    const Utf8Locale utf8;
    QString error;
    {
        WriteArchive writer(libArchive().writeNew(), libArchive().writeFree);
        error = packInto(writer.get(), folder, archivePath, cancel, leftOut);
    }
    if (!error.isEmpty())
        QFile::remove(archivePath);
    return error;
}
}
