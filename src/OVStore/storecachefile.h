#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Reading and writing StoreCache.json, shared by the store cache's operations.
namespace StoreCacheFile {

// "plugins", "icons", "music" or "sounds": the lists the file holds.
bool isKind(const QString &type);
// <store cache folder>/StoreCache.json.
QString path();
// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString &path);
// The first entry from `from` on with the given non-empty title or file name; -1 when none.
qsizetype findEntry(const QJsonArray &entries, const QString &title, const QString &fileName, qsizetype from = 0);
// Replaces the file only once the new bytes are written whole.
bool writeWhole(const QString &path, const QByteArray &bytes);
// The top-level object of a file about to be rewritten: empty when it is missing, empty or does not
// parse. A file that holds bytes but no object is copied aside first; false when that copy failed,
// and then the file must not be written.
bool readForWrite(const QString &path, QJsonObject *top);
// The document written: four blanks of indentation, sorted keys, a final line feed.
QByteArray writtenForm(const QJsonObject &top);

} // namespace StoreCacheFile
