#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

// Keycap skin folders for the tests, their pictures made with ImageMagick.
namespace KeycapFixture {
// Writes one picture of the colour and copies it under every name; false when that fails.
inline bool makeImages(const QString &folder, const QStringList &names, const QString &colour)
{
    if (names.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QString first = QDir(folder).filePath(names.first());
    if (QProcess::execute("convert", {"-size", "16x16", "xc:" + colour, first}) != 0)
        return false;
    for (const QString &name : names.mid(1)) {
        if (!QFile::copy(first, QDir(folder).filePath(name)))
            return false;
    }
    return true;
}

// A key image folder's names in sending order: the two previews, then 36 + 30 key images.
inline QStringList keyImageNames()
{
    QStringList names{"0.png", "0_0.png"};
    for (int n = 1; n <= 66; ++n)
        names.append(QString::number(n) + ".png");
    return names;
}

// The keyboard folder's names: both halves without positions 3 and 8.
inline QStringList keyboardNames()
{
    QStringList names;
    for (int half = 1; half <= 2; ++half) {
        for (int position = 1; position <= 13; ++position) {
            if (position != 3 && position != 8)
                names.append(QStringLiteral("%1_%2.png").arg(half).arg(position));
        }
    }
    return names;
}

// A whole style: the key image folder and its "keyboard" folder.
inline bool makeStyle(const QString &folder, const QString &colour)
{
    return makeImages(folder, keyImageNames(), colour) && makeImages(folder + "/keyboard", keyboardNames(), colour);
}
}
