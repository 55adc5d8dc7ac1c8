#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString socketName = QStringLiteral("@Calvex_Orvane_LocalServer_Name_");

// A runtime folder of this user whose path is longer than a socket's address can hold, one for each
// name.
QString longRuntimeFolder(const QString &name)
{
    const QString folder = TestEnvironment::instance().home() + "/run-" + name + "/" + QString(90, 'r');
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

// The one-copy guard of a user whose runtime folder's path is too long for a socket, or who has none:
// the program still starts, with its socket in that folder or in its data folder, whatever another
// account made in the temporary folder, and a second start still finds it; where no socket can be
// had at all it says why, on its error output and in a box on the screen, instead of ending
// without a word.
class TestSingleInstanceRoad : public QObject
{
    Q_OBJECT

private:
    // Makes the folder the way another account would: its own, for it alone.
    static bool makeFolderOfAnotherAccount(const QString &folder)
    {
        return QDir().mkdir(folder) && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0
               && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0;
    }

private slots:
    // The name the program once fell back on in the temporary folder is taken first: by a file, or
    // by a folder of another account, which may also hold the runtime folder Qt makes in the
    // temporary folder when none is set.
    void anotherAccountCannotStopAStart_data()
    {
        QTest::addColumn<bool>("anotherAccount");
        QTest::addColumn<bool>("runtimeSet");
        QTest::newRow("long runtime folder, a file of the name") << false << true;
        QTest::newRow("long runtime folder, another account's folder") << true << true;
        QTest::newRow("no runtime folder, another account's folders") << true << false;
    }

    void anotherAccountCannotStopAStart()
    {
        QFETCH(bool, anotherAccount);
        QFETCH(bool, runtimeSet);
        if (anotherAccount && ::getuid() != 0)
            QSKIP("only root can make a folder of another account");
        QTemporaryDir temporary(TestEnvironment::instance().home() + "/tmp-XXXXXX");
        const QString taken = temporary.path() + "/orvane-" + QString::number(::getuid());
        if (anotherAccount)
            QVERIFY(makeFolderOfAnotherAccount(taken));
        else
            writeFile(taken, "a file of the user's");
        const passwd *user = ::getpwuid(::getuid());
        QVERIFY(user);
        const QString qtRuntime = temporary.path() + "/runtime-" + QString::fromLocal8Bit(user->pw_name);
        if (!runtimeSet)
            QVERIFY(makeFolderOfAnotherAccount(qtRuntime));
        // A home of its own: the data folder holds the socket where there is no runtime folder.
        QTemporaryDir home;
        const QString runtime = longRuntimeFolder(QTest::currentDataTag());
        OrvaneProcess first(home.path());
        if (runtimeSet)
            first.environment().insert("XDG_RUNTIME_DIR", runtime);
        else
            first.environment().remove("XDG_RUNTIME_DIR");
        first.environment().insert("TMPDIR", temporary.path());
        QVERIFY(first.start());
        QVERIFY2(first.waitForLog("Run a.exec()."), qPrintable(first.logText()));

        // In a folder only this user can enter, and reachable by this user alone.
        const QString folder = runtimeSet ? runtime : home.path() + "/.local/share/Verrow/Orvane";
        const mode_t socket = modeOf(folder + "/" + socketName);
        QVERIFY(S_ISSOCK(socket));
        QCOMPARE(socket & 077, mode_t(0));

        OrvaneProcess second(home.path());
        second.environment() = first.environment();
        QVERIFY(second.start({"exe", "--open=/tmp/long-runtime.ovProfile"}));
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(first.waitForLog("/tmp/long-runtime.ovProfile"), qPrintable(first.logText()));
        QCOMPARE(first.stop(), 0);
        // What the other account or the user made is left as it was.
        for (const QString &made : runtimeSet ? QStringList{taken} : QStringList{taken, qtRuntime}) {
            struct stat info;
            QCOMPARE(::lstat(QFile::encodeName(made).constData(), &info), 0);
            if (anotherAccount) {
                QVERIFY(S_ISDIR(info.st_mode));
                QCOMPARE(info.st_uid, uid_t(65534));
                QCOMPARE(QDir(made).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
            } else {
                QCOMPARE(readFile(made), QByteArray("a file of the user's"));
            }
        }
    }

    void withNoPlaceForTheSocketItSaysWhy()
    {
        const QString missing = WindowDriver::missingTool({"xdotool"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + " is needed to find the program's box"));
        // The socket's name in the runtime folder is taken by a folder of the user's.
        const QString runtime = longRuntimeFolder("taken");
        const QString taken = runtime + "/" + socketName;
        writeFile(taken + "/kept", "the user's");

        OrvaneProcess orvane(TestEnvironment::instance().home());
        QProcessEnvironment environment = orvane.environment();
        environment.insert("XDG_RUNTIME_DIR", runtime);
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
        QVERIFY2(errors.contains("orvane: cannot start: Cannot listen on " + taken), qPrintable(errors));
        QVERIFY2(orvane.logText().contains("Failed to start local server:"), qPrintable(orvane.logText()));
        // The folder in the socket's place is not the program's: left as it was.
        QCOMPARE(readFile(taken + "/kept"), QByteArray("the user's"));
    }
};

ORVANE_TEST_MAIN(TestSingleInstanceRoad)
#include "tst_singleinstanceroad.moc"
