#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QRect>

#include <array>

// One write request handed to a device: a key image, a settings record, an address or a command packet.
struct ImageStruct
{
    enum Type {
        BootLogo = 1,
        StillPicture = 2,       // a screensaver picture of the PLENVAR family, JPEG
        ScreensaverPicture = 3, // a screensaver picture at one of three places
        Animation = 4,          // the frames of the GIF display, 16-bit pixels
        KeyImage = 5,
        SettingsRecord = 7,
        Address = 10,
        Command = 15,
        WholeScreenImage = 16,
        Video = 18, // a whole video file (motion-JPEG MOV)
        MorskalKeyImage = 19,
    };
    // The limit that bounds a record's payload; a video's is the block size it is sent in instead.
    static constexpr int fileLimitIndex = 4;
    // The longest video a device takes.
    static constexpr int largestVideo = 5242880;

    int type = KeyImage;
    quint8 flag = 0;
    std::array<int, 8> limits = {3000, 20000, 300000, 20000, 5242880, 10000, 30000, 3000};
    int timing = 5000;
    int location = 0;
    QByteArray payload;
    QRect rect; // null (0, 0, -1, -1) unless a record carries the key's rectangle
    qint64 value = -1;
    int settingsLocation = 0;
    int settingsFolder = 0;
    QByteArray json;
    QByteArray extra;

    static ImageStruct keyImage(int location, const QByteArray &encodedImage);
    static ImageStruct command(const QByteArray &packet);

    // Logos, screensaver pictures, animations and videos: the device reports how their transfer goes.
    bool isMedia() const;
    // The largest payload the device takes in this record.
    int fileLimit() const;

    bool operator==(const ImageStruct &other) const;
};

Q_DECLARE_METATYPE(ImageStruct)
