#include "oauthpeer.h"

#include "freeport.h"

#include <QFile>
#include <QJsonDocument>

OAuthPeer::~OAuthPeer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool OAuthPeer::start()
{
    m_port = freeLoopbackPort();
    m_process.setWorkingDirectory(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/mcp/node"));
    m_process.start("node", {"oauthpeer.mjs", QString::number(m_port), m_dir.filePath("tokens.log")});
    QByteArray output;
    while (!output.contains("listening")) {
        if (!m_process.waitForReadyRead(20000)) {
            m_error = "the OAuth 2 server did not listen: " + QString::fromUtf8(output + m_process.readAllStandardError())
                      + " (are the tests' npm packages installed? scripts/install-deps.sh --tests)";
            return false;
        }
        output += m_process.readAllStandardOutput();
    }
    return true;
}

QUrl OAuthPeer::url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)); }

QList<QJsonObject> OAuthPeer::tokenRequests() const
{
    QList<QJsonObject> lines;
    QFile file(m_dir.filePath("tokens.log"));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}
