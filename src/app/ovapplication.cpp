#include "ovapplication.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr int connectTimeoutMs = 500;
}

OVApplication::OVApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

OVApplication::~OVApplication()
{
    delete m_server;
}

int OVApplication::initLocalServer(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(connectTimeoutMs)) {
        qInfo() << "Another instance is running; passing the arguments on.";
        probe.write(arguments().join(';').toUtf8());
        if (!probe.waitForBytesWritten(connectTimeoutMs))
            qWarning() << "Sending the arguments to the running instance failed:" << probe.errorString();
        probe.disconnectFromServer();
        return 1;
    }

    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName)) {
        // A socket left by a crashed run answers nobody; take its place once.
        QLocalServer::removeServer(serverName);
        if (!m_server->listen(serverName)) {
            qCritical() << "Single-instance server failed to listen:" << m_server->errorString();
            return 2;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &OVApplication::onNewConnection);
    return 0;
}

void OVApplication::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            emit receivedMessage(socket->readAll());
        });
    }
}

bool OVApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        emit pressedWindow();
    return QApplication::notify(receiver, event);
}
