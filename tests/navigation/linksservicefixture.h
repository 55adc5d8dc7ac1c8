#pragma once

#include "httptestserver.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

// A local links service: answers both content lists with fixture JSON ("{server}" stands for its own address)
// and serves generated pictures under /pictures/; the main settings file points the program at it.
class LinksServiceFixture
{
public:
    LinksServiceFixture();

    bool listen();
    QString url(const QString &path) const;
    // The JSON text of a list; "{server}" is replaced by the service's address.
    void setDiscoveryAnswer(const QByteArray &json);
    void setTutorialAnswer(const QByteArray &json);
    // No answer at all to the list requests.
    void setSilent(bool silent);
    static QByteArray fixture(const QString &name);
    // The picture served for a name: 1280 by 720 with its number, 320 by 180 for names starting with "small";
    // "broken" names are not a picture.
    static QImage picture(const QString &name);

    // Request targets (path and query) in the order they came.
    QStringList requestTargets() const;
    void clearRequests();

private:
    HttpTestServer::Response answer(const HttpTestServer::Request &request) const;

    // Encoded pictures by name, made once.
    mutable QHash<QString, QByteArray> m_pictures;
    HttpTestServer m_server;
    QByteArray m_discovery;
    QByteArray m_tutorial;
    bool m_silent = false;
};
