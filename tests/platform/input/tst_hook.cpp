#include "globalkeyboardhook.h"
#include "hook.h"
#include "hotkeykeyvaluehandler.h"
#include "testenvironment.h"

#include <QProcess>
#include <QSignalSpy>

namespace {

unsigned short code(const char *name)
{
    return HotkeyKeyValueHandler::instance()->getValue_Show(QString::fromUtf8(name));
}

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Each event of the hook as a line: "down A", "flags Control", "up A", "button 1", "at 300,200".
class HookLog : public QObject
{
public:
    explicit HookLog(Hook *hook)
    {
        auto name = [](unsigned int value) { return HotkeyKeyValueHandler::instance()->getKey(static_cast<unsigned short>(value)); };
        connect(hook, &Hook::sendKeyDownValue, this, [this, name](unsigned int value) { lines << "down " + name(value); });
        connect(hook, &Hook::sendFlagsValue, this, [this, name](int value) { lines << "flags " + name(static_cast<unsigned int>(value)); });
        connect(hook, &Hook::sendKeyUpValue, this, [this, name](unsigned int value) { lines << "up " + name(value); });
        connect(hook, &Hook::sendMousePressValue, this, [this](unsigned int button) { lines << QString("button %1").arg(button); });
        connect(hook, &Hook::sendCurrentMouseCoordinate, this,
                [this](int x, int y) { lines << QString("at %1,%2").arg(x).arg(y); });
    }
    QStringList lines;
};

} // namespace

class TestHook : public QObject
{
    Q_OBJECT

private:
    Hook *hook = nullptr;

private slots:
    void initTestCase()
    {
        hook = Hook::instance();
        QVERIFY2(hook, "no X server with XInput 2 on $DISPLAY");
        QVERIFY2(xdotool({"version"}), "xdotool is missing");
    }

    void cleanup()
    {
        hook->disableHook();
        hook->disableMouseHook();
    }

    // Keys typed into another program reach it and are reported, nothing is grabbed.
    void keysTypedIntoAnotherProgram()
    {
        QProcess peer;
        auto end = qScopeGuard([&peer] {
            peer.kill();
            peer.waitForFinished();
        });
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        peer.setProcessEnvironment(environment);
        peer.start(TEXTFIELD_PEER, {"hook peer"});
        QVERIFY(peer.waitForStarted());
        QVERIFY2(xdotool({"search", "--sync", "--name", "hook peer", "windowfocus", "--sync"}), "the peer's window did not come");

        HookLog log(hook);
        hook->enableKeyboardHook();
        QVERIFY(xdotool({"key", "a"}));
        QTRY_COMPARE(log.lines, QStringList({"down A", "up A"}));
        QByteArray output;
        QTRY_VERIFY((output += peer.readAll()).contains("text:a\n"));

        log.lines.clear();
        QVERIFY(xdotool({"key", "ctrl+a"}));
        // xdotool releases the keys of a combination in the order it pressed them.
        QTRY_COMPARE(log.lines, QStringList({"flags Control", "down A", "up Control", "up A"}));
        QTest::qWait(200);
        QVERIFY2(!peer.readAll().contains("text:"), "the field changed");

        hook->disableHook();
        log.lines.clear();
        QVERIFY(xdotool({"key", "b"}));
        QTRY_VERIFY((output += peer.readAll()).contains("text:b\n"));
        QTest::qWait(100);
        QCOMPARE(log.lines, QStringList());
    }

    // Keys as the hook names them: left and right modifiers apart, the keypad apart. The keys are
    // X key codes (the kernel's codes plus 8), so xdotool adds no modifier of its own.
    void keyNames_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("right Shift") << "62" << QStringList{"flags R-Shift", "up R-Shift"};
        QTest::newRow("left Shift") << "50" << QStringList{"flags Shift", "up Shift"};
        QTest::newRow("right Control") << "105" << QStringList{"flags R-Control", "up R-Control"};
        QTest::newRow("left Super") << "133" << QStringList{"flags Command", "up Command"};
        QTest::newRow("keypad 1") << "87" << QStringList{"down NumPad 1", "up NumPad 1"};
        QTest::newRow("1") << "10" << QStringList{"down 1", "up 1"};
        QTest::newRow("F5") << "71" << QStringList{"down F5", "up F5"};
        QTest::newRow("Return") << "36" << QStringList{"down Return", "up Return"};
        QTest::newRow("Scroll Lock, outside the table") << "78" << QStringList{};
    }
    void keyNames()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, lines);
        HookLog log(hook);
        hook->enableKeyboardHook();
        QVERIFY(xdotool({"key", keys, "Escape"}));
        lines << "down Esc" << "up Esc";
        QTRY_VERIFY2(log.lines == lines, qPrintable(log.lines.join("; ")));
    }

    // A held key: one press, then repeats, then one release; the hook itself reports one press.
    void heldKeyRepeats()
    {
        GlobalKeyboardHook global;
        QSignalSpy pressed(&global, &GlobalKeyboardHook::keyPressed);
        QSignalSpy released(&global, &GlobalKeyboardHook::keyReleased);
        HookLog log(hook);
        hook->enableKeyboardHook();
        QVERIFY(xdotool({"keydown", "c"}));
        QTRY_VERIFY_WITH_TIMEOUT(pressed.size() >= 3, 5000);
        QVERIFY(xdotool({"keyup", "c"}));
        QTRY_COMPARE(released.size(), 1);
        QCOMPARE(released.at(0).at(0).value<quint16>(), code("C"));
        QCOMPARE(pressed.at(0).at(0).value<quint16>(), code("C"));
        QCOMPARE(pressed.at(0).at(1).toBool(), false);
        for (int i = 1; i < pressed.size(); ++i)
            QCOMPARE(pressed.at(i).at(1).toBool(), true);
        QTRY_COMPARE(log.lines, QStringList({"down C", "up C"}));
    }

    void mouse()
    {
        HookLog log(hook);
        QVERIFY(!hook->isMouseHookEnabled());
        hook->enableMouseHook();
        QVERIFY(hook->isMouseHookEnabled());
        QVERIFY(xdotool({"mousemove", "300", "200", "click", "1"}));
        QTRY_VERIFY(log.lines.contains("button 1"));
        QVERIFY2(log.lines.contains("at 300,200"), qPrintable(log.lines.join(';')));
        QCOMPARE(log.lines.last(), QString("button 1"));

        log.lines.clear();
        QVERIFY(xdotool({"click", "4"}));
        QTest::qWait(200);
        QCOMPARE(log.lines, QStringList());

        hook->disableMouseHook();
        QVERIFY(xdotool({"mousemove", "10", "10", "click", "3"}));
        QTest::qWait(200);
        QCOMPARE(log.lines, QStringList());
    }
};

ORVANE_TEST_MAIN(TestHook)
#include "tst_hook.moc"
