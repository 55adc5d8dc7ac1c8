#include "utilities.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {
QString alphabet(bool capitals, bool lowerCase)
{
    if (capitals && lowerCase)
        return QStringLiteral("ABCDabcd0123EFGHefgh4567IJKLijkl8901MNOPmnop2345QRSTqrst6789UVWXuvwx0123YZyz45");
    if (capitals)
        return QStringLiteral("ABCD0123EFGH4567IJKL8901MNOP2345QRST6789UVWX0123YZ45");
    if (lowerCase)
        return QStringLiteral("abcd0123efgh4567ijkl8901mnop2345qrst6789uvwx0123yz45");
    return QStringLiteral("0123456789");
}

QString withSymbols(QString characters)
{
    characters.prepend(QLatin1Char('/'));
    characters.append(QLatin1Char('+'));
    characters.insert(characters.size() / 2, QLatin1Char('='));
    return characters;
}

// Identifiers drawn here name plugin connections and other peers, so they come from the system generator.
QString draw(const QString &characters, unsigned int length)
{
    QString text;
    text.reserve(int(length));
    QRandomGenerator *generator = QRandomGenerator::system();
    for (unsigned int i = 0; i < length; ++i)
        text.append(characters.at(int(generator->bounded(quint32(characters.size())))));
    return text;
}
}

QString Utilities::getRandomString(unsigned int length, bool capitals, bool lowerCase)
{
    return draw(alphabet(capitals, lowerCase), length);
}

QString Utilities::getRandomString(unsigned int length, bool capitals, bool lowerCase, bool symbols)
{
    const QString characters = alphabet(capitals, lowerCase);
    return draw(symbols ? withSymbols(characters) : characters, length);
}

QString Utilities::getRandomString(unsigned int shortest, unsigned int longest, bool capitals, bool lowerCase,
                                   bool symbols)
{
    unsigned int length = longest;
    if (shortest <= longest)
        length = shortest + QRandomGenerator::system()->bounded(quint32(longest - shortest + 1));
    return getRandomString(length, capitals, lowerCase, symbols);
}

QString Utilities::generateSalt()
{
    return getRandomString(32, true, true);
}

QString Utilities::generateSecret(const QString &first, const QString &second)
{
    const QByteArray digest = QCryptographicHash::hash(first.toUtf8() + second.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64());
}

bool Utilities::checkAuthenticationString(const QString &first, const QString &second, const QString &expected)
{
    return generateSecret(first, second) == expected;
}
