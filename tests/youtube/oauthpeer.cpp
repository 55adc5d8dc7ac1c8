/*
 * Runs a Node script as a child process: start() hands it a port and a log path in a temporary
 * directory, and tokenRequests() reads that log back.
 */
#include "oauthpeer.h"

#include "freeport.h"
#include "peerprocess.h"

#include <QFile>
#include <QJsonDocument>

// The body runs before m_dir is destroyed, so the stop comes ahead of removing the log's
// directory.
OAuthPeer::~OAuthPeer() { PeerProcess::stop(m_process); }

bool OAuthPeer::start()
{
    m_port = freeLoopbackPort();
    m_process.setWorkingDirectory(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/mcp/node"));
    m_process.start("node", {"oauthpeer.mjs", QString::number(m_port), m_dir.filePath("tokens.log")});
    if (PeerProcess::waitForListening(m_process, m_error))
        return true;
    m_error += " (are the tests' npm packages installed? scripts/install-deps.sh --tests)";
    return false;
}

QUrl OAuthPeer::url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)); }

QList<QJsonObject> OAuthPeer::tokenRequests() const
{
    QList<QJsonObject> lines;
    QFile file(m_dir.filePath("tokens.log"));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // The piece after a final line break is empty and skipped; a line that does not parse gives an
    // empty object.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}
