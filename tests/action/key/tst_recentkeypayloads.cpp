/*
 * Compares what RecentKeyPayloads::encoded returns with a direct call of the encoder for the same
 * arguments, so the encoder's own output is the reference and no bytes are written down here. One
 * test changes a single argument at a time after a first call, the other pushes large pictures
 * through and asks for the first one again. Both rely on picture() giving the same pixels for the
 * same arguments.
 */
#include "devicedatasheet.h"
#include "recentkeypayloads.h"
#include "testenvironment.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

// Remembered device records are the bytes the encoder gives for the same pixels, model and cap;
// never another picture's, cap's or model's.

namespace {
// A kind other than "gradient" or "noise", such as "flat", keeps the plain fill. For noise the
// colour is only the seed, so picture("noise", 1) is the same image on each call.
QImage picture(const QString &kind, QRgb colour)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(colour);
    if (kind == "gradient") {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 96, 96);
        gradient.setColorAt(0, QColor::fromRgb(colour));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(image.rect(), gradient);
    } else if (kind == "noise") {
        QRandomGenerator random(colour);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            // The bound is exclusive, so the random part ends at 0xffffff and never reaches the
            // alpha byte, which stays 0xff.
            for (int x = 0; x < image.width(); ++x)
                row[x] = 0xff000000 | random.bounded(0x1000000);
        }
    }
    return image;
}
}

class TestRecentKeyPayloads : public QObject
{
    Q_OBJECT

private slots:
    // Three kinds with three caps and one alpha model row each give 12 rows.
    void sameBytesAsTheEncoder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("cap");
        for (const QString kind : {"flat", "gradient", "noise"}) {
            for (const int cap : {9000, 3000, 2560})
                QTest::addRow("%s at %d", qPrintable(kind), cap) << kind << "Orvane[TavrikSV3]" << cap;
            QTest::addRow("%s, alpha model", qPrintable(kind)) << kind << "YabbetPro" << 9000;
        }
    }

    void sameBytesAsTheEncoder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, model);
        QFETCH(int, cap);
        const QImage first = picture(kind, qRgb(200, 30, 30));
        const QByteArray expected = DeviceDatasheet::getImageByteArrayData(model, first, cap, KeyImagePreferences());
        QCOMPARE(RecentKeyPayloads::encoded(model, first, cap, KeyImagePreferences()), expected);
        // The same pixels in another image are found again.
        QCOMPARE(RecentKeyPayloads::encoded(model, first.copy(), cap, KeyImagePreferences()), expected);
        // Another cap, model or picture is encoded on its own.
        QCOMPARE(RecentKeyPayloads::encoded(model, first, cap - 500, KeyImagePreferences()),
                 DeviceDatasheet::getImageByteArrayData(model, first, cap - 500, KeyImagePreferences()));
        QCOMPARE(RecentKeyPayloads::encoded("Teskar", first, cap, KeyImagePreferences()),
                 DeviceDatasheet::getImageByteArrayData("Teskar", first, cap, KeyImagePreferences()));
        QImage other = first.copy();
        // Only the last pixel differs from the first picture, so a match on size or on the leading
        // pixels alone would return the wrong record.
        other.setPixel(95, 95, qRgb(0, 0, 255));
        QCOMPARE(RecentKeyPayloads::encoded(model, other, cap, KeyImagePreferences()),
                 DeviceDatasheet::getImageByteArrayData(model, other, cap, KeyImagePreferences()));
        // A device turned by its user: the same picture is encoded turned.
        KeyImagePreferences turned;
        turned.deviceAngle = 90;
        const QByteArray rotated = DeviceDatasheet::getImageByteArrayData(model, other, cap, turned);
        // Shows that turning changes the bytes at all; otherwise the next check would pass even if
        // the angle were ignored. The blue corner matters here: a square of one flat colour looks
        // the same when turned.
        QVERIFY(rotated != DeviceDatasheet::getImageByteArrayData(model, other, cap, KeyImagePreferences()));
        QCOMPARE(RecentKeyPayloads::encoded(model, other, cap, turned), rotated);
    }

    // Far more pictures than the budget holds: the oldest go, and every answer stays right.
    void staysRightPastItsBudget()
    {
        const QString model = QStringLiteral("Orvane[TavrikSV3]");
        const QImage firstPicture = picture("noise", 1);
        const QByteArray first = RecentKeyPayloads::encoded(model, firstPicture, 9000, KeyImagePreferences());
        for (uint seed = 2; seed < 12; ++seed) {
            // At 4 bytes a pixel each picture is 640,000 bytes, about 6.4 MB over seeds 2 to 11;
            // seed 1 is left to the first picture.
            const QImage big = picture("noise", seed).scaled(400, 400);
            RecentKeyPayloads::encoded(model, big, 9000, KeyImagePreferences());
        }
        // Only the bytes are compared, so this holds whether the record was kept or encoded anew.
        QCOMPARE(RecentKeyPayloads::encoded(model, firstPicture, 9000, KeyImagePreferences()), first);
    }
};

ORVANE_TEST_MAIN(TestRecentKeyPayloads)
#include "tst_recentkeypayloads.moc"
