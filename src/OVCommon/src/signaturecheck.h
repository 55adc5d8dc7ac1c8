#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures: the 64 raw bytes "openssl pkeyutl -sign -rawin" writes.
class SignatureCheck
{
public:
    static constexpr int signatureBytes = 64;

    // True when signature is the Ed25519 signature of the whole file by the PEM public key; else
    // false, with the reason in *error.
    static bool verifyFile(const QString &path, const QByteArray &signature, const QByteArray &publicKeyPem,
                           QString *error = nullptr);
    // The same for bytes in memory.
    static bool verifyData(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem,
                           QString *error = nullptr);
};
