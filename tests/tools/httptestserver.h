#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

// A small HTTP/1.1 peer on 127.0.0.1 for tests: answers through a handler, can serve byte ranges,
// ignore them, drop a connection part-way, answer late or not at all, and records every request.
// In its TLS mode it serves HTTPS with a certificate made for the test run, which only a process that
// calls trustTestCertificate() trusts.
class HttpTestServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        qint64 closeAfterBytes = -1; // close the connection after this many body bytes
        int delayMs = 0;
        bool silent = false; // never answer
        qint64 stallAfterBytes = -1; // send this many body bytes, then nothing, the connection left open
        bool untilClose = false; // no Content-Length: the body ends when the connection closes
        bool held = false; // answered only once releaseHeld() is called
    };
    using Handler = std::function<Response(const Request &)>;

    explicit HttpTestServer(QObject *parent = nullptr);
    ~HttpTestServer() override;
    bool listen();
    // Listens for HTTPS with the test run's certificate (made with "openssl req -x509" once).
    bool listenTls();
    // Adds the test run's certificate to this process's trusted certificates.
    static bool trustTestCertificate();
    quint16 port() const;
    QString url(const QString &path = QString()) const;
    void setHandler(Handler handler);

    QList<Request> requests() const;
    void clearRequests();
    // Answers the requests whose responses were held, in the order they came; how many.
    int releaseHeld();

    // Serves content as a static file: HEAD and GET, "Range: bytes=a-b" answered with 206 when
    // honourRange is set, "Accept-Ranges: bytes" announced when announceRanges is set.
    static Response fileResponse(const Request &request, const QByteArray &content, bool announceRanges = true,
                                 bool honourRange = true);
    // The first byte a "Range: bytes=a-b" header asks for, or -1.
    static qint64 rangeStart(const Request &request);

private:
    void onNewConnection();
    void processBuffer(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request, const Response &response);

    struct Held
    {
        QPointer<QTcpSocket> socket;
        Request request;
        Response response;
    };

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    Handler m_handler;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    mutable QMutex m_mutex;
    QList<Request> m_requests;
    QList<Held> m_held;
};
