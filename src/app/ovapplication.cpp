#include "ovapplication.h"

#include "applog.h"
#include "windowplacement.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {
constexpr int connectTimeoutMs = 1500;
constexpr int recheckDelayMs = 3000;
constexpr int writeTimeoutMs = 30000;
constexpr qint64 pressIntervalMs = 1000;
}

OVApplication::OVApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Every window opens over the one it belongs to, on the screen.
    WindowPlacement::install(this);
}

OVApplication::~OVApplication()
{
    delete m_server;
}

QString OVApplication::localServerPath(const QString &serverName)
{
    // Qt creates the runtime folder owner-only when it has to make one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + '/' + serverName;
}

int OVApplication::initLocalServer(const QString &serverName)
{
    const QString path = localServerPath(serverName);
    {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(connectTimeoutMs)) {
            qCCritical(lcApp) << "Another instance is already running. Waiting 3s to recheck...";
            socket.disconnectFromServer();
            QThread::msleep(recheckDelayMs);
            socket.connectToServer(path);
            if (socket.waitForConnected(connectTimeoutMs)) {
                // Said where the user who started this second copy looks.
                if (socket.write(arguments().join(';').toUtf8()) == -1 || !socket.waitForBytesWritten(writeTimeoutMs)) {
                    qCCritical(lcApp) << "Failed to send data:" << socket.errorString();
                    std::fprintf(stderr, "orvane: already running, but it could not be reached: %s\n",
                                 socket.errorString().toLocal8Bit().constData());
                } else {
                    qCInfo(lcApp) << "Data sent successfully";
                    std::fprintf(stderr, "orvane: already running; its window was shown.\n");
                }
                socket.disconnectFromServer();
                if (socket.state() != QLocalSocket::UnconnectedState)
                    socket.waitForDisconnected(connectTimeoutMs);
                return 1;
            }
            qCInfo(lcApp) << "Previous instance exited. Current instance will run normally.";
        }
    }

    QLocalServer::removeServer(path);
    delete m_server;
    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &OVApplication::handleNewConnection);
    if (!m_server->listen(path)) {
        qCCritical(lcApp) << "Failed to start local server:" << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return 2;
    }
    return 0;
}

void OVApplication::handleNewConnection()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        m_pending.insert(client, {});
        connect(client, &QLocalSocket::readyRead, this, [this, client] { handleClientReadyRead(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] { handleClientDisconnected(client); });
    }
}

void OVApplication::handleClientReadyRead(QLocalSocket *client)
{
    m_pending[client] += client->readAll();
}

void OVApplication::handleClientDisconnected(QLocalSocket *client)
{
    const QByteArray message = m_pending.take(client) + client->readAll();
    client->deleteLater();
    if (!message.isEmpty())
        emit receivedMessage(message);
}

bool OVApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (!m_sincePress.isValid() || m_sincePress.elapsed() >= pressIntervalMs)) {
        m_sincePress.start();
        emit pressedWindow();
    }
    return QApplication::notify(receiver, event);
}
