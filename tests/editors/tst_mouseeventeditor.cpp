/*
 * Feeds the mouse editor with positions, presses and typed text and checks which change signals it
 * emits. In the capture test xdotool moves the real pointer, which reaches the editor through the
 * shared Hook; the other tests work on the editor alone. A position is first shown through
 * updateCurrentCoordinateDisplay(), and updateCaptureCoordinate() then turns the last shown one
 * into a signal, provided capture is on.
 */
#include "hook.h"
#include "mouseeventpluginwidget.h"
#include "testenvironment.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

namespace {

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The editor's fields in layout order: x, destination x, y, destination y, wheel, knob x, knob y, knob wheel.
QList<QLineEdit *> fields(MouseEventPluginWidget &editor)
{
    // The index is tied to the editor's child order: 0 is x and 2 is y, so a field added in
    // between shifts the tests that address them.
    return editor.findChildren<QLineEdit *>();
}

} // namespace

// The mouse editor fed by the desktop-wide hook on a real X server, as the inspector feeds it.
class TestMouseEventEditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MouseEventPluginWidget> editor;

private slots:
    void init()
    {
        editor = std::make_unique<MouseEventPluginWidget>();
        editor->setController("Keypad");
        editor->mouseEventShow();
        editor->setDefaultMouseEvent(0);
        editor->showMouseClickWidget(0);
    }

    void cleanup() { editor.reset(); }

    void capturesThePositionOfTheNextPress()
    {
        Hook *hook = Hook::instance();
        QVERIFY2(hook, "no X server with XInput 2 on $DISPLAY");
        connect(hook, &Hook::sendCurrentMouseCoordinate, editor.get(), &MouseEventPluginWidget::updateCurrentCoordinateDisplay);
        // The editor is passed as context, so the connection ends with it while the shared hook
        // lives on. The status check lets a press count just while a capture is pending.
        connect(hook, &Hook::sendMousePressValue, editor.get(), [this] {
            if (Hook::instance()->isMouseHookEnabled() && editor->isVisible() && editor->getCaptureStatus())
                editor->updateCaptureCoordinate();
        });
        hook->enableMouseHook();
        QSignalSpy changed(editor.get(), &MouseEventPluginWidget::sigCoordinateChanged);
        for (QPushButton *button : editor->findChildren<QPushButton *>()) {
            if (QLatin1String(button->metaObject()->className()) == QLatin1String("QPushButton"))
                button->click(); // the capture button; the selectors are buttons of their own kind
        }
        QVERIFY(editor->getCaptureStatus());
        QVERIFY(xdotool({"mousemove", "300", "200", "click", "1"}));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.first(), QList<QVariant>({300, 200}));
        QCOMPARE(fields(*editor).at(0)->text(), QString("300"));
        QCOMPARE(fields(*editor).at(2)->text(), QString("200"));
        QVERIFY(!editor->getCaptureStatus());
        // The first press ended the capture, so this one must change nothing; the 200 ms give a
        // late event time to arrive.
        QVERIFY(xdotool({"mousemove", "10", "20", "click", "1"}));
        QTest::qWait(200);
        QCOMPARE(changed.size(), 1);
        hook->disableMouseHook();
    }

    void typedCoordinates_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<QVariant>>("reported");
        // An empty field is reported as -1, and a minus without digits as 0, so a half typed
        // number still gives a value.
        QTest::newRow("x 7") << 0 << "7" << QList<QVariant>{7, -1};
        QTest::newRow("x lone minus") << 0 << "-" << QList<QVariant>{0, -1};
        QTest::newRow("y -1200, x empty") << 2 << "-1200" << QList<QVariant>{-1, -1200};
        QTest::newRow("letters refused") << 0 << "a" << QList<QVariant>{};
    }
    void typedCoordinates()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QList<QVariant>, reported);
        QSignalSpy changed(editor.get(), &MouseEventPluginWidget::sigCoordinateChanged);
        // Each character is typed on its own and may emit a signal, so the last one is compared:
        // -1200 passes through shorter values first.
        QTest::keyClicks(fields(*editor).at(field), typed);
        if (reported.isEmpty()) {
            QCOMPARE(changed.size(), 0);
            return;
        }
        QCOMPARE(changed.last(), reported);
    }

    void fillingWritesNothingBack()
    {
        QSignalSpy changed(editor.get(), &MouseEventPluginWidget::sigCoordinateChanged);
        QSignalSpy wheel(editor.get(), &MouseEventPluginWidget::sigAmountOfWheelMovementChanged);
        // Values set by code must not come back as changes, or loading an action would look like
        // an edit.
        editor->setXCoordinate(5);
        editor->setYCoordinate(6);
        editor->setAmountOfWheelMovement(3);
        editor->clearLineEdit();
        QCOMPARE(changed.size() + wheel.size(), 0);
    }

    void dragAlternatesStartAndEnd()
    {
        editor->setDefaultMouseEvent(4);
        QSignalSpy openModifier(editor.get(), &MouseEventPluginWidget::sigOpenModifier);
        editor->showMouseDragWidget();
        QCOMPARE(openModifier.size(), 1);
        QCOMPARE(openModifier.first().first().toInt(), 0);
        QSignalSpy start(editor.get(), &MouseEventPluginWidget::sigCoordinateChanged);
        QSignalSpy end(editor.get(), &MouseEventPluginWidget::sigDestCoordinateChanged);
        // Captures alternate: (1, 2) is reported as the start and (3, 4) as the destination. Each
        // needs setCaptureStatus(true) again, because a capture switches it off; the third
        // updateCaptureCoordinate() lacks that and emits nothing.
        editor->updateCurrentCoordinateDisplay(1, 2);
        editor->setCaptureStatus(true);
        editor->updateCaptureCoordinate();
        editor->updateCurrentCoordinateDisplay(3, 4);
        editor->setCaptureStatus(true);
        editor->updateCaptureCoordinate();
        editor->updateCaptureCoordinate();
        QCOMPARE(start.size(), 1);
        QCOMPARE(start.first(), QList<QVariant>({1, 2}));
        QCOMPARE(end.size(), 1);
        QCOMPARE(end.first(), QList<QVariant>({3, 4}));
    }
};

ORVANE_TEST_MAIN(TestMouseEventEditor)
#include "tst_mouseeventeditor.moc"
