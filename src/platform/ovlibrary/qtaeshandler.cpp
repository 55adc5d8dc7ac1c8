/*
 * Turns texts into Base64 ciphertext and back. Both directions fit the key to 16 bytes and pass
 * through runCipher, which takes its OpenSSL functions from one shared library object. Failures
 * come back as an empty string, which is also what an encrypted empty text gives when decrypted.
 */
#include "qtaeshandler.h"

#include "opensslcrypto.h"

#include <QSettings>

#include <memory>

namespace {
const char *const defaultOwnKey = "Ov7Lib#Key2019Rq";

QByteArray keyBytes(const QString &key)
{
    // Counted in UTF-8 bytes, not characters: 20 ASCII letters lose the last four, 10 gain six
    // zero bytes.
    QByteArray bytes = key.toUtf8();
    bytes.resize(16, '\0');
    return bytes;
}

// Runs AES-128-ECB with PKCS#7 padding; false when OpenSSL refuses the input.
bool runCipher(bool encrypt, const QByteArray &key, const QByteArray &input, QByteArray &output)
{
    const OpenSslCrypto *crypto = OpenSslCrypto::library();
    if (!crypto)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(crypto->cipherContextFree)> context(crypto->cipherContextNew(),
                                                                                crypto->cipherContextFree);
    if (!context)
        return false;
    const auto *keyData = reinterpret_cast<const unsigned char *>(key.constData());
    if (crypto->cipherInit(context.get(), crypto->aes128Ecb(), nullptr, keyData, nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // Padding adds 1 to 16 bytes, so 5 bytes grow to 16 and 16 to 32; one extra block is room
    // enough.
    QByteArray buffer(input.size() + 16, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(buffer.data());
    int written = 0;
    if (crypto->cipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size()))
        != 1)
        return false;
    int finalWritten = 0;
    // Decryption checks the padding here, so a wrong key mostly fails at this call; output is
    // still untouched then.
    if (crypto->cipherFinal(context.get(), out + written, &finalWritten) != 1)
        return false;
    buffer.truncate(written + finalWritten);
    output = buffer;
    return true;
}
}

QString QtAESHandler::encryptECB(const QString &text, const QString &key)
{
    QByteArray cipher;
    if (!runCipher(true, keyBytes(key), text.toUtf8(), cipher))
        return {};
    return QString::fromLatin1(cipher.toBase64());
}

QString QtAESHandler::decryptECB(const QString &text, const QString &key)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Padded ciphertext is made of whole blocks and has at least one, even for an empty text.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 16 != 0)
        return {};
    QByteArray plain;
    if (!runCipher(false, keyBytes(key), decoded.decoded, plain))
        return {};
    return QString::fromUtf8(plain);
}

QString QtAESHandler::decryptECB(const QString &text)
{
    const QString key = QSettings().value(QStringLiteral("OVLibrary/AESKey"), QString::fromLatin1(defaultOwnKey)).toString();
    return decryptECB(text, key);
}
