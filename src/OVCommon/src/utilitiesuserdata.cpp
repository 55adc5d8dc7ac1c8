#include "commonlog.h"
#include "configfile.h"
#include "opensslcrypto.h"
#include "owneronlyfile.h"
#include "utilities.h"

#include "qtaeshandler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSettings>


#include <memory>

namespace {
const QString tokenKey = QStringLiteral("VerrowPortal/UserToken");
const int tokenPadding = 24;
const int filePadding = 628;

QString userInfoPath()
{
    return QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/" + "space" + "/" + "user.info");
}

QString readToken()
{
    const QByteArray stored = QSettings().value(tokenKey).toByteArray();
    const QString padded = QtAESHandler::decryptECB(QString::fromUtf8(stored), Utilities::getUserDataKey());
    // An empty token is stored as the two paddings alone and reads back empty.
    if (padded.size() >= 2 * tokenPadding)
        return padded.mid(tokenPadding, padded.size() - 2 * tokenPadding);
    return padded;
}
}

QString Utilities::getUserDataKey()
{
    return ConfigFile::value(QStringLiteral("Security/UserDataKey"), QStringLiteral("Vr0wOrvUsrD4taK1")).toString();
}

QString Utilities::getManifestSecondKey()
{
    return ConfigFile::value(QStringLiteral("Security/ManifestKey"), QStringLiteral("Vr0wOrvMnfst2K3y")).toString();
}

bool Utilities::saveUserToken(const QString &token)
{
    const QString padded = getRandomString(tokenPadding, true, true, true) + token
                           + getRandomString(tokenPadding, true, true, true);
    QSettings settings;
    QString error;
    QDir().mkpath(QFileInfo(settings.fileName()).absolutePath());
    if (!OwnerOnlyFile::prepare(settings.fileName(), &error)) {
        qCWarning(lcCommon) << "saveUserToken: cannot write" << settings.fileName() << error;
        return false;
    }
    settings.setValue(tokenKey, QtAESHandler::encryptECB(padded, getUserDataKey()).toUtf8());
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(lcCommon) << "saveUserToken: cannot write" << settings.fileName();
        return false;
    }
    return true;
}

QString Utilities::getUserToken()
{
    return readToken();
}

QString Utilities::getUserTokenDecryptECB()
{
    return QtAESHandler::decryptECB(readToken());
}

bool Utilities::saveLocalUserInfo(const QString &userInfo)
{
    const QString path = userInfoPath();
    QString error;
    if (!OwnerOnlyFile::prepare(path, &error)) {
        qCWarning(lcCommon) << "saveLocalUserInfo: cannot open" << path << error;
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so a short write shows in the count written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcCommon) << "saveLocalUserInfo: cannot open" << path << file.errorString();
        return false;
    }
    const QString compact = QString::fromUtf8(QJsonDocument::fromJson(userInfo.toUtf8()).toJson(QJsonDocument::Compact));
    QByteArray content = getRandomString(filePadding, true, true, true).toUtf8();
    content += QtAESHandler::encryptECB(compact, getUserDataKey()).toUtf8();
    content += getRandomString(filePadding, true, true, true).toUtf8();
    if (file.write(content) != content.size() || !file.commit()) {
        qCWarning(lcCommon) << "saveLocalUserInfo: cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

QString Utilities::getLocalUserInfo()
{
    QFile file(userInfoPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    file.close();
    if (content.size() <= 2 * filePadding)
        return {};
    const QByteArray body = content.mid(filePadding, content.size() - 2 * filePadding);
    return QtAESHandler::decryptECB(QString::fromUtf8(body), getUserDataKey());
}

bool decryptFile(const QByteArray &encryptedData, const QByteArray &key, QByteArray &output)
{
    const int ivLength = 12;
    const int tagLength = 16;
    if (key.size() != 32) {
        qCWarning(lcCommon) << "Decryption key must be 32 bytes";
        return false;
    }
    if (encryptedData.size() < ivLength + tagLength) {
        qCWarning(lcCommon) << "Encrypted data is too short";
        return false;
    }
    const OpenSslCrypto *crypto = OpenSslCrypto::library();
    if (!crypto)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(crypto->cipherContextFree)> context(crypto->cipherContextNew(),
                                                                                crypto->cipherContextFree);
    if (!context) {
        qCWarning(lcCommon) << "Failed to create EVP_CIPHER_CTX";
        return false;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(encryptedData.constData());
    if (crypto->decryptInit(context.get(), crypto->aes256Gcm(), nullptr,
                            reinterpret_cast<const unsigned char *>(key.constData()), bytes)
        != 1) {
        qCWarning(lcCommon) << "Failed to initialize decryption context";
        return false;
    }
    QByteArray tag = encryptedData.right(tagLength);
    if (crypto->cipherContextControl(context.get(), EVP_CTRL_GCM_SET_TAG, tagLength, tag.data()) != 1) {
        qCWarning(lcCommon) << "Failed to set GCM tag";
        return false;
    }
    const int cipherLength = int(encryptedData.size()) - ivLength - tagLength;
    QByteArray plain(cipherLength + 16, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    if (crypto->decryptUpdate(context.get(), out, &written, bytes + ivLength, cipherLength) != 1) {
        qCWarning(lcCommon) << "Decryption failed";
        return false;
    }
    int finalWritten = 0;
    if (crypto->decryptFinal(context.get(), out + written, &finalWritten) != 1) {
        qCWarning(lcCommon) << "Decryption failed (finalization)";
        return false;
    }
    plain.truncate(written + finalWritten);
    output = plain;
    return true;
}
