#include "updatemanifest.h"

#include "signaturecheck.h"
#include "versionrules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

QString UpdateManifest::refusal(const QByteArray &manifest, const QByteArray &signature, const QByteArray &publicKeyPem,
                                const QString &path, const QString &offeredVersion, const QString &runningVersion)
{
    QString error;
    if (!SignatureCheck::verifyData(manifest, signature, publicKeyPem, &error))
        return QStringLiteral("the installer's manifest: ") + error;
    const QJsonObject fields = QJsonDocument::fromJson(manifest).object();
    const QString version = fields.value("version").toString();
    const QString fileName = fields.value("fileName").toString();
    const QJsonValue size = fields.value("size");
    const QString sha256 = fields.value("sha256").toString().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (version.isEmpty() || fileName.isEmpty() || !size.isDouble() || size.toDouble() < 0 || !hex.match(sha256).hasMatch())
        return QStringLiteral("the installer's manifest does not name a version, file name, size and SHA-256");
    if (version != offeredVersion)
        return QStringLiteral("the installer is version %1, not the offered %2").arg(version, offeredVersion);
    if (!VersionRules::needToUpdate3(version, runningVersion, 4))
        return QStringLiteral("version %1 is not newer than the running %2").arg(version, runningVersion);
    const QFileInfo file(path);
    if (file.fileName() != fileName)
        return QStringLiteral("the manifest describes %1, not %2").arg(fileName, file.fileName());
    if (file.size() != qint64(size.toDouble()))
        return QStringLiteral("%1 has %2 bytes, not %3").arg(fileName).arg(file.size()).arg(qint64(size.toDouble()));
    QFile bytes(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!bytes.open(QIODevice::ReadOnly) || !hash.addData(&bytes))
        return QStringLiteral("cannot read %1: %2").arg(path, bytes.errorString());
    if (hash.result().toHex() != sha256.toLatin1())
        return QStringLiteral("the SHA-256 of %1 is not the manifest's").arg(fileName);
    return {};
}
