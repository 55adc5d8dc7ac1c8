#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decoded pictures kept for reuse within a memory budget: files by path, modification time and
// size, encoded bytes (data URIs, plugin pictures) by their SHA-1. The folders that files were looked
// for in are watched, so a composed picture can be kept until one of them changes, and a file is
// looked up on disk again only then. Safe on any thread.
class DecodedPictures
{
public:
    // The picture in the file; like QImageReader, a name without its extension finds the file with
    // the first image format's extension. A null image when there is none.
    static QImage fromFile(const QString &path);
    // The picture the bytes encode; a null image when they are none.
    static QImage fromData(const QByteArray &bytes);
    // Counts the changes in the folders fromFile looked in; the same count means the same answers.
    static quint64 folderGeneration();
    // The budget in bytes of decoded pixels.
    static constexpr qint64 budget = 64 * 1024 * 1024;
};
