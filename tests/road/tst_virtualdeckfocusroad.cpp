#include "focusedlineedit.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QApplication>

// The virtual device's deck of the real program under a window manager, beside an application of
// the user's that has the keyboard: the deck's hot key shows it and a click on its hotkey key types
// into that application, which keeps the keyboard all along. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("VirtualOrvane");
const QString deckTitle = QStringLiteral("^VirtualOrvane$");
}

class TestVirtualDeckFocusRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    FocusedLineEdit m_line; // the user's application in front

    QString deck() const { return WindowDriver::namedWindow(m_orvane->processId(), deckTitle); }
    // The deck's hot key pressed until the deck is shown or hidden as asked. The program takes it once
    // its settings window is made after the window's first picture; a press taken late toggles once
    // more, and the next press sets it right.
    bool toggleDeck(bool show)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!WindowDriver::xdotool({"key", "ctrl+r"}))
                return false;
            if (QTest::qWaitFor([&] { return deck().isEmpty() != show; }, testTime(2000)))
                return true;
        }
        return false;
    }
    // The user's window has the keyboard: it is the active window and its edit the focus.
    bool lineHasKeyboard() const
    {
        return QApplication::activeWindow() == m_line.edit()->window() && m_line.edit()->hasFocus();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        VirtualOrvaneConfig config;
        config.Added = true;
        config.Rows = 2;
        config.Columns = 3;
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));
        // The first virtual key types "a".
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, QString());
        const ProfileData page = store->getCurrentPageProfileData(main);
        const QPoint first = Utilities::getCoordinatesByLocation(model, 0);
        QVERIFY(!MainRoad::placeImage(page, QString("%1,%2").arg(first.x()).arg(first.y()),
                                      "com.verrow.orvane.system.hotkey", MainRoad::savePicture(page, Qt::green),
                                      MainRoad::hotkeySettings(0, false, 0x00))
                     .isEmpty());
        Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, QString(), QString());
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start());
        QVERIFY2(!WindowDriver::waitForMainWindow(m_orvane->processId(), 1).isEmpty(), qPrintable(m_orvane->logText()));
        // The shown window brings itself to the front twice, the second time an event-loop turn
        // later, behind the start's first work; the user's application comes in front after that. The
        // deck shown and hidden again by its hot key, turns of the loop apart, says the program is past
        // its start.
        QVERIFY2(toggleDeck(true), qPrintable(m_orvane->logText()));
        QVERIFY(toggleDeck(false));
        QVERIFY(m_line.show());
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // Shown by its hot key, the deck leaves the keyboard where it was.
    void hotKeyShowsTheDeckBesideTheApplication()
    {
        QVERIFY(m_line.focus(QString()));
        QVERIFY2(toggleDeck(true), qPrintable(m_orvane->logText()));
        // A window manager hands the keyboard to a window a moment after it maps, if at all.
        QVERIFY2(!QTest::qWaitFor([&] { return !lineHasKeyboard(); }, testTime(500)), "the deck took the keyboard");
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/virtualdeck-shown.png"));
    }

    // A click on the deck's hotkey key types into the application in front, which keeps the keyboard.
    void clickTypesIntoTheApplication()
    {
        const QString window = deck();
        QVERIFY(!window.isEmpty());
        QVERIFY(m_line.focus(QString()));
        QVERIFY(WindowDriver::clickIn(window, QPoint(75, 75)));
        QTRY_COMPARE_WITH_TIMEOUT(m_line.edit()->text(), QString("a"), testTime(10000));
        QVERIFY(lineHasKeyboard());
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/virtualdeck-typed.png"));
    }
};

ORVANE_TEST_MAIN(TestVirtualDeckFocusRoad)
#include "tst_virtualdeckfocusroad.moc"
