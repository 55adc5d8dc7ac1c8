/*
 * Sends keys, text, pointer actions and clipboard pastes through the X server and checks what
 * arrives in a real window of this process. The window holds an EventRecorder, which turns input
 * events into text lines, and a QLineEdit, which shows typed and pasted text; focus() picks the
 * one that gets the keys and empties the recorder's log. Input comes back through the event loop,
 * so checks on it poll. The tests share the window, the lock keys, the pointer and the clipboard,
 * so a late event or a lock left on would show up in the next test.
 */
#include "hotkeykeyvaluehandler.h"
#include "inputbackend.h"
#include "quartzmouse.h"
#include "simulatedkeyboardevent.h"
#include "simulatedmouseevent.h"
#include "testenvironment.h"
#include "testtime.h"
#include "textpaste.h"
#include "winclipboard.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWidget>

#include <X11/keysym.h>

namespace {

// Writes down the key, mouse and wheel events it gets, one line each.
class EventRecorder : public QWidget
{
public:
    EventRecorder()
    {
        setFocusPolicy(Qt::StrongFocus);
        // Large enough to hold the points the mouse tests use, the farthest being 200,150.
        setMinimumSize(300, 200);
    }

    // Lines look like "press Control_L", "release 1 40,30" or "wheel 0,120"; tests compare the
    // whole list, so an extra event fails them too.
    QStringList lines;
    // One entry for each press that is not an auto-repeat, so its size can be compared with the
    // number of keys sent.
    QList<quint32> pressedKeysyms;
    // Taken from the latest press and not reset by focus(), so it means something only after a new
    // press has arrived.
    Qt::KeyboardModifiers lastModifiers;

protected:
    // Overrides event() and not the separate key handlers, because QWidget::event() would use Tab
    // to move the focus away. Returning true also keeps handled events from going on to the
    // parent.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            // A key held a little long on a slow machine would otherwise add presses nobody sent.
            if (key->isAutoRepeat())
                return true;
            const bool press = event->type() == QEvent::KeyPress;
            if (press) {
                // Under X the native virtual key is the keysym, which is what the key table lists.
                pressedKeysyms.append(key->nativeVirtualKey());
                lastModifiers = key->modifiers();
            }
            lines.append(QString("%1 %2").arg(press ? "press" : "release", InputBackend::keysymName(key->nativeVirtualKey())));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const char *kind = event->type() == QEvent::MouseButtonPress     ? "press"
                               : event->type() == QEvent::MouseButtonRelease ? "release"
                               : event->type() == QEvent::MouseMove          ? "move"
                                                                             : "double";
            // A move has no button of its own, so the buttons held down are logged for it: a left
            // drag gives "move 1 200,150". Mouse tracking is off by default, so moves with no
            // button held never get here and the click tests see no move lines.
            lines.append(QString("%1 %2 %3,%4")
                             .arg(kind)
                             .arg(int(event->type() == QEvent::MouseMove ? mouse->buttons() : mouse->button()))
                             .arg(mouse->position().toPoint().x())
                             .arg(mouse->position().toPoint().y()));
            return true;
        }
        case QEvent::Wheel: {
            const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
            lines.append(QString("wheel %1,%2").arg(delta.x()).arg(delta.y()));
            return true;
        }
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace

class TestXInput : public QObject
{
    Q_OBJECT

private:
    QWidget m_window;
    // The layout hands this widget and the recorder to m_window, which deletes them.
    QLineEdit *m_edit = nullptr;
    EventRecorder *m_recorder = nullptr;

    // Finds the key code by the label shown for the key, such as "⇧", in the form
    // SimulatedKeyboardEvent takes.
    static unsigned short code(const char *name) { return HotkeyKeyValueHandler::instance()->getValue_Show(name); }

    void focus(QWidget *widget)
    {
        widget->setFocus();
        // Keys sent before the focus has moved would go to the other widget, and the log is
        // emptied only after the wait so that it starts clean for the caller.
        QTRY_VERIFY(widget->hasFocus());
        m_recorder->lines.clear();
        m_recorder->pressedKeysyms.clear();
    }

    // Asks the X server through a separate program, so the answer does not rest on this program's
    // own idea of the pointer. A failure gives -1,-1, which no test expects.
    QPoint pointerFromXdotool()
    {
        QProcess xdotool;
        xdotool.start("xdotool", {"getmouselocation", "--shell"});
        if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0)
            return QPoint(-1, -1);
        QPoint point;
        // The output has one NAME=value pair a line; "X=123" gives 123 after the first two
        // characters, and other names are passed over.
        for (const QByteArray &line : xdotool.readAllStandardOutput().split('\n')) {
            if (line.startsWith("X="))
                point.setX(line.mid(2).toInt());
            else if (line.startsWith("Y="))
                point.setY(line.mid(2).toInt());
        }
        return point;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display (run it under xvfb-run)");
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QFAIL("This test needs xdotool (scripts/install-deps.sh installs it)");
        auto *layout = new QVBoxLayout(&m_window);
        m_edit = new QLineEdit;
        m_recorder = new EventRecorder;
        layout->addWidget(m_edit);
        layout->addWidget(m_recorder);
        m_window.move(50, 50);
        m_window.show();
        m_window.activateWindow();
        // Simulated keys go to whichever window has the focus, so no test may start before this
        // one is active.
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
    }

    // Every key of the table reaches the focused window as the key it names.
    void everyKeyOfTheTable()
    {
        focus(m_recorder);
        // The numeric pad rows name the digit keys, which X gives with Num Lock on.
        QVERIFY(InputBackend::current().key(XK_Num_Lock, true));
        QVERIFY(InputBackend::current().key(XK_Num_Lock, false));
        // The Num Lock press is waited for and then dropped; arriving later, it would shift every
        // entry against the expected list.
        QTRY_COMPARE(m_recorder->pressedKeysyms.size(), 1);
        m_recorder->pressedKeysyms.clear();

        SimulatedKeyboardEvent keyboard;
        QList<quint32> expected;
        for (const HotkeyKeyRow &row : HotkeyKeyValueHandler::rows()) {
            // A row without a keysym has nothing to compare the arriving key with.
            if (!row.keysym)
                continue;
            const int times = row.keysym == XK_Caps_Lock ? 2 : 1;  // twice, so Caps Lock ends off
            for (int i = 0; i < times; ++i) {
                QVERIFY2(keyboard.sendKeyDown(row.code), row.name);
                QVERIFY2(keyboard.sendKeyUp(row.code), row.name);
                // Added once for each time the key is sent, so Caps Lock counts twice here as it
                // does in the recorder.
                expected.append(row.keysym);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->pressedKeysyms.size(), expected.size(), 10000);
        // Names are compared instead of numbers so that a failure tells which key went wrong.
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(InputBackend::keysymName(m_recorder->pressedKeysyms.at(i)), InputBackend::keysymName(expected.at(i)));

        // The second press turns Num Lock off again for the tests that follow, and adds the one
        // entry counted below.
        QVERIFY(InputBackend::current().key(XK_Num_Lock, true));
        QVERIFY(InputBackend::current().key(XK_Num_Lock, false));
        QTRY_COMPARE(m_recorder->pressedKeysyms.size(), expected.size() + 1);
        // The last release must be in before the next test clears the lines.
        QTRY_COMPARE(m_recorder->lines.constLast(), QStringLiteral("release Num_Lock"));
    }

    void combinationArrivesInOrder()
    {
        focus(m_recorder);
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.implementSimulateKeyboardInput(QList<unsigned short>{code("⌃"), code("⇧"), code("A")}, false));
        // Keys go down in the order given and come up in reverse, so the modifiers surround the
        // letter on both sides.
        const QStringList expected{"press Control_L", "press Shift_L", "press A",
                                   "release A", "release Shift_L", "release Control_L"};
        QTRY_COMPARE(m_recorder->lines.size(), expected.size());
        QCOMPARE(m_recorder->lines, expected);
        // The press of A is the last one, with both modifiers already down.
        QCOMPARE(m_recorder->lastModifiers, Qt::ControlModifier | Qt::ShiftModifier);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("accent off the keymap") << QString::fromUtf8("héllo");
        QTest::newRow("shifted keys and symbols") << "Hello, World! (1+2=3) ~_\"";
        // The emoji lies beyond 16 bits and takes two QChars in a QString, so sending it one QChar
        // at a time would not give the same text.
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("€ ß Ω ü ✓ 😀");
    }

    void typing()
    {
        QFETCH(QString, text);
        // The rows share this field, and text left from the row before would spoil the comparison.
        m_edit->clear();
        focus(m_edit);
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.sendString(text));
        QTRY_COMPARE(m_edit->text(), text);
    }

    void pointerMove()
    {
        SimulatedMouseEvent mouse;
        QVERIFY(mouse.simulateMouseMove(123, 456, true));
        // Compared at once and without polling, so the move has to be known to the server by the
        // time the call returns.
        QCOMPARE(pointerFromXdotool(), QPoint(123, 456));
        QVERIFY(mouse.simulateMouseMove(1279, 0, true));
        QCOMPARE(pointerFromXdotool(), QPoint(1279, 0));
    }

    void clicksAndWheel()
    {
        focus(m_recorder);
        const QPoint local(40, 30);
        // The mouse functions take screen positions while the recorder logs positions inside
        // itself, so the point is needed in both forms.
        const QPoint global = m_recorder->mapToGlobal(local);
        SimulatedMouseEvent mouse;
        QVERIFY(mouse.simulateMouseClick(0, global.x(), global.y(), true, true, false));
        const QString at = QString("%1,%2").arg(local.x()).arg(local.y());
        // The log shows Qt's button value and not the index passed in: 0 gives 1 (left), 1 gives 2
        // (right), 4 gives 8 and 5 gives 16.
        QTRY_COMPARE(m_recorder->lines, QStringList({"press 1 " + at, "release 1 " + at}));

        m_recorder->lines.clear();
        // Waiting past the double-click interval starts a new click sequence; otherwise Qt could
        // report a press as a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(mouse.simulateMouseClick(1, global.x(), global.y(), true, true, false));
        QTRY_COMPARE(m_recorder->lines, QStringList({"press 2 " + at, "release 2 " + at}));

        m_recorder->lines.clear();
        QVERIFY(mouse.simulateMouseClick(4, global.x(), global.y(), true, true, false));
        QVERIFY(mouse.simulateMouseClick(5, global.x(), global.y(), true, true, false));
        QTRY_COMPARE(m_recorder->lines, QStringList({"press 8 " + at, "release 8 " + at, "press 16 " + at,
                                                     "release 16 " + at}));

        m_recorder->lines.clear();
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(mouse.simulateMouseDoubleClick(0, global.x(), global.y(), false));
        // Qt delivers the second press of a double click as a double-click event in place of a
        // press, hence "double" between the two releases.
        QTRY_COMPARE(m_recorder->lines,
                     QStringList({"press 1 " + at, "release 1 " + at, "double 1 " + at, "release 1 " + at}));

        m_recorder->lines.clear();
        // The wheel turns at the pointer, which the clicks above left over the recorder. An amount
        // of 2 arrives as two events of 120 and not one of 240; first argument 2 turns vertically
        // and 3 horizontally.
        QVERIFY(mouse.simulateMouseWheelMovement(2, 2));
        QVERIFY(mouse.simulateMouseWheelMovement(2, -1));
        QVERIFY(mouse.simulateMouseWheelMovement(3, -1));
        QTRY_COMPARE(m_recorder->lines, QStringList({"wheel 0,120", "wheel 0,120", "wheel 0,-120", "wheel -120,0"}));
    }

    void drag()
    {
        const QPoint from = m_recorder->mapToGlobal(QPoint(10, 10));
        const QPoint to = m_recorder->mapToGlobal(QPoint(200, 150));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        // Cleared after the wait, because qWait runs the event loop and may still deliver events
        // from the test before.
        m_recorder->lines.clear();
        QVERIFY(QuartzMouse::press(from));
        QVERIFY(QuartzMouse::move(to));
        QVERIFY(QuartzMouse::release(to));
        // The exact list also demands that the drag is a single move made with the left button
        // down.
        QTRY_COMPARE(m_recorder->lines, QStringList({"press 1 10,10", "move 1 200,150", "release 1 200,150"}));
    }

    // A text pasted just after another program copied something, before this program heard of that
    // copy, still goes in: the X server refuses the first copy as older than the other program's,
    // and the text is copied again rather than the other program's text pasted.
    void pasteAfterACopyNotYetHeard()
    {
        m_edit->clear();
        focus(m_edit);
        // Return reaches the field after the pasted text, so this signal marks the end of the
        // paste and the text can then be compared directly.
        QSignalSpy returned(m_edit, &QLineEdit::returnPressed);
        QProcess peer;
        // Runs on every way out, including a failed check that returns early, and before peer
        // itself is destroyed.
        const auto ended = qScopeGuard([&peer] {
            peer.terminate();
            peer.waitForFinished(5000);
        });
        peer.start(QStringLiteral(TEXTFIELD_PEER), {"--copy", "copied by another program"});
        // Waited for without this program's event loop, which would hear of the copy.
        QVERIFY2(peer.waitForReadyRead(testTime(10000)), "the peer did not copy");
        QCOMPARE(peer.readLine().trimmed(), QByteArray("copied"));
        TextPaste::instance().paste("ab", true, false);
        // The limit covers the whole FetchWaitMs and five seconds more, since the text may have to
        // be copied a second time.
        QTRY_COMPARE_WITH_TIMEOUT(returned.size(), 1, testTime(TextPaste::FetchWaitMs + 5000));
        QCOMPARE(m_edit->text(), QString("ab"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("ab"));
    }

    // A password pasted through the clipboard leaves it when its paste ended: what was there before
    // comes back, and something copied in the meantime stays.
    void secretLeavesTheClipboard()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText("kept text");
        m_edit->clear();
        focus(m_edit);
        // The clipboard owns the data it is given and may delete it once something else is copied;
        // the QPointer then turns null instead of dangling.
        QPointer<ClipboardText> secret = WinClipboard::copySecret("hunter2");
        // This format asks clipboard managers that know it not to keep the text in their history.
        QCOMPARE(clipboard->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"));
        SimulatedKeyboardEvent keyboard;
        QVERIFY(keyboard.implementSimulateKeyboardInput(WinClipboard::getPasteCommand(), true));
        // The field fetches the clipboard only when the paste key arrives, so putting the old text
        // back before this point could paste "kept text" instead.
        QTRY_COMPARE(m_edit->text(), "hunter2");
        WinClipboard::putBack(secret);
        QCOMPARE(clipboard->text(), "kept text");

        secret = WinClipboard::copySecret("hunter3");
        // A copy made after the secret now holds the clipboard, so putBack() must leave it and not
        // bring back "kept text".
        clipboard->setText("copied later");
        WinClipboard::putBack(secret);
        QCOMPARE(clipboard->text(), "copied later");
    }
};

ORVANE_TEST_MAIN(TestXInput)
#include "tst_xinput.moc"
