/*
 * Runs the test executable in two roles, chosen by an environment variable. Without it, main sets
 * up the test environment and runs the class, which asks a window to restart and then destroys it.
 * With it, main writes its process id, executable path and arguments to the file the variable
 * names, then exits. The test polls that file to learn what was started.
 */
#include "mainwindowfixture.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
// Set while the window that restarts goes: the run it starts only reports what it was given.
const char *reportVariable = "ORVANE_RESTART_REPORT";
}

// A restart quits, and once the window is gone starts the same executable with the same arguments
// as a process of its own.
class TestMainWindowRestart : public QObject
{
    Q_OBJECT

private slots:
    void restartStartsTheSameProgramAgain()
    {
        const QString report = TestEnvironment::instance().home() + "/restarted.txt";
        auto window = makeMainWindow();
        window->restartApp();
        // A started process inherits the environment, so this has to come before the reset that
        // launches it.
        qputenv(reportVariable, QFile::encodeName(report));
        window.reset();
        qunsetenv(reportVariable);

        QVERIFY(QTest::qWaitFor([&] { return readFile(report).endsWith("\nend\n"); }, 15000));
        const QStringList lines = QString::fromUtf8(readFile(report)).split('\n');
        // Process id, path, joined arguments and "end", plus the empty string after the last
        // newline, make five.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.at(0).toLongLong() != QCoreApplication::applicationPid());
        QCOMPARE(lines.at(1), QCoreApplication::applicationFilePath());
        QCOMPARE(lines.at(2), QCoreApplication::arguments().mid(1).join(' '));
    }
};

int main(int argc, char *argv[])
{
    // Handled before any test setup, since a started run that reached the tests would restart once
    // more.
    if (const QByteArray report = qgetenv(reportVariable); !report.isEmpty()) {
        QStringList arguments;
        for (int index = 1; index < argc; ++index)
            arguments.append(QString::fromLocal8Bit(argv[index]));
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        writeFile(QFile::decodeName(report), (QString::number(::getpid()) + "\n" + self + "\n" + arguments.join(' ')
                                              + "\nend\n")
                                                 .toUtf8());
        return 0;
    }
    TestEnvironment::instance();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    TestMainWindowRestart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowrestart.moc"
