#include "freeport.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

using namespace WindowDriver;

// The walk-throughs of docs/testing.md as a new user follows them, in an X window: the recording back
// end with the default key-pad, the same with `everymodel` and another model, and the test device by
// hand. Their commands are read from that page and run by bash as written, with only the build folder
// and the tools folder replaced, each in a home and a runtime folder of its own that nothing was
// written into before. What the page says they show is checked on the screen and in the title.
// Screenshots stay in the build tree.

namespace {
// The face of the "Unable to use the device?" button.
constexpr QRgb helpButtonFace = 0xfff5f7fa;
// The knobs of the drawn device pictures and the panel of small screens of the default key-pad.
constexpr QRgb knobFace = 0xff000000;
constexpr QRgb screenPanel = 0xff141414;
// How long a shown view waits before it offers help with a device that does not open, and a margin.
constexpr int helpCheckMs = 5000 + 2500;

QString readme()
{
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/docs/testing.md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The indented block after the first line that starts with the text.
QString indentedBlockAfter(const QString &text, const QString &start)
{
    QStringList block;
    bool found = false;
    for (const QString &line : text.split('\n')) {
        if (!found) {
            found = line.startsWith(start);
            continue;
        }
        if (line.startsWith(QLatin1String("    ")))
            block.append(line.mid(4));
        else if (!block.isEmpty())
            break;
    }
    return block.join('\n');
}

// The sh block of the section.
QString shellBlockOf(const QString &text, const QString &section)
{
    const int at = text.indexOf(section);
    const int begin = at < 0 ? -1 : text.indexOf(QLatin1String("```sh\n"), at);
    const int end = begin < 0 ? -1 : text.indexOf(QLatin1String("\n```"), begin + 6);
    return end < 0 ? QString() : text.mid(begin + 6, end - begin - 6);
}
}

class TestReadmeWalkRoad : public QObject
{
    Q_OBJECT

    QString m_readme;
    QString m_work;
    QString m_home;
    QProcess m_walk;
    qint64 m_program = 0;
    QRect m_window;
    int m_runs = 0;
    int m_devicePort = 0;
    int m_listPort = 0;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    QString localised(QString commands) const
    {
        const QString binaries = QFileInfo(QStringLiteral(ORVANE_BINARY)).absolutePath() + '/';
        return commands.replace(QLatin1String("/tmp/"), m_work + '/')
            .replace(QLatin1String("18619"), QString::number(m_devicePort))
            .replace(QLatin1String("18700"), QString::number(m_listPort))
            .replace(QLatin1String("build/src/"), binaries)
            .replace(QLatin1String("tests/tools/"), QStringLiteral(ORVANE_SOURCE_DIR "/tests/tools/"));
    }

    // Runs the commands in a fresh home and folder, in a session of their own, until the program
    // named shows its main window; false when it did not.
    bool startWalk(const QString &commands, const QString &program)
    {
        stopWalk();
        m_work = QString("%1/walk-%2").arg(TestEnvironment::instance().home()).arg(++m_runs);
        m_home = m_work + "/home";
        m_devicePort = freeLoopbackPort();
        m_listPort = freeLoopbackPort();
        if (!QDir().mkpath(m_home) || !QDir().mkpath(m_work + "/run"))
            return false;
        QFile::setPermissions(m_work + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", m_home);
        environment.insert("XDG_RUNTIME_DIR", m_work + "/run");
        environment.insert("XDG_CONFIG_HOME", m_home + "/.config");
        environment.insert("XDG_DATA_HOME", m_home + "/.local/share");
        environment.insert("XDG_CACHE_HOME", m_home + "/.cache");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        m_walk.setProcessEnvironment(environment);
        m_walk.setWorkingDirectory(m_work);
        m_walk.setProcessChannelMode(QProcess::MergedChannels);
        // A child that leads no group: setsid makes the shell the leader of a new session itself.
        m_walk.start("setsid", {"bash", "-c", localised(commands) + "\nwait"});
        if (!m_walk.waitForStarted())
            return false;
        const bool found = QTest::qWaitFor(
            [&] {
                m_program = run("pgrep", {"-s", QString::number(m_walk.processId()), "-x", program}).section('\n', 0, 0).toLongLong();
                return m_program > 0;
            },
            testTime(20000));
        return found
               && !(m_window = waitForMainWindow(m_program)).isEmpty();
    }

    void stopWalk()
    {
        if (m_walk.state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(m_walk.processId()), SIGTERM);
        if (!m_walk.waitForFinished(testTime(20000))) {
            ::kill(-pid_t(m_walk.processId()), SIGKILL);
            m_walk.waitForFinished();
        }
        m_program = 0;
    }

    QString output() { return QString::fromUtf8(m_walk.readAll()); }
    QString logs() const
    {
        QString text;
        const QDir folder(m_home + "/.local/share/Verrow/Orvane/logs");
        for (const QString &name : folder.entryList({"log-*.txt"}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text.right(3000);
    }

    // The area the device view fills, on the screen.
    QRect viewArea()
    {
        m_window = mainWindow(m_program);
        return QRect(QPoint(m_window.left() + 160, m_window.top() + 62),
                     QPoint(libraryColumn(m_window).left() - 11, m_window.bottom() - 55 - 288));
    }

    // The window shows the device connected; the title is read once it says so.
    bool titleSaysConnected() { return !waitForNamedWindow(m_program, " - Device connected$").isEmpty(); }

    // No help with an unusable device comes while the view is shown past its check.
    bool noHelpOffered()
    {
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < testTime(helpCheckMs)) {
            if (!colourArea(screen().copy(viewArea()), helpButtonFace).isEmpty())
                return false;
            QTest::qWait(500);
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "pgrep", "setsid", "python3"});
        m_readme = readme();
        QVERIFY2(!m_readme.isEmpty(), "no docs/testing.md");
    }

    void cleanup() { stopWalk(); }

    // The default key-pad on the recording back end: its view, with its three small screens, is
    // shown as the connected device and the key presses are taken.
    void recordingWalk()
    {
        const QString block = indentedBlockAfter(m_readme, "The recording back end also drives the real program");
        QVERIFY2(block.contains("mkfifo") && block.contains("echo \"13 1\""), qPrintable(block));
        QStringList start;
        QStringList presses;
        for (const QString &line : block.split('\n'))
            (line.startsWith("echo") ? presses : start).append(line);
        QVERIFY2(startWalk(start.join('\n'), "orvane"), qPrintable(output() + logs()));
        const bool connected = titleSaysConnected();
        screen().save(shotPath("readmewalk-recording.png"));
        QVERIFY2(connected, qPrintable(logs()));
        const QRect panel = colourArea(screen().copy(viewArea()), screenPanel);
        QVERIFY2(panel.width() >= 60 && panel.height() >= 200, qPrintable(QString("panel %1 x %2").arg(panel.width()).arg(panel.height())));

        QProcess shell;
        shell.start("bash", {"-c", localised(presses.join('\n'))});
        QVERIFY(shell.waitForFinished(testTime(10000)) && shell.exitCode() == 0);
        QVERIFY2(noHelpOffered(), qPrintable(logs()));
        screen().save(shotPath("readmewalk-recording-later.png"));
        QVERIFY(kill(pid_t(m_program), 0) == 0);
    }

    // With `everymodel` the page's "YabbetPro" gets its own view (its row of four knobs under the
    // touch strip), not the default key-pad's, and is shown as the connected device.
    void everyModelWalk()
    {
        // The first walk's folder and FIFO, made by the lines before it starts the program.
        const QString first = indentedBlockAfter(m_readme, "The recording back end also drives the real program");
        const QStringList setup = first.section(QLatin1String("ORVANE_DEVICE_BACKEND="), 0, 0).split('\n', Qt::SkipEmptyParts);
        const QString line = indentedBlockAfter(m_readme, "link follows the keyboard's wireless interface");
        QVERIFY2(line.contains("everymodel") && !setup.filter("mkfifo").isEmpty(), qPrintable(line));
        QVERIFY2(startWalk(setup.join('\n') + '\n' + line, "orvane"), qPrintable(output() + logs()));
        const bool connected = titleSaysConnected();
        QRect knobs;
        const bool pictured = QTest::qWaitFor(
            [&] {
                knobs = colourArea(screen().copy(viewArea()), knobFace);
                return knobs.width() >= 4 * 50 && knobs.height() >= 50 && knobs.height() <= 90;
            },
            testTime(10000));
        screen().save(shotPath("readmewalk-everymodel.png"));
        QVERIFY2(connected, qPrintable(logs()));
        QVERIFY2(pictured, qPrintable(QString("knobs %1 x %2").arg(knobs.width()).arg(knobs.height())));
        QVERIFY(colourArea(screen().copy(viewArea()), screenPanel).height() < 200);
        QVERIFY2(noHelpOffered(), qPrintable(logs()));
    }

    // The test device by hand: the test-device program shows the device connected with no help
    // offered, and "Play audio" dragged onto the first key reaches the device as that key's picture.
    void testDeviceWalk()
    {
        const QString block = shellBlockOf(m_readme, "## The TCP test device by hand");
        QVERIFY2(block.contains("testdevice.py"), qPrintable(block));
        QVERIFY2(startWalk(block, "orvane-vemlost"), qPrintable(output() + logs()));
        QString seen;
        QVERIFY2(QTest::qWaitFor([&] { return (seen += output()).contains("clearAllDisplay"); }, testTime(30000)),
                 qPrintable(seen + logs()));
        const bool connected = titleSaysConnected();
        screen().save(shotPath("readmewalk-testdevice.png"));
        QVERIFY2(connected, qPrintable(logs()));
        QVERIFY2(noHelpOffered(), qPrintable(logs()));

        const QRect column = libraryColumn(m_window);
        QPoint row;
        QVERIFY(searchLibrary(column, "Play audio"));
        QVERIFY(QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000)));
        QVERIFY(drag(row, keyCentre(m_window, QStringLiteral("Orvane[TavrikSV3]"), 13)));
        static const QRegularExpression firstKeyPicture(QStringLiteral("\"setImage\".*\"actionLocation\": *13\\b"));
        const bool pictured =
            QTest::qWaitFor([&] { return firstKeyPicture.match(seen += output()).hasMatch(); }, testTime(15000));
        screen().save(shotPath("readmewalk-testdevice-key.png"));
        QVERIFY2(pictured, qPrintable(seen.right(2000)));
    }
};

ORVANE_TEST_MAIN(TestReadmeWalkRoad)
#include "tst_readmewalkroad.moc"
