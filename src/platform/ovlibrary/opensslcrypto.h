#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>

// The functions of OpenSSL's libcrypto the program calls, opened at the first cipher or signature
// check: most starts use none, and loading the library maps and relocates several MiB of tables.
struct OpenSslCrypto
{
    decltype(&EVP_CIPHER_CTX_new) cipherContextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipherContextFree = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) cipherContextControl = nullptr;
    decltype(&EVP_CipherInit_ex) cipherInit = nullptr;
    decltype(&EVP_CipherUpdate) cipherUpdate = nullptr;
    decltype(&EVP_CipherFinal_ex) cipherFinal = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&EVP_aes_128_ecb) aes128Ecb = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&BIO_new_mem_buf) bioNewMemoryBuffer = nullptr;
    decltype(&BIO_free) bioFree = nullptr;
    decltype(&PEM_read_bio_PUBKEY) readPublicKey = nullptr;
    decltype(&EVP_PKEY_free) keyFree = nullptr;
    decltype(&EVP_PKEY_get_base_id) keyBaseId = nullptr;
    decltype(&EVP_MD_CTX_new) digestContextNew = nullptr;
    decltype(&EVP_MD_CTX_free) digestContextFree = nullptr;
    decltype(&EVP_DigestVerifyInit) digestVerifyInit = nullptr;
    decltype(&EVP_DigestVerify) digestVerify = nullptr;

    // Opens the library at the first call (on any thread) and keeps it; null, logged once, when it
    // cannot be opened or lacks a function.
    static const OpenSslCrypto *library();
};
