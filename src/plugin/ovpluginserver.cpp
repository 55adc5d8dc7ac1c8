#include "ovpluginserver.h"

#include "audiocapturer.h"
#include "audiolevelreducer.h"
#include "connectioninbox.h"
#include "originpolicy.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "peertext.h"
#include "pluginconnectiongate.h"
#include "pluginframewriter.h"
#include "plugindownloads.h"
#include "pluginlog.h"
#include "pluginloglimit.h"
#include "pluginserversettings.h"
#include "screencapturer.h"
#include "simplespectrumanalyzer.h"
#include "socketstate.h"
#include "utilities.h"

#include <QDebug>
#include <QFileDialog>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocketCorsAuthenticator>

OVPluginServer *OVPluginServer::instancePointer = nullptr;

namespace {
constexpr int retryDelayMs = 500;
// Messages of one connection handled in a pass of the event loop before the others have their turn.
constexpr int messagesPerPass = 64;
}

OVPluginServer *OVPluginServer::instance()
{
    if (!instancePointer) {
        bool ok = false;
        const uint overridden = qEnvironmentVariable("ORVANE_PLUGIN_PORT").toUInt(&ok);
        instancePointer = new OVPluginServer(nullptr, ok && overridden <= 65535 ? quint16(overridden) : defaultPort);
    }
    return instancePointer;
}

void OVPluginServer::release()
{
    delete instancePointer;
    instancePointer = nullptr;
}

OVPluginServer::OVPluginServer(QObject *parent, quint16 port) : QObject(parent), serverPort(port)
{
    // Shown without a loop of its own: commands and quitting go on while it is open.
    saveFileChooser = [this](const QString &caption, const QString &proposed, const QString &filter, ChosenFile chosen) {
        auto *dialog = new QFileDialog(nullptr, caption, proposed, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(this, &QObject::destroyed, dialog, &QObject::deleteLater);
        connect(dialog, &QFileDialog::fileSelected, this, [chosen](const QString &file) { chosen(file); });
        dialog->open();
    };
    inbox = new ConnectionInbox(messagesPerPass, [this](QPointer<QWebSocket> socket, const QString &message) {
        onTextMessageReceived(socket, message);
    }, this);
    downloads = new PluginDownloads(this);
    logLimit = std::make_unique<PluginLogLimit>();
    webSocketServer = new QWebSocketServer("OVPluginServer", QWebSocketServer::NonSecureMode);
    connect(this, &QObject::destroyed, webSocketServer, &QObject::deleteLater);
    connect(webSocketServer, &QWebSocketServer::originAuthenticationRequired, this,
            &OVPluginServer::onOriginAuthenticationRequired);
    connect(webSocketServer, &QWebSocketServer::newConnection, this, &OVPluginServer::handleNewConnection);
    connectionGate = new PluginConnectionGate(PluginServerSettings::maxUnregisteredConnections(),
                                              PluginServerSettings::registrationTimeoutMs(),
                                              PluginServerSettings::firstMessageTimeoutMs(), this);
    tcpServer = new QTcpServer(this);
    connectionGate->serve(tcpServer, webSocketServer);
    screenCapturer = new ScreenCapturer(this);
    connect(screenCapturer, &ScreenCapturer::sigCaptureComplete, this, &OVPluginServer::onScreenCaptured);
    audioCapturer = new AudioCapturer(this);
    connect(audioCapturer, &AudioCapturer::sigCaptureComplete, this, &OVPluginServer::onAudioLevels);
    if (OVCoreConfiguration::getSoftwareUUID() == "jorvesta") {
        spectrumAnalyzer = new SimpleSpectrumAnalyzer(this);
        levelReducer = std::make_unique<AudioLevelReducer>();
        connect(spectrumAnalyzer, &SimpleSpectrumAnalyzer::spectrumDataUpdated, this,
                &OVPluginServer::onSpectrumDataUpdated, Qt::DirectConnection);
        spectrumAnalyzer->configureFFT(512, 64);
    }
    startListen(serverPort);
}

OVPluginServer::~OVPluginServer()
{
    isReleasing = true;
    downloads->cancelAll();
    if (spectrumAnalyzer)
        spectrumAnalyzer->stopCapture();
    screenshotRequestSockets.clear();
    volumeRequestSockets.clear();
    tcpServer->close();
    webSocketServer->disconnect(this);
    webSocketServer->close();
    webSocketServer->deleteLater();
}

bool OVPluginServer::startListen(quint16 port)
{
    if (isReleasing || !tcpServer)
        return false;
    if (tcpServer->isListening())
        return true;
    if (listenOn(port))
        return true;
    qCCritical(lcPlugin) << "Failed to listen plugin websocket server with port" << port << "because of"
                << tcpServer->errorString();
    quint16 next = port;
    while (next == port)
        next = Utilities::getsARandomServerPort();
    serverPort = next;
    // Plugins started right after this read the port at once: the first other port is tried now,
    // so they are never sent to a port nobody listens on yet.
    if (listenOn(next))
        return true;
    QTimer::singleShot(retryDelayMs, this, [this] { startListen(serverPort); });
    return false;
}

bool OVPluginServer::listenOn(quint16 port)
{
    if (!tcpServer->listen(QHostAddress::LocalHost, port))
        return false;
    serverPort = tcpServer->serverPort();
    qCInfo(lcPlugin).noquote() << "Plugin websocket server listening on port" << serverPort;
    return true;
}

quint16 OVPluginServer::getServerPort() const
{
    return serverPort;
}

void OVPluginServer::holdConnections()
{
    connectionGate->hold();
}

void OVPluginServer::releaseConnections()
{
    connectionGate->release();
}

void OVPluginServer::setIsSleeping(bool sleeping)
{
    isSleeping = sleeping;
}

void OVPluginServer::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser = std::move(chooser);
}

QString OVPluginServer::devicePageToken() const
{
    return pageToken.text();
}

QUrl OVPluginServer::devicePageUrl(const QUrl &page) const
{
    return pageToken.pageUrl(page, serverPort);
}

void OVPluginServer::onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator)
{
    const bool allowed = OriginPolicy::isAllowed(authenticator->origin());
    if (!allowed)
        qCWarning(lcPlugin) << "OVPluginServer: handshake refused for origin" << PeerText::cut(authenticator->origin());
    authenticator->setAllowed(allowed);
}

void OVPluginServer::handleNewConnection()
{
    QWebSocket *socket = webSocketServer->nextPendingConnection();
    if (!socket)
        return;
    connect(this, &QObject::destroyed, socket, &QObject::deleteLater);
    qCDebug(lcPlugin) << "New connection from port" << socket->peerPort();
    PluginFrameWriter::adopt(socket, connectionGate->opened(socket));
    const QPointer<QWebSocket> guarded(socket);
    connect(socket, &QWebSocket::disconnected, this, [this, guarded] { onSocketDisconnected(guarded); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray &message) { inbox->add(socket, QString::fromUtf8(message)); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &message) { inbox->add(socket, message); });
}

void OVPluginServer::onBinaryMessageReceived(QPointer<QWebSocket> socket, const QByteArray &message)
{
    onTextMessageReceived(socket, QString::fromUtf8(message));
}

void OVPluginServer::onSocketDisconnected(QPointer<QWebSocket> socket)
{
    QMutexLocker locker(&serverMutex);
    if (!socket)
        return;
    // What the connection sent before it closed is handled first.
    inbox->drain(socket);
    if (socket->closeCode() != QWebSocketProtocol::CloseCodeNormal)
        qCCritical(lcPlugin) << "onSocketDisconnected" << socket.data() << socket->closeCode() << socket->closeReason();
    SocketState::markClosed(socket);
    if (OVPluginManager::isInstancePointerRelease()) {
        socket->deleteLater();
        return;
    }
    OVPluginManager *manager = OVPluginManager::instance();
    const PluginCode entry = manager->getPluginCode(socket);
    if (!entry.socket) {
        socket->deleteLater();
        return;
    }
    qCInfo(lcPlugin) << "onSocketDisconnected"
            << (entry.isPropertyInspector ? QString("Property inspector %1 %2 is now disconnected")
                                          : QString("Plugin %1 %2 is now disconnected"))
                   .arg(entry.pluginUUID, entry.fileName);
    if (isSleeping) {
        if (entry.view) {
            manager->updatePluginCodeSocket(socket, nullptr);
            socket->deleteLater();
        } else {
            manager->removePluginCode(socket);
        }
        return;
    }
    // Every device whose background the closed plugin painted is given back.
    for (auto it = backgroundDeviceSockets.cbegin(); it != backgroundDeviceSockets.cend(); ++it) {
        if (it.value() == socket)
            emit sigStopBackGround(it.key(), true, true);
    }
    qCInfo(lcPlugin) << "trying to reload the plugin or remove its data";
    manager->removePluginCode(socket);
}

void OVPluginServer::sendJson(const QPointer<QWebSocket> &socket, const QJsonObject &message)
{
    sendText(socket, QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void OVPluginServer::sendText(const QPointer<QWebSocket> &socket, const QByteArray &utf8)
{
    if (!SocketState::isReachable(socket) || PluginFrameWriter::sendText(socket, utf8))
        return;
    socket->sendTextMessage(QString::fromUtf8(utf8));
    // Out now, not when the event loop next turns: key events are waited for.
    socket->flush();
}

bool OVPluginServer::isRegisteredConnection(const QPointer<QWebSocket> &socket)
{
    if (!SocketState::isReachable(socket) || OVPluginManager::isInstancePointerRelease())
        return false;
    const PluginCode entry = OVPluginManager::instance()->getPluginCode(socket);
    return entry.socket && entry.registered;
}

QPointer<QWebSocket> OVPluginServer::pluginSocketForAction(const QString &actionUUID)
{
    return OVPluginManager::instance()->actionSocket(actionUUID);
}

QPointer<QWebSocket> OVPluginServer::reachableActionSocket(const QString &actionUUID)
{
    if (OVPluginManager::isInstancePointerRelease())
        return nullptr;
    const QPointer<QWebSocket> target = pluginSocketForAction(actionUUID);
    return SocketState::isReachable(target) ? target : nullptr;
}

QString OVPluginServer::deviceId(const QString &modelId, const QString &serialNumber)
{
    // A device keeps its id for the run, and a key's events name the same device again and again.
    struct Last
    {
        QString model;
        QString serialNumber;
        QString id;
    };
    thread_local Last last;
    if (last.id.isNull() || last.model != modelId || last.serialNumber != serialNumber)
        last = {modelId, serialNumber, Utilities::getDeviceInfo(modelId, serialNumber).value("id").toString()};
    return last.id;
}

void OVPluginServer::relay(const QPointer<QWebSocket> &target, const QString &context, const QString &message)
{
    QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    object.insert("context", context);
    sendJson(target, object);
}

void OVPluginServer::sendToPlugin(const QString &actionUUID, const QString &context, const QString &message)
{
    QMutexLocker locker(&serverMutex);
    if (actionUUID.isEmpty() || context.isEmpty() || message.isEmpty() || OVPluginManager::isInstancePointerRelease())
        return;
    relay(pluginSocketForAction(actionUUID), context, message);
}

void OVPluginServer::sendToPropertyInspector(const QString &inspectorUUID, const QString &context,
                                             const QString &message)
{
    QMutexLocker locker(&serverMutex);
    if (inspectorUUID.isEmpty() || context.isEmpty() || message.isEmpty()
        || OVPluginManager::isInstancePointerRelease())
        return;
    relay(OVPluginManager::instance()->getPluginCode(inspectorUUID).socket, context, message);
}
