/*
 * Runs a small HTTP/1.1 server on the loopback interface, plain or over TLS, whose answers a test
 * scripts through a handler. Bytes from each socket gather in m_buffers until processBuffer() can
 * cut out a whole request, which it records and passes to the handler. The Response decides what
 * follows: an answer at once, after a delay, on releaseHeld(), or not at all; respond() writes it
 * and can break it off part way. listen() or listenTls() must come before port() and url() are of
 * use, and a client that verifies the TLS server needs trustTestCertificate() first.
 */
#include "httptestserver.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

#include <utility>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// "Range: bytes=a-b", b optional.
QRegularExpressionMatch matchRange(const HttpTestServer::Request &request)
{
    // Only a single range with a start matches. A suffix range such as "bytes=-500" or a list of
    // ranges does not, and callers then treat the request as having no range.
    static const QRegularExpression pattern("^bytes=(\\d+)-(\\d*)$");
    return pattern.match(QString::fromLatin1(request.headers.value("range")));
}

// The test run's certificate for 127.0.0.1 and its key, made once per process.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
};

const TestCertificate &testCertificate()
{
    // The static runs this once, and a failure is kept too: every later call then gets the same
    // null certificate and key, which callers test for. The files vanish with the temporary
    // folder, so both are read into memory first.
    static const TestCertificate made = [] {
        TestCertificate result;
        QTemporaryDir folder;
        QProcess openssl;
        // The key is written without a passphrase (-nodes) because it is loaded below without one.
        // The subjectAltName entry is what clients compare when they connect to an IP address.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                       "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                       folder.filePath("key.pem"), "-out", folder.filePath("cert.pem")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            qWarning() << "openssl could not make the test certificate:" << openssl.readAllStandardError();
            return result;
        }
        QFile certificate(folder.filePath("cert.pem"));
        QFile key(folder.filePath("key.pem"));
        if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            result.certificate = QSslCertificate(certificate.readAll());
            result.key = QSslKey(key.readAll(), QSsl::Ec);
        }
        return result;
    }();
    return made;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}

HttpTestServer::HttpTestServer(QObject *parent)
    : QObject(parent)
{
    // Gives processBuffer() something to call until setHandler() is used: an answer with the
    // Response defaults.
    m_handler = [](const Request &) { return Response(); };
}

HttpTestServer::~HttpTestServer()
{
    // The sockets must not report back into members that are already gone.
    const QList<QTcpSocket *> sockets = m_buffers.keys();
    // abort() emits disconnected at once, so the receiver is cut off first; otherwise the lambda
    // from onNewConnection() would run in the middle of this loop. keys() is a copy and does not
    // depend on the map.
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool HttpTestServer::listen()
{
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::onNewConnection);
    // Port 0 lets the system choose a free port, which port() then reports.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool HttpTestServer::listenTls()
{
    const TestCertificate &made = testCertificate();
    if (made.certificate.isNull() || made.key.isNull())
        return false;
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(made.certificate);
    configuration.setPrivateKey(made.key);
    // The server asks clients for no certificate of their own; this does not affect whether they
    // verify the server's.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    m_server = std::move(server);
    m_tls = true;
    // QSslServer announces a connection here once its handshake is done, so onNewConnection()
    // reads decrypted data and serves both kinds of server.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool HttpTestServer::trustTestCertificate()
{
    const TestCertificate &made = testCertificate();
    if (made.certificate.isNull())
        return false;
    // Changes the default for the whole process, so it reaches connections that take the default
    // configuration after this call.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(made.certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

quint16 HttpTestServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString HttpTestServer::url(const QString &path) const
{
    // The path is appended as it is and needs its own leading slash. It goes in last so that an
    // escape in it, such as %20, is not taken for a place marker by a later arg().
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(port()).arg(path);
}

void HttpTestServer::setHandler(Handler handler)
{
    // Applies from the next parsed request; answers already delayed or held keep the Response they
    // were given.
    m_handler = std::move(handler);
}

QList<HttpTestServer::Request> HttpTestServer::requests() const
{
    // The copy is made under the lock, so the caller can go through it while more requests are
    // recorded.
    QMutexLocker locker(&m_mutex);
    return m_requests;
}

void HttpTestServer::clearRequests()
{
    QMutexLocker locker(&m_mutex);
    m_requests.clear();
}

qint64 HttpTestServer::rangeStart(const Request &request)
{
    const auto match = matchRange(request);
    // -1 stands for no usable range, since 0 is a real start: "bytes=0-" gives 0 and "bytes=500-"
    // gives 500.
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

HttpTestServer::Response HttpTestServer::fileResponse(const Request &request, const QByteArray &content,
                                                      bool announceRanges, bool honourRange)
{
    Response response;
    if (announceRanges)
        response.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    const auto match = matchRange(request);
    // With announceRanges set and honourRange not, the server promises ranges but sends everything
    // with the default status. HEAD keeps the full body here so that respond() can announce its
    // length before leaving it out.
    if (!honourRange || !match.hasMatch() || request.method == "HEAD") {
        response.body = content;
        return response;
    }
    const qint64 first = match.captured(1).toLongLong();
    // For 10 bytes of content, "bytes=4-" and "bytes=4-99" both give last = 9, thus "bytes 4-9/10"
    // and 6 bytes. "bytes=10-" starts past the end and gets 416, as does any matched range on
    // empty content, where last is at most -1.
    const qint64 last = match.captured(2).isEmpty() ? content.size() - 1
                                                    : qMin<qint64>(match.captured(2).toLongLong(), content.size() - 1);
    if (first > last || first >= content.size()) {
        response.status = 416;
        return response;
    }
    response.status = 206;
    response.headers.append(qMakePair(QByteArray("Content-Range"),
                                      QStringLiteral("bytes %1-%2/%3").arg(first).arg(last).arg(content.size()).toLatin1()));
    response.body = content.mid(first, last - first + 1);
    return response;
}

void HttpTestServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_buffers[socket] += socket->readAll();
            processBuffer(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // The socket is still emitting its own signal here, so it must not be deleted
            // directly.
            socket->deleteLater();
        });
    }
}

void HttpTestServer::processBuffer(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    // One read may bring part of a request or several of them, so the loop goes on until the
    // buffer holds no complete one. An incomplete request stays untouched and is parsed again from
    // its start when more arrives.
    for (;;) {
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            // Splitting at the first colon keeps later ones in the value, as in a host with a
            // port. Names are stored in lower case, which the lookups for "range" and
            // "content-length" rely on.
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        // The 4 is the blank line's "\r\n\r\n": with headEnd at 60 and a length of 10, the request
        // is complete at 74 bytes. Without a Content-Length the body counts as empty.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        {
            // The lock ends before the handler runs, so a handler may call requests() without
            // blocking itself. Requests left silent or held are recorded as well.
            QMutexLocker locker(&m_mutex);
            m_requests.append(request);
        }
        const Response response = m_handler(request);
        if (response.silent)
            return; // the connection stays open and unanswered
        if (response.held) {
            m_held.append({socket, request, response});
            return;
        }
        if (response.delayMs > 0) {
            // The client may hang up during the delay and its socket be deleted; the guarded
            // pointer is then null and the answer is dropped.
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(response.delayMs, this, [this, guarded, request, response] {
                if (guarded)
                    respond(guarded, request, response);
            });
            return;
        }
        respond(socket, request, response);
    }
}

int HttpTestServer::releaseHeld()
{
    // The list is emptied before anything is sent, so no entry is answered twice. The count
    // returned includes entries whose socket is gone.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &entry : held) {
        if (entry.socket)
            respond(entry.socket, entry.request, entry.response);
    }
    return int(held.size());
}

void HttpTestServer::respond(QTcpSocket *socket, const Request &request, const Response &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    bool lengthGiven = false;
    for (const auto &header : response.headers) {
        head += header.first + ": " + header.second + "\r\n";
        lengthGiven = lengthGiven || header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
    }
    // A handler may announce another length than the body has (a HEAD of a file it does not hold).
    if (!lengthGiven && !response.untilClose)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (response.untilClose && request.method != "HEAD")
        head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head);
    if (request.method == "HEAD")
        return;
    if (response.untilClose) {
        socket->write(response.body);
        // bytesWritten can come several times for a large body, so the connection closes only once
        // nothing is left to write. The close is what marks the end of the body for the client.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        });
        return;
    }
    // A negative value turns this off, and 0 sends the head alone. The announced length stays that
    // of the whole body unless a header sets it: with 1000 bytes and a stall after 400, the client
    // goes on waiting for 600.
    if (response.stallAfterBytes >= 0) {
        socket->write(response.body.left(response.stallAfterBytes));
        return;
    }
    if (response.closeAfterBytes >= 0) {
        socket->write(response.body.left(response.closeAfterBytes));
        // abort() throws away unsent data, so it has to wait until the chosen part has left the
        // buffer. The client then loses the connection before the announced length is reached.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() == 0)
                socket->abort();
        });
        return;
    }
    socket->write(response.body);
}
