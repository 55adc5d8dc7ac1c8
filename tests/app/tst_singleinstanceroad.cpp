#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString socketName = QStringLiteral("@Calvex_Orvane_LocalServer_Name_");

// A runtime folder of this user whose path is longer than a socket's address can hold.
QString longRuntimeFolder()
{
    const QString folder = TestEnvironment::instance().home() + "/run/" + QString(90, 'r');
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}
}

// The one-copy guard of a user whose runtime folder's path is too long for a socket: the program
// still starts and a second start still finds it; where no socket can be had at all it says why, on
// its error output and in a box on the screen, instead of ending without a word.
class TestSingleInstanceRoad : public QObject
{
    Q_OBJECT

private slots:
    void longRuntimeFolderStillKeepsOneCopy()
    {
        const QString temporary = TestEnvironment::instance().home() + "/tmp-one";
        QDir().mkpath(temporary);
        OrvaneProcess first(TestEnvironment::instance().home());
        first.environment().insert("XDG_RUNTIME_DIR", longRuntimeFolder());
        first.environment().insert("TMPDIR", temporary);
        QVERIFY(first.start());
        QVERIFY2(first.waitForLog("Run a.exec()."), qPrintable(first.logText()));

        // In a folder only this user can enter.
        const QString folder = temporary + "/orvane-" + QString::number(::getuid());
        QVERIFY(S_ISDIR(modeOf(folder)));
        QCOMPARE(modeOf(folder) & 07777, mode_t(0700));
        QVERIFY(S_ISSOCK(modeOf(folder + "/" + socketName)));

        OrvaneProcess second(TestEnvironment::instance().home());
        second.environment() = first.environment();
        QVERIFY(second.start({"exe", "--open=/tmp/long-runtime.ovProfile"}));
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(first.waitForLog("/tmp/long-runtime.ovProfile"), qPrintable(first.logText()));
        QCOMPARE(first.stop(), 0);
    }

    void withNoPlaceForTheSocketItSaysWhy()
    {
        const QString missing = WindowDriver::missingTool({"xdotool"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + " is needed to find the program's box"));
        // The owner-only folder's name is taken by a file: the temporary folder offers no place either.
        const QString temporary = TestEnvironment::instance().home() + "/tmp-none";
        QDir().mkpath(temporary);
        QFile taken(temporary + "/orvane-" + QString::number(::getuid()));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();

        OrvaneProcess orvane(TestEnvironment::instance().home());
        QProcessEnvironment environment = orvane.environment();
        environment.insert("XDG_RUNTIME_DIR", longRuntimeFolder());
        environment.insert("TMPDIR", temporary);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ORVANE_BINARY), QStringList());
        QVERIFY(process.waitForStarted());

        const QString box = WindowDriver::waitForNamedWindow(process.processId(), "^Orvane cannot start$");
        QVERIFY2(!box.isEmpty(), qPrintable(orvane.logText()));
        const QImage picture = WindowDriver::windowPicture(box);
        QVERIFY(picture.width() > 200 && picture.height() > 60);
        // Written on: the box holds dark text on its light ground.
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 96;
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
        QVERIFY(picture.save(QStringLiteral(SINGLE_INSTANCE_SCREENSHOT_DIR "/no-socket-box.png")));
        // Until the box is closed the program waits: nothing ends behind the user's back.
        QCOMPARE(process.state(), QProcess::Running);
        // Its button taken with the keyboard, which follows the pointer where no window manager runs.
        QVERIFY(WindowDriver::xdotool({"mousemove", "--window", box, "10", "10"}));
        QVERIFY(WindowDriver::xdotool({"key", "Return"}));

        QVERIFY(process.waitForFinished(testTime(15000)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(errors.contains("orvane: cannot start: ") && errors.contains("too long for a socket")
                     && errors.contains(temporary + "/orvane-" + QString::number(::getuid()) + " is not a folder of this user"),
                 qPrintable(errors));
        QVERIFY2(orvane.logText().contains("Failed to start local server:"), qPrintable(orvane.logText()));
        // The file in the folder's place is not the program's: left as it was.
        QVERIFY(QFileInfo(taken.fileName()).isFile());
    }
};

ORVANE_TEST_MAIN(TestSingleInstanceRoad)
#include "tst_singleinstanceroad.moc"
