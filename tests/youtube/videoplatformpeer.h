#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// The video platform as the tests play it: tests/tools/videoplatformpeer.py on a free loopback port,
// over TLS with a certificate made for this run (trusted by this process only) or over plain HTTP.
class VideoPlatformPeer
{
public:
    ~VideoPlatformPeer();
    // False, with error() saying why, when the certificate or the server did not come up.
    bool start(bool tls = true);
    QString error() const { return m_error; }
    QUrl baseUrl() const;
    // Makes this process trust the run's certificate.
    void trustCertificate() const;
    // The answers' changes (see the script); an empty object restores the defaults.
    void setState(const QJsonObject &state) const;
    // Forgets the requests served so far.
    void clearRequests() const;
    // The requests served so far, oldest first.
    QList<QJsonObject> requests() const;
    // The requests whose path starts with prefix.
    QList<QJsonObject> requests(const QString &pathPrefix) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_tls = true;
    QString m_error;
};

// The platform's OAuth 2 server (npm oauth2-mock-server, tests/mcp/node/oauthpeer.mjs) on a free
// loopback port.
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
