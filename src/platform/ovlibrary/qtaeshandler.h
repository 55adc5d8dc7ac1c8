#pragma once

#include <QString>

// AES-128-ECB texts for the local enciphered stores: Base64 of the PKCS#7-padded ciphertext.
class QtAESHandler
{
public:
    // key: 16 characters; its UTF-8 bytes are cut or zero-filled to 16 bytes.
    static QString encryptECB(const QString &text, const QString &key);
    // Gives the empty text for anything that is not a ciphertext under the key.
    static QString decryptECB(const QString &text, const QString &key);
    // The same under the library's own key (native preferences "OVLibrary/AESKey").
    static QString decryptECB(const QString &text);
};
