#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QFile>

using namespace WindowDriver;

// The drawn knobs of the Yabbet family and of the Varnisk in the real program, on the recording back
// end, started in a fresh home as a user starts it: "Brightness" dragged from the library's Knob tab
// onto the first knob's picture lands on that knob (its slot in the strip above the knobs), and the
// device's turn of that knob brightens its screen. Screenshots stay in the build tree.

namespace {
const QString brightness = QStringLiteral("com.verrow.orvane.device.brightness");

// The brightness values the device was told, oldest first.
QList<int> brightnessSteps(const QString &records, const QString &serial)
{
    QList<int> values;
    QFile file(records);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QByteArray start = "step " + serial.toUtf8() + " LIG ";
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(start))
            values.append(line.mid(start.size()).split(' ').value(0).toInt());
    }
    return values;
}

// The middle of the leftmost drawn knob: the knobs are discs of one colour side by side under the
// keys, in the view's lower half.
QPoint firstKnob(const QRect &window, QRgb colour)
{
    const QPoint centre = viewCentre(window);
    const QRect lower(QPoint(window.left() + 212, centre.y()),
                      QPoint(libraryColumn(window).left() - 11, window.bottom() - 343));
    const QRect discs = colourArea(screen().copy(lower), colour);
    if (discs.isEmpty() || discs.width() < 3 * discs.height())
        return {};
    return lower.topLeft() + QPoint(discs.left() + discs.height() / 2, discs.center().y());
}
}

class TestKnobDropRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
    }

    void brightnessOnTheFirstKnob_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("usbId");
        QTest::addColumn<QRgb>("knobColour");
        // The knob turned right.
        QTest::addColumn<QByteArray>("turn");
        QTest::newRow("YabbetPro") << "YabbetPro" << "0x5548:0x1008" << qRgb(0, 0, 0) << QByteArray("0xa1 1");
        QTest::newRow("Varnisk") << "Varnisk" << "0x0D00:0x1000" << qRgb(71, 71, 71) << QByteArray("0xa1 1");
    }

    void brightnessOnTheFirstKnob()
    {
        QFETCH(QString, model);
        QFETCH(QString, usbId);
        QFETCH(QRgb, knobColour);
        QFETCH(QByteArray, turn);
        const QString tag = QString(QTest::currentDataTag());
        const QString home = TestEnvironment::instance().home() + "/" + tag;
        const QString appData = home + "/.local/share/Verrow/Orvane";
        const QString records = home + "/records.txt";
        const QString serial = QStringLiteral("KNOB1");
        ReportScript script;
        OrvaneProcess orvane(home);
        const QRect window = MainRoad::startWithReports(orvane, script, home, usbId + ":" + serial);
        QVERIFY2(!window.isEmpty(), qPrintable(orvane.logText().right(3000)));

        // The library's second tab, "Knob".
        const QRect column = libraryColumn(window);
        QVERIFY(clickOnScreen(column.topLeft() + QPoint(183, 58)));
        const QPoint row = searchedLibraryRow(column, "Brightness");
        QVERIFY2(!row.isNull(), "the Knob tab lists no \"Brightness\"");
        QPoint knob;
        QVERIFY(QTest::qWaitFor([&] { return !(knob = firstKnob(window, knobColour)).isNull(); }, testTime(5000)));
        const QPoint place = Utilities::getCoordinatesByLocation(model, Utilities::mapToDeviceLocation(model, 10));
        const QString slot = QString("%1,%2").arg(place.x()).arg(place.y());
        const QPoint firstKey = Utilities::getCoordinatesByLocation(model, Utilities::mapToDeviceLocation(model, 0));
        QVERIFY(slot != QString("%1,%2").arg(firstKey.x()).arg(firstKey.y()));
        QVERIFY(drag(row, knob));
        const auto storedAt = [&] { return MainRoad::storedPlaceOfType(appData, brightness); };
        const bool placed = QTest::qWaitFor([&] { return storedAt() == slot; }, testTime(10000));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/knobdrop-%1.png").arg(tag));
        QVERIFY2(placed, qPrintable(QString("a drop at %1,%2 stored \"%3\", not \"%4\"")
                                        .arg(knob.x())
                                        .arg(knob.y())
                                        .arg(storedAt(), slot)));

        // The device turns that knob: its screen brightens.
        const QList<int> before = brightnessSteps(records, serial);
        QVERIFY(!before.isEmpty());
        QVERIFY(script.line(turn));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<int> now = brightnessSteps(records, serial);
                         return now.size() > before.size() && now.last() > before.last();
                     },
                     testTime(10000)),
                 qPrintable(orvane.logText().right(2000)));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestKnobDropRoad)
#include "tst_knobdroproad.moc"
