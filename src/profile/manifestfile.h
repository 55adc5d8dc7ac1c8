#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <memory>

class QSaveFile;

// Reading and writing manifest files on disk: writes go through a save file, so a failed write
// leaves the previous file byte for byte.
namespace ManifestFile {
// Writes the bytes; logs and returns false when the file cannot be opened, written or committed.
bool writeBytes(const QString &path, const QByteArray &bytes);
// The first half of writeBytes: the bytes in a save file beside the path, not yet in its place;
// null, logged, when it cannot be opened or written.
std::unique_ptr<QSaveFile> prepareBytes(const QString &path, const QByteArray &bytes);
// The second half: the prepared file synced to the disk and put in the path's place; false, logged,
// when that fails (the previous file stays).
bool commit(QSaveFile &file);
// The document as indented JSON through writeBytes.
bool writeDocument(const QString &path, const QJsonDocument &document);
// The file's bytes; false when it cannot be opened (logged).
bool readBytes(const QString &path, QByteArray &bytes);
// The object when the bytes parse as a JSON object with at least one key; otherwise empty.
QJsonObject validObject(const QByteArray &bytes);
// Whether the file opens and holds a valid manifest object.
bool isValid(const QString &path);
// The bytes of a plain "manifest.json" with no enciphered package beside it; false for any other file
// (which goes the way of backups and enciphered forms) and for one that does not open.
bool readPlainBytes(const QString &manifestPath, QByteArray &bytes);
// The object of a plain manifest that parses, read once; empty for any other file.
QJsonObject validPlainObject(const QString &manifestPath);
// The title keys the states of older manifests hold.
inline constexpr QLatin1String olderTitleKeys[] = {QLatin1String("TitleShow"), QLatin1String("FFamily"),
                                                   QLatin1String("FStyle"), QLatin1String("FSize"),
                                                   QLatin1String("FUnderline")};
// Whether a state of an action record still holds a title key of older manifests.
bool holdsOlderTitleKeys(const QJsonObject &actions);
// Whether the reader takes the manifest object as it is: "Actions" is an object and no state holds
// an older title key.
bool isReadyToUse(const QJsonObject &manifest);
// Renames a manifest that does not parse to "<path>.corrupt-<stamp>"; the new path, or empty on failure.
QString moveAside(const QString &path);
}
