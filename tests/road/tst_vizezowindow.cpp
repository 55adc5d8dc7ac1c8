#include "coordinatereport.h"
#include "datafolders.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "recordtail.h"
#include "mainroad.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace WindowDriver;

// The Vizezo screen's view in the real program's window on an X server: its display direction and
// its modes. The recording back end stands in for a "VizezoV3" (and an "Orvane[KazzikD]", whose keys
// turn too), xdotool clicks the view's Left, Right and mode buttons, crudini reads the stored
// direction; the road plugin, holding the screen, receives its touches. Screenshots stay in the
// build tree.

namespace {
const QString serialNumber = QStringLiteral("VIZ-1");
const QByteArray turnRight = QByteArray::fromHex("0000");
const QByteArray turnLeft = QByteArray::fromHex("0001");
// The firmware text of a screen whose reports take the new route.
const QString newFirmware = QStringLiteral("V3.0.1");

// A plain red picture, the one the road plugin gives its keys.
const QString redPicture = QStringLiteral(
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAEgAAABICAIAAADajyQQAAAAbElEQVRo3u3PAREAEADAQCTQP50oYri5X4L9PHuPH1uvB8DAwJqB1QKrBVYLrBZYLbBaYLXAaoHVAqsFVgusFlgtsFpgtcBqgdUCqwVWC6wWWC2wWmC1wGqB1QKrBVYLrBZYLbBaYLXAaoHVunKqAZBE8K7jAAAAAElFTkSuQmCC");

// The pixels of the chosen button's 2-pixel border (#00c1ff) within the window; empty when none.
QRect highlight(const QRect &window)
{
    const QImage shot = screen().copy(window);
    QRect found;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qAbs(qRed(pixel) - 0x00) <= 8 && qAbs(qGreen(pixel) - 0xc1) <= 8 && qAbs(qBlue(pixel) - 0xff) <= 8)
                found = found.united(QRect(x, y, 1, 1));
        }
    return found.translated(window.topLeft());
}

// The centres of the Left and Right buttons on the screen, found by their upper borders: the
// topmost pair of runs of their frame's grey (71, 71, 71), 60 pixels less the rounded corners, side
// by side on one row.
std::pair<QPoint, QPoint> directionButtons(const QRect &window)
{
    const QImage shot = screen().copy(window);
    const auto frame = [&](int x, int y) {
        const QRgb pixel = shot.pixel(x, y);
        return qAbs(qRed(pixel) - 71) <= 4 && qAbs(qGreen(pixel) - 71) <= 4 && qAbs(qBlue(pixel) - 71) <= 4;
    };
    for (int y = 0; y < shot.height(); ++y) {
        QList<int> runs; // where runs of 44 to 62 pixels start
        for (int x = 0; x < shot.width();) {
            int end = x;
            while (end < shot.width() && frame(end, y))
                ++end;
            if (end - x >= 44 && end - x <= 62)
                runs.append(x);
            x = end + 1;
        }
        for (int i = 0; i + 1 < runs.size(); ++i)
            if (runs.at(i + 1) - runs.at(i) >= 60 && runs.at(i + 1) - runs.at(i) <= 80)
                return {window.topLeft() + QPoint(runs.at(i) + 25, y + 15),
                        window.topLeft() + QPoint(runs.at(i + 1) + 25, y + 15)};
    }
    return {};
}
// The checked mode button's dot on the screen, right of the keys below the direction buttons: the
// leftmost light pixels there (the buttons' texts start further right); null when none is shown.
QPoint checkedMode(const QPoint &rightButton)
{
    const QRect area(rightButton + QPoint(152, 40), QSize(250, 250));
    const QImage shot = screen().copy(area);
    const auto light = [&](int x, int y) { return qGray(shot.pixel(x, y)) > 140; };
    for (int x = 0; x < shot.width(); ++x) {
        int sum = 0, count = 0;
        for (int dx = 0; dx < 8 && x + dx < shot.width(); ++dx)
            for (int y = 0; y < shot.height(); ++y)
                if (light(x + dx, y)) {
                    sum += y;
                    ++count;
                }
        if (count > 0)
            return area.topLeft() + QPoint(x + 3, sum / count);
    }
    return {};
}
}

class TestVizezoWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<RecordTail> m_tail;
    QString m_records;
    QString m_script;
    int m_runs = 0;
    QRect m_window;
    QPoint m_left;  // the Left button's centre on the screen
    QPoint m_right; // the Right button's
    QPoint m_keyMode; // the key mode button's dot
    QString m_pluginLog;
    QString m_send;
    QString m_context; // the road plugin's key

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // The stored "Direction"; empty when none is stored.
    QString storedDirection() const
    {
        bool ok = false;
        const QString value = run("crudini", {"--get", DataFolders::configFile(), "General", "Direction"}, &ok);
        return ok ? value : QString();
    }
    // The data of the direction commands handed to the device since the tail was last cleared.
    QList<QByteArray> directions()
    {
        m_tail->read();
        QList<QByteArray> found;
        for (const RecordTail::Step &step : std::as_const(m_tail->steps))
            if (step.word == "DIRECTION")
                found.append(step.data);
        return found;
    }
    bool startProgram(const QString &device, const QString &model, const QString &firmware = QString())
    {
        const ProfileData main = MainRoad::makeCurrentDevice(model, serialNumber);
        if (main.isEmpty())
            return false;
        // The road plugin's action on the first key.
        const ProfileData page = OVProfileManager::instance()->getCurrentPageProfileData(main);
        const QPoint first = Utilities::getCoordinatesByLocation(model, 1);
        m_context = MainRoad::placeImage(page, QString("%1,%2").arg(first.x()).arg(first.y()), MainRoad::actionUUID,
                                         MainRoad::savePicture(page, Qt::green));
        if (m_context.isEmpty())
            return false;
        // Each run reads a script of its own: a run reads its script from the start.
        m_script = QString("%1/reports-%2.txt").arg(TestEnvironment::instance().home()).arg(++m_runs);
        QFile script(m_script);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.close();
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_ROAD_SEND", m_send);
        const QString announced = firmware.isEmpty() ? QString("%1:%2").arg(device, serialNumber)
                                                     : QString("%1:%2:%3").arg(device, serialNumber, firmware);
        MainRoad::useRecordingDevices(*m_orvane, announced, m_script, m_records, m_pluginLog);
        m_tail = std::make_unique<RecordTail>(m_records, serialNumber);
        m_tail->skipToEnd();
        return m_orvane->start()
               && !(m_window = waitForMainWindow(m_orvane->processId())).isEmpty();
    }
    bool click(const QPoint &at)
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // Two clicks the given time apart, sent by one xdotool run.
    bool clickTwice(const QPoint &first, const QPoint &second, const QString &seconds)
    {
        return xdotool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "1", "sleep",
                        seconds, "mousemove", QString::number(second.x()), QString::number(second.y()), "click", "1"});
    }
    bool highlightNear(const QPoint &button)
    {
        return QTest::qWaitFor([&] { return qAbs(highlight(m_window).center().x() - button.x()) <= 6; }, testTime(5000));
    }
    // A line appended to the script the device reads.
    bool scriptLine(const QByteArray &line)
    {
        QFile script(m_script);
        return script.open(QIODevice::Append) && script.write(line + '\n') == line.size() + 1;
    }
    bool readReport(const QByteArray &report) { return scriptLine("read " + report.toHex()); }
    // The plugin sends the commands once it finds the file.
    bool pluginSends(const QJsonArray &commands) { return MainRoad::pluginSends(m_send, commands); }
    // The touches the plugin received: each one's point and left.
    QList<std::pair<QJsonArray, bool>> touches() const
    {
        QList<std::pair<QJsonArray, bool>> found;
        for (const QJsonObject &message : MainRoad::pluginMessages(m_pluginLog, "deviceCoordinates")) {
            const QJsonObject payload = message.value("payload").toObject();
            found.append({payload.value("point").toArray(), payload.value("left").toBool()});
        }
        return found;
    }
    // Reads the reports, then one sure touch after them; the touches that came from all of them.
    QList<std::pair<QJsonArray, bool>> touchesOf(const QList<QByteArray> &reports)
    {
        const qsizetype before = touches().size();
        for (const QByteArray &report : reports)
            if (!readReport(report))
                return {};
        if (!readReport(coordinateReport(0, 7, 7)))
            return {};
        QList<std::pair<QJsonArray, bool>> all;
        if (!QTest::qWaitFor([&] {
                all = touches();
                return all.size() > before && all.last().first == QJsonArray{7, 7};
            }, testTime(10000)))
            return {};
        return all.mid(before, all.size() - before - 1);
    }
    QList<int> modes()
    {
        QList<int> found;
        m_tail->read();
        for (const RecordTail::Step &step : std::as_const(m_tail->steps))
            if (step.word == "MODE")
                found.append(step.value);
        return found;
    }
    bool checkedNear(const QPoint &dot)
    {
        return QTest::qWaitFor([&] { return qAbs(checkedMode(m_right).y() - dot.y()) <= 8; }, testTime(5000));
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "crudini"});
        m_records = TestEnvironment::instance().home() + "/records.txt";
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_send = TestEnvironment::instance().home() + "/send.json";
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The first connection turns the picture left.
    void firstConnectionTurnsLeft()
    {
        QVERIFY2(startProgram("0x5548:0x1009", "VizezoV3", newFirmware), qPrintable(m_orvane->logText().right(3000)));
        const bool shown = QTest::qWaitFor(
            [&] {
                std::tie(m_left, m_right) = directionButtons(m_window);
                return !m_left.isNull();
            },
            testTime(20000));
        screen().save(shotPath("direction-start.png"));
        QVERIFY2(shown, qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([this] { return !directions().isEmpty(); }, testTime(5000)));
        for (const QByteArray &data : directions())
            QCOMPARE(data.toHex(), turnLeft.toHex());
    }

    // A touch reaches the plugin holding the full screen as its point, the picture turned left; a
    // report without the whole header in its first 11 bytes, one too short for a point, or any
    // report before the screen is held reaches nobody.
    void touchesReachThePluginHoldingTheScreen()
    {
        QVERIFY2(QTest::qWaitFor([this] { return !MainRoad::pluginMessages(m_pluginLog, "willAppear").isEmpty(); },
                                 testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        // The reports are read in turn: the key's press reaching the plugin comes after the touch.
        QVERIFY(readReport(coordinateReport(0, 300, 20)));
        QVERIFY(scriptLine("1 1") && scriptLine("1 0"));
        QVERIFY2(QTest::qWaitFor([this] { return !MainRoad::pluginMessages(m_pluginLog, "keyDown").isEmpty(); },
                                 testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(touches().isEmpty());
        m_tail->skipToEnd();
        QVERIFY(pluginSends({QJsonObject{{"event", "setAcImgTop"},
                                         {"context", m_context},
                                         {"payload", QJsonObject{{"image", redPicture}}}}}));
        // The full screen is the device's picture of location 170.
        QVERIFY2(QTest::qWaitFor(
                     [this] {
                         m_tail->read();
                         for (const MainRoad::DeviceRecord &record : std::as_const(m_tail->records))
                             if (record.location == 170)
                                 return true;
                         return false;
                     },
                     testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(touches().isEmpty());
        QVERIFY(storedDirection() != QLatin1String("1")); // none stored yet, or left

        const QList<std::pair<QJsonArray, bool>> taken =
            touchesOf({coordinateReport(0, 300, 20), coordinateReport(4, 258, 513), coordinateReport(5, 1, 2),
                       QByteArray("ACK\0ARX", 7), coordinateReport(0, 1, 2, 13)});
        const QList<std::pair<QJsonArray, bool>> expected{{QJsonArray{300, 20}, true},
                                                           {QJsonArray{'X' * 256 + 2, 513}, true}};
        QCOMPARE(taken, expected);
    }

    void rightIsSentStoredAndMarked()
    {
        QTest::qWait(200);
        m_tail->skipToEnd();
        QVERIFY(click(m_right));
        QVERIFY2(QTest::qWaitFor([this] { return !directions().isEmpty(); }, testTime(5000)),
                 qPrintable(QString("Right at %1,%2").arg(m_right.x()).arg(m_right.y())));
        QCOMPARE(directions().first().toHex(), turnRight.toHex());
        QVERIFY(highlightNear(m_right));
        screen().save(shotPath("direction-right.png"));
        QCOMPARE(storedDirection(), QString("1"));
    }

    // With the picture turned right a touch is not a left one.
    void touchesAfterTurningRightAreNotLeft()
    {
        QCOMPARE(storedDirection(), QString("1"));
        QCOMPARE(touchesOf({coordinateReport(4, 40, 50)}),
                 (QList<std::pair<QJsonArray, bool>>{{QJsonArray{'X' * 256 + 40, 50}, false}}));
        // The last touch was the sure one, at (7, 7), not left either.
        QCOMPARE(touches().last().second, false);
        QVERIFY(pluginSends({QJsonObject{{"event", "exitFullScreen"}, {"context", m_context}, {"payload", QJsonObject{}}}}));
    }

    // A click right after a change is not taken; one well after it is (the guard is 150 ms; the
    // clicks stay clear of it, as a busy X server and program may stretch or shrink their gap).
    void clicksRightAfterAChangeAreIgnored()
    {
        QTest::qWait(200);
        m_tail->skipToEnd();
        QVERIFY(clickTwice(m_left, m_right, "0.04"));
        QVERIFY(QTest::qWaitFor([this] { return !directions().isEmpty(); }, testTime(5000)));
        QTest::qWait(500);
        QCOMPARE(directions().size(), 1);
        QCOMPARE(directions().first().toHex(), turnLeft.toHex());
        QCOMPARE(storedDirection(), QString("0"));
        QVERIFY(highlightNear(m_left));

        QTest::qWait(200);
        m_tail->skipToEnd();
        QVERIFY(clickTwice(m_right, m_left, "0.3"));
        QVERIFY(QTest::qWaitFor([this] { return directions().size() == 2; }, testTime(5000)));
        QCOMPARE(directions().at(0).toHex(), turnRight.toHex());
        QCOMPARE(directions().at(1).toHex(), turnLeft.toHex());
        QCOMPARE(storedDirection(), QString("0"));
    }

    // The screensaver mode button tells the device '1' and shows the screensaver's area in place of
    // the keys; the key mode tells it '2' and sends the keys again.
    void modeButtons()
    {
        QVERIFY(QTest::qWaitFor([&] { return !(m_keyMode = checkedMode(m_right)).isNull(); }, testTime(5000)));
        const QPoint keyMode = m_keyMode;
        const QPoint screensaverMode = keyMode - QPoint(0, 43);
        const QRect keys(m_left + QPoint(-60, 30), QSize(360, 240));
        const QImage keysShown = screen().copy(keys);
        m_tail->skipToEnd();
        QVERIFY(click(screensaverMode + QPoint(30, 0)));
        QVERIFY2(QTest::qWaitFor([&] { return !modes().isEmpty(); }, testTime(5000)),
                 qPrintable(QString("key mode's dot at %1,%2").arg(keyMode.x()).arg(keyMode.y())));
        QCOMPARE(modes(), QList<int>{'1'});
        QVERIFY(checkedNear(screensaverMode));
        // The keys are gone from under the direction buttons.
        QVERIFY(QTest::qWaitFor([&] { return screen().copy(keys) != keysShown; }, testTime(5000)));
        QTest::qWait(300);
        screen().save(shotPath("vizezo-screensaver.png"));

        m_tail->skipToEnd();
        QVERIFY(click(keyMode + QPoint(30, 0)));
        QVERIFY(QTest::qWaitFor([&] { return !modes().isEmpty(); }, testTime(5000)));
        QCOMPARE(modes(), QList<int>{'2'});
        QVERIFY(checkedNear(keyMode));
        QVERIFY(QTest::qWaitFor(
            [this] {
                for (const RecordTail::Step &step : std::as_const(m_tail->steps))
                    if (step.word == "STP")
                        return true;
                m_tail->read();
                return false;
            },
            testTime(5000)));
    }

    // A mode the device reports switches the picture and tells the device nothing back, but for the
    // key mode, which is always told again ('2') before every key is sent anew.
    void deviceReportedModeSwitchesThePicture()
    {
        const QPoint screensaverMode = m_keyMode - QPoint(0, 43);
        QVERIFY(checkedNear(m_keyMode));
        m_tail->skipToEnd();
        QVERIFY(scriptLine("49 1"));
        QVERIFY(checkedNear(screensaverMode));
        screen().save(shotPath("vizezo-device-screensaver.png"));
        QVERIFY(scriptLine("50 1"));
        QVERIFY(checkedNear(m_keyMode));
        QVERIFY(QTest::qWaitFor([this] { return !modes().isEmpty(); }, testTime(5000)));
        QCOMPARE(modes(), QList<int>{'2'});
    }

    // With "Direction" 1 stored, the next start turns the picture right at the connection and marks
    // Right.
    void restartTurnsToTheStoredDirection()
    {
        QTest::qWait(200);
        QVERIFY(click(m_right));
        QVERIFY(QTest::qWaitFor([this] { return storedDirection() == "1"; }, testTime(5000)));
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram("0x5548:0x1009", "VizezoV3", newFirmware), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([this] { return !directions().isEmpty(); }, testTime(20000)));
        QRect chosen;
        QVERIFY(QTest::qWaitFor([&] { return (chosen = highlight(m_window)).width() >= 50; }, testTime(20000)));
        QTest::qWait(500);
        QCOMPARE(directions().size(), 1);
        QCOMPARE(directions().first().toHex(), turnRight.toHex());
        QVERIFY(chosen.center().x() > m_left.x() + 30);
        QCOMPARE(storedDirection(), QString("1"));
    }

    // A key-pad that turns its keys, connected with no direction stored, turns left and stores 0.
    void keyPadWithoutAStoredDirectionTurnsLeft()
    {
        QCOMPARE(m_orvane->stop(), 0);
        bool removed = false;
        run("crudini", {"--del", DataFolders::configFile(), "General", "Direction"}, &removed);
        QVERIFY(removed);
        QVERIFY(storedDirection().isEmpty());
        QVERIFY2(startProgram("0x5548:0x6667", "Orvane[KazzikD]"), qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([this] { return !directions().isEmpty(); }, testTime(20000)));
        QTest::qWait(500);
        QCOMPARE(directions().size(), 1);
        QCOMPARE(directions().first().toHex(), turnLeft.toHex());
        QCOMPARE(storedDirection(), QString("0"));
    }
};

ORVANE_TEST_MAIN(TestVizezoWindow)
#include "tst_vizezowindow.moc"
