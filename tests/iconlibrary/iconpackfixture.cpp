/*
 * Writes icon packs to disk: solid-colour PNG files with an optional list and a manifest, or a
 * pack whose list also leads outside and to an oversized picture. Qt encodes the real pictures. A
 * PNG with a false size is put together chunk by chunk instead, each with its length and CRC, so
 * no image of that size is ever held in memory.
 */
#include "iconpackfixture.h"

#include "encryptjson.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {
// The CRC of PNG chunks (ISO 3309).
quint32 crc32(const QByteArray &data)
{
    // Built once, on the first call, with one entry for each byte value after eight shift steps.
    // For n = 128, seven steps shift it down to 1 and the eighth gives 0xEDB88320.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> values{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    // The register starts with all bits set and is inverted at the end, so empty data gives 0.
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores numbers with the highest byte first, whatever the host does: 30000 is 0x7530 and
// becomes 00 00 75 30. The explicit length keeps the zero bytes, at which a C string would end.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts the data alone, while the CRC covers type and data. An IEND chunk without
    // data is thus 12 bytes: length 0, type and CRC.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

bool savePicture(const QString &path, const QColor &colour, int side)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture.save(path, "PNG");
}
}

void IconPackFixture::writeJson(const QString &path, const QJsonArray &array)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(array).toJson());
}

QString IconPackFixture::makePack(const QString &iconsFolder, const QString &folderName, const QString &title,
                                  const QList<QColor> &colours, ListForm form, int side)
{
    const QString pack = iconsFolder + '/' + folderName;
    // Nothing is removed first. A second call for the same folder overwrites manifest, list and
    // icons of the same number; icons beyond the new count stay on disk.
    QDir().mkpath(pack + "/icons");
    QJsonArray list;
    for (int index = 0; index < colours.size(); ++index) {
        const QString relative = QStringLiteral("icons/icon%1.png").arg(index);
        savePicture(pack + '/' + relative, colours.at(index), side);
        list.append(QJsonObject{{"path", relative}, {"name", QStringLiteral("%1 %2").arg(title).arg(index)}});
    }
    QFile manifest(pack + "/manifest.json");
    if (manifest.open(QIODevice::WriteOnly))
        manifest.write(QJsonDocument(QJsonObject{{"Name", title}}).toJson());
    // With None neither list is written, but the pictures and the manifest are there.
    if (form == ListForm::Plain)
        writeJson(pack + "/icons.json", list);
    else if (form == ListForm::Enciphered)
        EncryptJson::writeLoadingPackageFile(QJsonDocument(list), pack + "/icons.loadingPackage");
    return pack;
}

bool IconPackFixture::writeDeclaredPng(const QString &path, quint32 width, quint32 height)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    // These five bytes complete the 13 of an IHDR chunk. The length is given because the literal
    // contains zero bytes.
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits per channel, RGBA
    // A few bytes of a deflate stream that never holds the picture.
    const QByteArray data = QByteArray::fromHex("789c636000000002000100");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Signature and CRCs are correct, so a reader gets as far as the declared size: 30000 x 30000
    // pixels at four bytes each would take 3.6 GB.
    file.write(QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", {}));
    return true;
}

QString IconPackFixture::makeHostilePack(const QString &iconsFolder, const QString &folderName,
                                         const QString &outsideFolder)
{
    const QString pack = iconsFolder + '/' + folderName;
    QDir().mkpath(pack);
    QDir().mkpath(outsideFolder);
    // Only the good icon is green; the pictures that lie outside the pack are magenta, so one that
    // slips in can be told by its colour.
    savePicture(pack + "/good.png", Qt::green, 72);
    savePicture(iconsFolder + "/x.png", Qt::magenta, 72);
    savePicture(outsideFolder + "/absolute.png", Qt::magenta, 72);
    savePicture(outsideFolder + "/linked.png", Qt::magenta, 72);
    // QFile::link fails if the name is already taken, so a link left by an earlier call is
    // removed.
    QFile::remove(pack + "/link.png");
    QFile::link(outsideFolder + "/linked.png", pack + "/link.png");
    writeDeclaredPng(pack + "/huge.png", 30000, 30000);
    writeJson(pack + "/icons.json",
              QJsonArray{QJsonObject{{"path", "good.png"}, {"name", "Good"}},
                         QJsonObject{{"path", "../x.png"}, {"name", "Parent"}},
                         QJsonObject{{"path", outsideFolder + "/absolute.png"}, {"name", "Absolute"}},
                         QJsonObject{{"path", "link.png"}, {"name", "Link"}},
                         QJsonObject{{"path", "huge.png"}, {"name", "Huge"}}});
    return pack;
}
