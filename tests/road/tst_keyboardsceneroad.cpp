#include "mainroad.h"
#include "orvaneprocess.h"
#include "recordtail.h"
#include "reportscript.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

using namespace WindowDriver;

// A keyboard of the Sibrow family met on a first start, as a user meets it: the recording back end
// announces a "SibrowProUS" (`everymodel`), nothing is written into the settings before. The
// keyboard comes with its keyboard scene, which shows the keyboard's configuration page: the page
// shows what the keyboard reports and sets its lights and its system with the keyboard's commands.
// Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("KBSCENE1");
// The page's buttons that can be pressed.
constexpr QRgb buttonFace = 0xff3b5b7a;
const QByteArray webModeOn("CRT\0\0WEB\0\0\x01", 11);

// The keyboard's configuration report: "DEVCFG", a separator, then its JSON padded with zero bytes.
QByteArray configurationReport(int brightness = 2, int style = 1)
{
    const QJsonObject report{{"led_info", QJsonObject{{"brightness", brightness}, {"mode", 4}, {"speed", 3}}},
                             {"style", style},
                             {"os", "Windows"}};
    QByteArray bytes = "DEVCFG" + QByteArray(1, ' ') + QJsonDocument(report).toJson(QJsonDocument::Compact);
    return bytes + QByteArray(128 - bytes.size() % 64, '\0');
}

// The caps of the built-in keycap styles 2, 3 and 4 (the keyboard's styles 1, 2 and 3).
const QColor blueCaps(30, 70, 131);
const QColor redCaps(150, 40, 39);
const QColor greenCaps(40, 120, 69);
// What six keys of 46 x 46 pixels show of their caps at least.
constexpr int sixCaps = 6 * 30 * 30;

// The areas of the colour on the picture, each a region of touching pixels, at least 12 pixels
// each way; top to bottom, then left to right.
QList<QRect> regions(const QImage &picture, QRgb colour)
{
    QImage seen(picture.size(), QImage::Format_Mono);
    seen.fill(0);
    QList<QRect> found;
    const auto matches = [&](int x, int y) { return (picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff); };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (seen.pixelIndex(x, y) || !matches(x, y))
                continue;
            QRect area;
            QList<QPoint> open{{x, y}};
            seen.setPixel(x, y, 1);
            while (!open.isEmpty()) {
                const QPoint at = open.takeLast();
                area = area.united(QRect(at, QSize(1, 1)));
                for (const QPoint next : {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)}) {
                    if (picture.rect().contains(next) && !seen.pixelIndex(next.x(), next.y()) && matches(next.x(), next.y())) {
                        seen.setPixel(next.x(), next.y(), 1);
                        open.append(next);
                    }
                }
            }
            if (area.width() >= 12 && area.height() >= 12)
                found.append(area);
        }
    }
    std::sort(found.begin(), found.end(), [](const QRect &a, const QRect &b) {
        return qAbs(a.top() - b.top()) > 4 ? a.top() < b.top() : a.left() < b.left();
    });
    return found;
}
}

class TestKeyboardSceneRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<RecordTail> m_tail;
    ReportScript m_script;
    QRect m_window;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    bool sent(const QByteArray &start) { return m_tail->sentRecordStarting(start); }
    // The page's buttons that can be pressed, on the screen.
    QList<QRect> pageButtons()
    {
        m_window = mainWindow(m_orvane->processId());
        QList<QRect> buttons = regions(screen().copy(m_window), buttonFace);
        for (QRect &button : buttons)
            button.translate(m_window.topLeft());
        return buttons;
    }
    bool click(const QRect &button)
    {
        return xdotool({"mousemove", QString::number(button.center().x()), QString::number(button.center().y()),
                        "click", "1"});
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        std::signal(SIGPIPE, SIG_IGN);
        const QString home = TestEnvironment::instance().home();
        const QString fifo = home + "/reports.fifo";
        const QString records = home + "/records.txt";
        QVERIFY(m_script.create(fifo));
        m_tail = std::make_unique<RecordTail>(records, serialNumber);
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x6603:0x1015:" + serialNumber, fifo, records, home + "/road.log");
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY(m_script.open(fifo));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The keyboard's own keyboard scene is shown: the keyboard is told to show its web layout.
    void keyboardSceneIsShown()
    {
        QVERIFY2(!waitForNamedWindow(m_orvane->processId(), " - Device connected$").isEmpty(),
                 qPrintable(m_orvane->logText().right(3000)));
        const bool web = QTest::qWaitFor([this] { return sent(webModeOn); }, testTime(20000));
        screen().save(shotPath("keyboardscene-page.png"));
        QVERIFY2(web, qPrintable(m_orvane->logText().right(3000)));
    }

    // Once the keyboard has reported its configuration, the page's buttons set its brightness a
    // step up and its system to Mac.
    void pageSetsTheKeyboard()
    {
        QList<QRect> buttons;
        const bool enabled = QTest::qWaitFor(
            [&] {
                // The report reaches the page once it has linked itself to the keyboard.
                if (!m_script.read(configurationReport()))
                    return false;
                QTest::qWait(300);
                return (buttons = pageButtons()).size() >= 7;
            },
            testTime(30000));
        screen().save(shotPath("keyboardscene-values.png"));
        QVERIFY2(enabled, qPrintable(QString("%1 buttons").arg(buttons.size())));
        // The first row: brightness down and up, then the system the keyboard is not set to.
        QVERIFY(buttons.at(0).width() < 40 && buttons.at(1).width() < 40 && buttons.at(2).width() >= 60);
        QVERIFY(click(buttons.at(1)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0LLUM\0\x03", 11)); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(click(buttons.at(2)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0CPOS\0M", 11)); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        screen().save(shotPath("keyboardscene-set.png"));
    }

    // A brightness the keyboard reports above the page's range (0 to 5) is stepped from the top of
    // the range: a step up sets 5, a step down then 4.
    void brightnessAboveTheRangeIsClamped()
    {
        QList<QRect> buttons;
        QVERIFY(QTest::qWaitFor([&] { return (buttons = pageButtons()).size() >= 7; }, testTime(10000)));
        // The brightness shown between its two buttons changes once the page has the report.
        const QRect value(QPoint(buttons.at(0).right() + 2, buttons.at(0).top()),
                          QPoint(buttons.at(1).left() - 2, buttons.at(0).bottom()));
        const QImage before = screen().copy(value);
        m_tail->skipToEnd();
        QVERIFY(m_script.read(configurationReport(9)));
        QVERIFY2(QTest::qWaitFor([&] { return screen().copy(value) != before; }, testTime(10000)),
                 "the page does not show the reported brightness");
        QVERIFY(click(buttons.at(1)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0LLUM\0\x05", 11)); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(click(buttons.at(0)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0LLUM\0\x04", 11)); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        screen().save(shotPath("keyboardscene-clamped.png"));
    }

    // The keyboard's six small keys stand over its page and show the keycap style: the one the
    // keyboard reports, then the one chosen on the KeyCap Skin page of the settings.
    void smallKeysShowTheKeycapStyle()
    {
        const auto caps = [this](const QColor &colour) {
            m_window = mainWindow(m_orvane->processId());
            return ScreenRegion::count(screen(), m_window, ScreenRegion::near(colour, 20));
        };
        QVERIFY(m_script.read(configurationReport(2, 3)));
        const bool green = QTest::qWaitFor([&] { return caps(greenCaps) >= sixCaps; }, testTime(10000));
        screen().save(shotPath("keyboardscene-style4.png"));
        QVERIFY2(green, qPrintable(QString("%1 pixels of green caps").arg(caps(greenCaps))));
        // The keys lie in the view, in two rows of three, clear of the page's buttons.
        const QRect keys = ScreenRegion::area(screen(), m_window, ScreenRegion::near(greenCaps, 20), 4);
        QVERIFY2(keys.width() >= 3 * 40 && keys.width() <= 3 * 60 && keys.height() >= 2 * 40 && keys.height() <= 2 * 60,
                 qPrintable(QString("keys in %1x%2").arg(keys.width()).arg(keys.height())));
        for (const QRect &button : pageButtons())
            QVERIFY(!button.intersects(keys));

        QVERIFY(m_script.read(configurationReport(2, 1)));
        QVERIFY2(QTest::qWaitFor([&] { return ScreenRegion::count(screen(), keys, ScreenRegion::near(blueCaps, 20)) >= sixCaps; },
                                 testTime(10000)),
                 qPrintable(ScreenRegion::describe(screen(), keys)));
        QCOMPARE(caps(greenCaps), 0);

        // Style 3 chosen in the settings: the list opens on the reported row 1, a row down is style 3.
        const QString main = waitForNamedWindow(m_orvane->processId(), " - Device connected$");
        const QString settings = openSettings(m_orvane->processId(), main);
        QVERIFY(!settings.isEmpty());
        // The settings window stands clear of the keys.
        QVERIFY(xdotool({"windowmove", settings, "0", QString::number(keys.bottom() + 120)}));
        QVERIFY(clickIn(settings, {460, 22}));
        QTest::qWait(testTime(600));
        const QRect box = colourArea(windowPicture(settings).copy(0, 400, 700, 140), qRgb(61, 61, 61));
        QVERIFY2(box.isValid(), "no style box on the KeyCap Skin page");
        QVERIFY(clickIn(settings, box.center() + QPoint(0, 400)));
        QTest::qWait(testTime(500));
        QVERIFY(xdotool({"key", "Down"}));
        QTest::qWait(testTime(300));
        QString list;
        for (const QString &window : shownWindows(m_orvane->processId())) {
            const QRect shown = geometry(window);
            if (window != settings && window != main && shown.width() < 400 && shown.height() < 300)
                list = window;
        }
        QVERIFY2(!list.isEmpty(), "the style list did not open");
        const QRect highlighted = colourArea(windowPicture(list), qRgb(61, 61, 61));
        QVERIFY(highlighted.isValid());
        QVERIFY(clickIn(list, highlighted.center()));
        const bool red = QTest::qWaitFor(
            [&] { return ScreenRegion::count(screen(), keys, ScreenRegion::near(redCaps, 20)) >= sixCaps; }, testTime(10000));
        screen().save(shotPath("keyboardscene-style3.png"));
        QVERIFY2(red, qPrintable(ScreenRegion::describe(screen(), keys)));
        QCOMPARE(ScreenRegion::count(screen(), keys, ScreenRegion::near(blueCaps, 20)), 0);
    }
};

ORVANE_TEST_MAIN(TestKeyboardSceneRoad)
#include "tst_keyboardsceneroad.moc"
