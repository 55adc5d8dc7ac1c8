/*
 * Extracts the content of data URIs, as bytes for images and as text for the rest. The image path
 * first tries the general form whose header ends in ";base64", then strips known prefixes in a
 * fixed order: media type, charset, encoding. Each step works on what the previous one left in the
 * text, so the order cannot be changed.
 */
#include "utilities.h"

#include <QByteArray>

namespace {
enum class Conversion { Latin1, Utf8, Local8Bit };

QByteArray toBytes(const QString &text, Conversion conversion)
{
    switch (conversion) {
    case Conversion::Latin1:
        return text.toLatin1();
    case Conversion::Utf8:
        return text.toUtf8();
    case Conversion::Local8Bit:
        break;
    }
    return text.toLocal8Bit();
}

QByteArray percentDecoded(const QString &text, Conversion conversion)
{
    // The decoded bytes are read as UTF-8 and then written in the requested encoding. "%C3%A9" is
    // the character é, which yields the single byte E9 for Latin1 and the two bytes C3 A9 for
    // Utf8.
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(toBytes(text, conversion)));
    return toBytes(decoded, conversion);
}

// Standard-alphabet Base64 of the text's UTF-8 bytes up to the first NUL; other characters are skipped.
QByteArray base64Decoded(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const int nul = int(bytes.indexOf('\0'));
    if (nul >= 0)
        bytes.truncate(nul);
    return QByteArray::fromBase64(bytes);
}

// Removes the first of the prefixes the text begins with (any case); returns its index or -1.
int removePrefix(QString &text, const QStringList &prefixes)
{
    for (int i = 0; i < prefixes.size(); ++i) {
        if (text.startsWith(prefixes.at(i), Qt::CaseInsensitive)) {
            text.remove(0, prefixes.at(i).size());
            return i;
        }
    }
    return -1;
}

// A data URI whose header ("data:" up to the first comma) ends in ";base64", whatever parameters
// stand before it.
bool isBase64DataUri(const QString &text, QString &payload)
{
    if (!text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    // Only the part before the first comma is examined. "data:image/png;name=x;base64,QUJD" has a
    // header ending in ";base64", so the payload is "QUJD", which decodes to "ABC".
    const int comma = int(text.indexOf(QLatin1Char(',')));
    if (comma < 0 || !text.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return false;
    payload = text.mid(comma + 1);
    return true;
}
}

QByteArray Utilities::getImageFromDataURIScheme(const QString &dataUri)
{
    if (dataUri.isEmpty())
        return {};
    QString text = dataUri;
    QString payload;
    if (isBase64DataUri(text, payload))
        return base64Decoded(payload);

    static const QStringList imageTypes = {
        "data:image/png;",     "data:image/jpg;",  "data:image/jpeg;", "data:image/bmp;",
        "data:image/svg+xml;", "data:image/webp;", "data:image/gif;",  "data:image/x-icon;",
    };
    static const QStringList charsets = {"charset=US-ASCII,", "charset=utf8,", "charset=utf-8,", "charset=utf8;"};
    static const QStringList encodings = {"US-ASCII,", "base64,"};

    QByteArray result;
    // The return value is not needed: the image type does not affect how the content is decoded.
    removePrefix(text, imageTypes);
    // The case numbers are positions in charsets, so reordering that list means renumbering the
    // cases. "data:image/svg+xml;charset=utf8,%3Csvg%3E" reaches case 1 and gives "<svg>".
    switch (removePrefix(text, charsets)) {
    case 0:
        result = percentDecoded(text, Conversion::Latin1);
        break;
    case 1:
        result = percentDecoded(text, Conversion::Utf8);
        break;
    case 2:
    case 3:
        result = percentDecoded(text, Conversion::Local8Bit);
        break;
    default:
        break;
    }
    // A match here replaces a result from the charset step. Base64 still needs a case for text
    // without "data:" in front, such as "base64,QUJD".
    switch (removePrefix(text, encodings)) {
    case 0:
        result = percentDecoded(text, Conversion::Latin1);
        break;
    case 1:
        result = base64Decoded(text);
        break;
    default:
        break;
    }
    // Covers both text that matched no charset or encoding and text that decoded to nothing. A
    // comma left over from the header is dropped first.
    if (result.isEmpty()) {
        if (text.startsWith(QLatin1Char(',')))
            text.remove(0, 1);
        result = percentDecoded(text, Conversion::Utf8);
    }
    return result;
}

// Strips prefixes and decodes nothing: "data:text/plain,a%20b" gives "a%20b", and a Base64 payload
// comes back still encoded.
QString Utilities::getTextFromDataURIScheme(const QString &dataUri)
{
    static const QStringList mediaTypes = {"data:,", "data:text/plain,", "data:text/html,", "data:text/css,",
                                           "data:text/javascript,"};
    static const QStringList charsets = {"charset=US-ASCII,", "charset=utf8,", "charset=utf-8,"};
    static const QStringList encodings = {"US-ASCII,", "base64,"};
    QString text = dataUri;
    removePrefix(text, mediaTypes);
    removePrefix(text, charsets);
    removePrefix(text, encodings);
    return text;
}
