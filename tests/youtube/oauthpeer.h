#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// The video platform's OAuth 2 server (npm oauth2-mock-server, tests/mcp/node/oauthpeer.mjs) on a
// free loopback port.
class OAuthPeer
{
public:
    ~OAuthPeer();
    bool start();
    QString error() const { return m_error; }
    QUrl url(const QString &path) const;
    // The token requests served so far, oldest first (see the script).
    QList<QJsonObject> tokenRequests() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
