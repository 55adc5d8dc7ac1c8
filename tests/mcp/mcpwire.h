#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QTcpSocket>

// A plain HTTP/1.1 client on one kept connection, as the MCP tests speak to the server byte by byte.
class McpWire
{
public:
    struct Answer
    {
        int status = 0; // 0: no complete answer in time
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit McpWire(quint16 port, const QByteArray &token = {});
    bool isConnected() const;
    // Host "127.0.0.1:<port>" and the bearer token go with every request unless headers name them.
    void setToken(const QByteArray &token);
    Answer request(const QByteArray &method, const QByteArray &path, const Headers &headers = {},
                   const QByteArray &body = {}, int timeoutMs = 10000);
    // A JSON-RPC POST to "/mcp" on the session (none when empty).
    Answer post(const QByteArray &body, const QByteArray &session = {}, const Headers &headers = {});
    // Starts a GET whose answer stays open (an event stream); read it with waitForStream().
    bool openStream(const QByteArray &path, const Headers &headers = {});
    // Waits until the stream's bytes so far contain the text; all of them in streamText().
    bool waitForStream(const QByteArray &text, int timeoutMs = 10000);
    QByteArray streamText() const;
    QTcpSocket &socket();

    // {"jsonrpc":"2.0","id":id,"method":method,"params":params}
    static QByteArray call(const QByteArray &method, const QByteArray &params = "{}", int id = 1);

private:
    QByteArray head(const QByteArray &method, const QByteArray &path, const Headers &headers, int length) const;
    bool readAnswer(Answer &answer, int timeoutMs);

    quint16 m_port;
    QByteArray m_token;
    QTcpSocket m_socket;
    QByteArray m_buffer;
};
