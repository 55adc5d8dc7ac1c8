#include "datafolders.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "recordtail.h"
#include "mainroad.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QFile>

using namespace WindowDriver;

// The Vizezo screen's view in the real program's window on an X server: its display direction and
// its modes. The recording back end stands in for a "VizezoV3" (and an "Orvane[KazzikD]", whose keys
// turn too), xdotool clicks the view's Left, Right and mode buttons, crudini reads the stored
// direction. Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("VIZ-1");
const QByteArray turnRight = QByteArray::fromHex("0000");
const QByteArray turnLeft = QByteArray::fromHex("0001");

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
    QRect m_window;
    QPoint m_left;  // the Left button's centre on the screen
    QPoint m_right; // the Right button's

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
    bool startProgram(const QString &device, const QString &model)
    {
        if (MainRoad::makeCurrentDevice(model, serialNumber).isEmpty())
            return false;
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, QString("%1:%2").arg(device, serialNumber), m_script, m_records,
                                      TestEnvironment::instance().home() + "/road.log");
        m_tail = std::make_unique<RecordTail>(m_records, serialNumber);
        m_tail->skipToEnd();
        return m_orvane->start()
               && QTest::qWaitFor([this] { return (m_window = mainWindow(m_orvane->processId())).width() >= 600; },
                                  testTime(20000));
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

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = missingTool({"xdotool", "crudini"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        m_records = TestEnvironment::instance().home() + "/records.txt";
        m_script = TestEnvironment::instance().home() + "/reports.txt";
        QFile script(m_script);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The first connection turns the picture left.
    void firstConnectionTurnsLeft()
    {
        QVERIFY2(startProgram("0x5548:0x1009", "VizezoV3"), qPrintable(m_orvane->logText().right(3000)));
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

    // Right turns the picture (0, 0), stores 1 and moves the mark.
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
        QPoint keyMode;
        QVERIFY(QTest::qWaitFor([&] { return !(keyMode = checkedMode(m_right)).isNull(); }, testTime(5000)));
        const QPoint screensaverMode = keyMode - QPoint(0, 43);
        const auto modes = [this] {
            QList<int> found;
            m_tail->read();
            for (const RecordTail::Step &step : std::as_const(m_tail->steps))
                if (step.word == "MODE")
                    found.append(step.value);
            return found;
        };
        const auto checkedNear = [this](const QPoint &dot) {
            return QTest::qWaitFor([&] { return qAbs(checkedMode(m_right).y() - dot.y()) <= 8; }, testTime(5000));
        };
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

    // With "Direction" 1 stored, the next start turns the picture right at the connection and marks
    // Right.
    void restartTurnsToTheStoredDirection()
    {
        QTest::qWait(200);
        QVERIFY(click(m_right));
        QVERIFY(QTest::qWaitFor([this] { return storedDirection() == "1"; }, testTime(5000)));
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram("0x5548:0x1009", "VizezoV3"), qPrintable(m_orvane->logText().right(3000)));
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
