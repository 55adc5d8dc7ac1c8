#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowmanager.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRect>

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

QRect geometry(const QString &window)
{
    QRect rect;
    for (const QString &line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            rect.moveLeft(value);
        else if (line.startsWith("Y="))
            rect.moveTop(value);
        else if (line.startsWith("WIDTH="))
            rect.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            rect.setHeight(value);
    }
    return rect;
}

QStringList visibleWindows(qint64 pid)
{
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
}

// The program's visible main window, by its size; empty while it is put away.
QString mainWindow(qint64 pid)
{
    for (const QString &window : visibleWindows(pid)) {
        if (geometry(window).width() >= 800)
            return window;
    }
    return QString();
}

// A visible window of the program between those sizes, other than the windows excepted; empty when
// none.
QString windowSized(qint64 pid, int least, int most, const QStringList &except = {})
{
    for (const QString &window : visibleWindows(pid)) {
        const QRect rect = geometry(window);
        if (!except.contains(window) && rect.width() <= most && rect.height() <= most && rect.width() >= least
            && rect.height() >= least)
            return window;
    }
    return QString();
}

// The program's windows from the bottom of the stack to its top, as the window manager stacks them.
QStringList stacking()
{
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    if (!xprop.waitForFinished(10000))
        return {};
    QStringList windows;
    const QString list = QString::fromLatin1(xprop.readAllStandardOutput()).section('#', 1);
    for (const QString &id : list.split(',', Qt::SkipEmptyParts))
        windows.append(QString::number(id.trimmed().toULongLong(nullptr, 16)));
    return windows;
}

// Closes the focused window as a user does. On a loaded machine the focus may still be moving when
// the keys come: activated and typed again.
bool closeByKeys(const QString &window, const std::function<bool()> &closed)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        xdotool({"windowactivate", "--sync", window});
        xdotool({"key", "alt+F4"});
        if (QTest::qWaitFor(closed, testTime(4000)))
            return true;
    }
    return false;
}
}

// Closing the main window under a real window manager: with a system tray (trayer) the program goes
// to the tray, whose icon stays and whose menu brings the window back, and a second start shows it
// too; without a tray, closing asks whether to exit.
class TestWindowClose : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    QProcess m_tray;
    std::unique_ptr<OrvaneProcess> m_orvane;

    qint64 pid() const { return m_orvane->processId(); }

    // Opens the tray menu with a click of the mouse button on the icon; the menu's window, empty when
    // it did not open (the menu: a window that was not there before, taller than a tool tip, with its
    // entries one under the other; an exit question shown already has a menu's size). A busy program
    // may take the first click before its icon is ready for it: one more click, once.
    QString openTrayMenu(const QString &icon, const char *button)
    {
        const QPoint at = geometry(icon).center();
        const QStringList before = visibleWindows(pid());
        QString menu;
        const auto menuOpens = [&](int ms) {
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", button});
            return QTest::qWaitFor([&] { return !(menu = windowSized(pid(), 80, 400, before)).isEmpty(); }, ms);
        };
        return menuOpens(testTime(5000)) || menuOpens(testTime(10000)) ? menu : QString();
    }

    // Clicks the menu's first entry ("Show") or its last ("Exit").
    static void takeEntry(const QString &menu, bool first)
    {
        const QRect entries = geometry(menu);
        xdotool({"mousemove", QString::number(entries.left() + entries.width() / 2),
                 QString::number(first ? entries.top() + 14 : entries.bottom() - 14), "click", "1"});
    }

    // The open menu's first entry shows the hidden window again, and the menu goes.
    void showFromTheMenu(const QString &menu)
    {
        QVERIFY2(!menu.isEmpty(), "the tray menu did not open");
        takeEntry(menu, true);
        QVERIFY2(QTest::qWaitFor([&] { return !mainWindow(pid()).isEmpty(); }, testTime(10000)), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return !visibleWindows(pid()).contains(menu); }, testTime(5000)));
    }

    // The tray icon, once it shows; empty when it never did.
    QString trayIcon()
    {
        QString icon;
        (void)QTest::qWaitFor([&] { return !(icon = windowSized(pid(), 8, 64)).isEmpty(); }, testTime(10000));
        return icon;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_windowManager.start(), "openbox and xprop are needed (scripts/install-deps.sh --tests)");
        m_tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                                "--height", "28", "--SetDockType", "true"});
        QVERIFY2(m_tray.waitForStarted(), "trayer is needed (scripts/install-deps.sh --tests)");
        QVERIFY(QTest::qWaitFor([] { return !xdotool({"search", "--onlyvisible", "--class", "trayer"}).isEmpty(); },
                                testTime(10000)));
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start());
        QVERIFY2(m_orvane->waitForLog("Run a.exec()."), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return !mainWindow(pid()).isEmpty(); }, testTime(15000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_tray.terminate();
        m_tray.waitForFinished(5000);
        m_windowManager.stop();
    }

    // Closed, the window goes and the tray icon stays; the tray menu's first entry shows the window.
    void trayBringsTheWindowBack()
    {
        const QString icon = trayIcon();
        QVERIFY2(!icon.isEmpty(), "the tray icon never showed");
        QVERIFY(closeByKeys(mainWindow(pid()), [&] { return mainWindow(pid()).isEmpty(); }));
        QVERIFY2(visibleWindows(pid()).contains(icon), "the tray icon went with the window");
        showFromTheMenu(openTrayMenu(icon, "3"));
    }

    // A click or a double-click on the icon does nothing of its own: the window stays hidden until
    // the menu's first entry is taken.
    void trayClicksDoNothingOfTheirOwn()
    {
        const QString icon = trayIcon();
        QVERIFY2(!icon.isEmpty(), "the tray icon never showed");
        QVERIFY(closeByKeys(mainWindow(pid()), [&] { return mainWindow(pid()).isEmpty(); }));
        const QPoint at = geometry(icon).center();
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2", "--delay",
                 "80", "1"});
        // The menu of the next click shows that the program has taken the clicks before it; a window
        // they brought back would be on the screen a moment later.
        const QString menu = openTrayMenu(icon, "3");
        QVERIFY2(!menu.isEmpty(), "the tray menu did not open");
        QVERIFY2(!QTest::qWaitFor([&] { return !mainWindow(pid()).isEmpty(); }, testTime(1500)),
                 "a click on the tray icon brought the window back");
        showFromTheMenu(menu);
    }

    // With only the tray icon left, the menu's Exit asks in the middle of the screen, in the program's
    // dark look; Escape keeps the program, and the menu's first entry brings the window back.
    void trayExitWithTheWindowHidden()
    {
        const QString icon = trayIcon();
        QVERIFY(!icon.isEmpty());
        QVERIFY(closeByKeys(mainWindow(pid()), [&] { return mainWindow(pid()).isEmpty(); }));
        const QString menu = openTrayMenu(icon, "3");
        QVERIFY2(!menu.isEmpty(), "the tray menu did not open");
        takeEntry(menu, false);
        QString question;
        QVERIFY2(QTest::qWaitFor([&] { return !(question = windowSized(pid(), 100, 600, {icon, menu})).isEmpty(); },
                                 testTime(10000)),
                 "no exit question");
        const QStringList display = xdotool({"getdisplaygeometry"}).split(' ');
        QVERIFY(display.size() == 2);
        const QPoint middle(display.at(0).toInt() / 2, display.at(1).toInt() / 2);
        QRect shown;
        // The window manager may place it a moment after it maps.
        const bool centred = QTest::qWaitFor([&] {
            shown = geometry(question);
            const QPoint off = shown.center() - middle;
            return qAbs(off.x()) < 60 && qAbs(off.y()) < 60;
        }, testTime(5000));
        QVERIFY2(centred, qPrintable(QString("the question stands at %1,%2, the middle is %3,%4")
                                         .arg(shown.center().x()).arg(shown.center().y()).arg(middle.x()).arg(middle.y())));
        QProcess grab;
        grab.start("import", {"-window", question, "png:-"});
        QVERIFY2(grab.waitForFinished(10000) && grab.exitCode() == 0, "import (imagemagick) is needed");
        const QImage picture = QImage::fromData(grab.readAllStandardOutput(), "PNG");
        QVERIFY(!picture.isNull());
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
        }
        QVERIFY2(dark > picture.width() * picture.height() / 2, "the question is not in the dark look");

        xdotool({"windowactivate", "--sync", question});
        xdotool({"key", "Escape"});
        QVERIFY(QTest::qWaitFor([&] { return !visibleWindows(pid()).contains(question); }, testTime(5000)));
        showFromTheMenu(openTrayMenu(icon, "3"));
    }

    // The menu's Exit asks in front of the shown window; a click into the main window leaves the
    // question over it, and asking again brings it forward. Cancel keeps the program.
    void trayExitAsksInFront()
    {
        const QString window = mainWindow(pid());
        QVERIFY(!window.isEmpty());
        xdotool({"windowactivate", "--sync", window});
        const QString icon = trayIcon();
        const auto chooseExit = [&] {
            const QString menu = openTrayMenu(icon, "3");
            if (menu.isEmpty())
                return false;
            takeEntry(menu, false);
            return QTest::qWaitFor([&] { return !visibleWindows(pid()).contains(menu); }, testTime(5000));
        };
        const auto inFront = [&](const QString &question) {
            return QTest::qWaitFor([&] {
                const QStringList order = stacking();
                return order.contains(question) && order.indexOf(question) > order.indexOf(window)
                       && xdotool({"getactivewindow"}) == question;
            }, testTime(5000));
        };
        QVERIFY2(chooseExit(), "the tray menu did not open");
        QString question;
        QVERIFY2(QTest::qWaitFor([&] { return !(question = windowSized(pid(), 100, 600, {window})).isEmpty(); },
                                 testTime(10000)),
                 "no exit question");
        QVERIFY2(inFront(question), "the question opened behind the window or without the focus");

        // A click into the main window, away from the question.
        const QRect main = geometry(window);
        xdotool({"mousemove", QString::number(main.left() + 40), QString::number(main.bottom() - 40), "click", "1"});
        QVERIFY(QTest::qWaitFor([&] { return xdotool({"getactivewindow"}) == window; }, testTime(5000)));
        // The window manager restacks a moment after the click, if at all.
        QVERIFY2(!QTest::qWaitFor([&] {
            const QStringList order = stacking();
            return order.indexOf(question) < order.indexOf(window);
        }, testTime(300)), "the main window went over the question");
        QVERIFY(chooseExit());
        QVERIFY2(inFront(question), "asked again, the question stayed behind or without the focus");

        xdotool({"key", "Escape"});
        QVERIFY(QTest::qWaitFor([&] { return !visibleWindows(pid()).contains(question); }, testTime(5000)));
        QVERIFY(!mainWindow(pid()).isEmpty());
    }

    // A second start hands over to the running program, says so, and the window comes to the front.
    void secondStartShowsTheRunningWindow()
    {
        const QString window = mainWindow(pid());
        QVERIFY(closeByKeys(window, [&] { return mainWindow(pid()).isEmpty(); }));
        OrvaneProcess same(TestEnvironment::instance().home());
        QProcessEnvironment environment = same.environment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QProcess second;
        second.setProcessEnvironment(environment);
        QElapsedTimer started;
        started.start();
        second.start(ORVANE_BINARY, {});
        QVERIFY(second.waitForFinished(testTime(30000)));
        // Taken by the running program: a success.
        QCOMPARE(second.exitCode(), 0);
        qInfo() << "the second start ended after" << started.elapsed() << "ms";
        const QString said = QString::fromLocal8Bit(second.readAllStandardError());
        QVERIFY2(said.contains("already running; its window was shown"), qPrintable(said));
        QVERIFY2(QTest::qWaitFor([&] { return !mainWindow(pid()).isEmpty(); }, testTime(10000)), qPrintable(m_orvane->logText()));
    }

    // Without a tray nothing could bring a hidden window back: closing asks whether to exit, and
    // Cancel keeps the window.
    void withoutATrayClosingAsksToExit()
    {
        m_tray.terminate();
        QVERIFY(m_tray.waitForFinished(5000));
        const QString window = mainWindow(pid());
        QString question;
        QVERIFY(closeByKeys(window, [&] { return !(question = windowSized(pid(), 100, 600, {window})).isEmpty(); }));
        QVERIFY(!mainWindow(pid()).isEmpty());
        xdotool({"windowactivate", "--sync", question});
        xdotool({"key", "Escape"});
        QVERIFY(QTest::qWaitFor([&] { return windowSized(pid(), 100, 600, {window}).isEmpty(); }, testTime(5000)));
        QVERIFY(!mainWindow(pid()).isEmpty());
    }
};

ORVANE_TEST_MAIN(TestWindowClose)
#include "tst_windowclose.moc"
