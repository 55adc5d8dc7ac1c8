/*
 * Runs an installed OBS Studio on a virtual display with a throwaway home folder, so that tests
 * can talk to its real WebSocket server. start() brings up the display, writes the configuration,
 * launches OBS and then probes the port until a connection succeeds. The port is chosen at
 * construction and, with the fixed password, goes into both the configuration and the second
 * client's arguments. The calls block, with time limits on the waits for processes.
 */
#include "obsstudioprocess.h"

#include "freeport.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QProcessEnvironment>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

OBSStudioProcess::OBSStudioProcess() : m_port(freeLoopbackPort()) {}

// OBS goes first because it draws on the display that is ended after it. Xvfb gets 5 seconds to
// end by itself before it is killed.
OBSStudioProcess::~OBSStudioProcess()
{
    stop();
    if (m_display.state() != QProcess::NotRunning) {
        m_display.terminate();
        if (!m_display.waitForFinished(5000))
            m_display.kill();
        m_display.waitForFinished(2000);
    }
}

quint16 OBSStudioProcess::port() const
{
    return m_port;
}

QString OBSStudioProcess::password() const
{
    return QStringLiteral("orvane-test-password");
}

QString OBSStudioProcess::home() const
{
    return m_home.path();
}

QString OBSStudioProcess::error() const
{
    return m_error;
}

bool OBSStudioProcess::startDisplay()
{
    // stop() leaves Xvfb running, so a later start() reuses the display and its name.
    if (m_display.state() == QProcess::Running)
        return true;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_error = QStringLiteral("Xvfb is needed to run OBS Studio in the tests (install xvfb)");
        return false;
    }
    // Xvfb picks a free display and writes its number to the given descriptor.
    m_display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    if (!m_display.waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start: %1").arg(m_display.errorString());
        return false;
    }
    // One read may bring only part of the line, so the loop waits in slices of 200 ms until a
    // whole line is there or 10 seconds are over. A line "99" becomes the display name ":99".
    QDeadlineTimer deadline(10000);
    while (!m_display.canReadLine() && !deadline.hasExpired())
        m_display.waitForReadyRead(200);
    const QString number = QString::fromLatin1(m_display.readLine()).trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not report its display");
        return false;
    }
    m_displayName = QLatin1Char(':') + number;
    return true;
}

bool OBSStudioProcess::start()
{
    const QString obs = QStandardPaths::findExecutable(QStringLiteral("obs"));
    if (obs.isEmpty()) {
        m_error = QStringLiteral("OBS Studio is needed for these tests (install obs-studio)");
        return false;
    }
    if (!m_home.isValid() || !startDisplay())
        return false;

    const QString configFolder = m_home.path() + QStringLiteral("/.config/obs-studio");
    QDir().mkpath(configFolder);
    QFile ini(configFolder + QStringLiteral("/global.ini"));
    // Truncated on each start, so settings that an earlier run left in this file do not carry
    // over.
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write %1").arg(ini.fileName());
        return false;
    }
    ini.write(QStringLiteral("[General]\nFirstRun=true\n\n[OBSWebSocket]\nFirstLoad=false\nServerEnabled=true\n"
                             "ServerPort=%1\nAlertsEnabled=false\nAuthRequired=true\nServerPassword=%2\n")
                  .arg(m_port)
                  .arg(password())
                  .toUtf8());
    // Closing flushes the buffered text to disk before OBS is launched and reads it.
    ini.close();

    // HOME leads OBS to the configuration written above. An inherited XDG_CONFIG_HOME would take
    // precedence over HOME/.config, and an inherited QT_QPA_PLATFORM such as offscreen would keep
    // OBS off the Xvfb display, so both are removed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    m_obs.setProcessEnvironment(environment);
    m_obs.setWorkingDirectory(m_home.path());
    // Merging sends error output to the same log, and Append keeps the output of earlier starts in
    // this home folder.
    m_obs.setProcessChannelMode(QProcess::MergedChannels);
    m_obs.setStandardOutputFile(m_home.path() + QStringLiteral("/obs-output.log"), QIODevice::Append);
    m_obs.start(obs, {"--minimize-to-tray", "--disable-shutdown-check", "--multi"});
    if (!m_obs.waitForStarted(10000)) {
        m_error = QStringLiteral("OBS Studio did not start: %1").arg(m_obs.errorString());
        return false;
    }
    // A started process does not listen yet, so success is reported only once the port accepts a
    // connection. On failure OBS is stopped, while the display stays up for another try.
    if (!waitUntilListening(30000)) {
        m_error = QStringLiteral("OBS Studio did not open its WebSocket server on 127.0.0.1:%1 (see %2)")
                      .arg(m_port)
                      .arg(m_home.path() + QStringLiteral("/obs-output.log"));
        stop();
        return false;
    }
    return true;
}

bool OBSStudioProcess::waitUntilListening(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired() && m_obs.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(500))
            return true;
        // A refused connection fails at once, so without this pause the loop would spin. The probe
        // socket closes when it goes out of scope at the end of the pass.
        QThread::msleep(200);
    }
    return false;
}

void OBSStudioProcess::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (m_obs.state() == QProcess::NotRunning)
        return;
    m_obs.terminate();
    // OBS gets 15 seconds to shut down in order before it is killed. The wait after it collects
    // the killed process and returns at once if OBS has already ended.
    if (!m_obs.waitForFinished(15000))
        m_obs.kill();
    m_obs.waitForFinished(5000);
}

QList<QJsonObject> OBSStudioProcess::runSecondClient(const QJsonArray &requests) const
{
    QList<QJsonObject> answers;
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty()) {
        qWarning("node is needed to run the second OBS client (install nodejs and node-ws)");
        return answers;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    process.setProcessEnvironment(environment);
    process.start(node, {QStringLiteral(ORVANE_TEST_SOURCE_DIR) + "/OBSWebSocketPlugin/obsrequests.js",
                         QString::number(m_port), password(),
                         QString::fromUtf8(QJsonDocument(requests).toJson(QJsonDocument::Compact))});
    // Created after start() without losing the signal, since no event loop runs in between.
    // Waiting through the spy keeps this process's event loop going, so clients living in the test
    // go on working meanwhile.
    QSignalSpy finished(&process, &QProcess::finished);
    // After a timeout, the lines read so far are still returned as answers.
    if (!finished.wait(20000))
        process.kill();
    const QByteArray errors = process.readAllStandardError();
    if (!errors.isEmpty())
        qWarning() << "second client:" << errors;
    // Output ending in a newline splits into a last empty piece, which is skipped. A line that is
    // not a JSON object becomes an empty object.
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            answers.append(QJsonDocument::fromJson(line).object());
    }
    return answers;
}
