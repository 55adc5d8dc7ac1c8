/*
 * Checks detached Ed25519 signatures through the libcrypto functions that OpenSslCrypto provides.
 * Both public methods end in verify(): one passes it a mapped file, the other the bytes it was
 * given. verify() tests the inputs, loads the key and then checks the signature, and each refusal
 * goes through fail(), which sets the reason and gives false.
 */
#include "signaturecheck.h"

#include "opensslcrypto.h"

#include <QFile>

#include <memory>

namespace {
constexpr int ed25519SignatureBytes = SignatureCheck::signatureBytes;

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Whether signature signs the size bytes at data with the key; the reason in *error when not.
bool verify(const unsigned char *data, size_t size, const QByteArray &signature, const QByteArray &publicKeyPem,
            const QString &what, QString *error)
{
    if (publicKeyPem.isEmpty())
        return fail(error, QStringLiteral("no public key to check the signature with"));
    if (signature.size() != ed25519SignatureBytes)
        return fail(error, QStringLiteral("the signature has %1 bytes, not %2")
                               .arg(signature.size())
                               .arg(ed25519SignatureBytes));

    const OpenSslCrypto *crypto = OpenSslCrypto::library();
    if (!crypto)
        return fail(error, QStringLiteral("OpenSSL's libcrypto cannot be loaded to check the signature"));
    // The smart pointers release the OpenSSL objects on every return; a null one is not passed to
    // its release function.
    std::unique_ptr<BIO, decltype(crypto->bioFree)> bio(
        crypto->bioNewMemoryBuffer(publicKeyPem.constData(), int(publicKeyPem.size())), crypto->bioFree);
    std::unique_ptr<EVP_PKEY, decltype(crypto->keyFree)> key(
        bio ? crypto->readPublicKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, crypto->keyFree);
    if (!key || crypto->keyBaseId(key.get()) != EVP_PKEY_ED25519)
        return fail(error, QStringLiteral("the public key is not an Ed25519 key in PEM form"));

    // An empty file arrives as a null pointer; this gives OpenSSL a valid address to go with size
    // 0.
    static const unsigned char empty = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(crypto->digestContextFree)> context(crypto->digestContextNew(),
                                                                            crypto->digestContextFree);
    // No digest is named, because Ed25519 hashes internally. The results are compared with 1,
    // since OpenSSL may also report errors as negative values, which would count as true.
    const bool valid =
        context && crypto->digestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && crypto->digestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                size_t(signature.size()), data ? data : &empty, size)
               == 1;
    // A failed context or initialisation ends here too, with the same reason.
    if (!valid)
        return fail(error, QStringLiteral("the signature of %1 does not match the trusted key").arg(what));
    return true;
}
}

bool SignatureCheck::verifyFile(const QString &path, const QByteArray &signature, const QByteArray &publicKeyPem,
                                QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // Ed25519 signs the message in one piece: the file is mapped, not read into memory.
    const qint64 size = file.size();
    // An empty file cannot be mapped, so it keeps a null pointer and is still verified, as a
    // message of 0 bytes.
    const uchar *data = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !data)
        return fail(error, QStringLiteral("cannot map %1: %2").arg(path, file.errorString()));
    const bool valid = verify(data, size_t(size), signature, publicKeyPem, path, error);
    // Only after verify(), which reads straight from the mapping.
    if (data)
        file.unmap(const_cast<uchar *>(data));
    return valid;
}

bool SignatureCheck::verifyData(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem,
                                QString *error)
{
    return verify(reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()), signature,
                  publicKeyPem, QStringLiteral("the data"), error);
}
