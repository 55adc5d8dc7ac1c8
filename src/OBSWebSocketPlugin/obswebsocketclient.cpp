/*
 * Runs one web socket to the OBS server and turns its JSON messages into signals. After the socket
 * opens the server sends Hello, handleHello answers with Identify, and the Identified message that
 * follows stores the RPC version and leads to sigHelloFinished. onTextMessage routes messages by
 * the number in "op", while sendRequest wraps outgoing ones in the "op" and "d" envelope. A lost
 * connection starts a timer that connects again if reconnection is enabled.
 */
#include "obswebsocketclient.h"

#include "languageutilities.h"
#include "obsauthentication.h"
#include "obsjson.h"
#include "obswebsocketlog.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebSocket>

namespace {
const char *const NotConnected = "Websocket not connected to the server!";

// Queued connections find argument types by their registration, so a record type used in a signal
// of this class belongs here, and a list of records needs its own entry.
void registerRecordTypes()
{
    qRegisterMetaType<OBSInput>();
    qRegisterMetaType<OBSOutputStatus>();
    qRegisterMetaType<OBSScenes>();
    qRegisterMetaType<OBSSceneItem>();
    qRegisterMetaType<QList<OBSSceneItem>>();
    qRegisterMetaType<QList<OBSInput>>();
    qRegisterMetaType<OBSTransition>();
    qRegisterMetaType<OBSTransitionSettings>();
    qRegisterMetaType<OBSVersion>();
}
}

OBSWebSocketClient::OBSWebSocketClient(QObject *parent)
    : QObject(parent)
{
    registerRecordTypes();
}

OBSWebSocketClient::~OBSWebSocketClient()
{
    m_destroying = true;
    if (!m_webSocket)
        return;
    // The slots are cut off first, because abort() can emit disconnected and onDisconnected would
    // then emit signals and start a timer on an object being destroyed.
    m_webSocket->disconnect(this);
    m_webSocket->abort();
    delete m_webSocket;
}

QWebSocket *OBSWebSocketClient::socket()
{
    // Made at the first connection: a web socket sets up TLS (OpenSSL and its tables) as it is made.
    if (m_webSocket)
        return m_webSocket;
    // No parent is given, so the destructor has to delete it. The signals are connected once
    // because the same socket serves later connections too; connecting them per attempt would run
    // each slot several times per signal.
    m_webSocket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest);
    connect(m_webSocket, &QWebSocket::stateChanged, this, &OBSWebSocketClient::onConnectStateChanged);
    connect(m_webSocket, &QWebSocket::connected, this, &OBSWebSocketClient::onConnected);
    connect(m_webSocket, &QWebSocket::disconnected, this, &OBSWebSocketClient::onDisconnected);
    // QOverload picks the signal, as error is also the name of a getter.
    connect(m_webSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, &OBSWebSocketClient::onError);
    connect(m_webSocket, &QWebSocket::textMessageReceived, this, &OBSWebSocketClient::onTextMessage);
    connect(m_webSocket, &QWebSocket::binaryMessageReceived, this, &OBSWebSocketClient::onBinaryMessage);
    return m_webSocket;
}

void OBSWebSocketClient::setWebSocketServerHost(const QString &host)
{
    m_serverHost = host;
}

QString OBSWebSocketClient::getWebSocketServerHost() const
{
    return m_serverHost;
}

void OBSWebSocketClient::setWebSocketServerPort(unsigned short port)
{
    m_serverPort = port;
}

unsigned short OBSWebSocketClient::getWebSocketServerPort() const
{
    return m_serverPort;
}

void OBSWebSocketClient::setWebSocketServerPassword(const QString &password)
{
    m_serverPassword = password;
}

QString OBSWebSocketClient::getWebSocketServerPassword() const
{
    return m_serverPassword;
}

bool OBSWebSocketClient::isConnected() const
{
    return m_webSocket && m_webSocket->state() == QAbstractSocket::ConnectedState;
}

void OBSWebSocketClient::connectToOBSStudioWebSocketServer()
{
    // socket() makes the socket if needed, so m_webSocket is not null at open() below. The state
    // test also covers a reconnect timer that fires while a manual connect is under way.
    const QAbstractSocket::SocketState state = socket()->state();
    if (state == QAbstractSocket::ConnectingState || state == QAbstractSocket::ConnectedState
        || state == QAbstractSocket::HostLookupState) {
        qCCritical(lcObsWebSocket) << "Already connected to the OBS Studio WebSocket server, not connecting again!";
        return;
    }
    if (m_serverHost.isEmpty()) {
        qCCritical(lcObsWebSocket) << "The OBS Studio WebSocket server address cannot be empty!";
        return;
    }
    if (m_serverPort == 0) {
        qCCritical(lcObsWebSocket) << "The OBS Studio WebSocket server port cannot be below zero!";
        return;
    }
    // Host and port are read at each attempt, so changed settings count from the next connect or
    // reconnect on.
    m_webSocket->open(QUrl(QStringLiteral("ws://%1:%2").arg(m_serverHost).arg(m_serverPort)));
}

void OBSWebSocketClient::disconnectFromOBSStudioWebSocketServer()
{
    if (m_webSocket)
        m_webSocket->abort();
}

void OBSWebSocketClient::enableReconnect(bool enable)
{
    m_reconnectEnabled = enable;
}

void OBSWebSocketClient::setReconnectInterval(int milliseconds)
{
    m_reconnectInterval = milliseconds;
}

// Uses the 8-4-4-4-12 layout of a UUID but fills it with any letters and digits, so the result is
// generally not valid hexadecimal.
QString OBSWebSocketClient::createMessageUUID()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    id.reserve(36);
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            id.append(QLatin1Char('-'));
            continue;
        }
        // Scales a 32-bit random number to an index from 0 to 61; the 64-bit type keeps the
        // product from overflowing. For example 2147483648 * 62 >> 32 is 31, the letter f, and the
        // largest value 4294967295 gives 61, the digit 9.
        const quint64 r = QRandomGenerator::global()->generate();
        id.append(QLatin1Char(alphabet[(r * 62) >> 32]));
    }
    return id;
}

bool OBSWebSocketClient::canSend() const
{
    if (!isConnected()) {
        qCCritical(lcObsWebSocket) << NotConnected;
        return false;
    }
    return true;
}

// The id comes back unchanged, so an empty one returns an empty text even after a send. The answer
// arrives later through onTextMessage.
QString OBSWebSocketClient::sendRequest(OBSWebSocketOpCode::OBSWebSocketOpCode opCode, const QString &requestType,
                                        const QJsonObject &requestData, const QString &requestId)
{
    if (!canSend())
        return QString();
    QJsonObject body;
    if (opCode == OBSWebSocketOpCode::Request) {
        body.insert(QStringLiteral("requestType"), requestType);
        body.insert(QStringLiteral("requestId"), requestId);
        body.insert(QStringLiteral("requestData"), requestData);
    } else {
        // Here the caller's fields are the body itself and requestType is ignored; a batch gets
        // its id beside them.
        body = requestData;
        if (opCode == OBSWebSocketOpCode::RequestBatch)
            body.insert(QStringLiteral("requestId"), requestId);
    }
    const QJsonObject message{{QStringLiteral("op"), int(opCode)}, {QStringLiteral("d"), body}};
    m_webSocket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    return requestId;
}

QString OBSWebSocketClient::sendRequest(const QString &requestType, const QJsonObject &requestData,
                                        const QString &requestId)
{
    return sendRequest(OBSWebSocketOpCode::Request, requestType, requestData, requestId);
}

void OBSWebSocketClient::onConnectStateChanged(QAbstractSocket::SocketState state)
{
    Q_UNUSED(state)
}

void OBSWebSocketClient::onConnected()
{
    emit sigConnectStateChanged(true);
}

void OBSWebSocketClient::onDisconnected()
{
    emit sigConnectStateChanged(false);
    // Still -1 when no Identified message was handled, so the drop is reported as a failure to
    // connect.
    if (m_negotiatedRpcVersion == -1) {
        emit sigError(LanguageUtilities::instance()->getTranslation(
            QStringLiteral("FaildToConnectOBS"), QStringLiteral("无法连接到 OBS Studio，请输入正确的服务器信息")));
    }
    // The conditions are tested when the timer fires, not when it starts. With 5000 ms,
    // enableReconnect(false) after 3000 ms still prevents the attempt.
    QTimer::singleShot(m_reconnectInterval, this, [this]() {
        if (!m_destroying && m_reconnectEnabled && !isConnected())
            connectToOBSStudioWebSocketServer();
    });
}

void OBSWebSocketClient::onError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
}

void OBSWebSocketClient::onTextMessage(const QString &message)
{
    if (message.isEmpty())
        return;
    // Text that is not a JSON object gives an empty object here, which then fails the test of
    // "op".
    const QJsonObject root = QJsonDocument::fromJson(message.toUtf8()).object();
    const QJsonValue op = root.value(QStringLiteral("op"));
    const QJsonValue body = root.value(QStringLiteral("d"));
    // toInt() gives 0 for a number that is not whole, so an op of 5.5 is compared with 0 and
    // dropped instead of passing as Hello. A missing "d" is accepted and reads as an empty object;
    // null or an array is not. The log gets the length, not the content.
    if (!op.isDouble() || op.toDouble() != double(op.toInt()) || !(body.isObject() || body.isUndefined())) {
        qCWarning(lcObsWebSocket) << "OBS WebSocket: dropped a malformed message of" << message.size() << "characters";
        return;
    }
    switch (op.toInt()) {
    case OBSWebSocketOpCode::Hello:
        handleHello(body.toObject());
        break;
    case OBSWebSocketOpCode::Identified:
        m_negotiatedRpcVersion = OBSJson::integer(body.toObject(), QStringLiteral("negotiatedRpcVersion"));
        // Deferred to the event loop, so receivers run after this handler has returned.
        QTimer::singleShot(0, this, [this]() { emit sigHelloFinished(); });
        break;
    case OBSWebSocketOpCode::Event:
        handleEvents(body.toObject());
        break;
    case OBSWebSocketOpCode::RequestResponse:
        handleRequestResponse(message);
        break;
    // Other codes, RequestBatchResponse among them, are ignored.
    default:
        break;
    }
}

void OBSWebSocketClient::onBinaryMessage(const QByteArray &message)
{
    Q_UNUSED(message)
}

void OBSWebSocketClient::handleHello(const QJsonObject &hello)
{
    if (!canSend())
        return;
    // Asks for the same RPC version that the server named in Hello.
    QJsonObject identify{{QStringLiteral("rpcVersion"), OBSJson::integer(hello, QStringLiteral("rpcVersion"))}};
    // The password, even hashed, goes only to a server that asks for it.
    const QJsonValue authentication = hello.value(QStringLiteral("authentication"));
    if (authentication.isObject()) {
        const QJsonObject challenge = authentication.toObject();
        identify.insert(QStringLiteral("authentication"),
                        obsAuthenticationString(m_serverPassword, OBSJson::text(challenge, QStringLiteral("salt")),
                                                OBSJson::text(challenge, QStringLiteral("challenge"))));
    }
    // Identify has no type or id, so the returned text is empty either way and is not checked.
    sendRequest(OBSWebSocketOpCode::Identify, QString(), identify, QString());
}
