/*
 * Checks how records are cut into HID reports and how device steps become command records, with no
 * device attached. HidReportFramer cuts the records and a decoder written separately here puts
 * them together again, so a slip in the header layout shows up as a named error. Size limits are
 * tried at the edge and one byte past it.
 */
#include "hiddevicebackend.h"
#include "hidreportframer.h"
#include "testenvironment.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace {
struct Decoded
{
    // Stays -1 when there was no report to decode. An empty list gives no error text, so the
    // comparison of the type is what catches it.
    int type = -1;
    int location = -1;
    QByteArray payload;
    QString error;
};

// Reads the reports back the way the device firmware does, checking every header.
Decoded decode(const QList<QByteArray> &reports, int reportSize, quint8 reportId)
{
    Decoded out;
    quint32 total = 0;
    for (int i = 0; i < reports.size(); ++i) {
        const QByteArray &report = reports[i];
        const auto *bytes = reinterpret_cast<const uchar *>(report.constData());
        // The report id comes before the report proper: a 64-byte report is 65 bytes here, with
        // the header in bytes 1 to 9 and the payload from byte 10.
        if (report.size() != reportSize + 1 || bytes[0] != reportId)
            return {-1, -1, {}, QString("report %1 has the wrong size or id").arg(i)};
        if (qFromBigEndian<quint16>(bytes + 4) != i)
            return {-1, -1, {}, QString("report %1 out of sequence").arg(i)};
        if (i == 0) {
            out.type = bytes[1];
            out.location = qFromBigEndian<quint16>(bytes + 2);
            total = qFromBigEndian<quint32>(bytes + 6);
        } else if (bytes[1] != out.type || qFromBigEndian<quint32>(bytes + 6) != total) {
            return {-1, -1, {}, QString("report %1 belongs to another record").arg(i)};
        }
        // The last report yields only what is still owed: 56 bytes in 64-byte reports are taken as
        // 55, then 1.
        const int take = int(qMin<qint64>(reportSize - HidReportFramer::headerSize, total - out.payload.size()));
        out.payload += report.mid(1 + HidReportFramer::headerSize, take);
        if (report.mid(1 + HidReportFramer::headerSize + take).count('\0')
            != report.size() - 1 - HidReportFramer::headerSize - take)
            return {-1, -1, {}, QString("report %1 has bytes after the payload").arg(i)};
    }
    if (quint32(out.payload.size()) != total)
        out.error = "record cut short";
    return out;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    // Seeded with the size, so a length that fails does so again with the same bytes.
    QRandomGenerator generator(size);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}
}

class TestHidReportFramer : public QObject
{
    Q_OBJECT

private slots:
    void recordsSurviveTheRoundTrip_data()
    {
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("reports");
        for (int size : {64, 512, 1024}) {
            const int chunk = size - HidReportFramer::headerSize;
            const QByteArray tag = QByteArray::number(size);
            QTest::newRow(tag + " empty") << size << 0 << 1;
            QTest::newRow(tag + " one byte") << size << 1 << 1;
            QTest::newRow(tag + " exactly one report") << size << chunk << 1;
            QTest::newRow(tag + " one report and one byte") << size << chunk + 1 << 2;
            // Rounded up: a 64-byte report holds 55 bytes, so 204800 bytes need 3724 reports.
            QTest::newRow(tag + " 200 KiB") << size << 200 * 1024 << (200 * 1024 + chunk - 1) / chunk;
        }
    }

    void recordsSurviveTheRoundTrip()
    {
        QFETCH(int, reportSize);
        QFETCH(int, length);
        QFETCH(int, reports);
        // 300 is 0x012C, two different non-zero bytes, so a swapped or dropped location byte would
        // show.
        ImageStruct record = ImageStruct::keyImage(300, randomBytes(length));
        const QList<QByteArray> framed = HidReportFramer::frame(record, reportSize, 4);
        QCOMPARE(framed.size(), reports);
        const Decoded decoded = decode(framed, reportSize, 4);
        QCOMPARE(decoded.error, QString());
        QCOMPARE(decoded.type, 5);
        QCOMPARE(decoded.location, 300);
        QVERIFY(decoded.payload == record.payload);
    }

    void oversizedPayloadIsRefused()
    {
        QCOMPARE(HidReportFramer::maxPayload(1024), HidReportFramer::largestRecord);
        // The sequence number has 16 bits, which allows 65536 reports of 55 bytes, or 3604480
        // bytes. With 1024-byte reports the record limit is reached first.
        QCOMPARE(HidReportFramer::maxPayload(64), 55 * 0x10000);
        ImageStruct record = ImageStruct::command(QByteArray(HidReportFramer::largestRecord + 1, 'x'));
        QVERIFY(HidReportFramer::frame(record, 1024, 0).isEmpty());
        record.payload.chop(1);
        QCOMPARE(HidReportFramer::frame(record, 1024, 0).size(),
                 (HidReportFramer::largestRecord + 1014) / 1015);
        QVERIFY(HidReportFramer::frame(ImageStruct::command("CRT"), HidReportFramer::headerSize, 0).isEmpty());
    }

    void stepsBecomeCommandRecords()
    {
        const ImageStruct mode = HidDeviceBackend::stepRecord(OVDeviceStep::ModeChanged, 50, {});
        QCOMPARE(mode.type, 15);
        // The value 50 is 0x32 in the last of four big-endian bytes. The length is given because
        // the text holds zero bytes.
        QCOMPARE(mode.payload, QByteArray("CRT\0\0MODE\0\0\0\x32", 13));
        QCOMPARE(HidDeviceBackend::stepRecord(OVDeviceStep::Refresh, 0, {}).payload, QByteArray("CRT\0\0STP", 8));
    }

    void openingAnAbsentDeviceFails()
    {
        HidDeviceBackend backend;
        QVERIFY(!backend.open({0x6603, 0x1014, "none", 0xFFA0, 1, 0, 1, 0}));
        QVERIFY(!backend.isOpen());
        // Nothing is compared afterwards: submitting to a back end that never opened only has to
        // return.
        backend.submit({ImageStruct::command("CRT")});
    }
};

ORVANE_TEST_MAIN(TestHidReportFramer)
#include "tst_hidreportframer.moc"
