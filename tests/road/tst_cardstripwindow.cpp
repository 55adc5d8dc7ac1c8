#include "datafolders.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QtEndian>

using namespace WindowDriver;

// The card strip of the keyboard with three touch screens in the real program's window on an X
// server, driven as its device and its user drive it: the recording back end stands in for a
// "Tovrin75" (reports and touch samples from a FIFO, what the device is handed written to a file),
// a Node plugin owns the strip's cards and a key item, and xdotool clicks, drags and types.
// Screenshots stay in the build tree.

namespace {
const QString model = QStringLiteral("Tovrin75");
const QString serialNumber = QStringLiteral("CARDS-1");
const QString vid = QStringLiteral("0x6603");
const QString pid = QStringLiteral("0x1022");
const QColor red(220, 30, 30);
const QColor blue(40, 60, 230);
const QColor green(30, 200, 60);
const QColor yellow(230, 210, 40);
const QByteArray tileWord("CRT\0\0BAT", 8);

bool near(const QColor &a, const QColor &b, int tolerance = 45)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance
           && qAbs(a.blue() - b.blue()) < tolerance;
}

using Record = MainRoad::DeviceRecord;

// A "TP" sample of the strip: type, position in device pixels, the device's time stamp.
QByteArray touchSample(int type, int x, int y, quint32 stamp, int size = 14)
{
    QByteArray sample("TP", 2);
    sample.append(char(type)).append(char(0));
    sample.append(char(x >> 8)).append(char(x & 0xFF)).append(char(y >> 8)).append(char(y & 0xFF));
    for (int shift : {24, 16, 8, 0})
        sample.append(char((stamp >> shift) & 0xFF));
    sample.append(2, char(0));
    return sample.left(size);
}

// The frames of the records: each its three header and tile pairs, in order.
struct Frame
{
    QList<QByteArray> headers;
    QList<QByteArray> tiles;
};

QList<Frame> frames(const QList<Record> &records)
{
    QList<Frame> found;
    for (int i = 0; i + 5 < records.size(); ++i) {
        if (records[i].type != 15 || !records[i].payload.startsWith(tileWord) || records[i].payload.at(8) != 0)
            continue;
        Frame frame;
        for (int tile = 0; tile < 3; ++tile) {
            frame.headers << records[i + 2 * tile].payload;
            frame.tiles << records[i + 2 * tile + 1].payload;
        }
        found << frame;
        i += 5;
    }
    return found;
}
}

class TestCardStripWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    ProfileData m_main;
    ProfileData m_second;
    QRect m_window;
    QString m_records;
    QString m_pluginLog;

    QString m_cardContext;  // the road plugin's card in cell 0
    QString m_card2Context; // its card in cell 2
    QString m_keyContext;   // its key item, in cell 1
    quint32 m_stamp = 10000;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QList<Record> records() const { return MainRoad::deviceRecords(m_records, serialNumber); }
    QJsonObject manifest() const
    {
        QFile file(m_main.profilePath + "/manifest.json");
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    QList<QJsonObject> plugin(const QString &event) const { return MainRoad::pluginMessages(m_pluginLog, event); }
    qint64 lastStamp() const
    {
        const QList<QJsonObject> lines = MainRoad::pluginLog(m_pluginLog);
        return lines.isEmpty() ? 0 : lines.last().value("t").toString().toLongLong();
    }
    // The road plugin's first message of the event for the context after the stamp, with its stamp.
    std::pair<qint64, QJsonObject> message(const QString &event, const QString &context, qint64 after = 0) const
    {
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog)) {
            const QJsonObject received = line.value("recv").toObject();
            const qint64 at = line.value("t").toString().toLongLong();
            if (at > after && received.value("event").toString() == event
                && received.value("context").toString() == context)
                return {at, received};
        }
        return {0, {}};
    }
    std::pair<qint64, QJsonObject> waitFor(const QString &event, const QString &context, qint64 after = 0,
                                           int timeoutMs = 10000) const
    {
        std::pair<qint64, QJsonObject> found;
        if (!QTest::qWaitFor([&] { return (found = message(event, context, after)).first != 0; }, testTime(timeoutMs)))
            return {0, {}};
        return found;
    }
    QString eventsSince(qint64 after) const
    {
        QString events;
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog))
            if (line.value("t").toString().toLongLong() > after)
                events += line.value("recv").toObject().value("event").toString() + " ";
        return events;
    }
    QJsonArray stripItems() const
    {
        return manifest().value("Actions").toObject().value("touchbar").toObject().value("Actions").toArray();
    }
    // The two cards on the screen, found by their colours: the green one, and the longest red run
    // left of it on its middle row.
    std::pair<QRect, QRect> cardsOnScreen() const
    {
        const QImage shot = screen();
        QRect greenCard;
        for (int y = m_window.top(); y < m_window.center().y(); ++y)
            for (int x = m_window.left(); x < m_window.right(); ++x)
                if (near(shot.pixelColor(x, y), green, 25))
                    greenCard = greenCard.united(QRect(x, y, 1, 1));
        if (greenCard.isEmpty())
            return {};
        const int y = greenCard.center().y();
        QRect redCard;
        int run = 0;
        for (int x = m_window.left(); x < greenCard.left(); ++x) {
            run = near(shot.pixelColor(x, y), red, 25) ? run + 1 : 0;
            if (run > redCard.width())
                redCard = QRect(x - run + 1, greenCard.top(), run, greenCard.height());
        }
        return {redCard, greenCard};
    }
    // The cards once the screen shows both at full width (the row may still be moving back).
    std::pair<QRect, QRect> waitForCards() const
    {
        std::pair<QRect, QRect> cards;
        const bool both = QTest::qWaitFor(
            [&] {
                cards = cardsOnScreen();
                return cards.first.width() > 100 && cards.second.width() > 100;
            },
            testTime(5000));
        return both ? cards : std::pair<QRect, QRect>();
    }
    bool clickAt(const QPoint &at, const QString &button = "1")
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", button});
    }
    bool touch(int type, int x, int y, int size = 14)
    {
        m_stamp += 30;
        return m_script.read(touchSample(type, x, y, m_stamp, size));
    }
    // The profile the stored device configuration names as the device's current one.
    QString storedCurrentProfile() const
    {
        bool ok = false;
        const QString lines = run("crudini", {"--get", "--format=lines", DataFolders::configFile()}, &ok);
        for (const QString &line : lines.split('\n'))
            if (line.contains(serialNumber) && line.contains("ovProfileName"))
                return line.section('=', 1).trimmed();
        return QString();
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "crudini", "convert", "node"});
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        {
            // The road action is offered for cards too.
            QFile file(TestEnvironment::instance().appData() + "/plugins/" + MainRoad::pluginFolder + "/manifest.json");
            QVERIFY(file.open(QIODevice::ReadWrite));
            QJsonObject described = QJsonDocument::fromJson(file.readAll()).object();
            QJsonArray actions = described.value("Actions").toArray();
            QJsonObject action = actions.at(0).toObject();
            action.insert("Controllers", QJsonArray{"Keypad", "Card"});
            actions.replace(0, action);
            described.insert("Actions", actions);
            QVERIFY(file.resize(0));
            QVERIFY(file.write(QJsonDocument(described).toJson()) > 0);
        }
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        QDir().mkpath(m_main.profilePath + "/Images");
        // The road plugin's cards in cells 0 and 2, its key item in the free cell between them.
        const auto cardPicture = [this](const QColor &colour) {
            QImage picture(560, 176, QImage::Format_RGB32);
            picture.fill(colour);
            const QString name = colour.name().mid(1) + ".png";
            return picture.save(m_main.profilePath + "/Images/" + name) ? name : QString();
        };
        const auto item = [&](const QString &controller, const QString &image, int page, QString *context) {
            const QString actionID = store->getTheUniqueActionID();
            *context = QString(actionID).remove('-');
            QJsonObject made{{"UUID", MainRoad::actionUUID},
                             {"ActionID", actionID},
                             {"Name", "Road"},
                             {"Controller", controller},
                             {"Settings", QJsonObject()},
                             {"State", 0},
                             {"States", QJsonArray{QJsonObject{{"Image", image}, {"Title", ""}}}}};
            if (page >= 0)
                made.insert("SoftwareSettings", QJsonObject{{"page", page}});
            return made;
        };
        QString routineContext;
        QJsonObject routine = item("Keypad", MainRoad::savePicture(m_main, blue), -1, &routineContext);
        routine.insert("UUID", "com.verrow.orvane.multiactions.routine");
        routine.insert("Name", "Multi Action");
        routine.insert("Actions", QJsonArray());
        const QJsonArray items{item("Card", cardPicture(red), 0, &m_cardContext),
                               item("Keypad", MainRoad::savePicture(m_main, yellow), -1, &m_keyContext),
                               item("Card", cardPicture(green), 2, &m_card2Context), routine};
        QJsonObject actions{{"touchbar", QJsonObject{{"UUID", "touchbar"}, {"ActionID", ""}, {"Actions", items}}},
                            {"widgetCurrX", 0}};
        QVERIFY(store->onInsertActions(m_main.profileName, m_main.profilePath, actions));
        m_second = store->createProfile(model, serialNumber);
        QVERIFY(!m_second.isEmpty());
        Utilities::saveDeviceConfig(model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
        QVERIFY(store->flushManifests());

        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, QString("%1:%2:%3").arg(vid, pid, serialNumber), fifo, m_records,
                                      m_pluginLog);
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        // The plugin is up: it asked its global settings.
        const bool registered = QTest::qWaitFor([this] { return !plugin("didReceiveGlobalSettings").isEmpty(); },
                                                testTime(20000));
        QTest::qWait(1000);
        screen().save(shotPath("cardstrip-start.png"));
        QVERIFY2(registered, qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Right after the open the keyboard gets its clock; then the strip's frames, about 25 a second,
    // each three headed JPEG tiles of 176 x 560 that, turned back, show the three visible cells.
    void framesReachTheDevice()
    {
        QVERIFY2(QTest::qWaitFor([this] { return frames(records()).size() >= 5; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const QList<Record> all = records();
        QVERIFY(!all.isEmpty());
        QCOMPARE(all.first().payload.size(), 129);
        QCOMPARE(all.first().payload.left(9), QByteArray("CRT\0\0RTCT", 9));

        const int before = int(frames(records()).size());
        QTest::qWait(2000);
        const QList<Frame> sent = frames(records());
        const int perSecond = (int(sent.size()) - before) / 2;
        QVERIFY2(perSecond >= 10 && perSecond <= 27, qPrintable(QString::number(perSecond)));
        const Frame &last = sent.last();
        const quint8 counter = quint8(last.headers.at(0).at(9));
        for (int tile = 0; tile < 3; ++tile) {
            const QByteArray &header = last.headers.at(tile);
            QCOMPARE(header.size(), 18);
            QCOMPARE(int(header.at(8)), tile);
            QCOMPARE(quint8(header.at(9)), counter);
            QCOMPARE(qFromBigEndian<quint32>(header.constData() + 10), quint32(last.tiles.at(tile).size()));
            QCOMPARE(header.right(4), QByteArray::fromHex("00B00230"));
            QCOMPARE(magickSize(last.tiles.at(tile)), QString("176 560"));
        }
        QCOMPARE(quint8(sent.at(sent.size() - 2).headers.at(0).at(9)), quint8(counter - 1));
        // Turned back: red card, the yellow key item at the left of the middle cell, green card.
        QImage strip(1680, 176, QImage::Format_RGB32);
        QPainter painter(&strip);
        for (int tile = 0; tile < 3; ++tile)
            painter.drawImage(tile * 560, 0, QImage::fromData(last.tiles.at(tile), "JPG").transformed(QTransform().rotate(90)));
        painter.end();
        strip.save(shotPath("cardstrip-device.png"));
        QVERIFY2(near(strip.pixelColor(280, 88), red), qPrintable(strip.pixelColor(280, 88).name()));
        QVERIFY2(near(strip.pixelColor(560 + 90, 88), yellow), qPrintable(strip.pixelColor(650, 88).name()));
        QVERIFY(!near(strip.pixelColor(560 + 470, 88), yellow));
        QVERIFY2(near(strip.pixelColor(1120 + 280, 88), green), qPrintable(strip.pixelColor(1400, 88).name()));
    }

    // A tap on the key item presses it, and lets go 50 ms later; a long press then a drag lets go
    // once, at the first move.
    void touchesPressTheKeyItem()
    {
        qint64 start = lastStamp();
        QVERIFY(touch(0, 650, 88));
        QVERIFY(touch(2, 650, 88));
        const auto down = waitFor("keyDown", m_keyContext, start);
        const auto up = waitFor("keyUp", m_keyContext, down.first);
        QVERIFY2(down.first && up.first, qPrintable(eventsSince(start) + m_orvane->logText().right(3000)));
        // Stamped where the plugin reads them: a keyDown read late on a busy machine shortens the
        // pause seen, so half of it is the bound.
        QVERIFY2(up.first - down.first >= 25000000, qPrintable(QString::number(up.first - down.first)));
        // The plugin's answer, a red picture, reaches the device in the key item's place.
        QVERIFY(QTest::qWaitFor(
            [this] {
                const QImage middle = QImage::fromData(frames(records()).last().tiles.at(1), "JPG").transformed(QTransform().rotate(90));
                return MainRoad::isRed(middle.copy(40, 40, 100, 80));
            },
            testTime(5000)));

        start = lastStamp();
        QVERIFY(touch(0, 650, 88));
        const auto held = waitFor("keyDown", m_keyContext, start, 5000);
        QVERIFY2(held.first, qPrintable(eventsSince(start)));
        QTest::qWait(200);
        QCOMPARE(message("keyUp", m_keyContext, held.first).first, 0);
        QVERIFY(touch(1, 660, 88));
        const auto moved = waitFor("keyUp", m_keyContext, held.first);
        QVERIFY(moved.first);
        QVERIFY(touch(1, 670, 88));
        QVERIFY(touch(2, 670, 88));
        QTest::qWait(500);
        int ups = 0;
        for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog))
            ups += line.value("t").toString().toLongLong() > held.first
                   && line.value("recv").toObject().value("event") == "keyUp"
                   && line.value("recv").toObject().value("context") == m_keyContext;
        QCOMPARE(ups, 1);
    }

    // A long press on a card tells its plugin "touchTap" with hold, then without it at the release;
    // tapPos is inside the card, the row its screen.
    void longPressOnACardTellsTouchTap()
    {
        const qint64 start = lastStamp();
        QVERIFY(touch(0, 1150, 100));
        const auto held = waitFor("touchTap", m_card2Context, start, 5000);
        QVERIFY2(held.first, qPrintable(eventsSince(start)));
        QVERIFY(held.second.value("payload").toObject().value("hold").toBool());
        QVERIFY(touch(2, 1150, 100));
        const auto released = waitFor("touchTap", m_card2Context, held.first);
        QVERIFY2(released.first, qPrintable(eventsSince(start)));
        const QJsonObject payload = released.second.value("payload").toObject();
        QVERIFY(!payload.value("hold").toBool());
        QCOMPARE(payload.value("tapPos").toArray(), (QJsonArray{30, 100}));
        QCOMPARE(payload.value("coordinates").toObject().value("row").toInt(), 2);
        QCOMPARE(message("touchTap", m_cardContext, start).first, 0);
    }

    // The keyboard's area key tells "keyboardArea" to each visible card.
    void areaKeyReachesTheVisibleCards()
    {
        const qint64 start = lastStamp();
        QVERIFY(m_script.report(76, 1));
        for (const QString &context : {m_cardContext, m_card2Context}) {
            const auto told = waitFor("keyboardArea", context, start, 5000);
            QVERIFY2(told.first, qPrintable(eventsSince(start) + m_orvane->logText().right(2000)));
            QCOMPARE(told.second.value("payload").toObject().value("area").toInt(), 0);
        }
        QCOMPARE(message("keyboardArea", m_keyContext, start).first, 0);
    }

    // Samples outside the strip, of an unknown type or short change nothing.
    void badSamplesChangeNothing()
    {
        const qint64 start = lastStamp();
        QVERIFY(touch(0, 1680, 88));
        QVERIFY(touch(2, 1680, 88));
        QVERIFY(touch(0, 650, 172));
        QVERIFY(touch(2, 650, 172));
        QVERIFY(touch(4, 650, 88));
        QVERIFY(touch(0, 650, 88, 13));
        QVERIFY(touch(2, 650, 88, 13));
        QTest::qWait(800);
        QCOMPARE(eventsSince(start), QString());
        QCOMPARE(manifest().value("Actions").toObject().value("widgetCurrX").toInt(), 0);
    }

    // A drag of 300 device pixels to the left snaps the row one cell, stored; the device shows the
    // key item's cell first.
    void dragLeftSnapsOneCell()
    {
        QVERIFY(touch(0, 1000, 20));
        QVERIFY(touch(1, 850, 20));
        QVERIFY(touch(2, 700, 20));
        QVERIFY2(QTest::qWaitFor([this] { return manifest().value("Actions").toObject().value("widgetCurrX").toInt() == -191; },
                                 testTime(5000)),
                 qPrintable(QJsonDocument(manifest()).toJson().left(2000)));
        QImage first;
        const bool shown = QTest::qWaitFor(
            [&] {
                const QList<Frame> sent = frames(records());
                first = QImage::fromData(sent.last().tiles.at(0), "JPG").transformed(QTransform().rotate(90));
                // The key item, red since the plugin answered its presses.
                return MainRoad::isRed(first.copy(40, 40, 100, 80)) && near(first.pixelColor(470, 88), QColor(7, 7, 7), 12);
            },
            testTime(5000));
        first.save(shotPath("cardstrip-moved-device.png"));
        QVERIFY2(shown, qPrintable(first.pixelColor(90, 88).name()));
        screen().save(shotPath("cardstrip-moved.png"));
        QVERIFY(touch(0, 400, 20));
        QVERIFY(touch(1, 550, 20));
        QVERIFY(touch(2, 700, 20));
        QVERIFY(QTest::qWaitFor([this] { return manifest().value("Actions").toObject().value("widgetCurrX").toInt() == 0; },
                                testTime(5000)));
    }

    // A click on the key item shows its inspector; a right click on a card opens the item menu, one
    // on the strip's free part the strip's menu.
    void clicksAndMenus()
    {
        const auto [redCard, greenCard] = waitForCards();
        QVERIFY2(redCard.width() > 40 && greenCard.width() > 40, qPrintable(QString("%1 %2").arg(redCard.width()).arg(greenCard.width())));
        const int pitch = (greenCard.left() - redCard.left()) / 2;
        const QPoint keyItem(redCard.left() + pitch + redCard.width() * 30 / 186, redCard.center().y());
        const QRect inspector(QPoint(m_window.left() + 200, m_window.center().y() + 60),
                              QPoint(libraryColumn(m_window).left() - 20, m_window.bottom() - 10));
        const QImage before = screen().copy(inspector);
        QVERIFY(clickAt(keyItem));
        const bool shown = QTest::qWaitFor([&] { return screen().copy(inspector) != before; }, testTime(5000));
        screen().save(shotPath("cardstrip-inspector.png"));
        QVERIFY(shown);

        const QRect strip = redCard.united(greenCard).adjusted(0, -5, 0, 5);
        const auto menuOpened = [&](const QPoint &at, const QString &shot) {
            const QImage around = screen().copy(QRect(at, QSize(150, 150)));
            if (!clickAt(at, "3"))
                return false;
            const bool opened = QTest::qWaitFor([&] { return screen().copy(QRect(at, QSize(150, 150))) != around; }, testTime(5000));
            QTest::qWait(300);
            screen().save(shotPath(shot));
            xdotool({"key", "Escape"});
            QTest::qWait(300);
            return opened;
        };
        QVERIFY(menuOpened(redCard.center(), "cardstrip-itemmenu.png"));
        QVERIFY(menuOpened(QPoint(redCard.left() + pitch + redCard.width() * 3 / 4, strip.center().y()), "cardstrip-stripmenu.png"));
    }

    // Control+click picks a second item; Control+C and Control+V add both again with ActionIDs of
    // their own.
    void copyAndPasteTwoItems()
    {
        const auto [redCard, greenCard] = waitForCards();
        QVERIFY(redCard.width() > 40);
        const int pitch = (greenCard.left() - redCard.left()) / 2;
        const QPoint keyItem(redCard.left() + pitch + redCard.width() * 30 / 186, redCard.center().y());
        QVERIFY(clickAt(keyItem));
        QVERIFY(xdotool({"keydown", "ctrl"}));
        QVERIFY(clickAt(greenCard.center()));
        QVERIFY(xdotool({"keyup", "ctrl"}));
        QVERIFY(xdotool({"key", "ctrl+c"}));
        QVERIFY(xdotool({"key", "ctrl+v"}));
        const bool pasted = QTest::qWaitFor([this] { return stripItems().size() == 6; }, testTime(5000));
        screen().save(shotPath("cardstrip-pasted.png"));
        QVERIFY2(pasted, qPrintable(QString::number(stripItems().size())));
        QSet<QString> ids;
        for (const QJsonValue &item : stripItems())
            ids.insert(item.toObject().value("ActionID").toString());
        QCOMPARE(ids.size(), 6);
    }

    // A card dragged from the library's Card tab onto the free part of the middle screen takes its
    // cell; the cards from there on move one cell on.
    void libraryCardDropTakesItsCell()
    {
        const auto [redCard, greenCard] = waitForCards();
        QVERIFY(greenCard.width() > 40);
        const QRect column = libraryColumn(m_window);
        QVERIFY(clickAt(column.topLeft() + QPoint(183, 58)));
        QPoint row;
        const bool listed = searchLibrary(column, "Road")
                            && QTest::qWaitFor([&] { return !(row = firstLibraryRow(column)).isNull(); }, testTime(5000));
        QTest::qWait(500);
        screen().save(shotPath("cardstrip-cardtab.png"));
        QVERIFY(listed);
        const int before = int(stripItems().size());
        const auto pageOf = [this](const QString &context) {
            for (const QJsonValue &item : stripItems())
                if (item.toObject().value("ActionID").toString().remove('-') == context)
                    return item.toObject().value("SoftwareSettings").toObject().value("page").toInt(-1);
            return -1;
        };
        QCOMPARE(pageOf(m_card2Context), 2);
        const int pitch = (greenCard.left() - redCard.left()) / 2;
        QVERIFY(drag(row, QPoint(redCard.left() + pitch + redCard.width() * 3 / 4, redCard.center().y())));
        const bool dropped = QTest::qWaitFor([&] { return stripItems().size() == before + 1; }, testTime(5000));
        screen().save(shotPath("cardstrip-carddropped.png"));
        QVERIFY2(dropped, qPrintable(m_orvane->logText().right(2000)));
        QCOMPARE(pageOf(m_card2Context), 3);
        const QJsonObject added = stripItems().last().toObject();
        QCOMPARE(added.value("Controller").toString(), QString("Card"));
        QCOMPARE(added.value("UUID").toString(), MainRoad::actionUUID);
        QCOMPARE(added.value("SoftwareSettings").toObject().value("page").toInt(), 1);
        QVERIFY(searchLibrary(column, QString()));
        QVERIFY(clickAt(column.topLeft() + QPoint(72, 58)));
    }

    // A swipe up makes the next profile the device's current one, a swipe down the previous one.
    void swipesSwitchProfiles()
    {
        QCOMPARE(storedCurrentProfile(), m_main.profileName);
        QVERIFY(touch(0, 900, 150));
        QVERIFY(touch(1, 900, 100));
        QVERIFY(touch(2, 902, 40));
        QVERIFY2(QTest::qWaitFor([this] { return storedCurrentProfile() == m_second.profileName; }, testTime(5000)),
                 qPrintable(storedCurrentProfile() + " " + m_orvane->logText().right(2000)));
        screen().save(shotPath("cardstrip-nextprofile.png"));
        // The next profile's strip is empty: black frames for about a second, then nothing.
        const auto black = [](const Frame &frame) {
            for (const QByteArray &jpeg : frame.tiles) {
                const QImage tile = QImage::fromData(jpeg, "JPG");
                if (tile.isNull() || !near(tile.pixelColor(88, 280), Qt::black, 4)) // not the strip's #070707
                    return false;
            }
            return true;
        };
        QVERIFY(QTest::qWaitFor([&] { return black(frames(records()).last()); }, testTime(5000)));
        QTest::qWait(1600);
        QList<Frame> sent = frames(records());
        int blackFrames = 0;
        for (int i = int(sent.size()) - 1; i >= 0 && black(sent.at(i)); --i)
            ++blackFrames;
        QVERIFY2(blackFrames >= 10 && blackFrames <= 27, qPrintable(QString::number(blackFrames)));
        QTest::qWait(500);
        QCOMPARE(frames(records()).size(), sent.size());
        QVERIFY(touch(0, 900, 20));
        QVERIFY(touch(1, 900, 80));
        QVERIFY(touch(2, 900, 140));
        QVERIFY(QTest::qWaitFor([this] { return storedCurrentProfile() == m_main.profileName; }, testTime(5000)));
    }

    // A double click on the routine item opens the multi-action editor in the keyboard's place.
    void doubleClickOpensTheRoutineEditor()
    {
        QRect shown;
        const bool found = QTest::qWaitFor(
            [&] {
                const QImage shot = screen();
                shown = QRect();
                for (int y = m_window.top(); y < m_window.center().y(); ++y)
                    for (int x = m_window.left(); x < libraryColumn(m_window).left(); ++x)
                        if (near(shot.pixelColor(x, y), blue, 30))
                            shown = shown.united(QRect(x, y, 1, 1));
                return shown.width() > 10;
            },
            testTime(5000));
        if (!found)
            screen().save(shotPath("cardstrip-noroutine.png"));
        QVERIFY(found);
        const QPoint routine = shown.center();
        const QRect keyboard(QPoint(shown.left() - 300, shown.bottom() + 40), QPoint(shown.right() + 300, shown.bottom() + 200));
        const QImage before = screen().copy(keyboard);
        QVERIFY(xdotool({"mousemove", QString::number(routine.x()), QString::number(routine.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));
        const bool opened = QTest::qWaitFor([&] { return screen().copy(keyboard) != before; }, testTime(5000));
        QTest::qWait(300);
        screen().save(shotPath("cardstrip-routineeditor.png"));
        QVERIFY(opened);
    }
};

ORVANE_TEST_MAIN(TestCardStripWindow)
#include "tst_cardstripwindow.moc"
