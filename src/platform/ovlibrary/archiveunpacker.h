#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

// Extraction of a zip archive that keeps every entry inside its folder: only regular files and
// folders, no absolute path, no "..", no link of any kind; the entry count and unpacked size are capped.
// The rules look at a name's bytes; a name that is not in the name encoding is extracted with U+FFFD
// for what cannot be decoded, and a refusal shows such a name's other bytes as \xNN.
namespace ArchiveUnpacker {
inline constexpr qint64 maxEntries = 20000;
inline constexpr qint64 maxUnpackedBytes = qint64(512) * 1024 * 1024;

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
// Reads the archive's entry names through as extract would, reading no data and writing nothing:
// the empty text with every entry's relative path in entries (a folder's ending in "/"), else why
// extract would refuse the archive for its names alone.
QString list(const QString &archive, const QByteArray &nameEncoding, QStringList *entries,
             const std::atomic<bool> &cancel);
}
