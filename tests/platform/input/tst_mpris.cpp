/*
 * Starts a private D-Bus session bus and mpv processes on it, sends media commands through
 * TouchBarControl and SimulatedKeyboardEvent, and reads the outcome with playerctl instead of
 * asking the code under test. The test functions run in the order they are declared and depend on
 * it. First the bus comes up and its address goes into the environment, which later child
 * processes inherit. Then noPlayer runs while the bus is still empty, and the next test adds the
 * players, which stay up until cleanupTestCase ends them and the bus.
 */
#include "simulatedkeyboardevent.h"
#include "testenvironment.h"
#include "touchbarcontrol.h"

#include <QProcess>
#include <QtEndian>

// Media keys against real mpv players with the MPRIS plug-in, on a session bus started here and
// watched with playerctl.
class TestMpris : public QObject
{
    Q_OBJECT

private:
    QProcess m_bus;
    QString m_folder;
    // Players that did start, in that order, so that cleanupTestCase can end them before the bus.
    QList<QProcess *> m_players;

    // The exit code plays no part: when playerctl prints nothing, the result is an empty string,
    // which equals no status the tests wait for, so polling callers simply try again.
    QString playerctl(const QStringList &arguments)
    {
        QProcess process;
        process.start("playerctl", arguments);
        process.waitForFinished(5000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    QString status(const QString &player) { return playerctl({"-p", player, "status"}); }

    // One second of silence.
    QString writeSound()
    {
        const QString path = m_folder + "/silence.wav";
        // One 16-bit channel takes 2 bytes a sample, so one second is 8000 * 2 = 16000 bytes.
        const quint32 rate = 8000, size = rate * 2;
        // The four dots hold the place of the RIFF length, which is known only when the rest has
        // been appended.
        QByteArray wav("RIFF....WAVEfmt ");
        auto put32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char *>(&v), 4); };
        auto put16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char *>(&v), 2); };
        put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
        wav.append("data");
        put32(size);
        wav.append(QByteArray(int(size), '\0'));
        // The length leaves out the first 8 bytes: 44 bytes of headers and 16000 of sound make
        // 16044, so 16036 is stored.
        qToLittleEndian<quint32>(quint32(wav.size() - 8), wav.data() + 4);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
            return {};
        return path;
    }

    // Starts a paused player and returns its name as playerctl knows it.
    QString startPlayer(const QString &sound)
    {
        // The new player is recognised as a name that was not listed before the start, so this
        // must be read first.
        const QStringList before = playerctl({"-l"}).split('\n', Qt::SkipEmptyParts);
        auto *player = new QProcess(this);
        player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player->setStandardOutputFile(QProcess::nullDevice());
        // --pause gives the status the loop below looks for, --loop-file=inf keeps the one-second
        // file from running out during a test, and --idle=yes keeps mpv alive after a stop.
        player->start("mpv", {"--no-config", "--script=/usr/lib/mpv-mpris/mpris.so", "--idle=yes", "--pause",
                              "--no-video", "--ao=null", "--loop-file=inf", "--no-terminal", sound});
        if (!player->waitForStarted(5000))
            return {};
        m_players.append(player);
        QString name;
        // Up to 100 rounds of 50 ms plus the time playerctl takes. The status is checked as well
        // as the name, so a player is returned only when it already answers as paused; an empty
        // name means none did.
        for (int i = 0; i < 100 && name.isEmpty(); ++i) {
            QTest::qWait(50);
            for (const QString &candidate : playerctl({"-l"}).split('\n', Qt::SkipEmptyParts)) {
                if (!before.contains(candidate) && status(candidate) == "Paused")
                    name = candidate;
            }
        }
        return name;
    }

private slots:
    void initTestCase()
    {
        for (const char *program : {"dbus-daemon", "mpv", "playerctl"}) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                QFAIL(qPrintable(QString("This test needs %1 (scripts/install-deps.sh installs it)").arg(program)));
        }
        if (!QFile::exists("/usr/lib/mpv-mpris/mpris.so"))
            QFAIL("This test needs the MPRIS plug-in of mpv (package mpv-mpris)");
        m_folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = m_folder + "/bus";
        m_bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // --nofork keeps the daemon as the direct child of m_bus, so terminate() reaches it.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket});
        QVERIFY2(m_bus.waitForStarted(5000), "dbus-daemon did not start");
        // A started process is not yet a listening one; the socket file shows that clients can
        // find the bus.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 5000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(socket));
    }

    void cleanupTestCase()
    {
        // The bus comes last, so the players can still use it while they shut down.
        for (QProcess *process : std::as_const(m_players) + QList<QProcess *>{&m_bus}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    void noPlayer()
    {
        // The expected warning has to be announced before the call that logs it, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no MPRIS media player is running"));
        QVERIFY(!TouchBarControl::playpause());
    }

    void playPauseReachesThePlayingPlayer()
    {
        const QString sound = writeSound();
        QVERIFY(!sound.isEmpty());
        const QString first = startPlayer(sound);
        QVERIFY2(!first.isEmpty(), "the first mpv player did not appear on the bus");
        const QString second = startPlayer(sound);
        QVERIFY2(!second.isEmpty(), "the second mpv player did not appear on the bus");

        // Started from outside, so the code under test can learn which player is playing only from
        // the bus.
        playerctl({"-p", second, "play"});
        QTRY_COMPARE(status(second), "Playing");
        // The key goes to the player that is playing, not the first one on the bus.
        QVERIFY(TouchBarControl::playpause());
        QTRY_COMPARE(status(second), "Paused");
        QCOMPARE(status(first), "Paused");

        // With none playing, one of them starts.
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.sendKey(179, false));
        QTRY_VERIFY(status(first) == "Playing" || status(second) == "Playing");
        // Either player may have been chosen, so the stop below is checked on the one that did
        // start.
        const QString playing = status(first) == "Playing" ? first : second;
        QVERIFY(TouchBarControl::fastForward());
        QVERIFY(TouchBarControl::nextTrack());
        QVERIFY(keyboard.sendKey(178, false));
        QTRY_COMPARE(status(playing), "Stopped");
    }
};

ORVANE_TEST_MAIN(TestMpris)
#include "tst_mpris.moc"
