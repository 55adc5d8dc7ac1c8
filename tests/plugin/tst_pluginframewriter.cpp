#include "pluginframewriter.h"
#include "testenvironment.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

// Frames the plugin server writes itself must be the bytes Qt writes for the same text, and must keep
// their order with Qt's own frames whatever the kernel takes at once.
class TestPluginFrameWriter : public QObject
{
    Q_OBJECT

    // The server's end of one connection, made as the plugin server makes it: accepted by a
    // QTcpServer and handed to a QWebSocketServer.
    struct ServerEnd
    {
        QTcpServer tcpServer;
        QWebSocketServer webSocketServer{"test", QWebSocketServer::NonSecureMode};
        QTcpSocket *connection = nullptr;
        std::unique_ptr<QWebSocket> socket;

        bool listen()
        {
            connect(&tcpServer, &QTcpServer::newConnection, &tcpServer, [this] {
                connection = tcpServer.nextPendingConnection();
                webSocketServer.handleConnection(connection);
            });
            connect(&webSocketServer, &QWebSocketServer::newConnection, &webSocketServer, [this] {
                socket.reset(webSocketServer.nextPendingConnection());
                PluginFrameWriter::adopt(socket.get(), connection);
            });
            return tcpServer.listen(QHostAddress::LocalHost);
        }
    };

    // A client that does the handshake by hand and then reads the raw bytes of the frames.
    static bool rawClient(QTcpSocket &client, ServerEnd &server)
    {
        client.connectToHost(QHostAddress::LocalHost, server.tcpServer.serverPort());
        if (!client.waitForConnected(5000))
            return false;
        client.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QByteArray answer;
        if (!QTest::qWaitFor([&] {
                answer += client.readAll();
                return answer.contains("\r\n\r\n") && server.socket;
            }, 5000))
            return false;
        return answer.endsWith("\r\n\r\n");
    }

    static QByteArray readBytes(QTcpSocket &client, qsizetype count)
    {
        QByteArray bytes;
        const bool whole = QTest::qWaitFor([&] {
            bytes += client.read(count - bytes.size());
            return bytes.size() >= count;
        }, 10000);
        return whole ? bytes : QByteArray();
    }

private slots:
    void framesAreQtsBytes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("key event") << QByteArray(R"({"action":"a","event":"keyDown","payload":{"state":0}})");
        QTest::newRow("125 bytes: the longest short length") << QByteArray(125, 'x');
        QTest::newRow("126 bytes: two length bytes") << QByteArray(126, 'x');
        QTest::newRow("65535 bytes: the longest two-byte length") << QByteArray(65535, 'y');
        QTest::newRow("65536 bytes: eight length bytes") << QByteArray(65536, 'z');
        QTest::newRow("multi-byte characters") << QString::fromUtf16(u"Knopf gedrückt: 按键 ✓").toUtf8();
    }

    void framesAreQtsBytes()
    {
        QFETCH(QByteArray, text);
        ServerEnd server;
        QVERIFY(server.listen());
        QTcpSocket client;
        QVERIFY(rawClient(client, server));

        server.socket->sendTextMessage(QString::fromUtf8(text));
        server.socket->flush();
        QVERIFY(PluginFrameWriter::sendText(server.socket.get(), text));
        const qsizetype header = text.size() <= 125 ? 2 : text.size() <= 0xFFFF ? 4 : 10;
        const QByteArray frames = readBytes(client, 2 * (header + text.size()));
        const QByteArray qtFrame = frames.left(header + text.size());
        QVERIFY(qtFrame.endsWith(text));
        QCOMPARE(frames.mid(qtFrame.size()), qtFrame);
    }

    void qtsPathWhenTheWriterCannotSendAlone()
    {
        ServerEnd server;
        QVERIFY(server.listen());
        QTcpSocket client;
        QVERIFY(rawClient(client, server));
        QWebSocket *socket = server.socket.get();

        // Bytes of Qt's own still in the socket's buffer go first: the writer leaves the text to Qt.
        socket->sendTextMessage("queued by Qt");
        QVERIFY(!PluginFrameWriter::sendText(socket, "after it"));
        // A text Qt would split into frames.
        socket->flush();
        QTRY_COMPARE(server.connection->bytesToWrite(), 0);
        socket->setOutgoingFrameSize(16);
        QVERIFY(!PluginFrameWriter::sendText(socket, QByteArray(17, 'x')));
        QVERIFY(PluginFrameWriter::sendText(socket, QByteArray(16, 'x')));
        // A WebSocket that was never adopted.
        QWebSocket stranger;
        QVERIFY(!PluginFrameWriter::sendText(&stranger, "text"));
        // Closed.
        socket->close();
        QVERIFY(!PluginFrameWriter::sendText(socket, "text"));
    }

    // Texts bigger than the kernel takes at once, the writer's and Qt's in turn: the reader gets every
    // one whole and in order.
    void orderHoldsWhenTheKernelIsFull()
    {
        ServerEnd server;
        QVERIFY(server.listen());
        QWebSocket client;
        QStringList received;
        connect(&client, &QWebSocket::textMessageReceived, this, [&](const QString &text) { received << text; });
        client.open(QUrl(QString("ws://127.0.0.1:%1").arg(server.tcpServer.serverPort())));
        QTRY_VERIFY(server.socket && client.state() == QAbstractSocket::ConnectedState);
        QWebSocket *socket = server.socket.get();
        server.connection->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 65536);

        QStringList sent;
        int direct = 0;
        for (int i = 0; i < 40; ++i) {
            const QString text = QString::number(i) + QString(300000, QChar('a' + i % 26));
            sent << text;
            if (i % 3 == 2) {
                socket->sendTextMessage(text);
                socket->flush();
            } else if (PluginFrameWriter::sendText(socket, text.toUtf8())) {
                ++direct;
            } else {
                socket->sendTextMessage(text);
                socket->flush();
            }
        }
        // Once the kernel was full, later texts waited behind the socket's buffer.
        QVERIFY(direct > 0);
        QVERIFY(server.connection->bytesToWrite() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), sent.size(), 20000);
        QCOMPARE(received, sent);
    }
};

ORVANE_TEST_MAIN(TestPluginFrameWriter)
#include "tst_pluginframewriter.moc"
