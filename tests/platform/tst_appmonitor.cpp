/*
 * Checks how running applications are recognised. A table of identifiers is put to
 * UtilitiesMac::processMatches, and a real process is started and killed while the shared
 * MonitorApplicationsTool watches for its name. The live test registers the name under the key
 * "PLUGIN", then counts change signals: one for the start, one for the end, none after removal.
 */
#include "monitorapplicationstool.h"
#include "testenvironment.h"
#include "utilitiesmac.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QSignalSpy>

// Application launches and terminations seen in /proc, for the identifiers plugins list.
class TestAppMonitor : public QObject
{
    Q_OBJECT

private slots:
    void identifiers_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("firstArgument");
        QTest::addColumn<bool>("matches");
        QTest::newRow("executable name") << "obs" << "/usr/bin/obs" << "obs" << true;
        QTest::newRow("case ignored") << "Spotify" << "/usr/share/spotify/spotify" << "" << true;
        // The last part, Player, has to match the file name player without regard to case.
        QTest::newRow("reverse-domain identifier") << "com.example.Player" << "/opt/x/player" << "" << true;
        QTest::newRow("first argument only") << "code" << "" << "/usr/share/code/code" << true;
        // The identifier obs is the beginning of obsidian, so a comparison by prefix or substring
        // would fail here.
        QTest::newRow("other program") << "obs" << "/usr/bin/obsidian" << "obsidian" << false;
        // An empty string is contained in any text, yet it must match no process.
        QTest::newRow("empty identifier") << "" << "/usr/bin/sleep" << "sleep" << false;
    }

    void identifiers()
    {
        QFETCH(QString, application);
        QFETCH(QString, executable);
        QFETCH(QString, firstArgument);
        QFETCH(bool, matches);
        QCOMPARE(UtilitiesMac::processMatches(application, executable, firstArgument), matches);
    }

    void launchAndTermination()
    {
        // A program of its own name: other "sleep" processes may run on the machine.
        QTemporaryDir dir;
        const QString name = QString("orvane-sleeper-%1").arg(QCoreApplication::applicationPid());
        const QString program = dir.filePath(name);
        QVERIFY(QFile::copy("/bin/sleep", program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        MonitorApplicationsTool *tool = MonitorApplicationsTool::instance();
        tool->startThread();
        // The spy is connected before the name is registered, so no early signal is missed.
        QSignalSpy changes(tool, &MonitorApplicationsTool::applicationLaunchedStateChanged);
        tool->addMonitorApplication("PLUGIN", {{name, false}});

        QProcess sleeper;
        sleeper.start(program, {"30"});
        QVERIFY(sleeper.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, 5000);
        QCOMPARE(changes.first(), (QList<QVariant>{"PLUGIN", name, true}));
        QVERIFY(UtilitiesMac::applicationIsLaunched(name));

        sleeper.kill();
        // Waiting also reaps the child; until then a killed process keeps its entry in /proc.
        sleeper.waitForFinished();
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 2, 5000);
        QCOMPARE(changes.last(), (QList<QVariant>{"PLUGIN", name, false}));

        // Forgotten: nothing more is reported.
        tool->removeMonitorApplication("PLUGIN");
        sleeper.start(program, {"30"});
        QVERIFY(sleeper.waitForStarted());
        // The absence of a signal cannot be waited for, so the event loop runs for a while in
        // which a report could still arrive.
        QTest::qWait(1500);
        QCOMPARE(changes.count(), 2);
        sleeper.kill();
        sleeper.waitForFinished();
    }
};

ORVANE_TEST_MAIN(TestAppMonitor)
#include "tst_appmonitor.moc"
