#include "orvaneprocess.h"
#include "testenvironment.h"

#include <QProcess>

namespace {
// xdotool's answer, trimmed; empty when it failed or found nothing.
QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The program's visible main window, by its process.
QString visibleWindow(qint64 pid)
{
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "."}).section('\n', 0, 0);
}
}

// Closing the main window under a real window manager puts the program away; it keeps running and
// a second start brings the window back.
class TestWindowClose : public QObject
{
    Q_OBJECT

private:
    QProcess m_windowManager;

private slots:
    void initTestCase()
    {
        m_windowManager.start("openbox", {"--sm-disable"});
        QVERIFY2(m_windowManager.waitForStarted(), "openbox is needed (scripts/install-deps.sh --tests)");
        QTest::qWait(500);
    }

    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    }

    void closeHidesAndSecondStartShows()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QString window;
        QVERIFY(QTest::qWaitFor([&] { return !(window = visibleWindow(orvane.processId())).isEmpty(); }, 15000));

        // Typed to the focused window: a key sent to a named window can leave Alt and F4 held in the
        // server, and the window manager then closes every window that gets the focus. On a loaded
        // machine the focus may still be moving when the keys come: activated and typed again.
        bool hidden = false;
        for (int attempt = 0; attempt < 3 && !hidden; ++attempt) {
            xdotool({"windowactivate", "--sync", window});
            xdotool({"key", "alt+F4"});
            hidden = QTest::qWaitFor([&] { return visibleWindow(orvane.processId()).isEmpty(); }, 4000);
        }
        QVERIFY2(hidden, qPrintable(orvane.logText()));
        QTest::qWait(500);
        QVERIFY(visibleWindow(orvane.processId()).isEmpty());

        OrvaneProcess second(TestEnvironment::instance().home());
        second.environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(second.start());
        QCOMPARE(second.waitForExit(), 1);
        QVERIFY2(QTest::qWaitFor([&] { return !visibleWindow(orvane.processId()).isEmpty(); }, 10000),
                 qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestWindowClose)
#include "tst_windowclose.moc"
