#include "utilities.h"

#include "encryptjson.h"

#include <QDir>
#include <QFile>

namespace {
const int gifPadding = 628;
}

bool Utilities::isEncryptedPackage(const QString &folder)
{
    if (folder.endsWith(QLatin1String(".ovIconPack")) || folder.toLower().endsWith(QLatin1String(".gruvelicon")))
        return QFile::exists(folder + "/manifest.loadingPackage") || QFile::exists(folder + "/icons.loadingPackage");
    if (folder.endsWith(QLatin1String("ovPlugin")) || folder.endsWith(QLatin1String(".ovProfile"))
        || folder.endsWith(QLatin1String("gruvelPlugin")) || folder.endsWith(QLatin1String(".gruvelProfile")))
        return QFile::exists(folder + "/manifest.loadingPackage");
    return false;
}

QJsonObject Utilities::getManifestJsonData(const QString &folder)
{
    QFile encrypted(QDir::toNativeSeparators(folder + "/manifest.loadingPackage"));
    if (encrypted.exists())
        return EncryptJson::manifestFromBytes(encrypted.open(QIODevice::ReadOnly) ? encrypted.readAll() : QByteArray(),
                                              QByteArray());
    QFile plain(QDir::toNativeSeparators(folder + "/manifest.json"));
    if (!plain.open(QIODevice::ReadOnly))
        return {};
    return EncryptJson::manifestFromBytes(std::nullopt, plain.readAll());
}

QJsonObject Utilities::decryptAsManifestJson(const QString &filePath)
{
    return EncryptJson::decryptManifest(filePath).object();
}

QJsonObject Utilities::decryptAsManifestJson2(const QString &filePath)
{
    return EncryptJson::decryptManifest(filePath, getManifestSecondKey()).object();
}

QJsonArray Utilities::getIconsJsonData(const QString &folder)
{
    return EncryptJson::getIconsJsonData(folder);
}

QJsonArray Utilities::decryptAsIconsJson(const QString &filePath)
{
    return EncryptJson::decryptManifest(filePath).array();
}

bool Utilities::createLoadingPackageFile(const QString &jsonFilePath, const QString &target)
{
    return EncryptJson::createLoadingPackageFile(jsonFilePath, target);
}

bool Utilities::createLoadingPackageFile(const QByteArray &json, const QString &target)
{
    return EncryptJson::createLoadingPackageFile(json, target);
}

bool Utilities::createLoadingPackageFile(const QJsonDocument &document, const QString &target)
{
    return EncryptJson::createLoadingPackageFile(document, target);
}

// A ".mbg" file: 628 padding bytes, the GIF bytes each combined by XOR with the user-data key bytes
// in turn, 628 padding bytes.
QByteArray Utilities::decryptImageGif(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    if (content.size() < 2 * gifPadding + 1)
        return {};
    QByteArray gif = content.mid(gifPadding, content.size() - 2 * gifPadding);
    const QByteArray key = getUserDataKey().toUtf8();
    if (key.isEmpty())
        return {};
    for (int i = 0; i < gif.size(); ++i)
        gif[i] = char(gif.at(i) ^ key.at(i % key.size()));
    return gif;
}
