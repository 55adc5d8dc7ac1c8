#include "canvaspluginwiring.h"
#include "coordinatereport.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "pluginserverfixture.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSettings>
#include <QUuid>

// The screens that report where they are touched: the reports of a Vizezo V3 reach the plugin that
// holds the full screen, and its direction buttons turn the device's picture.

namespace {
constexpr int vizezoVid = 0x5548, vizezoPid = 0x1009; // VizezoV3
const QString serial = QStringLiteral("SN-VZ");

// QSettings can be neither copied nor moved; returning the temporary works because it is built
// directly in the caller. QSettings objects on the same file within one process share their
// values, so a value stored by a click can be read here at once.
QSettings mainSettings()
{
    return QSettings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
}

// An invalid QVariant removes the key, which gives the tests an "absent" case distinct from a
// stored 0.
void setDirection(const QVariant &direction)
{
    QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
    if (direction.isValid())
        settings.setValue("Direction", direction);
    else
        settings.remove("Direction");
}

// Puts two big-endian 16-bit values at bytes 12 to 15 and leaves the rest zero: pairs(300, 68)
// gives 01 2C 00 44. coordinateReport() instead puts its point at bytes 10 to 13, so the two
// helpers are not interchangeable.
QByteArray pairs(int a, int b)
{
    QByteArray report(16, '\0');
    report[12] = char(a >> 8);
    report[13] = char(a & 0xff);
    report[14] = char(b >> 8);
    report[15] = char(b & 0xff);
    return report;
}

// Keeps the data of the direction changes in the order they were recorded; other steps are
// skipped, so a test can compare the whole list.
QList<QByteArray> directionSteps(const RecordingDeviceBackend &backend)
{
    QList<QByteArray> found;
    for (const RecordingDeviceBackend::Step &step : backend.steps()) {
        if (step.step == OVDeviceStep::ChangeDirection)
            found << step.data;
    }
    return found;
}
}

class TestVizezoScreen : public QObject
{
    Q_OBJECT

private:
    RecordingFactory m_factory;
    // Has no parent, so cleanupTestCase() deletes it; m_factory is a member and outlives it.
    OVActionCanvasWidget *m_canvas = nullptr;
    RecordingDeviceBackend *m_device = nullptr;
    TestPlugin m_plugin;

    OVDeviceDisplayWidget *view() const { return m_canvas->getDeviceWidget("VizezoV3", serial); }
    // first() needs a non-empty list, so this may be called only once the device is connected.
    OVActionCanvasLabel *key() const { return m_canvas->getDeviceActionCanvasLabel("VizezoV3", serial).first(); }
    // Finds a button by the text it shows, and gives null when no button of the device's view has
    // exactly that text.
    QPushButton *directionButton(const char *defaultText) const
    {
        for (QPushButton *button : view()->findChildren<QPushButton *>()) {
            if (button->text() == QString::fromUtf8(defaultText))
                return button;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        // Removed before the canvas exists, so that a direction left in the settings file cannot
        // influence how the view is built.
        setDirection(QVariant());
        m_canvas = new OVActionCanvasWidget;
        CanvasPluginWiring::connect(PluginServerFixture::server(), m_canvas);
        m_canvas->onDeviceConnected(vizezoVid, vizezoPid, serial, -1, -1, 0);
        QVERIFY(view());
        // The newest back end is taken as this device's, so this has to follow onDeviceConnected()
        // and come before another device is added.
        m_device = m_factory.backends.last();
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "vizezo"));
        ActionData action;
        // Ties the key to the plugin, so that events sent with the key's context concern an action
        // of that plugin; it is read after startPlugin() has been given m_plugin.
        action.UUID = m_plugin.actionUUID;
        action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
        action.States = QJsonArray{QJsonObject{{"Image", ""}}};
        key()->setActionData(action, false);
    }

    void cleanupTestCase() { delete m_canvas; }

    void coordinateHeader_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<bool>("found");
        QTest::newRow("offset 0") << coordinateReport(0, 1, 2) << 11 << true;
        // The last offset that fits: the seven header bytes fill bytes 4 to 10, within the first
        // 11. At offset 5 they would need byte 11 as well.
        QTest::newRow("offset 4") << coordinateReport(4, 1, 2) << 11 << true;
        QTest::newRow("offset 5 ends past byte 11") << coordinateReport(5, 1, 2) << 11 << false;
        QTest::newRow("seven bytes") << QByteArray("ACK\0ARX", 7) << 11 << true;
        QTest::newRow("six bytes") << QByteArray("ACK\0AR", 6) << 11 << false;
        // The limit counts even when the report is longer: six bytes cannot hold a seven-byte
        // header.
        QTest::newRow("limit below the header") << coordinateReport(0, 1, 2) << 6 << false;
        QTest::newRow("other text") << QByteArray("ACK\0\0OK\0\0\0\0\0\0\0", 14) << 11 << false;
    }

    void coordinateHeader()
    {
        QFETCH(QByteArray, report);
        QFETCH(int, maxBytes);
        QFETCH(bool, found);
        QCOMPARE(OVDeviceDisplayWidget::hasHeader_VizezoV3(report, maxBytes), found);
    }

    // The second pair of a report lies in the corner the stored direction selects.
    void insideTheCorner_data()
    {
        QTest::addColumn<QVariant>("direction");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("inside");
        // For direction 1 the first value must be at least 173 and the second at most 67; the next
        // two rows miss by one on either side.
        QTest::newRow("right, in") << QVariant(1) << pairs(173, 67) << true;
        QTest::newRow("right, too far left") << QVariant(1) << pairs(172, 67) << false;
        QTest::newRow("right, too low") << QVariant(1) << pairs(300, 68) << false;
        QTest::newRow("left, in") << QVariant(0) << pairs(67, 253) << true;
        QTest::newRow("left, too far right") << QVariant(0) << pairs(68, 300) << false;
        QTest::newRow("absent counts as left") << QVariant() << pairs(0, 253) << true;
        // Direction 2 has no corner, although isVizezoV3_left() counts it as left.
        QTest::newRow("another direction") << QVariant(2) << pairs(0, 300) << false;
        // Cutting the report to 15 bytes drops the low byte of the second value, so the pair is
        // incomplete.
        QTest::newRow("short report") << QVariant(0) << pairs(67, 253).left(15) << false;
    }

    void insideTheCorner()
    {
        QFETCH(QVariant, direction);
        QFETCH(QByteArray, report);
        QFETCH(bool, inside);
        setDirection(direction);
        QCOMPARE(OVDeviceDisplayWidget::isInside_VizezoV3(report), inside);
        setDirection(QVariant());
    }

    void leftUnlessOne_data()
    {
        QTest::addColumn<QVariant>("direction");
        QTest::addColumn<bool>("left");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("0") << QVariant(0) << true;
        QTest::newRow("1") << QVariant(1) << false;
        QTest::newRow("2") << QVariant(2) << true;
    }

    void leftUnlessOne()
    {
        QFETCH(QVariant, direction);
        QFETCH(bool, left);
        setDirection(direction);
        QCOMPARE(OVDeviceDisplayWidget::isVizezoV3_left(), left);
        setDirection(QVariant());
    }

    void singleLineConfiguration_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("style");
        QTest::newRow("colons") << ".DEVCFG version: 1.2 os: 'Mac' style: 3" << "1.2" << "Mac" << "3";
        // Without its colon, style does not end the os value, which runs on to "Mac style 3" with
        // the quotes dropped; the style is still found as 3.
        QTest::newRow("style without colon") << ".DEVCFG version: 1.2 os: 'Mac' style 3" << "1.2" << "Mac style 3" << "3";
        QTest::newRow("quoted keys, line breaks") << "\"version\":\t2.0\n\"os\": \"Windows\"" << "2.0" << "Windows" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
    }

    void singleLineConfiguration()
    {
        QFETCH(QString, line);
        QFETCH(QString, version);
        QFETCH(QString, os);
        QFETCH(QString, style);
        const QMap<QString, QString> values = OVDeviceDisplayWidget::parseSingleLineDevCfg(line);
        // QMap returns its keys sorted, hence the alphabetical list. All eight are present even
        // for an empty line, so a missing entry shows as an empty value and not as a missing key.
        QCOMPARE(values.keys(), (QStringList{"brightness", "led_info", "mode", "os", "scr", "speed", "style", "version"}));
        QCOMPARE(values.value("version"), version);
        QCOMPARE(values.value("os"), os);
        QCOMPARE(values.value("style"), style);
        QCOMPARE(values.value("scr"), QString());
        QCOMPARE(values.value("brightness"), QString());
    }

    // A touch report reaches the plugin holding the full screen, with the picture's direction; reports
    // without a complete coordinate, or before any full screen, reach nobody.
    void touchesReachTheFullScreenPlugin()
    {
        const auto touches = [this] { return m_plugin.peer->receivedEvents("deviceCoordinates"); };
        m_device->readReport(coordinateReport(0, 5, 6));
        // That nothing arrives cannot be polled for, so the test gives an event a fixed time to
        // appear.
        QTest::qWait(200);
        QVERIFY(touches().isEmpty());

        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_plugin.peer->send(QJsonObject{{"event", "setAcImgTop"}, {"context", key()->getContext()},
                                        {"payload", QJsonObject{{"image", "data:image/png;base64," + QString::fromLatin1(png.toBase64())}}}});
        // The full screen is the device's picture of location 170.
        QTRY_VERIFY([this] {
            for (const ImageStruct &record : m_device->records()) {
                if (record.type == ImageStruct::KeyImage && record.location == 170)
                    return true;
            }
            return false;
        }());
        // In the second row x is 258 (01 02), but the header at offset 4 puts its 'X' (88) over
        // the top byte, so 88 * 256 + 2 = 22530 is expected. The last three rows give no touch: a
        // header beyond the limit, a header with no point after it, and 13 bytes, which lack the
        // low byte of y.
        const struct
        {
            QByteArray report;
            QVariant direction;
            QJsonArray point; // empty: no touch
            bool left;
        } rows[] = {
            {coordinateReport(0, 300, 20), QVariant(), QJsonArray{300, 20}, true},
            {coordinateReport(4, 258, 513), QVariant(1), QJsonArray{'X' * 256 + 2, 513}, false},
            {coordinateReport(5, 1, 2), QVariant(), {}, true},
            {QByteArray("ACK\0ARX", 7), QVariant(), {}, true},
            {coordinateReport(0, 1, 2, 13), QVariant(), {}, true},
        };
        for (const auto &row : rows) {
            setDirection(row.direction);
            // Cleared before the report is fed in; otherwise the event of an earlier row would
            // satisfy the wait below.
            m_plugin.peer->clearReceived();
            m_device->readReport(row.report);
            if (row.point.isEmpty()) {
                QTest::qWait(200);
                // The rows share one test function, so the report in hex tells which of them
                // failed.
                QVERIFY2(touches().isEmpty(), row.report.toHex().constData());
                continue;
            }
            QVERIFY2(m_plugin.peer->waitForEvent("deviceCoordinates"), row.report.toHex().constData());
            const QJsonObject payload = touches().first().value("payload").toObject();
            QCOMPARE(payload.value("point").toArray(), row.point);
            QCOMPARE(payload.value("left").toBool(), row.left);
        }
        setDirection(QVariant());
        // Gives up the full screen, since the following tests use the same canvas and device.
        m_plugin.peer->send(QJsonObject{{"event", "exitFullScreen"}, {"context", key()->getContext()}, {"payload", QJsonObject{}}});
    }

    // A direction click turns the picture, stores the direction and highlights its button; a second
    // click within 150 ms is not taken, a later one is.
    void directionButtons()
    {
        QPushButton *left = directionButton("左边");
        QPushButton *right = directionButton("右边");
        QVERIFY(left && right);
        QTest::qWait(200); // the guard also covers the picture just built
        m_device->clear();
        right->click();
        // The byte sent is the reverse of the value stored: right sends 0 and stores 1, left sends
        // 1 and stores 0.
        QCOMPARE(directionSteps(*m_device), (QList<QByteArray>{QByteArray("\0\0", 2)}));
        QCOMPARE(mainSettings().value("Direction").toInt(), 1);
        QVERIFY(right->styleSheet().contains("#00c1ff"));
        QVERIFY(left->styleSheet().isEmpty());
        QVERIFY(!OVDeviceDisplayWidget::isVizezoV3_left());

        QTest::qWait(100);
        left->click();
        // The click came about 100 ms after the accepted one: no step is added and the stored
        // direction stays 1.
        QCOMPARE(directionSteps(*m_device).size(), 1);
        QCOMPARE(mainSettings().value("Direction").toInt(), 1);

        QTest::qWait(100); // 200 ms after the accepted click
        // Only about 100 ms after the refused click, yet accepted: a refused click does not start
        // the 150 ms again.
        left->click();
        QCOMPARE(directionSteps(*m_device).last(), QByteArray("\0\x01", 2));
        QCOMPARE(mainSettings().value("Direction").toInt(), 0);
        QVERIFY(left->styleSheet().contains("#00c1ff"));
        QVERIFY(right->styleSheet().isEmpty());
        QVERIFY(OVDeviceDisplayWidget::isVizezoV3_left());
        setDirection(QVariant());
    }

    // The transfer-mode switch: on tells nothing right after a USB connection; off always sends "fix" 1.
    void transferMode()
    {
        m_device->clear();
        // The flag is static and outlives this test, so its value is kept and put back at the end.
        const bool before = OVDeviceDisplayWidget::usbConnected;
        OVDeviceDisplayWidget::usbConnected = true;
        view()->onShowTransferMode(1);
        QTest::qWait(50);
        const auto fixPackets = [this] {
            QList<QByteArray> found;
            for (const ImageStruct &record : m_device->records()) {
                // The name follows the five bytes "CRT\0\0", and the value is the last of the
                // packet's 11 bytes. The expected packets are given with their length because they
                // contain zero bytes.
                if (record.type == ImageStruct::Command && record.payload.mid(5, 3) == "fix")
                    found << record.payload;
            }
            return found;
        };
        QVERIFY(fixPackets().isEmpty());
        // Goes through the canvas's signal and not the view's slot, so the connection between them
        // is tested too.
        emit m_canvas->sigShowTransferMode(false);
        QTRY_COMPARE(fixPackets(), (QList<QByteArray>{QByteArray("CRT\0\0fix\0\0\x01", 11)}));
        OVDeviceDisplayWidget::usbConnected = false;
        view()->onShowTransferMode(2);
        // With the flag false the view does send a packet, this time with the value 0.
        QTRY_COMPARE(fixPackets().size(), 2);
        QCOMPARE(fixPackets().last(), QByteArray("CRT\0\0fix\0\0\0", 11));
        OVDeviceDisplayWidget::usbConnected = before;
    }
};

ORVANE_TEST_MAIN(TestVizezoScreen)
#include "tst_vizezoscreen.moc"
