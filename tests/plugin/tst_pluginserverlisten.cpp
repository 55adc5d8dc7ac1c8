#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginpeerprocess.h"
#include "testenvironment.h"

#include <QTcpServer>

namespace {
// The info lines logged while it lives; every message still reaches the handler before it.
class InfoLines
{
public:
    InfoLines() { s_previous = qInstallMessageHandler(&InfoLines::handle); }
    ~InfoLines() { qInstallMessageHandler(s_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtInfoMsg)
            s_lines.append(text);
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};
}

// Listening, and listening on another port when the asked one is taken.
class TestPluginServerListen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        OVPluginServer::release();
    }

    void heldPortMovesToAnother()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        const quint16 held = holder.serverPort();
        qputenv("ORVANE_PLUGIN_PORT", QByteArray::number(held));
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QString("^Failed to listen plugin websocket server with port %1 because of ")
                                                    .arg(held)));
        InfoLines info;
        OVPluginServer *server = OVPluginServer::instance();
        const quint16 next = server->getServerPort();
        QVERIFY(next != held);
        QVERIFY(next >= 1024);
        // The failure is logged as specified; the port taken instead is named too. A random port that
        // is taken as well is tried again a moment later with another one: the port is read each time.
        const auto listening = [server] {
            return QString("Plugin websocket server listening on port %1").arg(server->getServerPort());
        };
        QTRY_VERIFY2(info.lines().contains(listening()), qPrintable(info.lines().join('\n')));

        QTest::qWait(600); // the retry
        PluginPeerProcess peer;
        peer.start(server->getServerPort(), QString(), "none");
        QVERIFY(peer.waitForOpen());
    }

    void releaseTwiceThenAgain()
    {
        qputenv("ORVANE_PLUGIN_PORT", "0");
        OVPluginServer *first = OVPluginServer::instance();
        QVERIFY(first);
        OVPluginServer::release();
        OVPluginServer::release();
        OVPluginServer *second = OVPluginServer::instance();
        QVERIFY(second);
        PluginPeerProcess peer;
        peer.start(second->getServerPort(), QString(), "none");
        QVERIFY(peer.waitForOpen());
    }
};

ORVANE_TEST_MAIN(TestPluginServerListen)
#include "tst_pluginserverlisten.moc"
