#include "focusedlineedit.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <utility>

namespace {
const QString serialNumber = QStringLiteral("HW-B");
const QString prefix = QStringLiteral("com.verrow.orvane.");
constexpr int textKey = 1;
constexpr int selectAllKey = 2;
constexpr int pasteKey = 3; // a text key as the library gives it: copy-and-paste input
constexpr int passwordKey = 4; // a password key, pasted
const QString notTaken = QStringLiteral("Text entry: no window took the pasted text");

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Keeps the window busy when the paste shortcut reaches it, reading none of its events meanwhile:
// for busyMs at every shortcut, or once until busyUntil holds (at most 60 s). It fetches the
// clipboard that much later.
class BusyOnPaste : public QObject
{
public:
    int busyMs = 0;
    std::function<bool()> busyUntil;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_V && key->modifiers().testFlag(Qt::ControlModifier)) {
                if (busyMs > 0)
                    QThread::msleep(busyMs);
                if (const std::function<bool()> until = std::exchange(busyUntil, {})) {
                    QDeadlineTimer deadline(60000);
                    while (!until() && !deadline.hasExpired())
                        QThread::msleep(50);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
}

// The real program with a key-pad on the recording back end, its reports coming from a FIFO: keys
// holding built-in actions type into the focused window of this test, or into an xterm, with no
// plugin taking part. Passwords live in a private gnome-keyring (with_keyring.sh).
class TestHardwareBuiltins : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    FocusedLineEdit m_line;
    BusyOnPaste m_busy;

    bool press(int location)
    {
        const int code = MainRoad::keyCode(location);
        return code > 0 && m_script.report(code, 1) && m_script.report(code, 0);
    }

    // A paste row's start: "held before" on the clipboard, the empty field focused, and the field's
    // text noted at every Return for as long as atReturn lives.
    bool startPasteRow(QObject &atReturn, QStringList &texts)
    {
        QGuiApplication::clipboard()->setText("held before");
        connect(m_line.edit(), &QLineEdit::returnPressed, &atReturn, [this, &texts] { texts.append(m_line.edit()->text()); });
        return m_line.focus(QString());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display (run it under xvfb-run)");
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, serialNumber);
        const ProfileData page = store->getCurrentPageProfileData(main);
        QVERIFY(!MainRoad::placeOnPage(page, textKey, prefix + "system.text",
                                       {{"pastedText", "typed by a key"}, {"isSendingEnter", true},
                                        {"useCopyAndPaste", false}})
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(page, selectAllKey, prefix + "system.hotkey",
                                       MainRoad::hotkeySettings(0, true, 0x00))
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(page, pasteKey, prefix + "system.text",
                                       {{"pastedText", "pasted by a key"}, {"isSendingEnter", true}})
                     .isEmpty());
        QVERIFY(!MainRoad::placeOnPage(page, passwordKey, prefix + "system.password",
                                       {{"pastedText", "secret of a key"}, {"isSendingEnter", true},
                                        {"useCopyAndPaste", true}})
                     .isEmpty());
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());

        const QString home = TestEnvironment::instance().home();
        const QString script = home + "/reports.fifo";
        QVERIFY(m_script.create(script));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        // On the X display, so that the clipboard is the real one the windows fetch from.
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, script,
                                                home + "/records.txt"));
        QVERIFY(m_orvane->start());
        QVERIFY2(m_script.open(script, 30000), qPrintable(m_orvane->logText()));
        // The device shows its page once its keys hold their actions.
        const QString records = home + "/records.txt";
        QVERIFY2(QTest::qWaitFor([&records] { return readFile(records).contains("record " + serialNumber.toUtf8() + " 5 "); },
                                 30000),
                 qPrintable(m_orvane->logText()));
        // The test's window comes after the program's, so that it is the one in front.
        QVERIFY(!WindowDriver::waitForMainWindow(m_orvane->processId()).isEmpty());
        QVERIFY(m_line.show());
        m_line.edit()->installEventFilter(&m_busy);
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void textKeyTypesItsTextAndReturn()
    {
        QVERIFY(m_line.focus(QString()));
        QSignalSpy returned(m_line.edit(), &QLineEdit::returnPressed);
        QVERIFY(press(textKey));
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->text(), QString("typed by a key"), 20000);
        QTRY_COMPARE(returned.size(), 1);
    }

    // A window that pastes on Ctrl+V gets the text once and Return after it, also when it is busy
    // and fetches the text late: nothing is typed besides. Then the typed key's text follows, with
    // nothing of the paste between. The clipboard keeps a text; a password leaves it.
    void pasteKeyEntersItsTextOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::newRow("text, pasted at once") << pasteKey << 0 << "pasted by a key" << "pasted by a key";
        QTest::newRow("text, window busy for 1.5 s") << pasteKey << 1500 << "pasted by a key" << "pasted by a key";
        QTest::newRow("password, window busy for 1.5 s") << passwordKey << 1500 << "secret of a key" << "held before";
    }
    void pasteKeyEntersItsTextOnce()
    {
        QFETCH(int, key);
        QFETCH(int, busyMs);
        QFETCH(QString, text);
        QFETCH(QString, clipboardAfter);
        QClipboard *clipboard = QGuiApplication::clipboard();
        QStringList atReturn;
        // Counted for this row only, also when it fails midway.
        QObject row;
        QVERIFY(startPasteRow(row, atReturn));
        m_busy.busyMs = busyMs;
        const auto idle = qScopeGuard([this] { m_busy.busyMs = 0; });
        QVERIFY(press(key));
        QTRY_COMPARE_WITH_TIMEOUT(atReturn.size(), 1, 20000);
        QVERIFY(press(textKey));
        QTRY_COMPARE_WITH_TIMEOUT(atReturn.size(), 2, 20000);
        QCOMPARE(atReturn, QStringList({text, text + "typed by a key"}));
        QTRY_COMPARE(clipboard->text(), clipboardAfter);
    }

    // A window busy past the program's wait for its fetch gets no Return; once free, its paste brings
    // the key's text once (a password's: nothing, never what the clipboard held before), the log
    // telling which. A password key pressed right after enters its own text after it, each once; a
    // typed key's text then follows alone.
    void pasteIntoAWindowBusyPastTheWait_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QStringList>("atReturns");
        QTest::addColumn<QString>("clipboardAfter");
        const QString late = QStringLiteral("the text was entered late, without Return");
        QTest::newRow("text: entered once, late, without Return")
            << QList<int>{pasteKey} << late << QStringList{"pasted by a keytyped by a key"} << "pasted by a key";
        QTest::newRow("password: the late paste gets nothing")
            << QList<int>{passwordKey} << "it got nothing, so nothing was entered" << QStringList{"typed by a key"}
            << "held before";
        QTest::newRow("text, then a password right after: each once")
            << QList<int>{pasteKey, passwordKey} << late
            << QStringList{"pasted by a keysecret of a key", "pasted by a keysecret of a keytyped by a key"}
            << "pasted by a key";
    }
    void pasteIntoAWindowBusyPastTheWait()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, logged);
        QFETCH(QStringList, atReturns);
        QFETCH(QString, clipboardAfter);
        QClipboard *clipboard = QGuiApplication::clipboard();
        QStringList atReturn;
        QObject row;
        QVERIFY(startPasteRow(row, atReturn));
        const qsizetype gaveUp = m_orvane->logText().count(notTaken);
        const qsizetype told = m_orvane->logText().count(logged);
        // Busy from the first shortcut until the program has given up waiting for its fetch.
        m_busy.busyUntil = [&] { return m_orvane->logText().count(notTaken) > gaveUp; };
        const auto idle = qScopeGuard([this] { m_busy.busyUntil = {}; });
        for (int key : keys)
            QVERIFY(press(key));
        QVERIFY2(QTest::qWaitFor([&] { return m_orvane->logText().count(logged) > told; }, 30000),
                 qPrintable("the window got \"" + m_line.edit()->text() + "\"; the log:\n" + m_orvane->logText().right(1500)));
        // Whatever a paste still brings has come once the keys' Returns have.
        QTRY_COMPARE_WITH_TIMEOUT(atReturn.size(), atReturns.size() - 1, 20000);
        QVERIFY(press(textKey));
        QTRY_COMPARE_WITH_TIMEOUT(atReturn.size(), atReturns.size(), 20000);
        QCOMPARE(atReturn, atReturns);
        QTRY_COMPARE(clipboard->text(), clipboardAfter);
    }

    // A terminal does not paste on Ctrl+V and never fetches the text: it gets neither the text nor
    // Return, the program's log says so, and the typed key's text arrives alone. The clipboard keeps
    // the text for a paste of the user's own; a password leaves it.
    void pasteKeyIntoATerminalEntersNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::newRow("text") << pasteKey << "pasted by a key";
        QTest::newRow("password") << passwordKey << "held before";
    }
    void pasteKeyIntoATerminalEntersNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, clipboardAfter);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText("held before");
        const QString before = xdotool({"getwindowfocus"});
        QTemporaryDir folder;
        const QString typed = folder.filePath("typed.txt");
        QProcess xterm;
        xterm.start("xterm", {"-geometry", "60x8+300+40", "-e", "sh", "-c", "cat > " + typed});
        QVERIFY2(xterm.waitForStarted(), "xterm did not start");
        QString window;
        QVERIFY(QTest::qWaitFor([&] { return !(window = xdotool({"search", "--onlyvisible", "--pid",
                                                                 QString::number(xterm.processId())})).isEmpty(); },
                                20000));
        window = window.section('\n', 0, 0);
        QVERIFY(QTest::qWaitFor([&] {
            xdotool({"windowfocus", "--sync", window});
            return xdotool({"getwindowfocus"}) == window;
        }, 10000));
        const qsizetype told = m_orvane->logText().count(notTaken);
        QVERIFY(press(key));
        QVERIFY2(QTest::qWaitFor([&] { return m_orvane->logText().count(notTaken) > told; }, 30000),
                 qPrintable("the terminal got \"" + QString::fromUtf8(readFile(typed)) + "\""));
        QVERIFY(press(textKey));
        QVERIFY2(QTest::qWaitFor([&] { return readFile(typed).endsWith('\n'); }, 20000),
                 qPrintable("the terminal got \"" + QString::fromUtf8(readFile(typed)) + "\""));
        QCOMPARE(QString::fromUtf8(readFile(typed)), QString("typed by a key\n"));
        QCOMPARE(clipboard->text(), clipboardAfter);
        xterm.terminate();
        xterm.waitForFinished(5000);
        xdotool({"windowfocus", "--sync", before});
    }

    void hotkeyKeySelectsTheText()
    {
        QVERIFY(m_line.focus(QStringLiteral("select me")));
        QVERIFY(press(selectAllKey));
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->selectedText(), QString("select me"), 20000);
    }
};

ORVANE_TEST_MAIN(TestHardwareBuiltins)
#include "tst_hardwarebuiltins.moc"
