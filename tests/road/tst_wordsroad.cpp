#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

using namespace WindowDriver;

// The words of the hotkey editor in German and French, on the test-device program in an X window
// under a window manager, a key-pad on the recording back end: a hotkey key clicked on the canvas,
// its picker's menu opened by hand and a key chosen from it; the key's title reads the language's
// name of the key while the hotkey stores its code. Screenshots of the menu and the inspector stay
// in the build tree.

namespace {
const QString serialNumber = QStringLiteral("WORDS1");
constexpr int hotkeyKey = 2;
constexpr int panelHeight = 288;

// The middle of the hotkey picker's arrow in the form: at the right end of the form's rows, the light
// marks are the title style's "T" and, below it, the picker's arrow.
QPoint pickerArrow(const QImage &screen, const QRect &form)
{
    const ScreenRegion::Test light = ScreenRegion::near(QColor(Qt::white), 60);
    QList<QPair<int, int>> marks; // first and last row of each mark, top to bottom
    for (int y = form.top(); y < form.top() + 140 && y < screen.height(); ++y) {
        if (ScreenRegion::count(screen, QRect(form.right() - 30, y, 26, 1), light) == 0)
            continue;
        if (!marks.isEmpty() && y - marks.last().second <= 3)
            marks.last().second = y;
        else
            marks.append({y, y});
    }
    if (marks.size() < 2)
        return {};
    const QRect arrow = ScreenRegion::area(screen, QRect(form.right() - 30, marks.at(1).first, 26,
                                                          marks.at(1).second - marks.at(1).first + 1),
                                           light);
    return arrow.center();
}
}

class TestWordsRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    ProfileData m_page;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QJsonObject hotkeyAction() const { return MainRoad::storedAction(m_page, hotkeyKey); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox"});
        QVERIFY(m_windowManager.start());
        m_page = MainRoad::makeCurrentDevice(MainRoad::model, serialNumber);
        QVERIFY(!m_page.isEmpty());
        QVERIFY(!MainRoad::placeOnPage(m_page, hotkeyKey, "com.verrow.orvane.system.hotkey",
                                       {{"hotkeyRadioButtonIndex", 0}})
                     .isEmpty());
    }

    void cleanupTestCase() { m_windowManager.stop(); }

    void keyFromThePickerMenu_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("languageIndex"); // -1: the first start takes the desktop's
        QTest::addColumn<int>("steps"); // down the menu: its letters and digits, the four arrows, Tab, ...
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German, the desktop's language: Space") << "de_DE.UTF-8" << -1 << 7 << 0x31 << "Leertaste";
        QTest::newRow("French, chosen in the settings: Return") << "fr_FR.UTF-8" << 6 << 9 << 0x24 << "Entrée";
    }
    void keyFromThePickerMenu()
    {
        QFETCH(QString, locale);
        QFETCH(int, languageIndex);
        QFETCH(int, steps);
        QFETCH(int, keyCode);
        QFETCH(QString, shown);
        if (languageIndex >= 0) {
            QSettings settings(TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            settings.setValue("OrvaneLanguage/language", languageIndex);
            settings.setValue("OrvaneLanguage/languageCode", locale.left(2));
        }
        const QString code = locale.left(2);
        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("QT_QPA_PLATFORM", "xcb");
        orvane.environment().insert("LC_ALL", locale);
        orvane.environment().insert("LANG", locale);
        orvane.environment().insert("ORVANE_DEVICE_BACKEND",
                                    QString("recording:%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber));
        QVERIFY(orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)));
        QRect window;
        QVERIFY2(!(window = waitForMainWindow(orvane.processId())).isEmpty(), qPrintable(orvane.logText()));
        QVERIFY2(orvane.waitForLog("USB device opened"), qPrintable(orvane.logText()));
        QTest::qWait(testTime(1000));

        // The hotkey key's form: its picker is the button at the right end of the field's row.
        const QPoint key = keyCentre(window, MainRoad::model, hotkeyKey);
        QVERIFY(xdotool({"mousemove", QString::number(key.x()), QString::number(key.y()), "click", "1"}));
        QTest::qWait(testTime(800));
        const QRect column = libraryColumn(window);
        const int centre = (window.left() + 211 + column.left()) / 2;
        const QRect form(centre - 260, window.bottom() - panelHeight + 5, 520, panelHeight - 5);
        screen().save(shotPath("words-" + code + "-inspector.png"));
        const QPoint picker = pickerArrow(screen(), form);
        QVERIFY2(!picker.isNull(), "no hotkey picker beside the field");
        QVERIFY(xdotool({"mousemove", QString::number(picker.x()), QString::number(picker.y()), "click", "1"}));
        QTest::qWait(testTime(800));
        screen().save(shotPath("words-" + code + "-menu.png"));
        QStringList keys{"key", "--delay", "80"};
        for (int step = 0; step < steps; ++step)
            keys << "Down";
        QVERIFY(xdotool(keys << "Return"));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return hotkeyAction().value("Settings").toObject().value("Hotkeys").toArray().at(0).toObject()
                                    .value("VKeyCode").toInt(-1) == keyCode;
                     },
                     testTime(5000)),
                 qPrintable(QJsonDocument(hotkeyAction()).toJson()));
        const auto title = [&] { return hotkeyAction().value("States").toArray().at(0).toObject().value("Title").toString(); };
        QVERIFY2(QTest::qWaitFor([&] { return title() == shown; }, testTime(5000)), qPrintable(title()));
        QTest::qWait(testTime(300));
        screen().save(shotPath("words-" + code + "-chosen.png"));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestWordsRoad)
#include "tst_wordsroad.moc"
