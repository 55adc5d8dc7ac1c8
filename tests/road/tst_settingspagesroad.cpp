#include "mainroad.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace WindowDriver;

// The settings window of the real program in an X window under a window manager, as a first start
// with a key-pad shows it, started as a launcher starts it, from a folder not the user's: the
// Plugins page's OBS switch says what the action library lists, and a click on it takes the OBS
// actions out; the Scene page's exports land in the user's home, not in that folder. Screenshots
// stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("SETTINGS-7");
const QPoint sceneTab(260, 22);
const QPoint pluginsTab(360, 22);
const QPoint obsSwitch(264, 69);
const QPoint firstScene(80, 75);
const QPoint exportMenu(262, 503);

void screenshot(const QString &window, const QString &name)
{
    windowPicture(window).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name + ".png");
}

QStringList archivesIn(const QString &folder)
{
    return QDir(folder).entryList({"*.OVProfile"}, QDir::Files, QDir::Name);
}
}

class TestSettingsPagesRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_window;
    // The folder the program is started in, as a launcher leaves it.
    QString m_startFolder;

    // The settings window opened from the toolbar at a page, pictured; empty when it did not open.
    QString openSettingsAt(const QPoint &tab, const QString &shot)
    {
        const QString settings = openSettings(m_orvane->processId(), m_window);
        if (settings.isEmpty())
            return settings;
        clickIn(settings, tab);
        QTest::qWait(testTime(500));
        screenshot(settings, shot);
        return settings;
    }

    // The library's column in the main window's own coordinates (a window manager's frame shifts what
    // xdotool reports of the window's place).
    QRect column() const
    {
        const QImage picture = windowPicture(m_window);
        return QRect(picture.width() - 260, 0, 260, picture.height());
    }

    bool searchObs()
    {
        return clickIn(m_window, QPoint(column().left() + 90, 25)) && xdotool({"key", "ctrl+a", "BackSpace"})
            && xdotool({"type", "--delay", "60", "OBS"});
    }

    // Whether the library shows an action row: rows are filled with their colour, a category row only
    // has a frame line of it.
    bool actionRowShown() const
    {
        const QRect rows(column().left() + 236, 60, 8, column().height() - 60);
        return !ScreenRegion::area(windowPicture(m_window), rows, ScreenRegion::near(QColor(35, 35, 35), 2), 8).isEmpty();
    }

    // Exports through an entry of the Scene page's export menu, answering the folder or file dialog
    // with Return, which takes the folder it opened in.
    void exportWith(int entry, const QString &shot)
    {
        const QString settings = openSettingsAt(sceneTab, shot + "-page");
        QVERIFY(!settings.isEmpty());
        QVERIFY(clickIn(settings, firstScene));
        QTest::qWait(testTime(300));
        QVERIFY(clickIn(settings, exportMenu));
        QTest::qWait(testTime(500));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + shot + "-menu.png");
        QStringList keys{"key"};
        for (int step = 0; step <= entry; ++step)
            keys << "Down";
        QVERIFY(xdotool(keys << "Return"));
        const QString dialog = waitForNamedWindow(m_orvane->processId(), "^Export Scene$", 10000);
        QVERIFY2(!dialog.isEmpty(), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(500));
        screenshot(dialog, shot + "-dialog");
        QVERIFY(xdotool({"key", "Return"}));
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox"});
        QVERIFY(m_windowManager.start());
        const QString home = TestEnvironment::instance().home();
        m_startFolder = home + "/programs";
        QVERIFY(QDir().mkpath(m_startFolder));
        QVERIFY(!QFileInfo::exists(home + "/Desktop"));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3")
                                                                     .arg(MainRoad::vid, MainRoad::pid, serialNumber));
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_startFolder));
        const bool started = m_orvane->start();
        QVERIFY(QDir::setCurrent(here));
        QVERIFY(started);
        QVERIFY2(!waitForMainWindow(m_orvane->processId()).isEmpty(), qPrintable(m_orvane->logText()));
        m_window = namedWindow(m_orvane->processId(), "orvane");
        QVERIFY(!m_window.isEmpty());
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1000));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // The library lists OBS for this model from the start, and the switch reads checked: a click
    // takes the actions out, a second brings them back.
    void obsSwitchSaysWhatTheLibraryLists()
    {
        QVERIFY(searchObs());
        QVERIFY(QTest::qWaitFor([this] { return actionRowShown(); }, testTime(5000)));
        const QString settings = openSettingsAt(pluginsTab, "settingspages-plugins");
        QVERIFY(!settings.isEmpty());
        QVERIFY(clickIn(settings, obsSwitch));
        const bool hidden = QTest::qWaitFor([this] { return !actionRowShown(); }, testTime(5000));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/settingspages-obs-off.png"));
        QVERIFY(hidden);
        QVERIFY(clickIn(settings, obsSwitch));
        QVERIFY(QTest::qWaitFor([this] { return actionRowShown(); }, testTime(5000)));
        QVERIFY(xdotool({"key", "--window", settings, "Escape"}));
    }

    // With no Desktop folder, one scene exported lands at home; all scenes exported go to the folder
    // of the last export. Neither goes to the folder the program was started in.
    void exportsGoToTheUsersFolders()
    {
        const QString home = TestEnvironment::instance().home();
        exportWith(1, "settingspages-export-one");
        QVERIFY2(QTest::qWaitFor([&] { return archivesIn(home) == QStringList{"Scene 1.OVProfile"}; }, testTime(10000)),
                 qPrintable(archivesIn(m_startFolder).join('|')));
        QVERIFY(QFile::remove(home + "/Scene 1.OVProfile"));
        exportWith(0, "settingspages-export-all");
        QVERIFY2(QTest::qWaitFor([&] { return archivesIn(home) == QStringList{"Scene 1.OVProfile"}; }, testTime(10000)),
                 qPrintable(archivesIn(m_startFolder).join('|')));
        QVERIFY(archivesIn(m_startFolder).isEmpty());
    }
};

ORVANE_TEST_MAIN(TestSettingsPagesRoad)
#include "tst_settingspagesroad.moc"
