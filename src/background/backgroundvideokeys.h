#pragma once

#include <QString>

// The three values of the background videos' common encryption, each 32 hexadecimal digits: the
// content key (with which every background video is written and read), the key identifier of
// copied files and the key identifier of cut ones. Settings "BackgroundVideo/ContentKey", "KeyId" and
// "CropKeyId" of the main settings file; their defaults come from the file "background/videokeys.conf"
// of the install data folder beside the program. Never logged.
class BackgroundVideoKeys
{
public:
    static QString contentKey();
    static QString keyId();
    static QString cropKeyId();
    // Whether all three are 32 hexadecimal digits; when not (logged once), videos are written plain.
    static bool valid();
    // The content key when all three are valid, else empty: what a reader of the videos decrypts with.
    static QString readingKey();
    // The defaults file.
    static QString defaultsFile();

private:
    static QString value(const char *name);
};
