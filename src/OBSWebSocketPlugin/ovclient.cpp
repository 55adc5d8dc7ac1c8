/*
 * Connects to a greeting server and answers its "hello" event with a computed authentication
 * string. connectToServer opens the socket, onTextMessage filters the incoming JSON by its "event"
 * field, and handleHello builds and sends the reply. The password is needed only at that last
 * step, but it is read from the settings once, at construction.
 */
#include "ovclient.h"

#include "configfile.h"
#include "obsauthentication.h"
#include "obsjson.h"
#include "obswebsocketlog.h"

#include <QJsonDocument>
#include <QUrl>
#include <QWebSocket>

// A later change of the stored password does not reach an existing object. The socket has no
// parent, so the destructor deletes it.
OVClient::OVClient(QObject *parent)
    : QObject(parent),
      socket(new QWebSocket(QString(), QWebSocketProtocol::Version13)),
      password(ConfigFile::value(QStringLiteral("OVClient/password"), QString()).toString())
{
    connect(socket, &QWebSocket::stateChanged, this, &OVClient::onConnectStateChanged);
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, &OVClient::onError);
    connect(socket, &QWebSocket::textMessageReceived, this, &OVClient::onTextMessage);
    connect(socket, &QWebSocket::binaryMessageReceived, this, &OVClient::onBinaryMessage);
}

OVClient::~OVClient()
{
    // Disconnected before the abort, so that no slot runs on an object being destroyed.
    socket->disconnect(this);
    socket->abort();
    delete socket;
}

void OVClient::connectToServer()
{
    // Returns at once; the "hello" arrives later through onTextMessage.
    socket->open(QUrl(QStringLiteral("ws://%1:%2").arg(host).arg(port)));
}

void OVClient::onConnectStateChanged(QAbstractSocket::SocketState state)
{
    Q_UNUSED(state)
}

void OVClient::onError(QAbstractSocket::SocketError error)
{
    Q_UNUSED(error)
}

void OVClient::onBinaryMessage(const QByteArray &message)
{
    Q_UNUSED(message)
}

void OVClient::onTextMessage(const QString &message)
{
    if (message.isEmpty())
        return;
    // Text that is not a JSON object becomes an empty object, has no matching "event" and is
    // ignored.
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    if (OBSJson::text(object, QStringLiteral("event")) == QLatin1String("hello"))
        handleHello(object);
}

void OVClient::handleHello(const QJsonObject &message)
{
    if (!socket) {
        qCCritical(lcObsWebSocket) << "Websocket not initialised!";
        return;
    }
    if (socket->state() != QAbstractSocket::ConnectedState) {
        qCCritical(lcObsWebSocket) << "Websocket not connected to the server!";
        return;
    }
    // Salt and challenge sit two levels down, in the "authentication" object inside "payload"; the
    // reply puts its answer under the same two keys.
    const QJsonObject authentication =
        OBSJson::object(OBSJson::object(message, QStringLiteral("payload")), QStringLiteral("authentication"));
    const QString answer = obsAuthenticationString(password, OBSJson::text(authentication, QStringLiteral("salt")),
                                                   OBSJson::text(authentication, QStringLiteral("challenge")));
    const QJsonObject reply{{QStringLiteral("event"), QStringLiteral("hello")},
                            {QStringLiteral("payload"), QJsonObject{{QStringLiteral("authentication"), answer}}}};
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}
