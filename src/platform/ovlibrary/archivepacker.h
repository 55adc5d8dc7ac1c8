#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Writing a zip archive of a folder's content: its entries at the top level, regular files and
// folders only; links are skipped, so nothing outside the folder is packed. Pictures already
// compressed (PNG, JPEG, GIF, WebP) are stored as they are, everything else deflated.
namespace ArchivePacker {
// Writes the archive file; returns the empty text on success, else the reason (a partial archive
// is removed). A folder whose archive ArchiveUnpacker would refuse (too many entries, too many bytes)
// is refused before anything is written; an archive file that comes out larger than any archive may
// be is removed and refused. cancel is polled between files; files whose name matches a
// leftOut wildcard are not packed.
QString pack(const QString &folder, const QString &archive, const std::atomic<bool> &cancel,
             const QStringList &leftOut = {});
}
