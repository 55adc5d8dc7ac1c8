/*
 * Runs two helper servers as child processes on loopback ports and reads back what they logged.
 * Starting one picks a port, launches the script with file paths inside a temporary directory,
 * then blocks until the script prints "listening". From there the two sides share files: the
 * server's log is parsed anew at each query, and the platform's state file is written from here.
 * Destruction stops the process before the directory goes.
 */
#include "videoplatformpeer.h"

#include "freeport.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {
// Output is accumulated because one read may end in the middle of the word. The 20 seconds bound
// each wait for more output, not the whole start; a process that exits early ends the wait too,
// and its standard error goes into the message.
bool waitForListening(QProcess &process, QString &error)
{
    if (!process.waitForStarted(10000)) {
        error = process.program() + " did not start: " + process.errorString();
        return false;
    }
    QByteArray output;
    while (!output.contains("listening")) {
        if (!process.waitForReadyRead(20000)) {
            error = process.program() + " did not listen: " + QString::fromUtf8(output + process.readAllStandardError());
            return false;
        }
        output += process.readAllStandardOutput();
    }
    return true;
}

// A file that can't be opened counts as no entries, so asking before the first request is fine. A
// line that isn't a JSON object still yields an entry, an empty one.
QList<QJsonObject> jsonLines(const QString &path)
{
    QList<QJsonObject> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks politely first, and kills after 5 seconds; the last wait reaps a killed process and
    // returns at once for one already finished.
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}
}

VideoPlatformPeer::~VideoPlatformPeer() { stop(m_process); }

bool VideoPlatformPeer::start(bool tls)
{
    m_tls = tls;
    QStringList arguments{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/videoplatformpeer.py")};
    m_port = freeLoopbackPort();
    arguments << QString::number(m_port) << m_dir.filePath("requests.log") << m_dir.filePath("state.json");
    if (tls) {
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-keyout", m_dir.filePath("key.pem"), "-out", m_dir.filePath("cert.pem"), "-days",
                                  "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
            m_error = "openssl made no certificate: " + QString::fromUtf8(openssl.readAllStandardError());
            return false;
        }
        arguments << m_dir.filePath("cert.pem") << m_dir.filePath("key.pem");
    }
    m_process.start("python3", arguments);
    return waitForListening(m_process, m_error);
}

QUrl VideoPlatformPeer::baseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port));
}

void VideoPlatformPeer::trustCertificate() const
{
    // Needs the certificate that start() makes with TLS. The default configuration reaches only
    // connections set up afterwards, so call this before making requests.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(m_dir.filePath("cert.pem")));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void VideoPlatformPeer::setState(const QJsonObject &state) const
{
    QFile file(m_dir.filePath("state.json"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(state).toJson());
}

void VideoPlatformPeer::clearRequests() const { QFile::remove(m_dir.filePath("requests.log")); }

QList<QJsonObject> VideoPlatformPeer::requests() const { return jsonLines(m_dir.filePath("requests.log")); }

QList<QJsonObject> VideoPlatformPeer::requests(const QString &pathPrefix) const
{
    QList<QJsonObject> matching = requests();
    // Plain text prefix: "/a" also matches "/ab".
    matching.removeIf([&](const QJsonObject &request) { return !request.value("path").toString().startsWith(pathPrefix); });
    return matching;
}

OAuthPeer::~OAuthPeer() { stop(m_process); }

bool OAuthPeer::start()
{
    m_port = freeLoopbackPort();
    // The script name below is relative to this directory.
    m_process.setWorkingDirectory(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/mcp/node"));
    m_process.start("node", {"oauthpeer.mjs", QString::number(m_port), m_dir.filePath("tokens.log")});
    if (!waitForListening(m_process, m_error)) {
        m_error += " (are the tests' npm packages installed? scripts/install-deps.sh --tests)";
        return false;
    }
    return true;
}

QUrl OAuthPeer::url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)); }

QList<QJsonObject> OAuthPeer::tokenRequests() const { return jsonLines(m_dir.filePath("tokens.log")); }
