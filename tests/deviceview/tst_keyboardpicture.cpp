/*
 * Shows a main window on the X server and has an xdotool process do the clicking, so a press
 * reaches the side button through the window system and not by a direct call. Its effect arrives
 * later through the event loop, so the sizes that follow a click are awaited. The test goes from
 * narrow to wide and back, each step starting from the state the last one left.
 */
#include "ovdevicedisplaywidget.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The keyboard family's side button in a real X window, clicked with xdotool: the keyboard picture
// widens to the layout of the keyboard and narrows back, with the window's size; the screenshots stay
// in the build tree.

namespace {
// False when xdotool fails to start, takes over ten seconds or exits nonzero, so the caller stops
// at the click and not at a later size check.
bool click(const QPoint &global)
{
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}
}

class TestKeyboardPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
    }

    void sideButtonWidensAndNarrowsThePicture()
    {
        RecordingFactory factory;
        QWidget mainWindow;
        auto *layout = new QVBoxLayout(&mainWindow);
        auto *view = new OVDeviceDisplayWidget("SibrowPro", "SN-K");
        layout->addWidget(view);
        view->initWidget("SibrowPro");
        mainWindow.move(0, 0);
        // Narrower than the 1550 expected after widening, so the window itself has to grow.
        mainWindow.resize(1200, 800);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        auto *keyboard = view->findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture"));
        auto *side = view->findChild<QPushButton *>(QStringLiteral("SideButton"));
        QVERIFY(keyboard && side);
        QTRY_VERIFY(side->isVisible());
        QCOMPARE(keyboard->size(), QSize(450, 384));
        QGuiApplication::primaryScreen()->grabWindow(mainWindow.winId()).save(
            QStringLiteral(DEVICEVIEW_SCREENSHOT_DIR "/keyboard-narrow.png"));

        QVERIFY(click(side->mapToGlobal(side->rect().center())));
        QTRY_COMPARE(keyboard->size(), QSize(1024, 384));
        QVERIFY(view->isKeyboardPictureWidened());
        QCOMPARE(mainWindow.minimumSize(), QSize(1550, 800));
        QTRY_VERIFY(mainWindow.width() >= 1550);
        // A window can report its new size before it is painted; the pause gives the screenshot
        // time to catch up.
        QTest::qWait(200);
        QGuiApplication::primaryScreen()->grabWindow(mainWindow.winId()).save(
            QStringLiteral(DEVICEVIEW_SCREENSHOT_DIR "/keyboard-wide.png"));

        QVERIFY(click(side->mapToGlobal(side->rect().center())));
        QTRY_COMPARE(keyboard->size(), QSize(450, 384));
        QVERIFY(!view->isKeyboardPictureWidened());
        // Lowering a minimum size does not shrink a window, so this also needs a resize.
        QTRY_COMPARE(mainWindow.size(), QSize(1200, 800));
    }
};

ORVANE_TEST_MAIN(TestKeyboardPicture)
#include "tst_keyboardpicture.moc"
