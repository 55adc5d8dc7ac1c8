#include "encryptjson.h"

#include "commonlog.h"
#include "qtaeshandler.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QHash<QString, QJsonDocument> EncryptJson::jsonDocPool;

namespace {
const int padding = 628;
const QString loadingPackageSuffix = QStringLiteral(".loadingPackage");

QString nativePath(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(folder + "/" + name);
}
}

QJsonDocument EncryptJson::decryptManifest(const QString &filePath)
{
    return decryptManifest(filePath, Utilities::getUserDataKey());
}

QJsonDocument EncryptJson::decryptManifest(const QString &filePath, const QString &key)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decipheredDocument(file.readAll(), key);
}

QJsonObject EncryptJson::manifestFromBytes(const std::optional<QByteArray> &loadingPackage, const QByteArray &plain)
{
    if (loadingPackage)
        return decipheredDocument(*loadingPackage, Utilities::getUserDataKey()).object();
    const QJsonObject manifest = QJsonDocument::fromJson(plain).object();
    if (!manifest.isEmpty())
        return manifest;
    return decipheredDocument(plain, Utilities::getManifestSecondKey()).object();
}

QJsonDocument EncryptJson::decipheredDocument(const QByteArray &content, const QString &key)
{
    if (content.size() < 2 * padding + 1)
        return {};
    const QByteArray body = content.mid(padding, content.size() - 2 * padding);
    const QString plain = QtAESHandler::decryptECB(QString::fromUtf8(body), key);
    return QJsonDocument::fromJson(plain.toUtf8());
}

QJsonDocument EncryptJson::cachedDocument(const QString &folder, const QString &plainName,
                                          const QString &encryptedName)
{
    const QString plainPath = nativePath(folder, plainName);
    const QString encryptedPath = nativePath(folder, encryptedName);
    if (jsonDocPool.contains(plainPath))
        return jsonDocPool.value(plainPath);
    if (jsonDocPool.contains(encryptedPath))
        return jsonDocPool.value(encryptedPath);
    if (QFile::exists(encryptedPath)) {
        const QJsonDocument document = decryptManifest(encryptedPath);
        jsonDocPool.insert(encryptedPath, document);
        return document;
    }
    QFile plain(plainPath);
    if (!plain.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(plain.readAll());
}

QJsonObject EncryptJson::getManifestJsonData(const QString &folder)
{
    return cachedDocument(folder, QStringLiteral("manifest.json"), QStringLiteral("manifest.loadingPackage")).object();
}

QJsonArray EncryptJson::getIconsJsonData(const QString &folder)
{
    return cachedDocument(folder, QStringLiteral("icons.json"), QStringLiteral("icons.loadingPackage")).array();
}

bool EncryptJson::isEncryptedPackage(const QString &folder)
{
    const auto endsWith = [&folder](const char *suffix) {
        return folder.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".ovIconPack") || endsWith(".gruvelicon"))
        return QFile::exists(folder + "/manifest.loadingPackage") || QFile::exists(folder + "/icons.loadingPackage");
    if (endsWith("ovPlugin") || endsWith(".ovProfile") || endsWith(".gruvelPlugin") || endsWith(".gruvelProfile"))
        return QFile::exists(folder + "/manifest.loadingPackage");
    return false;
}

bool EncryptJson::createLoadingPackageFile(const QString &jsonFilePath, const QString &target)
{
    QFile file(jsonFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isNull())
        return false;
    QString path = target;
    if (path.isEmpty()) {
        const QFileInfo info(jsonFilePath);
        path = QDir::toNativeSeparators(info.absolutePath() + "/" + info.completeBaseName() + loadingPackageSuffix);
    }
    return writeLoadingPackageFile(document, path);
}

bool EncryptJson::createLoadingPackageFile(const QByteArray &json, const QString &target)
{
    if (json.isEmpty())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isNull())
        return false;
    return writeLoadingPackageFile(document, target);
}

bool EncryptJson::createLoadingPackageFile(const QJsonDocument &document, const QString &target)
{
    if (document.isEmpty())
        return false;
    return writeLoadingPackageFile(document, target);
}

bool EncryptJson::writeLoadingPackageFile(const QJsonDocument &document, const QString &target)
{
    const QString path = target.endsWith(loadingPackageSuffix, Qt::CaseInsensitive) ? target
                                                                                     : target + loadingPackageSuffix;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Unbuffered, so a short write shows in the count written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcCommon) << "writeLoadingPackageFile: cannot open" << path << file.errorString();
        return false;
    }
    const QString compact = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    QByteArray content = Utilities::getRandomString(padding, true, true, true).toUtf8();
    content += QtAESHandler::encryptECB(compact, Utilities::getUserDataKey()).toUtf8();
    content += Utilities::getRandomString(padding, true, true, true).toUtf8();
    if (file.write(content) != content.size() || !file.commit()) {
        qCWarning(lcCommon) << "writeLoadingPackageFile: cannot write" << path << file.errorString();
        return false;
    }
    // The next read deciphers what was just written.
    jsonDocPool.remove(QDir::toNativeSeparators(path));
    return true;
}
