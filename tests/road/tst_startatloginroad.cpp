#include "desktopentry.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace WindowDriver;

// "Start at login" of the build installed with `cmake --install` under a prefix of the test's own, as
// a user starts the installed program in an X window under a window manager, nothing written
// before: its box shows on the dark General page, a click on it writes the autostart entry naming
// the installed program as its TryExec, an entry left naming a removed program reads unticked until
// a click makes it this program's, and scripts/uninstall.sh takes that entry away with the program
// while the user's own entries stay. Screenshots stay in the build tree.

namespace {
// The middle of the topmost check box of the General page's column drawn with a light edge: the
// "Start at login" box. Its top edge is a run of the edge's grey as wide as the box; null when no box
// shows (a dark box on the dark page, as it was drawn once).
QPoint firstLightBox(const QImage &page)
{
    const ScreenRegion::Test edge = ScreenRegion::near(QColor(0xAA, 0xAA, 0xAA), 16);
    for (int y = 40; y < page.height(); ++y) {
        int run = 0;
        for (int x = 150; x < 200 && x < page.width(); ++x) {
            run = edge(page.pixelColor(x, y)) ? run + 1 : 0;
            if (run == 10)
                return QPoint(x - 9 + 6, y + 6);
        }
    }
    return {};
}

QString autostartFile(const QString &name)
{
    return TestEnvironment::instance().home() + "/.config/autostart/" + name;
}
}

class TestStartAtLoginRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    QString m_prefix;

    QString program() const { return QFileInfo(m_prefix + "/bin/orvane").canonicalFilePath(); }

    // The installed program started as a user starts it, its settings window opened from the main
    // window's toolbar; the settings window, empty when it did not come.
    QString startWithSettings(OrvaneProcess &orvane)
    {
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        if (!orvane.start({}, m_prefix + "/bin/orvane") || waitForMainWindow(orvane.processId()).isEmpty())
            return {};
        const QString main = namedWindow(orvane.processId(), "orvane");
        if (main.isEmpty())
            return {};
        QTest::qWait(testTime(500));
        const QString settings = openSettings(orvane.processId(), main);
        QTest::qWait(testTime(500));
        return settings;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox"});
        QVERIFY(m_windowManager.start());
        m_prefix = TestEnvironment::instance().home() + "/prefix";
        const QString failure = MainRoad::installBuild(QStringLiteral(CMAKE_COMMAND), QStringLiteral(ORVANE_BUILD_DIR), m_prefix);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { m_windowManager.stop(); }

    // The box is drawn light-edged on the dark page; a click writes the entry of the installed
    // program, which a desktop skips once that program is gone.
    void boxWritesTheEntryOfTheInstalledProgram()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        const QString settings = startWithSettings(orvane);
        QVERIFY2(!settings.isEmpty(), qPrintable(orvane.logText()));
        const QImage page = windowPicture(settings);
        page.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/startatlogin-settings.png"));
        // The box shows: a light edge on the page's grey, level with its text.
        const QPoint startAtLoginBox = firstLightBox(page);
        QVERIFY2(!startAtLoginBox.isNull(), "no check box shows on the General page");

        const QString entry = autostartFile("orvane.desktop");
        QVERIFY(!QFile::exists(entry));
        QVERIFY(clickIn(settings, startAtLoginBox));
        // A lower box clicked in its place (the Start at login box dark on the page) writes nothing.
        QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(entry); }, testTime(5000)),
                 qPrintable(QString("the topmost light box, at %1,%2, is not Start at login")
                                .arg(startAtLoginBox.x()).arg(startAtLoginBox.y())));
        QCOMPARE(DesktopEntry(entry).tryExec(), program());
        QCOMPARE(DesktopEntry(entry).commandLine({}), QStringList{program()});
        QTest::qWait(testTime(300));
        windowPicture(settings).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/startatlogin-ticked.png"));
        QCOMPARE(orvane.stop(), 0);
    }

    // An entry left by an install that is gone, with the minimised start: the box reads unticked, and
    // a click on it writes the entry of this program, still minimised.
    void entryOfARemovedProgramReadsUnticked()
    {
        const QString entry = autostartFile("orvane.desktop");
        writeFile(entry, "[Desktop Entry]\nType=Application\nName=Orvane\nTryExec=/opt/removed/bin/orvane\n"
                         "Exec=/opt/removed/bin/orvane --RunInBackground\nTerminal=false\n");
        OrvaneProcess orvane(TestEnvironment::instance().home());
        const QString settings = startWithSettings(orvane);
        QVERIFY2(!settings.isEmpty(), qPrintable(orvane.logText()));
        const QImage page = windowPicture(settings);
        page.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/startatlogin-removed-program.png"));
        // The topmost box is light-edged and holds no blue tick.
        const QPoint box = firstLightBox(page);
        QVERIFY2(!box.isNull(), "no unticked box shows on the General page");
        const ScreenRegion::Test tick = ScreenRegion::near(QColor(0, 120, 255), 40);
        QVERIFY2(!ScreenRegion::any(page, ScreenRegion::around(box, 12).intersected(QRect(0, 0, page.width(), box.y() + 8)), tick),
                 "Start at login reads ticked for a program that is gone");

        QVERIFY(clickIn(settings, box));
        QVERIFY2(QTest::qWaitFor([&] { return DesktopEntry(entry).tryExec() == program(); }, testTime(5000)),
                 readFile(entry).constData());
        QCOMPARE(DesktopEntry(entry).commandLine({}), (QStringList{program(), "--RunInBackground"}));
        QTest::qWait(testTime(300));
        windowPicture(settings).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/startatlogin-removed-program-ticked.png"));
        QCOMPARE(orvane.stop(), 0);
    }

    // The uninstall takes the entry that starts its program, and leaves the user's own.
    void uninstallTakesTheEntry()
    {
        const QString entry = autostartFile("orvane.desktop");
        QVERIFY(QFile::exists(entry));
        writeFile(autostartFile("mine.desktop"), "[Desktop Entry]\nType=Application\nName=Mine\nExec=/usr/bin/true\n");
        QProcess uninstall;
        uninstall.setProcessChannelMode(QProcess::MergedChannels);
        uninstall.start("bash", {QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../scripts/uninstall.sh"), m_prefix});
        QVERIFY(uninstall.waitForFinished(testTime(60000)));
        const QByteArray said = uninstall.readAll();
        QVERIFY2(uninstall.exitCode() == 0, said.constData());
        QVERIFY(!QFileInfo::exists(m_prefix + "/bin/orvane"));
        QVERIFY2(!QFile::exists(entry), said.constData());
        QVERIFY(QFile::exists(autostartFile("mine.desktop")));
    }
};

ORVANE_TEST_MAIN(TestStartAtLoginRoad)
#include "tst_startatloginroad.moc"
