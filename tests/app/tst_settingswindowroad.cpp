#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

// The real program under a window manager: the toolbar's gear opens the settings window on General,
// and its four offered tabs each show their page.
class TestSettingsWindowRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
    }

    void cleanupTestCase()
    {
        m_windowManager.stop();
    }

    void gearOpensTheSettingsWindow()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QString main;
        QVERIFY(QTest::qWaitFor(
            [&] { return !(main = WindowDriver::namedWindow(orvane.processId(), "orvane")).isEmpty(); },
            testTime(15000)));
        QTest::qWait(500);

        // The gear is the third button of the toolbar, centred above the scene list in the left column.
        QString settings;
        for (int attempt = 0; attempt < 3 && settings.isEmpty(); ++attempt) {
            QVERIFY(WindowDriver::clickIn(main, {136, 26}));
            if (QTest::qWaitFor(
                    [&] { return !(settings = WindowDriver::namedWindow(orvane.processId(), "^Settings$")).isEmpty(); },
                    testTime(3000)))
                break;
        }
        QVERIFY2(!settings.isEmpty(), qPrintable(orvane.logText()));
        QCOMPARE(WindowDriver::geometry(settings).size(), QSize(700, 540));

        // Offered tabs in order: General, Device, Scene, Plugins; each shows a page of its own.
        const QStringList names = {"general", "device", "scene", "plugins"};
        QList<QImage> pages;
        for (int tab = 0; tab < names.size(); ++tab) {
            QVERIFY(WindowDriver::clickIn(settings, {10 + 100 * tab + 50, 22}));
            QTest::qWait(testTime(400));
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(settings.toULongLong()).toImage();
            QVERIFY(!shot.isNull());
            shot.save(QStringLiteral(SETTINGS_SCREENSHOT_DIR "/settings-%1.png").arg(names.at(tab)));
            pages.append(shot);
        }
        for (int tab = 1; tab < pages.size(); ++tab)
            QVERIFY2(pages.at(tab) != pages.at(tab - 1), qPrintable(names.at(tab)));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestSettingsWindowRoad)
#include "tst_settingswindowroad.moc"
