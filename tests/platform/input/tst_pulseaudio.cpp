/*
 * Runs a PulseAudio daemon whose default source is the monitor of its null sink, so no sound
 * hardware is needed, and compares what VolumeController and TouchBarControl do with what pactl
 * reports. Checks go both ways: changes made by the program are read with pactl, and changes made
 * with pactl are read by the program. initTestCase publishes the daemon's address in PULSE_SERVER
 * for this process and in m_server for the pactl helper. The tests share one sink and one source,
 * so they set the level they start from and leave mute off.
 */
#include "testenvironment.h"
#include "touchbarcontrol.h"
#include "volumecontroller.h"

#include <QProcess>
#include <QRegularExpression>

// Volume and microphone changes against a PulseAudio daemon with a null sink, started here and
// confirmed with pactl.
class TestPulseAudio : public QObject
{
    Q_OBJECT

private:
    QProcess m_daemon;
    // Empty until the daemon's socket exists; pactl() is of use only after initTestCase has set
    // it.
    QString m_server;

    QString pactl(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PULSE_SERVER", m_server);
        process.setProcessEnvironment(environment);
        process.start("pactl", arguments);
        // The error text is returned in place of the output, so a failed comparison of a mute
        // state shows why pactl failed.
        if (!process.waitForFinished(5000) || process.exitCode() != 0)
            return "pactl failed: " + QString::fromLocal8Bit(process.readAllStandardError());
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    // The percentages pactl shows for each channel of a sink or source.
    QList<int> channels(const char *command, const char *device)
    {
        QList<int> percents;
        const QString output = pactl({command, device});
        // A channel is printed like "front-left: 26214 / 40% / -23.88 dB", and only the number
        // before the percent sign matches. Error text without a percentage gives an empty list,
        // which equals no expected volume.
        for (const QRegularExpressionMatch &match : QRegularExpression("(\\d+)%").globalMatch(output))
            percents.append(match.captured(1).toInt());
        return percents;
    }

    QList<int> sinkVolume() { return channels("get-sink-volume", "@DEFAULT_SINK@"); }
    QList<int> sourceVolume() { return channels("get-source-volume", "@DEFAULT_SOURCE@"); }
    // Trimmed because pactl ends its line with a newline and the tests compare with the bare
    // "Mute: no".
    QString sinkMute() { return pactl({"get-sink-mute", "@DEFAULT_SINK@"}).trimmed(); }
    QString sourceMute() { return pactl({"get-source-mute", "@DEFAULT_SOURCE@"}).trimmed(); }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty() || QStandardPaths::findExecutable("pactl").isEmpty())
            QFAIL("This test needs pulseaudio and pactl (scripts/install-deps.sh installs them)");
        const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/sound";
        QVERIFY(QDir().mkpath(folder));
        const QString socket = folder + "/native";
        const QString configuration = folder + "/test.pa";
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                           "load-module module-null-sink sink_name=orvane_test\n"
                           "set-default-sink orvane_test\n"
                           "set-default-source orvane_test.monitor\n")
                       .arg(socket)
                       .toUtf8());
        // Closing writes out QFile's buffer; the daemon started below could otherwise read an
        // incomplete script.
        file.close();

        // Only the daemon's copy of the environment changes, so that it relies on neither an X
        // display nor a session bus. This process keeps its own settings.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -n leaves out the default start-up script, so just the modules written above are loaded.
        // The idle time of -1 keeps the daemon from quitting between tests, when no client is
        // connected.
        m_daemon.start("pulseaudio", {"-n", "-F", configuration, "--daemonize=no", "--exit-idle-time=-1",
                                      "--use-pid-file=false", "--log-level=error", "--log-target=stderr"});
        QVERIFY2(m_daemon.waitForStarted(5000), "pulseaudio did not start");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 5000);
        // Set before the first sinkVolume() below, which goes through pactl().
        m_server = "unix:" + socket;
        qputenv("PULSE_SERVER", m_server.toUtf8());
        // The socket comes from the first module in the script, so it can exist before the sink
        // does. Waiting for two channels at 100 shows that the sink is loaded, and fixes the
        // channel count the other tests expect.
        QTRY_COMPARE_WITH_TIMEOUT(sinkVolume(), QList<int>({100, 100}), 5000);
    }

    void cleanupTestCase()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
    }

    void loudspeakerVolume_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("shown");
        QTest::newRow("middle") << 40 << 40;
        QTest::newRow("silent") << 0 << 0;
        // Values out of range are clamped and still reported as success. This row also follows the
        // silent one, so both channels have to come back equal from 0, where no ratio between them
        // is left.
        QTest::newRow("above the top is the top") << 130 << 100;
        QTest::newRow("below zero is zero") << -5 << 0;
    }

    void loudspeakerVolume()
    {
        QFETCH(int, set);
        QFETCH(int, shown);
        VolumeController volume;
        QVERIFY(volume.setLoudspeakerVolume(set));
        QCOMPARE(sinkVolume(), QList<int>({shown, shown}));
        QCOMPARE(volume.getLoudspeakerVolume(), shown);
    }

    void volumeReadFromTheServer()
    {
        pactl({"set-sink-volume", "@DEFAULT_SINK@", "70%"});
        QCOMPARE(VolumeController().getLoudspeakerVolume(), 70);
    }

    // A new level keeps the balance between the channels.
    void balanceIsKept()
    {
        pactl({"set-sink-volume", "@DEFAULT_SINK@", "80%", "40%"});
        QVERIFY(VolumeController().setLoudspeakerVolume(50));
        // The louder channel takes the new level and the other keeps its share of it: 50 * 40 / 80
        // = 25.
        QCOMPARE(sinkVolume(), QList<int>({50, 25}));
    }

    void volumeKeys()
    {
        pactl({"set-sink-volume", "@DEFAULT_SINK@", "40%"});
        QVERIFY(TouchBarControl::volumeUp());
        // One key press is a step of 5: 40 goes up to 45, then two presses down give 40 and 35.
        QCOMPARE(sinkVolume(), QList<int>({45, 45}));
        QVERIFY(TouchBarControl::volumeDown());
        QVERIFY(TouchBarControl::volumeDown());
        QCOMPARE(sinkVolume(), QList<int>({35, 35}));
        QCOMPARE(sinkMute(), "Mute: no");
        QVERIFY(TouchBarControl::mute());
        QCOMPARE(sinkMute(), "Mute: yes");
        QVERIFY(TouchBarControl::mute());
        QCOMPARE(sinkMute(), "Mute: no");
    }

    void microphone()
    {
        pactl({"set-source-volume", "@DEFAULT_SOURCE@", "50%"});
        VolumeController volume;
        QVERIFY(volume.increaseMicrophoneVolume(10));
        QCOMPARE(sourceVolume(), QList<int>({60, 60}));
        QVERIFY(volume.decreaseMicrophoneVolume(25));
        QCOMPARE(sourceVolume(), QList<int>({35, 35}));
        QVERIFY(volume.increaseMicrophoneVolume(90));
        // 35 + 90 would be 125, so the level stops at 100.
        QCOMPARE(sourceVolume(), QList<int>({100, 100}));
        QCOMPARE(sourceMute(), "Mute: no");
        QVERIFY(volume.toggleMicrophoneMute());
        QCOMPARE(sourceMute(), "Mute: yes");
        // The source is the monitor of this very sink, yet muting it must leave the sink's own
        // mute alone.
        QCOMPARE(sinkMute(), "Mute: no");
        QVERIFY(volume.toggleMicrophoneMute());
        QCOMPARE(sourceMute(), "Mute: no");
    }

    // The microphone's level and mute as the server has them, set from outside with pactl.
    void microphoneReadFromTheServer()
    {
        // Created before the changes below, so the getters have to fetch the present state and
        // cannot pass with values read at construction.
        VolumeController volume;
        pactl({"set-source-volume", "@DEFAULT_SOURCE@", "30%"});
        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "1"});
        QCOMPARE(sourceMute(), "Mute: yes");
        QCOMPARE(volume.getMicrophoneVolume(), 30);
        QVERIFY(volume.isMicrophoneMute());
        // Unmuting checks the other answer of isMicrophoneMute() and also leaves the source as it
        // was found.
        pactl({"set-source-mute", "@DEFAULT_SOURCE@", "0"});
        pactl({"set-source-volume", "@DEFAULT_SOURCE@", "65%"});
        QCOMPARE(volume.getMicrophoneVolume(), 65);
        QVERIFY(!volume.isMicrophoneMute());
    }

};

ORVANE_TEST_MAIN(TestPulseAudio)
#include "tst_pulseaudio.moc"
