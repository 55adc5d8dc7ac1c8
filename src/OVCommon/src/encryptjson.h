#pragma once

#include <optional>

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Reads and writes enciphered package descriptors (".loadingPackage"), keeping decrypted ones for the run.
class EncryptJson
{
public:
    // The document deciphered from a descriptor file; empty when it cannot be read.
    static QJsonDocument decryptManifest(const QString &filePath);
    static QJsonDocument decryptManifest(const QString &filePath, const QString &key);
    // The manifest Utilities::getManifestJsonData reads, from the bytes of a folder's
    // "manifest.loadingPackage" (none when the folder has none) and of its "manifest.json".
    static QJsonObject manifestFromBytes(const std::optional<QByteArray> &loadingPackage, const QByteArray &plain);
    static QJsonObject getManifestJsonData(const QString &folder);
    static QJsonArray getIconsJsonData(const QString &folder);
    static bool isEncryptedPackage(const QString &folder);

    static bool createLoadingPackageFile(const QString &jsonFilePath, const QString &target);
    static bool createLoadingPackageFile(const QByteArray &json, const QString &target);
    static bool createLoadingPackageFile(const QJsonDocument &document, const QString &target);
    // Writes one descriptor through a save file; the old file stays when the write fails.
    static bool writeLoadingPackageFile(const QJsonDocument &document, const QString &target);

    // Descriptor path (native separators) to the document deciphered from it.
    static QHash<QString, QJsonDocument> jsonDocPool;

private:
    static QJsonDocument decipheredDocument(const QByteArray &content, const QString &key);
    static QJsonDocument cachedDocument(const QString &folder, const QString &plainName, const QString &encryptedName);
};
