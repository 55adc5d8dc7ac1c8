/*
 * Writes HTTP/1.1 requests by hand onto one TCP connection and cuts the answers out of the bytes
 * that come back. head() builds the text before the body, and request() sends it and reads one
 * answer through readAnswer(), while openStream() sends and leaves the reading to waitForStream().
 * Both readers fill the same buffer: an answer is removed once read, stream bytes stay. So answers
 * are taken in the order they arrive, and a request written straight to socket() has its answer
 * returned by the next request().
 */
#include "mcpwire.h"

#include "testtime.h"

#include <QDeadlineTimer>
#include <QHostAddress>

McpWire::McpWire(quint16 port, const QByteArray &token)
    : m_port(port)
    , m_token(token)
{
    // A failed connection is not reported here: isConnected() is false then, and a request ends
    // with status 0.
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(testTime(5000));
}

bool McpWire::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void McpWire::setToken(const QByteArray &token)
{
    m_token = token;
}

QTcpSocket &McpWire::socket()
{
    return m_socket;
}

QByteArray McpWire::call(const QByteArray &method, const QByteArray &params, int id)
{
    return R"({"jsonrpc":"2.0","id":)" + QByteArray::number(id) + R"(,"method":")" + method + R"(","params":)" + params
           + "}";
}

// A negative length leaves out the body headers. A header the caller gives counts as named even
// with an empty value, so an empty "Authorization" keeps the token from being added.
QByteArray McpWire::head(const QByteArray &method, const QByteArray &path, const Headers &headers, int length) const
{
    QByteArray text = method + ' ' + path + " HTTP/1.1\r\n";
    bool host = false;
    bool authorization = false;
    for (const auto &header : headers) {
        host = host || header.first.compare("Host", Qt::CaseInsensitive) == 0;
        authorization = authorization || header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
        text += header.first + ": " + header.second + "\r\n";
    }
    if (!host)
        text += "Host: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n";
    if (!authorization && !m_token.isEmpty())
        text += "Authorization: Bearer " + m_token + "\r\n";
    if (length >= 0)
        text += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
    return text + "\r\n";
}

McpWire::Answer McpWire::request(const QByteArray &method, const QByteArray &path, const Headers &headers,
                                 const QByteArray &body, int timeoutMs)
{
    Answer answer;
    // A POST announces its length even when empty, as 0; a GET without a body passes -1 and
    // announces none.
    m_socket.write(head(method, path, headers, method == "POST" || !body.isEmpty() ? int(body.size()) : -1) + body);
    m_socket.flush();
    readAnswer(answer, timeoutMs);
    return answer;
}

McpWire::Answer McpWire::post(const QByteArray &body, const QByteArray &session, const Headers &headers)
{
    Headers all = headers;
    if (!session.isEmpty())
        all.append(qMakePair(QByteArray("Mcp-Session-Id"), session));
    return request("POST", "/mcp", all, body);
}

bool McpWire::readAnswer(Answer &answer, int timeoutMs)
{
    QDeadlineTimer deadline(testTime(timeoutMs));
    while (!deadline.hasExpired()) {
        // With the blank line at 120 and a length of 30, the answer is complete at 154 bytes; at
        // 150 the loop reads on.
        const int end = int(m_buffer.indexOf("\r\n\r\n"));
        if (end >= 0) {
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            const QList<QByteArray> statusLine = lines.first().split(' ');
            int length = 0;
            QMap<QByteArray, QByteArray> headers;
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = int(lines[i].indexOf(':'));
                // The split leaves the '\r' at line ends, which trimmed() removes; of a repeated
                // header the last value stays.
                if (colon > 0)
                    headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            length = headers.value("content-length", "0").toInt();
            if (m_buffer.size() >= end + 4 + length) {
                answer.status = statusLine.value(1).toInt();
                answer.headers = headers;
                answer.body = m_buffer.mid(end + 4, length);
                m_buffer.remove(0, end + 4 + length);
                return true;
            }
        }
        // A closed connection ends the wait only once its last bytes are in the buffer and still
        // make no whole answer.
        if (m_socket.state() != QAbstractSocket::ConnectedState && m_socket.bytesAvailable() == 0)
            return false;
        if (m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(20))
            m_buffer += m_socket.readAll();
    }
    return false;
}

bool McpWire::openStream(const QByteArray &path, const Headers &headers)
{
    Headers all = headers;
    all.append(qMakePair(QByteArray("Accept"), QByteArray("text/event-stream")));
    m_socket.write(head("GET", path, all, -1));
    return m_socket.flush() || m_socket.bytesToWrite() == 0;
}

bool McpWire::waitForStream(const QByteArray &text, int timeoutMs)
{
    QDeadlineTimer deadline(testTime(timeoutMs));
    // The search covers the whole buffer, so text that came before this call counts too, and
    // finding it does not use it up.
    while (!m_buffer.contains(text)) {
        if (deadline.hasExpired())
            return false;
        if (m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(20))
            m_buffer += m_socket.readAll();
        else if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
    }
    return true;
}

QByteArray McpWire::streamText() const
{
    return m_buffer;
}
