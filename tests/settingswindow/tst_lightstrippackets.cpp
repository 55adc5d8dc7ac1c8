#include "devicecommandpacket.h"
#include "lightstriptable.h"
#include "testenvironment.h"

#include <QColor>
#include <QTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The bytes of the packet from offset on, count of them.
QByteArray at(const QByteArray &packet, int offset, int count)
{
    return packet.mid(offset, count);
}

bool zeroFrom(const QByteArray &packet, int offset)
{
    return packet.mid(offset).count('\0') == packet.size() - offset;
}
}

// The light-strip and keycap-style packets byte by byte, and the light-strip model tables.
class TestLightStripPackets : public QObject
{
    Q_OBJECT

private slots:
    void fixedPackets_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("LBLIG 37") << DeviceCommandPacket::lightStripBrightness(37, 12) << hex("4352540000 4C424C4947 2500");
        QTest::newRow("LBLIG keeps the low byte") << DeviceCommandPacket::lightStripBrightness(0x125, 12)
                                                  << hex("4352540000 4C424C4947 2500");
        QTest::newRow("DELED") << DeviceCommandPacket::lightStripReset() << hex("4352540000 44454C4544 0000");
        QTest::newRow("select style row 2") << DeviceCommandPacket::selectKeycapStyle(2)
                                            << hex("4352540000 5354594C00 02 00000000");
        QTest::newRow("write style row 2 is style 3") << DeviceCommandPacket::writeKeycapStyle(2)
                                                      << hex("4352540000 5354594C00 03");
        QTest::newRow("image 0 of row 2, 70000 bytes") << DeviceCommandPacket::keycapImageHeader(0, 70000, 2)
                                                       << hex("4352540000 4C4F47 00011170 000000 01 00 03");
        QTest::newRow("image 5: key 6, upper half") << DeviceCommandPacket::keycapImageHeader(5, 1, 0)
                                                    << hex("4352540000 4C4F47 00000001 000000 06 00 01");
        QTest::newRow("image 6: key 1, lower half") << DeviceCommandPacket::keycapImageHeader(6, 1, 0)
                                                    << hex("4352540000 4C4F47 00000001 000000 01 01 01");
        QTest::newRow("image 11: key 6, lower half") << DeviceCommandPacket::keycapImageHeader(11, 1, 4)
                                                     << hex("4352540000 4C4F47 00000001 000000 06 01 05");
    }

    void fixedPackets()
    {
        QFETCH(QByteArray, packet);
        QFETCH(QByteArray, expected);
        QCOMPARE(packet.toHex(' '), expected.toHex(' '));
    }

    void longPackets()
    {
        const QByteArray off = DeviceCommandPacket::lightStripBrightness(0, 1024);
        QCOMPARE(off.size(), 1024);
        QCOMPARE(at(off, 0, 10), QByteArray("CRT\0\0LBLIG", 10));
        QVERIFY(zeroFrom(off, 10));
        QCOMPARE(DeviceCommandPacket::lightStripBrightness(60, 1024).at(10), char(60));

        const QByteArray follow = DeviceCommandPacket::lightStripMode(0x1F);
        QCOMPARE(follow.size(), 1024);
        QCOMPARE(at(follow, 0, 11), QByteArray("CRT\0\0QUCMD\x1F", 11));
        QVERIFY(zeroFrom(follow, 11));
    }

    void stripColour_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<unsigned>("leds");
        QTest::addColumn<QColor>("sent");
        QTest::newRow("red is dimmed to 120") << QColor(255, 0, 0) << 24u << QColor(120, 0, 0);
        QTest::newRow("rgb(100, 50, 0) unchanged") << QColor(100, 50, 0) << 24u << QColor(100, 50, 0);
        QTest::newRow("white becomes 120 grey") << QColor(255, 255, 255) << 24u << QColor(120, 120, 120);
        QTest::newRow("black stays black") << QColor(0, 0, 0) << 24u << QColor(0, 0, 0);
        QTest::newRow("hue kept") << QColor(240, 60, 120) << 6u << QColor(120, 30, 60);
        QTest::newRow("six LEDs of a Teskar") << QColor(255, 0, 0) << 6u << QColor(120, 0, 0);
        QTest::newRow("ten LEDs") << QColor(0, 0, 200) << 10u << QColor(0, 0, 120);
    }

    void stripColour()
    {
        QFETCH(QColor, colour);
        QFETCH(unsigned, leds);
        QFETCH(QColor, sent);
        const QByteArray packet = DeviceCommandPacket::lightStripColor(colour, leds);
        QCOMPARE(packet.size(), 1024);
        QCOMPARE(at(packet, 0, 10), QByteArray("CRT\0\0SETLB", 10));
        QByteArray triple;
        triple.append(char(sent.red())).append(char(sent.green())).append(char(sent.blue()));
        for (unsigned led = 0; led < leds; ++led)
            QCOMPARE(at(packet, 10 + 3 * int(led), 3).toHex(' '), triple.toHex(' '));
        QVERIFY(zeroFrom(packet, 10 + 3 * int(leds)));
    }

    void zonePacket()
    {
        QByteArray packet(64, '\0');
        DeviceCommandPacket::setZoneColor(packet, 1, QColor(1, 2, 3));
        DeviceCommandPacket::setZoneColor(packet, 3, QColor(255, 0, 255));
        // An invalid colour or zone writes only the frame.
        DeviceCommandPacket::setZoneColor(packet, 0, QColor());
        DeviceCommandPacket::setZoneColor(packet, 4, QColor(9, 9, 9));
        QCOMPARE(packet.toHex(' '),
                 hex("4352540000 5345544C42 000000 010203 000000 FF00FF").append(QByteArray(42, '\0')).toHex(' '));
    }

    void modelTables_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("brightness");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<unsigned>("leds");
        QTest::addColumn<bool>("sleepFollow");
        QTest::newRow("PlondaV3") << "PlondaV3" << true << true << 24u << true;
        QTest::newRow("Teskar") << "Teskar" << true << true << 6u << true;
        QTest::newRow("TeskarMini: no sleep-follow") << "TeskarMini" << true << true << 10u << false;
        QTest::newRow("unlisted: 24 LEDs, no colour") << "SibrowPro" << false << false << 24u << false;
        QTest::newRow("case-sensitive") << "plondav3" << false << false << 24u << false;
    }

    void modelTables()
    {
        QFETCH(QString, model);
        QFETCH(bool, brightness);
        QFETCH(bool, colour);
        QFETCH(unsigned, leds);
        QFETCH(bool, sleepFollow);
        QCOMPARE(LightStripTable::brightnessSupported(model), brightness);
        QCOMPARE(LightStripTable::colorSupported(model), colour);
        QCOMPARE(LightStripTable::ledCount(model), leds);
        QCOMPARE(LightStripTable::sleepFollowSupported(model), sleepFollow);
    }

    void usbTables_data()
    {
        QTest::addColumn<unsigned>("vid");
        QTest::addColumn<unsigned>("pid");
        QTest::addColumn<bool>("brightness");
        QTest::addColumn<unsigned>("leds");
        QTest::addColumn<bool>("sleepFollow");
        QTest::newRow("0x5548:0x1012") << 0x5548u << 0x1012u << true << 24u << true;
        QTest::newRow("0x0B00:0x3004") << 0x0B00u << 0x3004u << true << 6u << true;
        QTest::newRow("0x5548:0x1036: colour without brightness") << 0x5548u << 0x1036u << false << 10u << false;
        QTest::newRow("unlisted pair") << 0x6603u << 0x1016u << false << 24u << false;
    }

    void usbTables()
    {
        QFETCH(unsigned, vid);
        QFETCH(unsigned, pid);
        QFETCH(bool, brightness);
        QFETCH(unsigned, leds);
        QFETCH(bool, sleepFollow);
        QCOMPARE(LightStripTable::brightnessSupported(vid, pid), brightness);
        QCOMPARE(LightStripTable::ledCount(vid, pid), leds);
        QCOMPARE(LightStripTable::sleepFollowSupported(vid, pid), sleepFollow);
    }
};

ORVANE_TEST_MAIN(TestLightStripPackets)
#include "tst_lightstrippackets.moc"
