#pragma once

#include <QByteArray>
#include <QString>

// The signed description of an installer, published beside it (its address + ".manifest", signed
// by its address + ".sig"): a JSON object with the "version" it installs, its "fileName", its
// "size" in bytes and its "sha256" in hexadecimal. The signature covers the manifest, and the
// manifest ties the version to the file's bytes, so an older signed installer cannot be offered
// as a newer version.
class UpdateManifest
{
public:
    // Why the downloaded file at path may not be handed over; empty when the signature of the
    // manifest holds for the key, the file is the one it describes, and its version is the offered
    // one and newer than the running one. Reads the whole file.
    static QString refusal(const QByteArray &manifest, const QByteArray &signature, const QByteArray &publicKeyPem,
                           const QString &path, const QString &offeredVersion, const QString &runningVersion);
};
