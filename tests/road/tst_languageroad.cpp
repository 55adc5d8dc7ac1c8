#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

// A first start of the test-device program on a desktop in another language, as its user starts it
// with nothing in the settings: the program takes the desktop's language, stores that choice and
// shows its window in it. The default program run after it in the same home shows a language of its
// own list, and leaves the test-device program's choice alone. The screenshots stay in the build tree.
namespace {
// Where the General page's Language box shows its text in the settings window: inside the box, right
// of its "Language:" label.
const QRect languageBoxText(244, 94, 200, 24);
}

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
    // A start of the program as its user makes it, in the desktop's language, on an X window with the
    // README's key-pad; the main window's id, empty when it did not come.
    static QString startShown(OrvaneProcess &program, const QString &binary, const QString &locale)
    {
        QProcessEnvironment &environment = program.environment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LC_ALL", locale);
        environment.insert("LANG", locale);
        environment.insert("ORVANE_DEVICE_BACKEND", "recording:0x6603:0x1014:SN1");
        if (!program.start({}, binary))
            return {};
        return WindowDriver::waitForNamedWindow(program.processId(), "orvane", 60000);
    }

    // Waits for the title to tell the device state in the language; xdotool matches names in ASCII
    // only, so the title is read whole. The last title read.
    static QString waitForTitleEnding(const QString &window, const QString &connected)
    {
        QString title;
        (void)QTest::qWaitFor(
            [&] {
                title = WindowDriver::run("xdotool", {"getwindowname", window}).trimmed();
                return title.endsWith(" - " + connected);
            },
            testTime(20000));
        return title;
    }

    // A run of the test-device program whose title tells the device state in the language.
    static void testEditionSpeaks(const QString &home, const QString &locale, const QString &connected)
    {
        OrvaneProcess testEdition(home);
        const QString window = startShown(testEdition, QStringLiteral(ORVANE_TEST_DEVICE_BINARY), locale);
        QVERIFY2(!window.isEmpty(), qPrintable(testEdition.logText()));
        const QString title = waitForTitleEnding(window, connected);
        QVERIFY2(title.endsWith(" - " + connected), qPrintable(title));
        QCOMPARE(testEdition.stop(), 0);
    }

    static QString storedLanguage(const QString &home)
    {
        QSettings settings(home + "/.local/share/Verrow/Orvane/config/OrvaneConfig.plist", QSettings::IniFormat);
        return settings.value("OrvaneLanguage/language").toString() + " "
            + settings.value("OrvaneLanguage/languageCode").toString();
    }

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
        const QString window = startShown(program, QStringLiteral(ORVANE_TEST_DEVICE_BINARY), locale);
        QVERIFY2(!window.isEmpty(), qPrintable(program.logText()));
        const QString title = waitForTitleEnding(window, connected);
        QVERIFY2(title.endsWith(" - " + connected), qPrintable(title));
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

    // One home, the two editions one after the other, on a desktop in English or German: the test-device
    // program stores the language it took; the default program, which speaks English alone, shows
    // "English" in its Language box, and the test-device program after it still speaks its language.
    void editionsShowWhatTheyCanOfTheOthersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("connected");
        QTest::newRow("English") << "en_US.UTF-8" << "1 en" << "Device connected";
        QTest::newRow("German") << "de_DE.UTF-8" << "5 de" << "Gerät verbunden";
    }

    void editionsShowWhatTheyCanOfTheOthersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, connected);
        QTemporaryDir home;
        testEditionSpeaks(home.path(), locale, connected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedLanguage(home.path()), stored);

        {
            OrvaneProcess defaultEdition(home.path());
            const QString window = startShown(defaultEdition, QStringLiteral(ORVANE_BINARY), locale);
            QVERIFY2(!window.isEmpty(), qPrintable(defaultEdition.logText()));
            QVERIFY(waitForTitleEnding(window, "Device connected").endsWith("Device connected"));
            const QString settings = WindowDriver::openSettings(defaultEdition.processId(), window);
            QVERIFY2(!settings.isEmpty(), qPrintable(defaultEdition.logText()));
            // The box's text: light letters on its dark field.
            QImage picture;
            const bool shown = QTest::qWaitFor(
                [&] {
                    picture = WindowDriver::windowPicture(settings);
                    const auto light = [](const QColor &colour) { return colour.lightness() > 180; };
                    return ScreenRegion::area(picture, languageBoxText, light).width() > 30;
                },
                testTime(10000));
            picture.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/language-box-") + QTest::currentDataTag() + ".png");
            QVERIFY2(shown, qPrintable(ScreenRegion::describe(picture, languageBoxText)));
            QCOMPARE(defaultEdition.stop(), 0);
        }
        // The default program shows its own language without storing it over the test-device
        // program's choice.
        QCOMPARE(storedLanguage(home.path()).section(' ', 1), stored.section(' ', 1));

        testEditionSpeaks(home.path(), locale, connected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedLanguage(home.path()), stored);
    }
};

ORVANE_TEST_MAIN(TestLanguageRoad)
#include "tst_languageroad.moc"
