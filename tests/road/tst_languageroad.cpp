#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

// A first start of the test-device program on a desktop in another language, as its user starts it
// with nothing in the settings: the program takes the desktop's language, stores that choice and
// shows its window in it. The main windows' screenshots stay in the build tree.
class TestLanguageRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;

    // Distinct colours in the picture's upper band, where the tool bar and title texts are.
    static int coloursInToolBar(const QImage &picture)
    {
        QSet<QRgb> colours;
        const int bottom = qMin(picture.height(), 80);
        for (int y = 0; y < bottom; y += 2) {
            for (int x = 0; x < picture.width(); x += 2)
                colours.insert(picture.pixel(x, y));
        }
        return int(colours.size());
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
    }

    void firstStartSpeaksTheDesktopLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("connected");
        QTest::newRow("German") << "de_DE.UTF-8" << "de" << 5 << "Gerät verbunden";
        QTest::newRow("Japanese") << "ja_JP.UTF-8" << "ja" << 7 << "デバイス接続済み";
        QTest::newRow("French") << "fr_FR.UTF-8" << "fr" << 6 << "Appareil connecté";
        QTest::newRow("Simplified Chinese") << "zh_CN.UTF-8" << "zh_CN" << 0 << "设备已连接";
    }

    void firstStartSpeaksTheDesktopLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QFETCH(int, index);
        QFETCH(QString, connected);
        QTemporaryDir home;
        OrvaneProcess program(home.path());
        QProcessEnvironment &environment = program.environment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LC_ALL", locale);
        environment.insert("LANG", locale);
        // The README's key-pad on the recording back end.
        environment.insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:SN1");
        QVERIFY(program.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        const QString window = WindowDriver::waitForNamedWindow(program.processId(), "orvane", 60000);
        QVERIFY2(!window.isEmpty(), qPrintable(program.logText()));
        // The title tells the device state in the language; xdotool matches names in ASCII only, so
        // the title is read whole.
        QString title;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         title = WindowDriver::run("xdotool", {"getwindowname", window}).trimmed();
                         return title.endsWith(" - " + connected);
                     },
                     testTime(20000)),
                 qPrintable(title));
        QImage picture;
        QVERIFY(QTest::qWaitFor(
            [&] {
                picture = WindowDriver::windowPicture(window);
                return !picture.isNull() && coloursInToolBar(picture) > 20;
            },
            testTime(10000)));
        picture.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/language-") + code + ".png");
        QCOMPARE(program.stop(), 0);

        QSettings settings(home.path() + "/.local/share/Verrow/Orvane/config/OrvaneConfig.plist", QSettings::IniFormat);
        QCOMPARE(settings.value("OrvaneLanguage/language").toInt(), index);
        QCOMPARE(settings.value("OrvaneLanguage/languageCode").toString(), code);
    }
};

ORVANE_TEST_MAIN(TestLanguageRoad)
#include "tst_languageroad.moc"
