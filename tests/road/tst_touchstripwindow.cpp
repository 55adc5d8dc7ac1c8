#include "datafolders.h"
#include "devicedatasheet.h"
#include "fileevents.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "touchbarreport.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>

using namespace WindowDriver;

// The touch strip of a touch-strip model in the real program's window on an X server, driven as its
// device and its user drive it: the recording back end stands in for a "YabbetPro" (reports from a
// FIFO, what the device is handed written to a file), a Node plugin owns the strip's items, and
// xdotool clicks, drags and types. Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("YabbetPro");
const QString serialNumber = QStringLiteral("STRIP-1");
const QString vid = QStringLiteral("0x5548");
const QString pid = QStringLiteral("0x1008");
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
const QByteArray clearPacket = QByteArray::fromHex("43525400004247434C4500FF");
const QColor red(220, 30, 30);
const QColor blue(40, 60, 230);
const QColor green(30, 200, 60);

bool near(const QColor &a, const QColor &b, int tolerance = 45)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance
           && qAbs(a.blue() - b.blue()) < tolerance && a.alpha() > 200;
}

using Record = MainRoad::DeviceRecord;

QList<Record> records(const QString &path) { return MainRoad::deviceRecords(path, serialNumber); }

// The strip pictures the device was handed, each its header and its PNG.
QList<std::pair<QByteArray, QByteArray>> stripPictures(const QString &path)
{
    QList<std::pair<QByteArray, QByteArray>> pictures;
    const QList<Record> all = records(path);
    for (int i = 0; i + 1 < all.size(); ++i) {
        if (all[i].type == 15 && all[i].payload.startsWith(pictureWord) && all[i + 1].type == 15)
            pictures.append({all[i].payload, all[i + 1].payload});
    }
    return pictures;
}

// The strip on the screen: the widest rows of its dark ground (items cut the rows they cross).
QRect stripRect(const QImage &shot, const QRect &area)
{
    QList<int> rows;
    int left = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = (shot.pixel(x, y) & 0xffffff) == 0x141414 ? run + 1 : 0;
            if (run == 380) {
                rows << y;
                left = x - run + 1;
                break;
            }
        }
    }
    if (rows.isEmpty())
        return {};
    return QRect(left - 2, rows.first() - 2, 405, rows.last() - rows.first() + 5);
}

// The label rows of light text in the left part of the view (the knob-mode buttons), top to bottom:
// their first text pixel.
QList<QPoint> modeLabels(const QImage &shot, const QRect &area)
{
    QList<QPoint> labels;
    int lastRow = -10;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.center().x() - 210; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 170 && qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12) {
                if (y - lastRow > 8)
                    labels << QPoint(x, y);
                lastRow = y;
                break;
            }
        }
    }
    return labels;
}

// The arrow button beside the strip: the centre of its drawn chevron, left or right of the strip.
QPoint arrowBeside(const QImage &shot, const QRect &strip, bool right)
{
    QRect found;
    const int from = right ? strip.right() + 2 : strip.left() - 34;
    for (int y = strip.top() - 60; y <= strip.bottom() + 60; ++y) {
        for (int x = from; x < from + 32; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 150 && qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12)
                found = found.united(QRect(x, y, 1, 1));
        }
    }
    return found.isEmpty() ? QPoint() : found.center();
}

// The handle of the topmost slider in the area: a small white disc.
QPoint sliderHandle(const QImage &shot, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            const QColor c = x <= area.right() ? shot.pixelColor(x, y) : QColor(Qt::black);
            if (c.red() >= 240 && c.green() >= 240 && c.blue() >= 240) {
                ++run;
                continue;
            }
            if (run >= 6 && run <= 14)
                return QPoint(x - run / 2 - 1, y + run / 2);
            run = 0;
        }
    }
    return {};
}

// ImageMagick's reading of a PNG: its size and the colour of one pixel.
QString magick(const QByteArray &png, const QString &format)
{
    QTemporaryFile file(QDir::tempPath() + "/strip-XXXXXX.png");
    if (!file.open() || file.write(png) != png.size())
        return QString();
    file.close();
    return run("convert", {file.fileName(), "-format", format, "info:"});
}
}

class TestTouchStripWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_main;
    ProfileData m_second;
    QRect m_window;
    QString m_records;
    QString m_pluginLog;
    QString m_onKeyDown;
    QStringList m_contexts; // of the strip's items, left to right

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QJsonObject manifest() const
    {
        QFile file(m_main.profilePath + "/manifest.json");
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    QJsonObject stripEntry() const { return manifest().value("Actions").toObject().value("touchbar").toObject(); }
    QJsonArray stripItems() const { return stripEntry().value("Actions").toArray(); }
    bool controlBarModeStored() const
    {
        bool ok = false;
        const QString value = run("crudini", {"--get", DataFolders::configFile(), model + serialNumber, "enableTouchBarMode"}, &ok);
        return ok && value == QLatin1String("true");
    }
    // The view's area of the canvas.
    QRect viewArea() const
    {
        return QRect(QPoint(m_window.left() + 212, m_window.top() + 62),
                     QPoint(libraryColumn(m_window).left() - 11, m_window.bottom() - 300));
    }
    QRect strip() const { return stripRect(screen(), viewArea()); }
    QImage lastPicture() const
    {
        const auto pictures = stripPictures(m_records);
        return pictures.isEmpty() ? QImage() : QImage::fromData(pictures.last().second, "PNG");
    }
    bool waitForPicture(const std::function<bool(const QImage &)> &shows, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor([&] { return shows(lastPicture()); }, testTime(timeoutMs));
    }
    QList<QJsonObject> plugin(const QString &event) const { return MainRoad::pluginMessages(m_pluginLog, event); }
    // The screen centre of strip item index in the row as laid out with no scroll.
    QPoint itemCentre(int index) const
    {
        const QRect shown = strip();
        return shown.topLeft() + QPoint(15 + index * 76 + 35, 34);
    }
    // The picture (the screen by default) around a point shows the colour; with none, no pixel there
    // has it.
    static bool shownIn(const QImage &picture, const QPoint &at, const QColor &colour, int tolerance = 45)
    {
        return ScreenRegion::shows(picture, ScreenRegion::around(at), [&](const QColor &c) { return near(c, colour, tolerance); });
    }
    static bool noneIn(const QImage &picture, const QPoint &at, const QColor &colour)
    {
        return !ScreenRegion::any(picture, ScreenRegion::around(at), [&](const QColor &c) { return near(c, colour); });
    }
    static bool shownAt(const QPoint &at, const QColor &colour) { return shownIn(screen(), at, colour); }
    static bool noneAt(const QPoint &at, const QColor &colour) { return noneIn(screen(), at, colour); }
    bool switchToControlBarMode()
    {
        const QList<QPoint> labels = modeLabels(screen(), viewArea());
        if (labels.size() < 2)
            return false;
        return clickOnScreen(labels.at(1) + QPoint(10, 4));
    }

    // The nanosecond stamp of the road plugin's first message of the event for the context after
    // the given stamp; 0 while there is none.
    qint64 stamp(const QString &event, const QString &context, qint64 after = 0) const
    {
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog)) {
            const QJsonObject message = line.value("recv").toObject();
            const qint64 at = line.value("t").toString().toLongLong();
            if (at > after && message.value("event").toString() == event
                && message.value("context").toString() == context)
                return at;
        }
        return 0;
    }
    qint64 waitForStamp(const QString &event, const QString &context, qint64 after = 0, int timeoutMs = 10000) const
    {
        qint64 at = 0;
        return QTest::qWaitFor([&] { return (at = stamp(event, context, after)) != 0; }, testTime(timeoutMs)) ? at : 0;
    }
    qint64 lastStamp() const
    {
        const QList<QJsonObject> lines = MainRoad::pluginLog(m_pluginLog);
        return lines.isEmpty() ? 0 : lines.last().value("t").toString().toLongLong();
    }
    // The settings of the road plugin's didReceiveSettings messages for the context, oldest first.
    QList<QJsonObject> receivedSettings(const QString &context) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &message : plugin("didReceiveSettings"))
            if (message.value("context").toString() == context)
                found << message.value("payload").toObject().value("settings").toObject();
        return found;
    }
    void onKeyDownSend(const QJsonArray &commands)
    {
        QFile file(m_onKeyDown);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(commands).toJson());
    }
    int storedScroll() const { return stripEntry().value("Settings").toObject().value("widgetCurrX").toInt(); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "crudini", "convert", "node"});
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        QJsonArray items;
        for (const QColor &colour : {red, blue, green}) {
            const QString picture = MainRoad::savePicture(m_main, colour);
            const QString actionID = store->getTheUniqueActionID();
            m_contexts << QString(actionID).remove('-');
            items.append(QJsonObject{{"UUID", MainRoad::actionUUID},
                                     {"ActionID", actionID},
                                     {"Name", "Road"},
                                     {"Controller", "Keypad"},
                                     {"Settings", QJsonObject()},
                                     {"State", 0},
                                     {"States", QJsonArray{QJsonObject{{"Image", picture}, {"Title", ""}}}}});
        }
        QJsonObject actions{{"touchbar", QJsonObject{{"UUID", "touchbar"},
                                                     {"ActionID", ""},
                                                     {"Settings", QJsonObject{{"widgetCurrX", 0}}},
                                                     {"Actions", items}}}};
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, actions));
        // The strip's four knob slots show pictures of their own in knob mode.
        for (int index = 10; index < 14; ++index) {
            const int location = Utilities::mapToDeviceLocation(model, index);
            const QPoint place = Utilities::getCoordinatesByLocation(model, location);
            QVERIFY(!MainRoad::placeImage(m_main, QString("%1,%2").arg(place.x()).arg(place.y()),
                                          "com.verrow.orvane.system.hotkey", MainRoad::savePicture(m_main, Qt::yellow))
                         .isEmpty());
        }
        // A second scene of the device, with an empty strip.
        m_second = store->createProfile(model, serialNumber);
        QVERIFY(!m_second.isEmpty());
        Utilities::saveDeviceConfig(model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
        Utilities::setTouchBarMode(model, serialNumber, false);
        QVERIFY(store->flushManifests());

        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        m_onKeyDown = home + "/on-keydown.json";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_ROAD_ON_KEYDOWN", m_onKeyDown);
        MainRoad::useRecordingDevices(*m_orvane, QString("%1:%2:%3").arg(vid, pid, serialNumber), fifo, m_records,
                                      m_pluginLog);
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        // The plugin hears its three strip items appear.
        QVERIFY2(QTest::qWaitFor(
                     [this] {
                         QSet<QString> seen;
                         for (const QJsonObject &message : plugin("willAppear"))
                             seen.insert(message.value("context").toString());
                         return seen.contains(m_contexts.at(0)) && seen.contains(m_contexts.at(2));
                     },
                     20000),
                 qPrintable(m_orvane->logText()));
        const bool shown = QTest::qWaitFor([this] { return modeLabels(screen(), viewArea()).size() == 2; }, 10000);
        screen().save(shotPath("touchstrip-start.png"));
        QVERIFY(shown);
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Knob mode shows the knob slots; a click on "Control Bar Mode" stores the mode and the device
    // gets the strip's picture: a BGPIC header and a PNG of 800 x 130, turned by 180 degrees.
    void controlBarModeByClick()
    {
        screen().save(shotPath("touchstrip-knobmode.png"));
        QVERIFY(!controlBarModeStored());
        QVERIFY(stripPictures(m_records).isEmpty());
        QVERIFY(switchToControlBarMode());
        QVERIFY2(QTest::qWaitFor([this] { return controlBarModeStored(); }, 5000), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([this] { return !stripPictures(m_records).isEmpty(); }, 5000),
                 qPrintable(m_orvane->logText()));
        QTest::qWait(300);
        screen().save(shotPath("touchstrip-controlbarmode.png"));
        const auto [header, png] = stripPictures(m_records).last();
        QCOMPARE(header.size(), 24);
        QCOMPARE(header.right(2), QByteArray::fromHex("00FF"));
        QCOMPARE(magick(png, "%w %h"), QString("800 130"));
        // Turned: the first item, drawn from x 25 and y 22, lies at the right, its last row at the top.
        QVERIFY2(near(lastPicture().pixelColor(703, 74), red), qPrintable(lastPicture().pixelColor(703, 74).name()));
        QVERIFY(near(lastPicture().pixelColor(551, 74), blue));
        QVERIFY(magick(png, "%[pixel:p{100,74}]").contains("none") || lastPicture().pixelColor(100, 74).alpha() == 0);
        QVERIFY(shownAt(itemCentre(0), red));
    }

    // The right arrow scrolls the row by two default items; a new picture follows.
    void arrowScrollsTheStrip()
    {
        const QPoint right = arrowBeside(screen(), strip(), true);
        QVERIFY(!right.isNull());
        QVERIFY(clickOnScreen(right));
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(703, 74), blue); }));
        QVERIFY(QTest::qWaitFor([this] { return stripEntry().value("Settings").toObject().value("widgetCurrX").toInt() == -76; },
                                5000));
        const QPoint left = arrowBeside(screen(), strip(), false);
        QVERIFY(!left.isNull());
        QVERIFY(clickOnScreen(left));
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(703, 74), red); }));
    }

    // Knob mode clears the strip on the device and sends the four knob slots' pictures.
    void knobModeClearsTheStrip()
    {
        const int before = int(records(m_records).size());
        const QList<QPoint> labels = modeLabels(screen(), viewArea());
        QVERIFY(labels.size() >= 2);
        QVERIFY(clickOnScreen(labels.at(0) + QPoint(10, 4)));
        QVERIFY(QTest::qWaitFor([this] { return !controlBarModeStored(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] {
            const QList<Record> since = records(m_records).mid(before);
            int keys = 0;
            bool cleared = false;
            for (const Record &record : since) {
                keys += record.type == 5;
                cleared = cleared || record.payload == clearPacket;
            }
            return cleared && keys >= 4;
        }, 5000));
    }

    // The device's mode button flips the mode once a press: pressed and released, the strip is in
    // control-bar mode, its touches press its items, and the picture follows what is stored.
    void deviceModeButtonMovesThePicture()
    {
        const qint64 start = lastStamp();
        QVERIFY(m_script.report(177, 1));
        QVERIFY(m_script.report(177, 0));
        QVERIFY(m_script.read(TouchBarReport::press(1, 96)));
        QVERIFY(m_script.read(TouchBarReport::press(0, 96)));
        QVERIFY2(waitForStamp("keyUp", m_contexts.at(0), start), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([this] { return controlBarModeStored(); }, 5000));
        QVERIFY(QTest::qWaitFor([this] { return shownAt(itemCentre(0), red); }, 5000));
        screen().save(shotPath("touchstrip-devicebutton.png"));
    }

    // A touch released after 200 ms presses at the release and lets go 50 ms later; one held
    // 800 ms presses after 500 ms and lets go at the release.
    void touchesPressTheItemUnderThem()
    {
        const qint64 start = lastStamp();
        QVERIFY(m_script.read(TouchBarReport::press(1, 96)));
        QTest::qWait(200); // the finger stays on the strip
        QVERIFY(m_script.read(TouchBarReport::press(0, 96)));
        const qint64 down = waitForStamp("keyDown", m_contexts.at(0), start);
        const qint64 up = waitForStamp("keyUp", m_contexts.at(0), down);
        QVERIFY2(down && up, qPrintable(m_orvane->logText()));
        // Stamped where the plugin reads them: a keyDown read late on a busy machine shortens the
        // pause seen, so half of it is the bound.
        QVERIFY2(up - down >= 25000000, qPrintable(QString::number(up - down)));

        QElapsedTimer held;
        held.start();
        QVERIFY(m_script.read(TouchBarReport::press(1, 248)));
        const qint64 heldDown = waitForStamp("keyDown", m_contexts.at(1), up);
        QVERIFY2(heldDown, qPrintable([this] {
            QString events;
            for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog))
                events += line.value("recv").toObject().value("event").toString() + " "
                          + line.value("recv").toObject().value("context").toString().left(4) + "; ";
            return events.right(1500) + m_orvane->logText().right(3000);
        }()));
        QVERIFY2(held.elapsed() >= 450, qPrintable(QString::number(held.elapsed())));
        QCOMPARE(stamp("keyUp", m_contexts.at(1), heldDown), 0);
        QTest::qWait(qMax<qint64>(0, 800 - held.elapsed()));
        QVERIFY(m_script.read(TouchBarReport::press(0, 248)));
        QVERIFY(waitForStamp("keyUp", m_contexts.at(1), heldDown));
    }

    // The routed codes move the pressed look to the second item, which the device shows released
    // again a second later; a later release still lets go of it.
    void pressedLookMovesAndEnds()
    {
        const qint64 start = lastStamp();
        QVERIFY(m_script.report(152, 54));
        QVERIFY(waitForStamp("keyDown", m_contexts.at(0), start));
        QVERIFY(m_script.report(152, 230));
        QElapsedTimer clock;
        clock.start();
        const qint64 second = waitForStamp("keyDown", m_contexts.at(1), start);
        QVERIFY(second);
        // Held, the second item is drawn at 80 %: its outer tenth is clear, here in the turned picture.
        QVERIFY(waitForPicture([](const QImage &picture) { return picture.pixelColor(619, 74).alpha() == 0; }));
        QVERIFY(waitForPicture([](const QImage &picture) { return picture.pixelColor(619, 74).alpha() > 200; }, 5000));
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(stamp("keyUp", m_contexts.at(1), second), 0);
        QVERIFY(m_script.report(153, 230));
        QVERIFY(waitForStamp("keyUp", m_contexts.at(1), second));
    }

    // Slides scroll by half their distance; a repeated value scrolls once; a burst is written once.
    void slidesScrollTheStrip()
    {
        QVERIFY(m_script.read(TouchBarReport::slide(300)));
        QVERIFY(m_script.read(TouchBarReport::slide(300)));
        QVERIFY(m_script.read(TouchBarReport::slide(240)));
        QVERIFY(QTest::qWaitFor([this] { return storedScroll() == -30; }, 5000));
        // A write replaces the file by a new one.
        FileEvents writes(m_main.profilePath, "manifest.json", IN_MOVED_TO);
        for (int x = 230; x >= 100; x -= 10) {
            QVERIFY(m_script.read(TouchBarReport::slide(x)));
            QTest::qWait(10);
        }
        QVERIFY(QTest::qWaitFor([this] { return storedScroll() == -100; }, 5000));
        QTest::qWait(800); // nothing more is written after the burst
        QCOMPARE(writes.count(), 1);
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(600, 74), green); }));
        // Back to the start.
        QVERIFY(m_script.read(TouchBarReport::slide(100)));
        QVERIFY(m_script.read(TouchBarReport::slide(400)));
        QVERIFY(QTest::qWaitFor([this] { return storedScroll() == 0; }, 5000));
    }

    // A plugin's secondary menu replaces the items (they disappear to it) without touching the
    // profile; its exit brings them back.
    void secondaryMenu()
    {
        QByteArray stored;
        {
            QFile file(m_main.profilePath + "/manifest.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            stored = file.readAll();
        }
        QJsonArray menu;
        for (int i = 0; i < 25; ++i)
            menu.append(QJsonObject{{"UUID", MainRoad::actionUUID},
                                    {"ActionID", QString("menu-item-%1").arg(i)},
                                    {"States", QJsonArray{QJsonObject{{"Image", ""}}}}});
        onKeyDownSend({QJsonObject{{"event", "openTouchbarSecondaryMenu"},
                                   {"context", "$context"},
                                   {"payload", QJsonObject{{"actions", menu}}}}});
        const qint64 start = lastStamp();
        QVERIFY(m_script.report(152, 96));
        QVERIFY(m_script.report(153, 96));
        for (const QString &context : m_contexts)
            QVERIFY2(waitForStamp("willDisappear", context, start), qPrintable(context));
        QVERIFY(waitForPicture([](const QImage &picture) { return !near(picture.pixelColor(703, 74), red); }));
        screen().save(shotPath("touchstrip-secondarymenu.png"));
        QFile file(m_main.profilePath + "/manifest.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);

        onKeyDownSend({QJsonObject{{"event", "exitTouchbarSecondaryMenu"}, {"context", "$context"}}});
        QVERIFY(m_script.report(152, 96));
        QVERIFY(m_script.report(153, 96));
        QVERIFY(waitForStamp("willAppear", m_contexts.at(2), start));
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(551, 74), blue); }));
        QFile::remove(m_onKeyDown);
    }

    // Gathering widens the item its plugin names and puts the return item before it; slides become
    // its slider; a touch released on the return item ends it.
    void gathering()
    {
        onKeyDownSend({QJsonObject{{"event", "enterGatheringEvent"}, {"context", "$context"}, {"action", MainRoad::actionUUID}}});
        QVERIFY(m_script.report(152, 248));
        QVERIFY(m_script.report(153, 248));
        QVERIFY(QTest::qWaitFor([this] {
            const QList<QJsonObject> settings = receivedSettings(m_contexts.at(1));
            return !settings.isEmpty() && settings.last().value("tmpTouchbarWidth").toInt() == 674;
        }, 10000));
        QFile::remove(m_onKeyDown);
        // The return item at the strip's left, the widened item (red since its press) after it, its
        // square picture in its middle on the item's ground (the device's picture is turned).
        QTest::qWait(500);
        lastPicture().save(shotPath("touchstrip-gathering-device.png"));
        screen().save(shotPath("touchstrip-gathering.png"));
        QVERIFY(waitForPicture([](const QImage &picture) {
            return shownIn(picture, {740, 60}, QColor(45, 45, 45), 30) && shownIn(picture, {362, 74}, red)
                   && noneIn(picture, {300, 74}, red) && noneIn(picture, {424, 74}, red);
        }));
        screen().save(shotPath("touchstrip-gathering.png"));
        QVERIFY(m_script.read(TouchBarReport::slide(80)));
        QVERIFY(QTest::qWaitFor([this] { return receivedSettings(m_contexts.at(1)).last().value("touchbarX") == 0; }, 5000));
        QVERIFY(m_script.read(TouchBarReport::slide(350)));
        QVERIFY(QTest::qWaitFor([this] { return receivedSettings(m_contexts.at(1)).last().value("touchbarX") == 250; }, 5000));
        const int before = int(receivedSettings(m_contexts.at(1)).size());
        QVERIFY(m_script.report(152, 58));
        QVERIFY(m_script.report(153, 58));
        QVERIFY(QTest::qWaitFor([&] { return receivedSettings(m_contexts.at(1)).size() > before; }, 5000));
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(551, 74), red); }));
    }

    // A scene switch while gathering is open ends it with the old items; a release afterwards finds
    // nothing gone.
    void sceneSwitchDuringGathering()
    {
        onKeyDownSend({QJsonObject{{"event", "enterGatheringEvent"}, {"context", "$context"}, {"action", MainRoad::actionUUID}}});
        const int before = int(receivedSettings(m_contexts.at(2)).size());
        QVERIFY(m_script.report(152, 400));
        QVERIFY(m_script.report(153, 400));
        QVERIFY(QTest::qWaitFor([&] { return receivedSettings(m_contexts.at(2)).size() > before; }, 10000));
        QFile::remove(m_onKeyDown);
        const QString window = QString::number(m_orvane->processId());
        QVERIFY(clickOnScreen(m_window.topLeft() + QPoint(100, 71 + 40)));
        QVERIFY(waitForPicture([](const QImage &picture) { return picture.pixelColor(703, 74).alpha() == 0; }));
        QVERIFY(m_script.report(152, 58));
        QVERIFY(m_script.report(153, 58));
        QVERIFY(m_script.report(153, 400));
        QVERIFY(clickOnScreen(m_window.topLeft() + QPoint(100, 71)));
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(703, 74), red); }));
        QVERIFY(!window.isEmpty());
    }

    // A hotkey dragged from the library onto the strip's free part becomes a new item at its end;
    // a knob-only action and a routine are refused.
    void libraryDragsOntoTheStrip()
    {
        const QRect column = libraryColumn(m_window);
        const QRect shown = strip();
        QVERIFY(shown.isValid());
        const QPoint free = shown.topLeft() + QPoint(15 + 3 * 76 + 40, 34);
        const auto dragNamed = [&](const QString &name) {
            QPoint row;
            if (!searchLibrary(column, name))
                return false;
            if (!QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000))) {
                screen().save(shotPath("touchstrip-norow.png"));
                qWarning().noquote() << "No library row for" << name << "(touchstrip-norow.png)";
                return false;
            }
            return drag(row, free);
        };
        QVERIFY(dragNamed("Hotkey"));
        QVERIFY2(QTest::qWaitFor([this] { return stripItems().size() == 4; }, 10000), qPrintable(m_orvane->logText().right(2000)));
        const QJsonObject added = stripItems().at(3).toObject();
        QCOMPARE(added.value("UUID").toString(), QString("com.verrow.orvane.system.hotkey"));
        QVERIFY(!added.value("Settings").toObject().contains("touchbarWidth"));
        screen().save(shotPath("touchstrip-dropped.png"));

        QVERIFY(dragNamed("Multi-action"));
        // The library's knob tab; a click that lands while the refused drop still goes on is lost, so
        // it is clicked again until the knob action shows.
        bool knobTab = false;
        for (int attempt = 0; attempt < 3 && !knobTab; ++attempt) {
            QVERIFY(clickOnScreen(column.topLeft() + QPoint(183, 58)));
            knobTab = searchLibrary(column, "Knob hotkey")
                      && QTest::qWaitFor([&] { return !firstLibraryRow(column).isNull(); }, testTime(5000));
        }
        QVERIFY(knobTab);
        QVERIFY(dragNamed("Knob hotkey"));
        QTest::qWait(1000); // nothing arrives
        QCOMPARE(stripItems().size(), 4);
        QVERIFY(clickOnScreen(column.topLeft() + QPoint(72, 58)));
        QVERIFY(searchLibrary(column, QString()));
    }

    // The item menu's Copy, then Paste: a new item with its own ActionID and its own picture file.
    void itemMenuCopyThenPaste()
    {
        const QPoint first = itemCentre(0);
        QVERIFY(xdotool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "3"}));
        QTest::qWait(500);
        screen().save(shotPath("touchstrip-itemmenu.png"));
        QVERIFY(xdotool({"key", "Down", "Down", "Return"})); // Copy
        QTest::qWait(200);
        QVERIFY(xdotool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "3"}));
        QTest::qWait(500);
        QVERIFY(xdotool({"key", "Down", "Down", "Down", "Return"})); // Paste
        QVERIFY(QTest::qWaitFor([this] { return stripItems().size() == 5; }, 5000));
        const QJsonObject original = stripItems().at(0).toObject();
        const QJsonObject copy = stripItems().at(4).toObject();
        QVERIFY(copy.value("ActionID").toString() != original.value("ActionID").toString());
        const QString image = copy.value("States").toArray().at(0).toObject().value("Image").toString();
        QVERIFY(image != original.value("States").toArray().at(0).toObject().value("Image").toString());
        QVERIFY(!image.contains('/'));
        QVERIFY(near(QImage(m_main.profilePath + "/Images/" + image).pixelColor(5, 5), red));
    }

    // Three items picked with Ctrl and copied with Ctrl+C are pasted with Ctrl+V onto the strip of
    // the other scene, in their order.
    void copyKeysOntoAnotherScene()
    {
        QVERIFY(clickOnScreen(itemCentre(0))); // the first alone
        QVERIFY(xdotool({"keydown", "ctrl"}));
        for (int i = 1; i < 3; ++i)
            QVERIFY(clickOnScreen(itemCentre(i)));
        QVERIFY(xdotool({"keyup", "ctrl"}));
        QVERIFY(xdotool({"key", "ctrl+c"}));
        QVERIFY(clickOnScreen(m_window.topLeft() + QPoint(100, 71 + 40)));
        QVERIFY(waitForPicture([](const QImage &picture) { return picture.pixelColor(703, 74).alpha() == 0; }));
        QVERIFY(clickOnScreen(strip().topLeft() + QPoint(300, 34)));
        QVERIFY(xdotool({"key", "ctrl+v"}));
        const auto secondItems = [this] {
            QFile file(m_second.profilePath + "/manifest.json");
            return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll())
                                                         .object()
                                                         .value("Actions")
                                                         .toObject()
                                                         .value("touchbar")
                                                         .toObject()
                                                         .value("Actions")
                                                         .toArray()
                                                   : QJsonArray();
        };
        QVERIFY2(QTest::qWaitFor([&] { return secondItems().size() == 3; }, 5000),
                 qPrintable(QString("second %1 main %2").arg(secondItems().size()).arg(stripItems().size())));
        const QList<QColor> colours{red, blue, green};
        for (int i = 0; i < 3; ++i) {
            const QString image = secondItems().at(i).toObject().value("States").toArray().at(0).toObject().value("Image").toString();
            QVERIFY(near(QImage(m_second.profilePath + "/Images/" + image).pixelColor(5, 5), colours.at(i)));
        }
        screen().save(shotPath("touchstrip-pasted.png"));
        QVERIFY(clickOnScreen(m_window.topLeft() + QPoint(100, 71)));
        QVERIFY(waitForPicture([](const QImage &picture) { return near(picture.pixelColor(703, 74), red); }));
    }

    // A click on an item shows its inspector; the item's Setting entry shows its width, and a wider
    // item moves the next one along.
    void inspectorWidthRelaysTheStrip()
    {
        const QRect inspector(QPoint(m_window.left() + 400, m_window.bottom() - 350),
                              QPoint(libraryColumn(m_window).left() - 100, m_window.bottom() - 10));
        const QImage before = screen().copy(inspector);
        QVERIFY(clickOnScreen(itemCentre(1)));
        QVERIFY(QTest::qWaitFor([&] { return screen().copy(inspector) != before; }, 5000));
        screen().save(shotPath("touchstrip-inspector.png"));
        const QPoint second = itemCentre(1);
        QVERIFY(xdotool({"mousemove", QString::number(second.x()), QString::number(second.y()), "click", "3"}));
        QTest::qWait(500);
        QVERIFY(xdotool({"key", "Down", "Return"})); // Setting
        QPoint handle;
        const bool found = QTest::qWaitFor([&] { return !(handle = sliderHandle(screen(), inspector)).isNull(); }, 5000);
        screen().save(shotPath("touchstrip-itemsetting.png"));
        QVERIFY(found);
        // One notch to the right: the next width of the table.
        QVERIFY(drag(handle, handle + QPoint(47, 0)));
        const bool stored = QTest::qWaitFor([this] {
            return stripItems().at(1).toObject().value("Settings").toObject().value("touchbarWidth").toInt() == 180;
        }, 5000);
        screen().save(shotPath("touchstrip-widened.png"));
        QVERIFY2(stored, qPrintable(QJsonDocument(stripItems()).toJson(QJsonDocument::Compact).left(1500)));
        // The second item is 90 wide now: the third starts at 76 + 90 + 5, its square picture in its
        // middle (from about 20 to 51 of its 71).
        const QRect shown = strip();
        QVERIFY(QTest::qWaitFor([&] {
            return shownAt(shown.topLeft() + QPoint(15 + 171 + 35, 34), green)
                   && noneAt(shown.topLeft() + QPoint(15 + 152 + 27, 34), green);
        }, 5000));
        screen().save(shotPath("touchstrip-widened.png"));
        // The widened item's square picture stays square: 33 x 33 on the screen, not 90 wide.
        const QRect picture = colourArea(screen().copy(shown), blue.rgb());
        QVERIFY2(qAbs(picture.width() - picture.height()) <= 4 && qAbs(picture.height() - 33) <= 4,
                 qPrintable(QString("%1 x %2").arg(picture.width()).arg(picture.height())));
    }
};

ORVANE_TEST_MAIN(TestTouchStripWindow)
#include "tst_touchstripwindow.moc"
