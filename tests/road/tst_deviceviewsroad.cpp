#include "devicedatasheet.h"
#include "devicepictures.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "recordtail.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace WindowDriver;

// Device views of the real program in an X window, each model on the recording back end in a home of
// its own as a first start has it: a Teskar shows its device's drawing behind its keys; a
// "Wrenfall-X85 PRO" keyboard gets its keyboard picture, whose widened layout is the system the
// settings show, and the light colours its hidden device page sends stay off the device; a
// "Yestrom–Harnvel" key-pad gets its view and its device is opened; a Gorvat in its skin mode shows
// its own keypad and re-sends the style; the VEMLOST keyboard fits its edition's window; a Sibrow
// keyboard's page stays clear of its keys when narrowed. At the default window of the default edition
// every view is drawn as its device: the VEMLOST keyboard and the Lunkett-2 scroll rather than pile
// their rows up or under the page bar, the Plonda shows its three small buttons, the PLENVAR's
// screensaver notes keep to their box and the scene panel's sketch of the Zorpin has its 4 x 3 keys.
// Screenshots stay in the build tree.

namespace {
// The face of the keyboard's side button, narrow and wide alike.
constexpr QRgb sideButtonFace = 0xff2d2f36;
// The body of the drawn device pictures.
constexpr QRgb deviceBody = 0xff141414;
// The shade of the drawn keyboard layouts' modifier keys.
constexpr QRgb modifierFace = 0xff3a4054;
// The caps of the first built-in keycap style's pictures.
constexpr QRgb styleOneCap = 0xff34343c;
// The skin bar's style list.
constexpr QRgb styleListColour = 0xff3d3d3d;
// The face of an empty LCD key.
constexpr QRgb emptyKeyFace = 0xff232323;
// The face of a message box's buttons.
constexpr QRgb buttonFace = 0xff555555;
// The knob cells of the Sibrow keyboard's corner, and the upper part of the VEMLOST keyboard's plain keys.
constexpr QRgb darkFace = 0xff141414;
// The Sibrow keyboard page's system buttons once it is linked to its keyboard.
constexpr QRgb systemButton = 0xff3b5b7a;
// The scroll bars' handles of a view larger than the canvas.
constexpr QRgb scrollHandle = 0xff505050;
// The round small buttons of the Plonda, on the view's ground.
constexpr QRgb sceneButtonFace = 0xff2d2d2d;
// The borders of the screensaver list and of its notes.
constexpr QRgb notesBorder = 0xff474747;
// A keycap image header of the skin transfer: "CRT", 0, 0xFF, "LOG".
const QByteArray keyImageHeader("CRT\0\xFFLOG", 8);
const QByteArray lightColours("CRT\0\0RGBS", 9);
const QByteArray hiddenMark("CRT\0\0HIDDEN", 11);

// The keyboard's device page: once loaded it links itself to its keyboard and sends a light colour
// command (RGBS), then a mark, through the plugin server whose port and token are in its address.
const QByteArray devicePage = R"HTML(<!doctype html><html><head><title>keyboard</title></head>
<body style="background:#203040;margin:0;height:100vh"><script>
var query = new URLSearchParams(location.search);
function command(bytes) { return btoa(String.fromCharCode.apply(null, bytes)); }
function send(socket, bytes) {
    socket.send(JSON.stringify({event: 'webSendToDevice', payload: {command: command(bytes)}}));
}
var socket = new WebSocket('ws://127.0.0.1:' + query.get('port'));
socket.onopen = function () {
    socket.send(JSON.stringify({token: query.get('token')}));
    socket.send(JSON.stringify({event: 'webConnectDevice',
                                payload: {deviceUUID: query.get('deviceUUID'), serialNumber: query.get('serialNumber')}}));
    send(socket, [0x43, 0x52, 0x54, 0, 0, 0x52, 0x47, 0x42, 0x53, 0xff, 0, 0]);
    send(socket, [0x43, 0x52, 0x54, 0, 0, 0x48, 0x49, 0x44, 0x44, 0x45, 0x4e]);
};
</script></body></html>)HTML";
}

class TestDeviceViewsRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<RecordTail> m_tail;
    QRect m_window;
    QString m_home;
    int m_runs = 0;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    // The program started in a home of its own with the recording device; false when no main window came.
    bool startProgram(const QString &device, const QString &serialNumber, const QString &bundle = QString(),
                      const QString &defaultProfiles = QString(), const QString &program = QStringLiteral(ORVANE_BINARY))
    {
        if (m_orvane && m_orvane->stop() != 0)
            return false;
        m_home = QString("%1/run-%2").arg(TestEnvironment::instance().home()).arg(++m_runs);
        const QString script = m_home + "/reports.txt";
        if (!QDir().mkpath(m_home))
            return false;
        QFile(script).open(QIODevice::WriteOnly);
        const QString records = m_home + "/records.txt";
        m_tail = std::make_unique<RecordTail>(records, serialNumber);
        m_orvane = std::make_unique<OrvaneProcess>(m_home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        if (!bundle.isEmpty())
            m_orvane->environment().insert("ORVANE_KEYBOARD_WEB", bundle);
        if (!defaultProfiles.isEmpty())
            m_orvane->environment().insert("ORVANE_DEFAULT_PROFILES", defaultProfiles);
        MainRoad::useRecordingDevices(*m_orvane, device + ":" + serialNumber, script, records, m_home + "/road.log");
        return m_orvane->start({}, program)
               && !(m_window = waitForMainWindow(m_orvane->processId())).isEmpty();
    }
    // A report line appended to the script the device reads.
    bool report(const QByteArray &line)
    {
        QFile script(m_home + "/reports.txt");
        return script.open(QIODevice::Append) && script.write(line + '\n') == line.size() + 1;
    }
    // Where the device view lies on the screen: right of the scene column, left of the library, under
    // the top row.
    QRect canvasArea()
    {
        m_window = mainWindow(m_orvane->processId());
        return QRect(QPoint(m_window.left() + 200, m_window.top() + 60), QPoint(libraryColumn(m_window).left() - 1, m_window.bottom()));
    }
    // The separate patches of the colour in the canvas area, on the screen, at least side pixels wide
    // and high.
    QList<QRect> patchesOf(QRgb colour, int side, int tolerance = 3)
    {
        return ScreenRegion::patches(screen(), canvasArea(), ScreenRegion::near(QColor(colour), tolerance), side);
    }
    // How many columns and rows a set of rectangles stands in: their left and top edges told apart by
    // more than a few pixels.
    static QSize gridOf(const QList<QRect> &rectangles)
    {
        QList<int> lefts, tops;
        const auto add = [](QList<int> &edges, int edge) {
            if (std::none_of(edges.cbegin(), edges.cend(), [edge](int known) { return qAbs(known - edge) <= 4; }))
                edges.append(edge);
        };
        for (const QRect &rectangle : rectangles) {
            add(lefts, rectangle.left());
            add(tops, rectangle.top());
        }
        return QSize(int(lefts.size()), int(tops.size()));
    }
    // The empty key screens in the canvas area whose sides lie within size ± 4, top to bottom.
    QList<QRect> emptyKeys(int size, int tolerance = 2)
    {
        QList<QRect> keys;
        for (const QRect &patch : patchesOf(emptyKeyFace, size / 2, tolerance)) {
            if (qAbs(patch.width() - size) <= 4 && qAbs(patch.height() - size) <= 4)
                keys.append(patch);
        }
        return keys;
    }
    // Turns the mouse wheel over the view's middle, the button giving the way (5 down, 7 right).
    bool wheel(int button, int notches)
    {
        const QPoint at = viewCentre(m_window);
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
                        QString::number(notches), "--delay", "30", QString::number(button)});
    }
    // The view's scroll bars' handles on the screen, the vertical one and the horizontal one (empty when
    // not shown).
    QPair<QRect, QRect> scrollHandles()
    {
        QRect vertical, horizontal;
        for (const QRect &patch : patchesOf(scrollHandle, 6, 6)) {
            if (patch.width() <= 12 && patch.height() >= 30)
                vertical = patch;
            else if (patch.height() <= 12 && patch.width() >= 30)
                horizontal = patch;
        }
        return {vertical, horizontal};
    }
    // The upright lines of the colour in the region at least length high, one per line (its first
    // column), from its top to its bottom, left to right.
    static QList<QLine> verticalLines(const QImage &shot, const QRect &region, const QColor &colour, int length)
    {
        const auto near = ScreenRegion::near(colour, 6);
        QList<QLine> lines;
        for (int x = region.left(); x <= region.right(); ++x) {
            int run = 0;
            for (int y = region.top(); y <= region.bottom() + 1; ++y) {
                if (y <= region.bottom() && near(shot.pixelColor(x, y))) {
                    ++run;
                    continue;
                }
                if (run >= length && (lines.isEmpty() || x - lines.last().x1() > 2))
                    lines.append(QLine(x, y - run, x, y - 1));
                run = 0;
            }
        }
        return lines;
    }
    static QString told(const QList<QRect> &rectangles)
    {
        QStringList text;
        for (const QRect &r : rectangles)
            text << QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        return text.join("; ");
    }
    // The keycap image headers the device was handed so far, as (kind, style).
    QList<QPair<int, int>> keyImages()
    {
        m_tail->read();
        QList<QPair<int, int>> found;
        for (const MainRoad::DeviceRecord &record : std::as_const(m_tail->records)) {
            if (record.payload.size() == 1024 && record.payload.startsWith(keyImageHeader))
                found.append({quint8(record.payload.at(12)), quint8(record.payload.at(13))});
        }
        return found;
    }
    // Whether a record handed to the device starts so.
    bool sent(const QByteArray &start) { return m_tail->sentRecordStarting(start); }
    // The keyboard's side button on the screen; empty while none is shown.
    QRect sideButton()
    {
        m_window = mainWindow(m_orvane->processId());
        const QRect found = colourArea(screen().copy(m_window), sideButtonFace);
        return found.height() >= 60 && found.width() <= 24 ? found.translated(m_window.topLeft()) : QRect();
    }
    // The width of the modifier keys in the drawn layout picture of the system.
    static int modifierWidth(const QString &picture)
    {
        return colourArea(DevicePictures::pixmap(picture, QSize(1024, 384)).toImage(), modifierFace).width();
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The Teskar's keys lie on its device's drawing, which fills the 740 x 420 layer behind them; the
    // view, a few pixels larger than the default window's canvas, shows in it without scroll bars.
    void teskarViewShowsTheDevicePicture()
    {
        QVERIFY2(startProgram("0x5548:0x1028", "TESKAR01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0QUCMD", 10)); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const QPoint centre = viewCentre(m_window);
        const QRect around(centre - QPoint(400, 235), QSize(800, 470));
        QRect body;
        const bool drawn = QTest::qWaitFor(
            [&] { body = colourArea(screen().copy(around), deviceBody); return body.width() >= 700 && body.height() >= 380; },
            testTime(10000));
        screen().save(shotPath("deviceviews-teskar.png"));
        QVERIFY2(drawn, qPrintable(QString("%1 x %2").arg(body.width()).arg(body.height())));
        QVERIFY2(body.width() <= 740 && body.height() <= 420, qPrintable(QString("%1 x %2").arg(body.width()).arg(body.height())));
        const QPair<QRect, QRect> handles = scrollHandles();
        QVERIFY2(handles.first.isEmpty() && handles.second.isEmpty(), qPrintable(told({handles.first, handles.second})));
    }

    // The keyboard met by its catalogue identifier gets the keyboard's picture; its device page, loaded
    // while hidden, links itself and sends a light colour command that does not reach the keyboard,
    // while the mark after it does; the picture widened on a first start shows the layout of the
    // system the settings show (Mac).
    void keyboardGetsItsPictureAndItsHiddenPageIsHeldBack()
    {
        const QString bundle = TestEnvironment::instance().home() + "/keyboardweb-bundle";
        QVERIFY(QDir().mkpath(bundle + "/page"));
        QFile page(bundle + "/page/index.html");
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write(devicePage) == devicePage.size());
        page.close();
        QFile version(bundle + "/page/version.json");
        QVERIFY(version.open(QIODevice::WriteOnly) && version.write(R"({"version": "1.0.0"})") > 0);
        version.close();
        // Without the default profiles the keyboard has no keyboard scene: its picture shows and its
        // page stays hidden.
        const QString noDefaults = TestEnvironment::instance().home() + "/no-default-profiles/";
        QVERIFY(QDir().mkpath(noDefaults));
        QVERIFY2(startProgram("0x1200:0x2021", "WRENFALL01", bundle, noDefaults),
                 qPrintable(m_orvane->logText().right(3000)));

        QRect narrow;
        const bool pictured = QTest::qWaitFor([&] { return !(narrow = sideButton()).isEmpty(); }, testTime(20000));
        screen().save(shotPath("deviceviews-keyboard.png"));
        QVERIFY2(pictured, qPrintable(m_orvane->logText().right(2000)));

        QVERIFY2(QTest::qWaitFor([this] { return sent(hiddenMark); }, testTime(30000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(!sent(lightColours));

        QVERIFY(xdotool({"mousemove", QString::number(narrow.center().x()), QString::number(narrow.center().y()),
                         "click", "1"}));
        const QString mac = QStringLiteral(":/images/Sibrowpro/Sibrow22mac.png");
        const QString windows = QStringLiteral(":/images/Sibrowpro/Sibrow22win.png");
        QVERIFY(qAbs(modifierWidth(mac) - modifierWidth(windows)) > 20);
        int shown = 0;
        const bool widened = QTest::qWaitFor(
            [&] {
                m_window = mainWindow(m_orvane->processId());
                shown = colourArea(screen().copy(m_window), modifierFace).width();
                return qAbs(shown - modifierWidth(mac)) <= 4;
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-keyboard-wide.png"));
        QVERIFY2(widened, qPrintable(QString("modifier keys %1 wide; Mac %2, Windows %3")
                                         .arg(shown).arg(modifierWidth(mac)).arg(modifierWidth(windows))));
    }

    // The key-pad met by its catalogue identifier gets its view: its device is opened and sent its
    // display, the window shows it as the connected device, and no "failed to create" message comes.
    void keyPadGetsItsView()
    {
        QVERIFY2(startProgram("0x1200:0x2006", "YESTROM01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0QUCMD", 10)); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const bool shown = !waitForNamedWindow(m_orvane->processId(), "Device connected").isEmpty();
        screen().save(shotPath("deviceviews-keypad.png"));
        QVERIFY2(shown, qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(!m_orvane->logText().contains(QStringLiteral("界面创建再次失败")));
    }

    // The Gorvat told by its device to show its skin mode shows the built-in style's picture as its
    // own keypad: the columns and rows of caps the catalogue gives the model. The skin bar's re-send
    // button, confirmed, sends the style's key images of that mode: 36 number-pad keys, then the 22
    // keys of the keyboard set, all of style 1.
    void gorvatSkinModeShowsItsKeypad()
    {
        const QString model = QStringLiteral("Qeltra-Gorvat");
        QVERIFY2(startProgram("0x6603:0x1011", "GORVAT01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT\0\0MOD", 8)); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(report("187 255"));
        QList<QRect> caps;
        const bool pictured = QTest::qWaitFor([&] { return (caps = patchesOf(styleOneCap, 30)).size() >= 12; },
                                              testTime(10000));
        screen().save(shotPath("deviceviews-gorvat-skin.png"));
        QVERIFY2(pictured, qPrintable(QString("%1 caps").arg(caps.size())));
        const QSize grid = DeviceDatasheet::getKeyGrid(model);
        QCOMPARE(grid, QSize(3, 5));
        QCOMPARE(gridOf(caps), grid);
        QCOMPARE(int(caps.size()), grid.width() * grid.height());

        // The re-send button stands right of the style list, under the picture.
        QRect bounds;
        for (const QRect &cap : std::as_const(caps))
            bounds = bounds.united(cap);
        const QRect below(bounds.left() - 100, bounds.bottom() + 10, bounds.width() + 200, 100);
        const QRect styleList = colourArea(screen().copy(below), styleListColour).translated(below.topLeft());
        QVERIFY2(styleList.width() >= 80, qPrintable(QString("style list %1 wide").arg(styleList.width())));
        QVERIFY(clickOnScreen(QPoint(styleList.right() + 10 + 14, styleList.center().y())));
        QString question;
        QVERIFY(QTest::qWaitFor([&] { return !(question = smallWindow(m_orvane->processId())).isEmpty(); }, testTime(10000)));
        // Its two buttons' faces, Yes at the left.
        QList<QRect> answers;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QImage box = windowPicture(question);
                answers = ScreenRegion::patches(box, box.rect(), ScreenRegion::near(QColor(buttonFace), 6), 15);
                return answers.size() == 2;
            },
            testTime(5000)));
        QVERIFY(clickIn(question, answers.first().left() < answers.last().left() ? answers.first().center()
                                                                                   : answers.last().center()));
        const QList<QPair<int, int>> expected = QList<QPair<int, int>>(36, {0x11, 1}) + QList<QPair<int, int>>(22, {0x1F, 1});
        QVERIFY2(QTest::qWaitFor([&] { return keyImages().size() >= expected.size(); }, testTime(60000)),
                 qPrintable(QString("%1 key images").arg(keyImages().size())));
        QCOMPARE(keyImages(), expected);
        screen().save(shotPath("deviceviews-gorvat-resent.png"));
    }

    // The test-device edition's keyboard, at the smallest window of its edition (the window it starts
    // in): all sixty key screens show whole, of one size, and the rows of its left column keep one
    // spacing, none squeezed against the next.
    void vemlostKeyboardFitsItsWindow()
    {
        QVERIFY2(startProgram("0x0010:0x0001", "VEMLOST01", QString(), QString(), QStringLiteral(ORVANE_TEST_DEVICE_BINARY)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT")); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QList<QRect> keys;
        // The key screens, not the canvas's wide ground of the same shade.
        const auto keyScreens = [&] {
            keys.clear();
            for (const QRect &patch : patchesOf(emptyKeyFace, 30, 2)) {
                if (patch.width() <= 60 && patch.height() <= 60)
                    keys.append(patch);
            }
            return keys.size() >= 60;
        };
        const bool shown = QTest::qWaitFor(keyScreens, testTime(10000));
        screen().save(shotPath("deviceviews-vemlost.png"));
        QVERIFY2(shown, qPrintable(QString("%1 key screens").arg(keys.size())));
        QCOMPARE(int(keys.size()), 60);
        int leftmost = keys.first().left();
        for (const QRect &key : std::as_const(keys)) {
            QVERIFY2(qAbs(key.width() - keys.first().width()) <= 2 && qAbs(key.height() - keys.first().height()) <= 2,
                     qPrintable(QString("a key screen of %1 x %2 among ones of %3 x %4")
                                    .arg(key.width()).arg(key.height()).arg(keys.first().width()).arg(keys.first().height())));
            leftmost = qMin(leftmost, key.left());
        }
        // Down the left column through its first keys, from the first plain row to the last: the runs
        // of the keyboard's ground between its rows, all as long.
        QList<QRect> plainKeys;
        for (const QRect &patch : patchesOf(darkFace, 20)) {
            // The dark upper part of a plain key; the logo above them is wider.
            if (patch.left() < leftmost + 24 && patch.width() <= 46 && patch.height() <= 46)
                plainKeys.append(patch);
        }
        QVERIFY2(plainKeys.size() == 5, qPrintable(QString("%1 plain keys in the first column").arg(plainKeys.size())));
        std::sort(plainKeys.begin(), plainKeys.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
        const QImage shot = screen();
        const int x = leftmost + 20;
        const auto ground = ScreenRegion::near(shot.pixelColor(x, plainKeys.first().top() - 5), 2);
        QList<int> gaps;
        int run = 0;
        for (int y = plainKeys.first().top(); y <= plainKeys.last().bottom(); ++y) {
            if (ground(shot.pixelColor(x, y))) {
                ++run;
            } else if (run > 0) {
                gaps.append(run);
                run = 0;
            }
        }
        QStringList told;
        for (int gap : std::as_const(gaps))
            told << QString::number(gap);
        QVERIFY2(gaps.size() == 6, qPrintable("gaps " + told.join(' ')));
        for (int gap : std::as_const(gaps))
            QVERIFY2(qAbs(gap - gaps.first()) <= 1, qPrintable("gaps " + told.join(' ')));
    }

    // The test-device keyboard in the default edition's window, 1200 x 800, as a first start has it: the
    // keyboard keeps its size and the view scrolls. Every key screen inside the scrolled area is whole
    // and of one size, no row over another; scrolled to its end the keyboard's last keys are whole and
    // the page bar stands under them.
    void vemlostKeyboardScrollsInTheDefaultWindow()
    {
        QVERIFY2(startProgram("0x0010:0x0001", "VEMLOST02"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT")); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QPair<QRect, QRect> handles;
        const bool scrolls = QTest::qWaitFor(
            [&] { handles = scrollHandles(); return !handles.first.isEmpty() && !handles.second.isEmpty(); },
            testTime(10000));
        screen().save(shotPath("deviceviews-vemlost-default.png"));
        QVERIFY2(scrolls, qPrintable(QString("scroll bars: %1").arg(told({handles.first, handles.second}))));
        // The scrolled area ends left of the vertical bar and above the horizontal one.
        const int right = handles.first.left() - 1;
        const int bottom = handles.second.top() - 1;
        const auto inside = [&](const QRect &patch) { return patch.right() < right - 1 && patch.bottom() < bottom - 1; };
        QList<QRect> screens;
        for (const QRect &patch : patchesOf(emptyKeyFace, 8, 2)) {
            if (patch.width() <= 60 && patch.height() <= 60 && inside(patch))
                screens.append(patch);
        }
        QVERIFY2(screens.size() >= 40, qPrintable(told(screens)));
        for (const QRect &key : std::as_const(screens)) {
            QVERIFY2(qAbs(key.width() - screens.first().width()) <= 2 && qAbs(key.height() - screens.first().height()) <= 2,
                     qPrintable(QString("a key screen of %1 x %2 among ones of %3 x %4")
                                    .arg(key.width()).arg(key.height()).arg(screens.first().width())
                                    .arg(screens.first().height())));
        }

        QVERIFY(wheel(5, 20) && wheel(7, 20));
        QPoint page;
        QList<QRect> last;
        const bool atEnd = QTest::qWaitFor(
            [&] {
                page = currentPageButton();
                last = emptyKeys(screens.first().width());
                return !page.isNull() && !last.isEmpty();
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-vemlost-default-end.png"));
        QVERIFY2(atEnd, qPrintable(told(last)));
        for (const QRect &key : std::as_const(last))
            QVERIFY2(key.bottom() < page.y() - 16, qPrintable(QString("key at %1, page button at %2").arg(key.bottom()).arg(page.y())));
    }

    // The Lunkett-2 in the default window: its panel of small screens above five rows of three keys is
    // taller than the view's room, so the view scrolls; scrolled down, its last row is whole, above the
    // page bar.
    void lunkettLastRowStandsAboveThePageBar()
    {
        QVERIFY2(startProgram("0x0100:0x1006", "LUNKETT01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT")); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return emptyKeys(60).size() >= 9; }, testTime(10000)),
                 qPrintable(told(emptyKeys(60))));
        QVERIFY(wheel(5, 10));
        QList<QRect> keys;
        QList<QRect> lowest;
        QPoint page;
        const bool above = QTest::qWaitFor(
            [&] {
                keys = emptyKeys(60);
                page = currentPageButton();
                if (keys.isEmpty() || page.isNull())
                    return false;
                int bottom = 0;
                for (const QRect &key : std::as_const(keys))
                    bottom = qMax(bottom, key.bottom());
                lowest.clear();
                for (const QRect &key : std::as_const(keys)) {
                    if (key.bottom() >= bottom - 2)
                        lowest.append(key);
                }
                return lowest.size() == 3 && bottom < page.y() - 16;
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-lunkett-default.png"));
        QVERIFY2(above, qPrintable(QString("keys %1; page button at %2").arg(told(keys)).arg(page.y())));
        QCOMPARE(gridOf(lowest), QSize(3, 1));
    }

    // The Plonda's three small buttons under its keys show as round buttons, side by side.
    void plondaShowsItsSmallButtons()
    {
        QVERIFY2(startProgram("0x5548:0x1012", "PLONDA01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT")); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QList<QRect> buttons;
        QList<QRect> keys;
        const bool shown = QTest::qWaitFor(
            [&] {
                buttons.clear();
                for (const QRect &patch : patchesOf(sceneButtonFace, 30, 4)) {
                    if (patch.width() <= 56 && patch.height() <= 56)
                        buttons.append(patch);
                }
                keys = emptyKeys(72);
                return buttons.size() == 3 && keys.size() == 15;
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-plonda.png"));
        QVERIFY2(shown, qPrintable(QString("buttons %1; keys %2").arg(told(buttons)).arg(keys.size())));
        QCOMPARE(gridOf(buttons), QSize(3, 1));
        for (const QRect &key : std::as_const(keys))
            QVERIFY(key.bottom() < buttons.first().top());
        QVERIFY(qAbs((buttons.at(1).left() - buttons.at(0).left()) - (buttons.at(2).left() - buttons.at(1).left())) <= 2);
    }

    // The PLENVAR told by its device to show its screensaver: the list of screensavers and the notes
    // beside it each keep to their box; no text or button crosses a box's border.
    void plenvarNotesKeepToTheirBox()
    {
        QVERIFY2(startProgram("0x0600:0x3001", "PLENVAR01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT")); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([this] { return emptyKeys(72).size() == 12; }, testTime(10000)));
        QVERIFY(report("49 1"));
        QList<QLine> borders;
        QString crossing;
        const bool kept = QTest::qWaitFor(
            [&] {
                const QImage shot = screen();
                borders = verticalLines(shot, canvasArea(), QColor(notesBorder), 150);
                crossing.clear();
                // Text and buttons are light; a border they cross has light pixels on it.
                for (const QLine &line : std::as_const(borders)) {
                    for (int y = line.y1(); y <= line.y2() && crossing.isEmpty(); ++y) {
                        for (int x = line.x1() - 1; x <= line.x1() + 1; ++x) {
                            if (qGray(shot.pixel(x, y)) >= 200)
                                crossing = QString("%1,%2").arg(x).arg(y);
                        }
                    }
                }
                return borders.size() >= 4 && crossing.isEmpty();
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-plenvar-screensaver.png"));
        QStringList lines;
        for (const QLine &line : std::as_const(borders))
            lines << QString::number(line.x1());
        QVERIFY2(kept, qPrintable(QString("borders at %1; something light at %2").arg(lines.join(' '), crossing)));
    }

    // The scene panel's sketch of the Zorpin, under the Device heading, shows its keys as the pad has
    // them: four across, three down.
    void zorpinSketchHasFourByThreeKeys()
    {
        QVERIFY2(startProgram("0x5548:0x6671", "ZORPIN01"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([this] { return sent(QByteArray("CRT")); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        // Until the Zorpin is the device shown, the sketch is the first start's default key-pad's.
        QList<QRect> keys;
        const bool drawn = QTest::qWaitFor(
            [&] {
                m_window = mainWindow(m_orvane->processId());
                const QRect sketch(m_window.left(), m_window.bottom() - 200, 200, 200);
                keys = ScreenRegion::patches(screen(), sketch, ScreenRegion::near(QColor(deviceBody), 3), 8);
                return keys.size() == 12;
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-zorpin-sketch.png"));
        QVERIFY2(drawn, qPrintable(told(keys)));
        QCOMPARE(int(keys.size()), 12);
        QCOMPARE(gridOf(keys), QSize(4, 3));
    }

    // A Sibrow keyboard on its keyboard page, as a first start has it, with the program's own page:
    // once the picture is narrowed the page's system buttons (Windows, Mac) lie clear of the corner of
    // keys and knobs laid over the page.
    void sibrowPageKeepsClearOfItsKeys()
    {
        QVERIFY2(startProgram("0x6603:0x1016", "SIBROW01"), qPrintable(m_orvane->logText().right(3000)));
        QRect wide;
        QVERIFY2(QTest::qWaitFor([&] { return !(wide = sideButton()).isEmpty(); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        // The page linked to its keyboard shows its system buttons.
        QVERIFY2(QTest::qWaitFor([&] { return colourArea(screen().copy(canvasArea()), systemButton).width() >= 100; },
                                 testTime(30000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const int wideWindow = m_window.width();
        QVERIFY(clickOnScreen(wide.center()));
        QVERIFY(QTest::qWaitFor([&] { return mainWindow(m_orvane->processId()).width() < wideWindow; }, testTime(10000)));
        QRect buttons, corner;
        const bool clear = QTest::qWaitFor(
            [&] {
                const QRect area = canvasArea();
                buttons = colourArea(screen().copy(area), systemButton).translated(area.topLeft());
                const QList<QRect> knobs = patchesOf(darkFace, 30);
                corner = QRect();
                for (const QRect &knob : knobs)
                    corner = corner.united(knob);
                // The six keys lie under the knobs, in the corner's 216 rows.
                corner.setBottom(corner.top() + 216);
                return knobs.size() == 3 && buttons.width() >= 100 && !buttons.intersects(corner);
            },
            testTime(10000));
        screen().save(shotPath("deviceviews-sibrow-narrow.png"));
        QVERIFY2(clear, qPrintable(QString("buttons %1,%2 %3x%4, corner %5,%6 %7x%8")
                                       .arg(buttons.x()).arg(buttons.y()).arg(buttons.width()).arg(buttons.height())
                                       .arg(corner.x()).arg(corner.y()).arg(corner.width()).arg(corner.height())));
    }
};

ORVANE_TEST_MAIN(TestDeviceViewsRoad)
#include "tst_deviceviewsroad.moc"
