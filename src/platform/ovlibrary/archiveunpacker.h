#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

template <typename Key, typename T>
class QHash;

// Extraction of a zip archive that keeps every entry inside its folder: only regular files and
// folders, no absolute path, no "..", no link of any kind; the archive file's size, the entry count
// and the unpacked size are capped (ArchivePacker writes nothing past the caps, so every archive it
// wrote unpacks, whichever road it comes back by).
// The rules look at a name's bytes; a name that is not in the name encoding is extracted with U+FFFD
// for what cannot be decoded, and a refusal shows such a name's other bytes as \xNN.
namespace ArchiveUnpacker {
inline constexpr qint64 maxUnpackedBytes = qint64(512) * 1024 * 1024;
// An entry takes a file system block at least, empty or not: the entry cap is the size cap in blocks.
inline constexpr qint64 entryBlockBytes = 4096;
inline constexpr qint64 maxEntries = maxUnpackedBytes / entryBlockBytes;
// The room the zip headers of one entry take, its name twice included, on average.
inline constexpr qint64 entryHeaderBytes = 512;
// The largest archive file that any road reads (handed over, picked, downloaded) and that
// ArchivePacker writes, measured as the file's size: the unpacked bytes and the headers of as many
// entries as an archive may hold.
inline constexpr qint64 maxArchiveBytes = maxUnpackedBytes + maxEntries * entryHeaderBytes;

// Why an archive file of that many bytes is refused; the empty text within maxArchiveBytes.
QString fileRefusal(qint64 fileBytes);

// Why an archive is refused: more entries than maxEntries, or more unpacked bytes than the budget.
QString tooManyEntries();
QString tooLarge(qint64 budget);

// Extracts the archive into the existing, empty folder; names are read in nameEncoding.
// Returns the empty text on success, else why it stopped (the folder may then hold part of the
// content; the caller removes it). cancel is polled between blocks.
QString extract(const QString &archive, const QString &folder, const QByteArray &nameEncoding,
                const std::atomic<bool> &cancel);
// Reads the archive through as extract would, writing nothing: the empty text when every entry
// could be extracted within budget unpacked bytes, else why not. unpacked gets the bytes counted:
// more than budget when the size is what stopped it.
QString measure(const QString &archive, const QByteArray &nameEncoding, qint64 budget, qint64 *unpacked,
                const std::atomic<bool> &cancel);
// Reads the archive through as extract would, writing nothing, and takes the content of the
// entries whose path (relative, as extract would write it) takes accepts, each of at most maxBytes:
// takes sees every entry's path, a folder's with a trailing "/" (never taken). The empty text when every entry passed, else why not.
QString readEntries(const QString &archive, const QByteArray &nameEncoding,
                    const std::function<bool(const QString &path)> &takes, qint64 maxBytes,
                    QHash<QString, QByteArray> *taken, const std::atomic<bool> &cancel);
}
