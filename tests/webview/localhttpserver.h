#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>

// A small HTTP/1.0 server on 127.0.0.1 answering fixed routes, for pages and downloads in tests.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Route
    {
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray extraHeaders;
        int delayMs = 0;
        // Send only this many body bytes, then close (a broken transfer); -1 sends all.
        int truncateAt = -1;
        // Leave the connection open after the bytes sent (a transfer that never ends).
        bool keepOpen = false;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);

    bool listen();
    QString url(const QString &path) const;
    void setRoute(const QByteArray &path, const Route &route);
    int hits(const QByteArray &path) const;

private:
    void onNewConnection();
    void answer(class QTcpSocket *socket, const QByteArray &path);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, int> m_hits;
};
