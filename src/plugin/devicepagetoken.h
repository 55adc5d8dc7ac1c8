#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The secret of the program's own device web pages for this run: handed to a page in its address,
// and required in the first message of a connection before it may talk to a device.
class DevicePageToken
{
public:
    DevicePageToken();

    QString text() const;
    // Whether the text is the token, compared in constant time.
    bool matches(const QString &candidate) const;
    // The page's address with the plugin server's port and the token in its query.
    QUrl pageUrl(const QUrl &page, quint16 port) const;

private:
    QByteArray m_token;
};
