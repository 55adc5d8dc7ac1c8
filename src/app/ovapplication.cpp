#include "ovapplication.h"

#include "applog.h"
#include "utilities.h"
#include "windowplacement.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int connectTimeoutMs = 1500;
// How long a second start waits for the running instance to take its arguments.
constexpr int answerTimeoutMs = 3000;
constexpr int writeTimeoutMs = 30000;
// A message ends with a NUL, which no argument can hold; the receiver answers it with "1".
constexpr char endMark = '\0';
constexpr char takenMark = '1';
constexpr qint64 pressIntervalMs = 1000;

// Whether a socket can be bound at the path: its bytes and the closing NUL fit a socket address.
bool fitsSocketAddress(const QString &path)
{
    return size_t(QFile::encodeName(path).size()) < sizeof(sockaddr_un::sun_path);
}

// A short path to the folder, through a descriptor of it that stays open for the rest of the run:
// "/proc/self/fd/<n>" reaches the folder whatever its own path's length. Empty where it cannot be had.
QString shortPathTo(const QString &folder)
{
    static QHash<QString, int> descriptors;
    int descriptor = descriptors.value(folder, -1);
    if (descriptor < 0) {
        descriptor = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return {};
        descriptors.insert(folder, descriptor);
    }
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
    struct stat reached;
    struct stat opened;
    if (::stat(QFile::encodeName(path).constData(), &reached) != 0 || ::fstat(descriptor, &opened) != 0
        || reached.st_dev != opened.st_dev || reached.st_ino != opened.st_ino)
        return {};
    return path;
}

// Where the socket of a server name is: in the user's runtime folder, or in the data folder where
// there is none (both the user's alone). The path to bind is the plain one where it fits a socket's
// address, else the folder's short path; shown is the plain one, for the user. Empty, with why in
// problem, when neither can be had.
QString socketPath(const QString &serverName, QString *shown, QString *problem)
{
    // Qt makes the runtime folder owner-only, and gives none that is another user's.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = Utilities::getAppDataLocation();
    *shown = folder + '/' + serverName;
    if (fitsSocketAddress(*shown))
        return *shown;
    const QString shortPath = shortPathTo(folder);
    if (!shortPath.isEmpty() && fitsSocketAddress(shortPath + '/' + serverName))
        return shortPath + '/' + serverName;
    *problem = QStringLiteral("the path of the folder %1 is too long for a socket").arg(folder);
    return {};
}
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

int OVApplication::initLocalServer(const QString &serverName)
{
    m_listenProblem.clear();
    QString shown;
    const QString path = socketPath(serverName, &shown, &m_listenProblem);
    if (path.isEmpty()) {
        m_listenProblem = QStringLiteral("No place for the socket that keeps it to one running copy: ") + m_listenProblem
                          + QStringLiteral(". Set XDG_RUNTIME_DIR to a shorter path.");
        qCCritical(lcApp).noquote() << "Failed to start local server:" << m_listenProblem;
        return 2;
    }
    {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(connectTimeoutMs)) {
            qCCritical(lcApp) << "Another instance is already running. Handing the arguments over...";
            if (handOver(socket) != HandOver::Gone)
                return 1;
            // Gone without an answer: it was quitting. Once more, in case it was only busy.
            socket.connectToServer(path);
            if (socket.waitForConnected(connectTimeoutMs) && handOver(socket) != HandOver::Gone)
                return 1;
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
        m_listenProblem = QStringLiteral("Cannot listen on %1 (%2), the socket that keeps it to one running copy.")
                              .arg(shown, m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return 2;
    }
    return 0;
}

OVApplication::HandOver OVApplication::handOver(QLocalSocket &socket)
{
    const QByteArray message = arguments().join(';').toUtf8() + endMark;
    if (socket.write(message) == -1 || !socket.waitForBytesWritten(writeTimeoutMs)) {
        qCWarning(lcApp) << "Failed to send data:" << socket.errorString();
        return HandOver::Gone;
    }
    QDeadlineTimer deadline(answerTimeoutMs);
    while (!socket.bytesAvailable() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    m_handedOver = socket.read(1) == QByteArray(1, takenMark);
    const bool connected = socket.state() == QLocalSocket::ConnectedState;
    if (connected) {
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(connectTimeoutMs);
    }
    // Said where the user who started this second copy looks.
    if (m_handedOver) {
        qCInfo(lcApp) << "Data sent successfully";
        std::fprintf(stderr, "orvane: already running; its window was shown.\n");
        return HandOver::Taken;
    }
    if (!connected)
        return HandOver::Gone;
    // The message waits in its socket: a busy instance may still read it.
    qCCritical(lcApp) << "Failed to send data: no answer within" << answerTimeoutMs << "ms";
    std::fprintf(stderr, "orvane: already running, but it did not answer within %d s.\n", answerTimeoutMs / 1000);
    return HandOver::Unanswered;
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
    if (!m_pending.contains(client)) {
        client->readAll();
        return;
    }
    QByteArray &pending = m_pending[client];
    pending += client->readAll();
    const qsizetype end = pending.indexOf(endMark);
    if (end < 0)
        return;
    const QByteArray message = pending.left(end);
    m_pending.remove(client);
    // Answered before it is acted on: the sender may end while a question about it is open.
    client->write(QByteArray(1, takenMark));
    client->flush();
    deliver(message);
}

void OVApplication::handleClientDisconnected(QLocalSocket *client)
{
    client->deleteLater();
    if (!m_pending.contains(client))
        return;
    deliver(m_pending.take(client) + client->readAll());
}

void OVApplication::deliver(const QByteArray &message)
{
    if (message.isEmpty())
        return;
    // Not from within the socket's own signal: a question the message raises runs an event loop in
    // which the socket may go.
    QMetaObject::invokeMethod(
        this, [this, message] { emit receivedMessage(message); }, Qt::QueuedConnection);
}

bool OVApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (!m_sincePress.isValid() || m_sincePress.elapsed() >= pressIntervalMs)) {
        m_sincePress.start();
        emit pressedWindow();
    }
    return QApplication::notify(receiver, event);
}
