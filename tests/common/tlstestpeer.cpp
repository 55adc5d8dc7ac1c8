/*
 * Runs a python3 script as a server and exchanges data with it through files in a temporary
 * folder: state.json carries what the test sets, requests.log what the server was asked. start()
 * comes first, since it fixes the port, the scheme and the certificate that baseUrl() and
 * trustCertificate() use.
 */
#include "tlstestpeer.h"

#include "freeport.h"
#include "peerprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>

// The peer is stopped before the members go, so its folder outlives it.
TlsTestPeer::~TlsTestPeer() { PeerProcess::stop(m_process); }

bool TlsTestPeer::start(const QString &script, bool tls, const QStringList &moreArguments)
{
    m_tls = tls;
    m_port = freeLoopbackPort();
    QStringList arguments{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/") + script, QString::number(m_port),
                          m_dir.filePath("requests.log"), m_dir.filePath("state.json")};
    if (tls) {
        QProcess openssl;
        // baseUrl() names the peer by address, so the certificate must carry that address as an IP
        // entry to pass the host check. -nodes leaves the key without a passphrase, which nobody
        // could type here.
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-keyout", m_dir.filePath("key.pem"), "-out", m_dir.filePath("cert.pem"), "-days",
                                  "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
            m_error = "openssl made no certificate: " + QString::fromUtf8(openssl.readAllStandardError());
            return false;
        }
        // The script takes its arguments by position, so these two come before moreArguments.
        arguments << m_dir.filePath("cert.pem") << m_dir.filePath("key.pem");
    }
    m_process.start("python3", arguments + moreArguments);
    return PeerProcess::waitForListening(m_process, m_error);
}

QUrl TlsTestPeer::baseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port));
}

void TlsTestPeer::trustCertificate() const
{
    // This is a copy, so it has to be set back as the default; connections set up before that keep
    // the old one.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(m_dir.filePath("cert.pem")));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TlsTestPeer::setState(const QJsonObject &state) const
{
    QFile file(m_dir.filePath("state.json"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(state).toJson());
}

void TlsTestPeer::clearRequests() const { QFile::remove(m_dir.filePath("requests.log")); }

QList<QJsonObject> TlsTestPeer::requests(const QString &pathPrefix) const
{
    QList<QJsonObject> lines;
    QFile file(m_dir.filePath("requests.log"));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The empty piece after the last newline and a line only half written do not parse; both
        // give an empty object and are skipped.
        const QJsonObject request = QJsonDocument::fromJson(line).object();
        if (!request.isEmpty() && request.value("path").toString().startsWith(pathPrefix))
            lines << request;
    }
    return lines;
}
