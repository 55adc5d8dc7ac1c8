#include "orvaneprocess.h"
#include "processlist.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>

#include <csignal>

namespace {
const QString pluginFolder = QStringLiteral("com.test.startup.ovPlugin");

// The command line of every process running the plugin's script, by process id.
QHash<qint64, QStringList> pluginProcesses(const QString &script)
{
    QHash<qint64, QStringList> found;
    for (const ProcessList::Process &process : ProcessList::ownProcesses()) {
        if (process.arguments.contains(script))
            found.insert(process.pid, process.arguments);
    }
    return found;
}

// Installs the Node.js test peer as a plugin in the data folder; the path of its script.
QString installNodePlugin()
{
    const QString folder = TestEnvironment::instance().appData() + "/plugins/" + pluginFolder;
    QFile peer(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js");
    if (!peer.open(QIODevice::ReadOnly))
        return QString();
    writeFile(folder + "/plugin.js", peer.readAll());
    writeFile(folder + "/manifest.json", QJsonDocument(QJsonObject{{"CodePath", "plugin.js"}, {"Version", "1.0"}}).toJson());
    return QDir::toNativeSeparators(folder + "/plugin.js");
}
}

// The program started as a user starts it runs the plugins installed in its data folder.
class TestPluginHostStartup : public QObject
{
    Q_OBJECT

private slots:
    void installedNodePluginStartsRegistersAndComesBack()
    {
        const QString script = installNodePlugin();
        QVERIFY(!script.isEmpty());

        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
        QVERIFY(orvane.start());
        // A busy machine starts the program and Node.js slowly: the waits are generous.
        QVERIFY2(orvane.waitForLog("OVPluginServer instance - end", 60000), qPrintable(orvane.logText()));
        QVERIFY2(orvane.waitForLog(pluginFolder + " is now connected", 60000), qPrintable(orvane.logText()));

        const QHash<qint64, QStringList> running = pluginProcesses(script);
        QCOMPARE(running.size(), 1);
        const QStringList arguments = running.cbegin().value();
        QCOMPARE(arguments.mid(2, 1), QStringList{"-port"});
        QCOMPARE(arguments.at(4), QString("-pluginUUID"));
        QVERIFY(QRegularExpression("^[A-Z0-9]{32}$").match(arguments.at(5)).hasMatch());
        QCOMPARE(arguments.mid(6, 3), (QStringList{"-registerEvent", "registerPlugin", "-info"}));

        // Killed, it is started again under a new identifier and registers again.
        const QString firstUUID = arguments.at(5);
        QVERIFY(ProcessList::sendSignal(running.cbegin().key(), SIGKILL));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QHash<qint64, QStringList> now = pluginProcesses(script);
                         return now.size() == 1 && now.cbegin().value().value(5) != firstUUID;
                     },
                     testTime(60000)),
                 qPrintable(orvane.logText()));
        const QString secondUUID = pluginProcesses(script).cbegin().value().value(5);
        QVERIFY2(orvane.waitForLog(QString("Plugin %1 %2 is now connected").arg(secondUUID, pluginFolder), 60000),
                 qPrintable(orvane.logText()));

        // Quitting ends the plugin with the program.
        QCOMPARE(orvane.stop(), 0);
        QVERIFY(QTest::qWaitFor([&] { return pluginProcesses(script).isEmpty(); }, testTime(10000)));
    }

    // Another program holds the plugin port: the server takes another one before the plugins start,
    // and they are told that one. The port is one this test holds itself (the program's setting
    // names it), so no other program on the machine can free it meanwhile.
    void pluginsReachTheServerWhenItsPortIsTaken()
    {
        const QString script = installNodePlugin();
        QVERIFY(!script.isEmpty());
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        const QString taken = QString::number(holder.serverPort());

        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
        orvane.environment().insert("ORVANE_PLUGIN_PORT", taken);
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Failed to listen plugin websocket server with port " + taken, 60000),
                 qPrintable(orvane.logText()));
        QVERIFY2(orvane.waitForLog(pluginFolder + " is now connected", 60000), qPrintable(orvane.logText()));
        const QStringList arguments = pluginProcesses(script).cbegin().value();
        QVERIFY(arguments.value(3) != taken);
        QVERIFY2(orvane.logText().contains("Plugin websocket server listening on port " + arguments.value(3)),
                 qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);
        QVERIFY(QTest::qWaitFor([&] { return pluginProcesses(script).isEmpty(); }, testTime(10000)));
    }
};

ORVANE_TEST_MAIN(TestPluginHostStartup)
#include "tst_pluginhoststartup.moc"
