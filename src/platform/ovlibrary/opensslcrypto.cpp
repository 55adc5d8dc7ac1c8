/*
 * Fills a table of libcrypto functions at run time and shares it through OpenSslCrypto::library().
 * The first call opens the library and looks up the names; later calls return the same pointer. A
 * caller tests that pointer for null before it calls through the table.
 */
#include "opensslcrypto.h"

#include "ovlibrarylog.h"
#include "runtimelibrary.h"

#include <QDebug>

namespace {
// The ABI the headers describe.
const char cryptoLibraryName[] = "libcrypto.so.3";

const OpenSslCrypto *openCryptoLibrary()
{
    static RuntimeLibrary library(cryptoLibraryName);
    static OpenSslCrypto f;
    // Each field has the type its OpenSSL header declares, so a name paired here with the wrong
    // field would be called with the wrong signature.
    const bool ok = library.isOpen() && library.resolve("EVP_CIPHER_CTX_new", f.cipherContextNew)
                    && library.resolve("EVP_CIPHER_CTX_free", f.cipherContextFree)
                    && library.resolve("EVP_CIPHER_CTX_ctrl", f.cipherContextControl)
                    && library.resolve("EVP_CipherInit_ex", f.cipherInit)
                    && library.resolve("EVP_CipherUpdate", f.cipherUpdate)
                    && library.resolve("EVP_CipherFinal_ex", f.cipherFinal)
                    && library.resolve("EVP_DecryptInit_ex", f.decryptInit)
                    && library.resolve("EVP_DecryptUpdate", f.decryptUpdate)
                    && library.resolve("EVP_DecryptFinal_ex", f.decryptFinal)
                    && library.resolve("EVP_aes_128_ecb", f.aes128Ecb)
                    && library.resolve("EVP_aes_256_gcm", f.aes256Gcm)
                    && library.resolve("BIO_new_mem_buf", f.bioNewMemoryBuffer)
                    && library.resolve("BIO_free", f.bioFree)
                    && library.resolve("PEM_read_bio_PUBKEY", f.readPublicKey)
                    && library.resolve("EVP_PKEY_free", f.keyFree)
                    && library.resolve("EVP_PKEY_get_base_id", f.keyBaseId)
                    && library.resolve("EVP_MD_CTX_new", f.digestContextNew)
                    && library.resolve("EVP_MD_CTX_free", f.digestContextFree)
                    && library.resolve("EVP_DigestVerifyInit", f.digestVerifyInit)
                    && library.resolve("EVP_DigestVerify", f.digestVerify);
    if (!ok) {
        qCCritical(lcOVLibrary).noquote() << "No ciphers or signature checks: OpenSSL's" << cryptoLibraryName
                                          << "could not be used:" << QString::fromStdString(library.error());
        // Some fields may be filled by now, but f stays out of reach, so no cipher is started with
        // half a table.
        return nullptr;
    }
    return &f;
}
}

const OpenSslCrypto *OpenSslCrypto::library()
{
    // Keeps a failure too: later calls return null at once and do not log again.
    static const OpenSslCrypto *const opened = openCryptoLibrary();
    return opened;
}
