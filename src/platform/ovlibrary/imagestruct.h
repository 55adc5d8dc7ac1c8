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
        KeyImage = 5,
        SettingsRecord = 7,
        Address = 10,
        Command = 15,
        WholeScreenImage = 16,
        MorskalKeyImage = 19,
    };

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

    bool operator==(const ImageStruct &other) const;
};

Q_DECLARE_METATYPE(ImageStruct)
