#include "obsconnection.h"

#include "obswebsocketlog.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>

namespace {
const QString defaultHost = QStringLiteral("127.0.0.1");
constexpr unsigned short defaultPort = 4455;
}

OBSConnection::OBSConnection(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_client(this)
    , m_sceneCache(&m_client, this)
    , m_inputCache(&m_client, this)
    , m_keyActions(&m_client, &m_sceneCache.scenes(), this)
    , m_store(databasePath)
{
    connect(&m_client, &OBSWebSocketClient::sigHelloFinished, this, &OBSConnection::onHelloFinished);
    connect(&m_sceneCache, &OBSSceneCache::sceneRenamed, &m_keyActions, &OBSKeyActions::onSceneRenamed);
    connect(&m_inputCache, &OBSInputCache::inputRenamed, &m_keyActions, &OBSKeyActions::onInputRenamed);
    const QJsonObject stored = m_store.load();
    const QString host = stored.value("ServerHost").toString();
    // The port's low 16 bits, as the column may hold any integer.
    const auto port = static_cast<unsigned short>(stored.value("ServerPort").toInt());
    m_client.setWebSocketServerHost(host.isEmpty() ? defaultHost : host);
    m_client.setWebSocketServerPort(port != 0 ? port : defaultPort);
    m_client.setWebSocketServerPassword(stored.value("ServerPassword").toString());
    m_configured = stored.value("ConnectionAvailable").toInt() != 0;
    if (m_configured) {
        qCInfo(lcObsWebSocket).noquote() << "OBS Studio: connecting to the saved server" << m_client.getWebSocketServerHost() + ":"
                                     + QString::number(m_client.getWebSocketServerPort());
        m_client.enableReconnect(true);
        QTimer::singleShot(0, &m_client, &OBSWebSocketClient::connectToOBSStudioWebSocketServer);
    }
}

void OBSConnection::connectTo(const QString &host, unsigned short port, const QString &password)
{
    m_client.setWebSocketServerHost(host);
    m_client.setWebSocketServerPort(port);
    m_client.setWebSocketServerPassword(password);
    if (!m_client.isConnected())
        m_client.connectToOBSStudioWebSocketServer();
}

void OBSConnection::disconnectFromServer()
{
    m_client.enableReconnect(false);
    m_client.disconnectFromOBSStudioWebSocketServer();
}

void OBSConnection::reset()
{
    m_client.enableReconnect(false);
    if (m_client.isConnected())
        m_client.disconnectFromOBSStudioWebSocketServer();
    m_client.setWebSocketServerHost(defaultHost);
    m_client.setWebSocketServerPort(defaultPort);
    m_client.setWebSocketServerPassword(QString());
    m_configured = false;
    saveSettings(0);
}

void OBSConnection::saveSettings(int connectionAvailable)
{
    m_store.save({{"ServerHost", m_client.getWebSocketServerHost()},
                  {"ServerPort", m_client.getWebSocketServerPort()},
                  {"ServerPassword", m_client.getWebSocketServerPassword()},
                  {"ConnectionAvailable", connectionAvailable}});
}

void OBSConnection::onHelloFinished()
{
    qCInfo(lcObsWebSocket).noquote() << "OBS Studio identified at" << m_client.getWebSocketServerHost() + ":"
                                 + QString::number(m_client.getWebSocketServerPort());
    m_configured = true;
    saveSettings(1);
    m_client.enableReconnect(true);
    m_client.getVersion();
    m_client.getRecordDirectory();
    m_client.getStreamStatus();
    m_client.getRecordStatus();
    m_client.getReplayBufferStatus();
    m_client.getVirtualCamStatus();
    m_client.getStudioModeEnabled();
    m_client.getSceneCollectionList();
    m_client.getSceneList();
    m_client.getInputList(QString());
    m_client.getGroupList();
    m_client.getInputKindList(false);
    m_client.getTransitionKindList();
    m_client.getSceneTransitionList();
    m_client.getCurrentSceneTransition();
}
