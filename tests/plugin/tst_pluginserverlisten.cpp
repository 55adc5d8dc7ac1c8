#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginpeerprocess.h"
#include "testenvironment.h"

#include <QTcpServer>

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
                             QRegularExpression(QString("^Faild to listen plugin websocket server with port %1 because of ")
                                                    .arg(held)));
        OVPluginServer *server = OVPluginServer::instance();
        const quint16 next = server->getServerPort();
        QVERIFY(next != held);
        QVERIFY(next >= 1024);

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
