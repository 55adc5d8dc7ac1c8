#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A python3 peer from tests/tools on a free loopback port, over TLS with a certificate made for this
// run (trusted by this process only, once asked) or over plain HTTP. The script takes
//   PORT LOGFILE STATEFILE [CERTFILE KEYFILE] [more arguments]
// prints "listening" once it serves, logs each request as one JSON line with its "path", and reads
// STATEFILE anew for every request.
class TlsTestPeer
{
public:
    ~TlsTestPeer();
    // False, with error() saying why, when the certificate or the server did not come up.
    bool start(const QString &script, bool tls = true, const QStringList &moreArguments = {});
    QString error() const { return m_error; }
    QUrl baseUrl() const;
    // Makes this process trust the run's certificate.
    void trustCertificate() const;
    // What the script's answers depend on; an empty object restores its defaults.
    void setState(const QJsonObject &state) const;
    // Forgets the requests served so far.
    void clearRequests() const;
    // The requests served so far, oldest first; with a prefix only those whose path starts with it.
    QList<QJsonObject> requests(const QString &pathPrefix = QString()) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_tls = true;
    QString m_error;
};
