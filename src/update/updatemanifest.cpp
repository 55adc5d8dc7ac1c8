/*
 * Decides whether a signed manifest allows an installer, and whether a file is the installer it
 * describes. check() goes from the signature to the fields, the versions and the file name, and
 * the first failure ends it through refused(). The values are stored only after all tests have
 * passed, and fileRefusal() compares a file with them, leaving the costly hash for last.
 */
#include "updatemanifest.h"

#include "signaturecheck.h"
#include "versionrules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
QString describesAnother(const QString &described, const QString &fileName)
{
    return QStringLiteral("the manifest describes %1, not %2").arg(described, fileName);
}
}

// The fault must not be Fault::None, or isValid() would hold for a manifest without values.
UpdateManifest UpdateManifest::refused(Fault fault, const QString &error)
{
    UpdateManifest manifest;
    manifest.m_fault = fault;
    manifest.m_error = error;
    return manifest;
}

UpdateManifest UpdateManifest::check(const QByteArray &manifest, const QByteArray &signature,
                                     const QByteArray &publicKeyPem, const QString &fileName,
                                     const QString &offeredVersion, const QString &runningVersion)
{
    QString error;
    // The signature covers the raw bytes and is checked before they are parsed, so no field of an
    // unverified manifest is used.
    if (!SignatureCheck::verifyData(manifest, signature, publicKeyPem, &error))
        return refused(Fault::Unverified, QStringLiteral("the installer's manifest: ") + error);
    // Anything but a JSON object gives an empty one here, and its missing fields fail the test
    // below.
    const QJsonObject fields = QJsonDocument::fromJson(manifest).object();
    const QString version = fields.value("version").toString();
    const QString described = fields.value("fileName").toString();
    const QJsonValue size = fields.value("size");
    // Lower case is needed because toHex(), which fileRefusal() compares with, writes lower-case
    // digits.
    const QString sha256 = fields.value("sha256").toString().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    // JSON numbers are doubles. The limit 9.0e15 lies just below 2^53 (9007199254740992), so a
    // whole size converts to qint64 exactly.
    if (version.isEmpty() || described.isEmpty() || !size.isDouble() || size.toDouble() < 0
        || size.toDouble() > 9.0e15 || !hex.match(sha256).hasMatch())
        return refused(Fault::Unverified,
                       QStringLiteral("the installer's manifest does not name a version, file name, size and SHA-256"));
    // The texts must be identical: "2.1" and "2.1.0" count as different.
    if (version != offeredVersion)
        return refused(Fault::VersionDiffers,
                       QStringLiteral("the installer is version %1, not the offered %2").arg(version, offeredVersion));
    if (!VersionRules::needToUpdate3(version, runningVersion, 4))
        return refused(Fault::VersionDiffers,
                       QStringLiteral("version %1 is not newer than the running %2").arg(version, runningVersion));
    if (described != fileName)
        return refused(Fault::Unverified, describesAnother(described, fileName));
    UpdateManifest checked;
    checked.m_fault = Fault::None;
    checked.m_version = version;
    checked.m_fileName = described;
    checked.m_size = qint64(size.toDouble());
    checked.m_sha256 = sha256.toLatin1();
    return checked;
}

QString UpdateManifest::fileRefusal(const QString &path) const
{
    // A default-constructed manifest is invalid too, so it refuses every file with its initial
    // error text.
    if (!isValid())
        return m_error;
    const QFileInfo file(path);
    if (file.fileName() != m_fileName)
        return describesAnother(m_fileName, file.fileName());
    // A missing file has size 0 here, so it is refused at this point unless the manifest's size is
    // 0; then open() fails below.
    if (file.size() != m_size)
        return QStringLiteral("%1 has %2 bytes, not %3").arg(m_fileName).arg(file.size()).arg(m_size);
    QFile bytes(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData() reads from the device piece by piece, so a large installer is not held in memory
    // as a whole.
    if (!bytes.open(QIODevice::ReadOnly) || !hash.addData(&bytes))
        return QStringLiteral("cannot read %1: %2").arg(path, bytes.errorString());
    if (hash.result().toHex() != m_sha256)
        return QStringLiteral("the SHA-256 of %1 is not the manifest's").arg(m_fileName);
    return {};
}
