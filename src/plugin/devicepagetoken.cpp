#include "devicepagetoken.h"

#include <QRandomGenerator>
#include <QUrlQuery>

DevicePageToken::DevicePageToken()
{
    QByteArray bytes(32, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    m_token = bytes.toHex();
}

QString DevicePageToken::text() const
{
    return QString::fromLatin1(m_token);
}

bool DevicePageToken::matches(const QString &candidate) const
{
    const QByteArray given = candidate.toLatin1();
    // Every byte is looked at whatever differs, so the time tells nothing of where.
    unsigned char difference = given.size() == m_token.size() ? 0 : 1;
    for (qsizetype i = 0; i < m_token.size(); ++i)
        difference |= static_cast<unsigned char>(m_token.at(i) ^ (i < given.size() ? given.at(i) : 0));
    return difference == 0;
}

QUrl DevicePageToken::pageUrl(const QUrl &page, quint16 port) const
{
    QUrl address(page);
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("port"), QString::number(port));
    query.addQueryItem(QStringLiteral("token"), text());
    address.setQuery(query);
    return address;
}
