#pragma once

#include <QByteArray>
#include <QString>

// The signed description of an installer, published beside it (its address + ".manifest", signed
// by its address + ".sig"): a JSON object with the "version" it installs, its "fileName", its
// "size" in bytes and its "sha256" in hexadecimal. The signature covers the manifest, and the
// manifest ties the version to the file's bytes, so an older signed installer cannot be offered
// as a newer version. It is checked before the installer is fetched, which then may bring no more
// than its size.
class UpdateManifest
{
public:
    // Why a manifest is refused, for the headline the user reads.
    enum class Fault { None, Unverified, VersionDiffers };

    // The manifest, when its signature holds for the key and it describes fileName at the offered
    // version, newer than the running one; otherwise fault() and error() say why.
    static UpdateManifest check(const QByteArray &manifest, const QByteArray &signature, const QByteArray &publicKeyPem,
                                const QString &fileName, const QString &offeredVersion, const QString &runningVersion);

    bool isValid() const { return m_fault == Fault::None; }
    Fault fault() const { return m_fault; }
    QString error() const { return m_error; }
    QString version() const { return m_version; }
    qint64 size() const { return m_size; }
    // Why the file at path is not the one this manifest describes; empty when it is. Reads the
    // whole file.
    QString fileRefusal(const QString &path) const;

private:
    static UpdateManifest refused(Fault fault, const QString &error);

    Fault m_fault = Fault::Unverified;
    QString m_error = QStringLiteral("no manifest was checked for this file");
    QString m_version;
    QString m_fileName;
    qint64 m_size = -1;
    QByteArray m_sha256;
};
