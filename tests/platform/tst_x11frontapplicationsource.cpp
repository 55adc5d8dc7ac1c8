#include "testenvironment.h"
#include "x11frontapplicationsource.h"

#include <QProcess>
#include <QSignalSpy>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The X11 front-application source on a private Xvfb: windows of real processes become active the
// way a window manager marks them.
class TestX11FrontApplicationSource : public QObject
{
    Q_OBJECT

private:
    QProcess m_xvfb;
    QByteArray m_displayName;
    Display *m_display = nullptr;

    Window windowOf(qint64 pid, const char *className)
    {
        const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
        const unsigned long value = pid;
        XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(&value), 1);
        XClassHint hint{const_cast<char *>(className), const_cast<char *>(className)};
        XSetClassHint(m_display, window, &hint);
        return window;
    }

    void activate(Window window)
    {
        const unsigned long value = window;
        XChangeProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False),
                        XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(&value), 1);
        XFlush(m_display);
    }

private slots:
    void initTestCase()
    {
        m_xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"});
        QVERIFY2(m_xvfb.waitForStarted(5000), "Xvfb is missing (install xvfb)");
        QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), 10000);
        m_displayName = ":" + m_xvfb.readLine().trimmed();
        m_display = XOpenDisplay(m_displayName.constData());
        QVERIFY(m_display);
    }

    void cleanupTestCase()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_xvfb.terminate();
        m_xvfb.waitForFinished(3000);
    }

    void activeWindowGivesItsProcessAndClass()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("orvane-front-app");
        QVERIFY(QFile::copy("/bin/sleep", program));
        QProcess app;
        app.start(program, {"30"});
        QVERIFY(app.waitForStarted());

        X11FrontApplicationSource source(m_displayName);
        QSignalSpy changed(&source, &FrontApplicationSource::frontApplicationChanged);
        QVERIFY(source.start());

        const Window first = windowOf(app.processId(), "FrontApp");
        const Window vanished = windowOf(999999, "Gone");
        activate(first);
        QVERIFY(changed.wait(5000));
        const auto application = changed.last().first().value<RunningApplication>();
        QCOMPARE(application.pid, app.processId());
        QCOMPARE(application.executable, program);
        QCOMPARE(application.classNames, (QStringList{"FrontApp", "FrontApp"}));
        QVERIFY(application.isIdentifiedBy("orvane-front-app"));

        // A window destroyed before it is looked at does not end the program.
        XDestroyWindow(m_display, vanished);
        activate(vanished);
        QTest::qWait(300);
        activate(first);
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(changed.last().first().value<RunningApplication>().pid, app.processId());
        app.kill();
        app.waitForFinished();
    }
};

ORVANE_TEST_MAIN(TestX11FrontApplicationSource)
#include "tst_x11frontapplicationsource.moc"
