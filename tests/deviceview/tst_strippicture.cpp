/*
 * Sends wide pictures through StripPictureSender, either directly or by way of a device view, and
 * checks the records that a recording back end keeps in place of a device. One picture gives six
 * records: for each of three panels a header, then the JPEG data it announces. Most tests note the
 * record count first and look only at what was added after it. The frame counter is reached
 * through a static call and runs on from test to test, so frame numbers are compared with one read
 * earlier and cast to quint8, because they wrap.
 */
#include "imagestruct.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "devicewidgetfactory.h"
#include "devicewidgetmakers.h"
#include "tovrin75showwidget.h"
#include "strippicturesender.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QPainter>
#include <QTransform>

// The touch-strip keyboard's strip picture reaches the device as three headed JPEG panels.

namespace {
// One solid colour per 560-pixel panel, so that a panel sent in the wrong place shows by its
// colour. The three rectangles cover all 1680 columns; a new QImage starts with undefined pixels.
QImage stripPicture()
{
    QImage picture(1680, 176, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 560, 176, Qt::red);
    painter.fillRect(560, 0, 560, 176, Qt::green);
    painter.fillRect(1120, 0, 560, 176, Qt::blue);
    return picture;
}

// A touch-strip keyboard's view with its recording device open.
struct OpenView
{
    // The back end stays null when the device does not open, so a test has to check it before use.
    explicit OpenView(const QString &serial)
        : view("Tovrin75", serial)
    {
        view.initWidget("Tovrin75");
        if (view.openDevice(0x5548, 0x1037, serial, 0xFFA0, 1, 0))
            backend = factory.backends.last();
    }
    // Declared before the view, so it is there when the view opens its device and is destroyed
    // after the view.
    RecordingFactory factory;
    OVDeviceDisplayWidget view;
    RecordingDeviceBackend *backend = nullptr;
};
}

class TestStripPicture : public QObject
{
    Q_OBJECT

private slots:
    void headerBytes_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("frame");
        QTest::addColumn<quint32>("length");
        QTest::addColumn<QByteArray>("bytes");
        // The 18 bytes are an eight-byte word, the panel, the frame, the data length as four
        // big-endian bytes, then two 16-bit numbers. 4660 is 0x1234 and gives 00 00 12 34; 00 b0
        // is 176 and 02 30 is 560, the size of a panel once turned on its side.
        QTest::newRow("frame 5 tile 1, 4660 bytes") << 1 << 5 << quint32(4660)
                                                   << QByteArray("43 52 54 00 00 42 41 54 01 05 00 00 12 34 00 b0 02 30");
        QTest::newRow("frame 7 tile 2") << 2 << 7 << quint32(12345)
                                       << QByteArray("43 52 54 00 00 42 41 54 02 07 00 00 30 39 00 b0 02 30");
        QTest::newRow("the 256th frame carries 0") << 0 << 0 << quint32(1)
                                                  << QByteArray("43 52 54 00 00 42 41 54 00 00 00 00 00 01 00 b0 02 30");
    }

    void headerBytes()
    {
        QFETCH(int, panel);
        QFETCH(int, frame);
        QFETCH(quint32, length);
        QFETCH(QByteArray, bytes);
        QCOMPARE(StripPictureSender::header(panel, quint8(frame), length).toHex(' '), bytes);
    }

    void threePicturesGiveThreeHeadedPanelsEach()
    {
        OpenView open("SN-STRIP");
        QVERIFY(open.backend);
        OVDeviceDisplayWidget &view = open.view;
        RecordingDeviceBackend *backend = open.backend;
        const int before = int(backend->records().size());
        // The same picture three times: panels that did not change are still sent, hence 3 x 3 x 2
        // = 18 records.
        for (int i = 0; i < 3; ++i)
            view.sendStripPicture(stripPicture());
        const QList<ImageStruct> records = backend->records().mid(before);
        QCOMPARE(records.size(), 18);
        // The counter's value depends on the tests run before, so the first header sets the base.
        // After 255 the cast below expects 0.
        const quint8 first = quint8(records.at(0).payload.at(9));
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int picture = 0; picture < 3; ++picture) {
            for (int panel = 0; panel < 3; ++panel) {
                // Six records per picture and two per panel: picture 2, panel 1 has its header at
                // 12 + 2 = 14 and its data at 15.
                const ImageStruct &head = records.at(picture * 6 + panel * 2);
                const ImageStruct &data = records.at(picture * 6 + panel * 2 + 1);
                QCOMPARE(head.type, 15);
                QCOMPARE(head.payload.left(8), QByteArray("CRT\0\0BAT", 8));
                QCOMPARE(int(head.payload.at(8)), panel);
                QCOMPARE(quint8(head.payload.at(9)), quint8(first + picture));
                QCOMPARE(qFromBigEndian<quint32>(head.payload.constData() + 10), quint32(data.payload.size()));
                const QImage decoded = QImage::fromData(data.payload, "JPG");
                // A 560 x 176 panel arrives turned by a quarter, so width and height are swapped.
                QCOMPARE(decoded.size(), QSize(176, 560));
                // The centre lies far from the panel's edges; the tolerance of 40 allows for JPEG
                // loss.
                const QColor middle = decoded.pixelColor(88, 280);
                QVERIFY2(qAbs(middle.red() - colours[panel].red()) < 40 && qAbs(middle.green() - colours[panel].green()) < 40
                             && qAbs(middle.blue() - colours[panel].blue()) < 40,
                         qPrintable(middle.name()));
            }
        }
    }

    void theHostedViewsPicturesReachTheDevice()
    {
        RecordingFactory factory;
        // The makers have to be registered before initWidget, which is when the view gets its show
        // widget.
        DeviceWidgetMakers::registerAll();
        OVDeviceDisplayWidget view("Tovrin75", "SN-HOSTED");
        view.initWidget("Tovrin75");
        // Taken out again so that views of later tests do not find this maker. It comes before the
        // first check because a failing QVERIFY leaves the function at once.
        DeviceWidgetFactory::unregisterMaker(DeviceWidgetFactory::tovrin75View);
        Tovrin75ShowWidget *made = view.getCardStripView();
        QVERIFY(made);
        QCOMPARE(view.getTovrin75ShowWidget(), made);
        made->setSendPaused(true); // its own frames stay out of the count
        QVERIFY(view.openDevice(0x5548, 0x1037, "SN-HOSTED", 0xFFA0, 1, 0));
        RecordingDeviceBackend *backend = factory.backends.last();
        const int before = int(backend->records().size());
        // A picture handed over directly still goes out while the widget's sending is paused.
        made->sendDeviceImage(stripPicture());
        QCOMPARE(backend->records().size() - before, 6);
    }

    void aClosedDeviceGetsNothingButTheCounterMoves()
    {
        StripPictureSender sender;
        const quint8 before = StripPictureSender::nextFrame();
        // A send without a device fails but uses up a number: if before is 10, the send takes 11
        // and the next call returns 12. The null picture below takes none, so the call after it
        // returns 13.
        QVERIFY(!sender.send(nullptr, stripPicture()));
        QCOMPARE(StripPictureSender::nextFrame(), quint8(before + 2));
        QVERIFY(!sender.send(nullptr, QImage()));
        QCOMPARE(StripPictureSender::nextFrame(), quint8(before + 3));
    }

    // A second picture after the first: its panels with the same pixels go out with the first's
    // bytes, the others encoded anew; every frame has its own counter.
    void unchangedPanelsKeepTheirBytes_data()
    {
        QTest::addColumn<QImage>("second");
        QTest::addColumn<QList<int>>("changed");
        QTest::newRow("the same pixels in a new picture") << stripPicture() << QList<int>{};
        QImage middle = stripPicture();
        // The temporary painter ends with this statement, so the image is free to be copied into
        // the row. Columns 700 to 719 lie inside the middle panel, 560 to 1119.
        QPainter(&middle).fillRect(700, 40, 20, 20, Qt::white);
        QTest::newRow("a spot in the middle panel") << middle << QList<int>{1};
        QImage edge = stripPicture();
        edge.setPixelColor(1679, 175, Qt::white);
        QTest::newRow("the last pixel of the last panel") << edge << QList<int>{2};
        // Equal colours are not enough for reuse; a different pixel format has all three panels
        // encoded again.
        QTest::newRow("the same colours in another format") << stripPicture().convertToFormat(QImage::Format_RGB888)
                                                           << QList<int>{0, 1, 2};
        QImage described = stripPicture();
        described.setText("Description", "strip");
        QTest::newRow("the same pixels with a text") << described << QList<int>{0, 1, 2};
        QImage all = stripPicture();
        QPainter(&all).fillRect(0, 88, 1680, 1, Qt::white);
        QTest::newRow("a line across all three") << all << QList<int>{0, 1, 2};
    }

    void unchangedPanelsKeepTheirBytes()
    {
        QFETCH(QImage, second);
        QFETCH(QList<int>, changed);
        OpenView open("SN-REUSE");
        QVERIFY(open.backend);
        OVDeviceDisplayWidget &view = open.view;
        RecordingDeviceBackend *backend = open.backend;
        // Reuse is tested on a sender of its own, whose first picture must therefore encode all
        // three panels.
        StripPictureSender sender;
        const int before = int(backend->records().size());
        QVERIFY(sender.send(view.getCurrentDevice(), stripPicture()));
        QCOMPARE(sender.lastEncodedPanels(), 3);
        QVERIFY(sender.send(view.getCurrentDevice(), second));
        QCOMPARE(sender.lastEncodedPanels(), int(changed.size()));
        const QList<ImageStruct> records = backend->records().mid(before);
        // Twelve records whatever changed: reuse saves the encoding, not the sending.
        QCOMPARE(records.size(), 12);
        QCOMPARE(quint8(records.at(6).payload.at(9)), quint8(records.at(0).payload.at(9) + 1));
        for (int panel = 0; panel < 3; ++panel) {
            const QByteArray &first = records.at(panel * 2 + 1).payload;
            const QByteArray &again = records.at(6 + panel * 2 + 1).payload;
            QCOMPARE(qFromBigEndian<quint32>(records.at(6 + panel * 2).payload.constData() + 10), quint32(again.size()));
            // What the device shows of the panel is the second picture's, turned back.
            const QImage shown = QImage::fromData(again, "JPG").transformed(QTransform().rotate(90));
            // Brought to the same format as the first pictures, since some rows supply the second
            // one as RGB888.
            const QImage wanted = second.copy(panel * 560, 0, 560, 176).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), wanted.size());
            // The point (150, 50) is column 710 in the middle panel and so falls in the white spot
            // of that row, which proves that the new pixels went out and not the old bytes.
            for (const QPoint &at : {QPoint(10, 10), QPoint(150, 50), QPoint(300, 150)}) {
                const QColor a = shown.pixelColor(at);
                const QColor b = wanted.pixelColor(at);
                QVERIFY2(qAbs(a.red() - b.red()) < 60 && qAbs(a.green() - b.green()) < 60 && qAbs(a.blue() - b.blue()) < 60,
                         qPrintable(QString("panel %1 at %2,%3: %4, not %5").arg(panel).arg(at.x()).arg(at.y())
                                        .arg(a.name(), b.name())));
            }
            // Only unchanged panels are compared byte for byte; for the others the encoded count
            // and the sampled colours decide.
            if (!changed.contains(panel))
                QCOMPARE(again, first);
        }
    }

    // Each panel goes out as the bytes of that panel cut, turned and encoded on its own.
    void panelsAreTheCutPanelsEncoded_data()
    {
        QTest::addColumn<QImage>("picture");
        QImage noise(1680, 176, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
            // qRgb keeps the low eight bits of each part: x = 100, y = 50 gives red 750 - 512 =
            // 238, green 86 and blue 150. Such detail makes a small difference in cutting or
            // turning show in the JPEG bytes.
            for (int x = 0; x < noise.width(); ++x)
                line[x] = qRgb(x * 7 + y, x ^ y, y * 3);
        }
        QTest::newRow("32-bit") << noise;
        QTest::newRow("24-bit") << noise.convertToFormat(QImage::Format_RGB888);
        QImage dense = noise.copy();
        // 3780 dots per metre is about 96 per inch. A JPEG file can carry its density, so the
        // bytes may differ although the pixels are equal.
        dense.setDotsPerMeterX(3780);
        dense.setDotsPerMeterY(3780);
        QTest::newRow("96 dots per inch") << dense;
        QImage described = noise.copy();
        described.setText("Description", "strip");
        QTest::newRow("with a text") << described;
        // QImage::copy fills the area outside the source with zero pixels. The 20 extra columns
        // lie beyond the last panel, which ends at column 1679.
        QTest::newRow("wider than the strip") << noise.copy(0, 0, 1700, 176);
        // Here the middle panel has only 440 real columns, 560 to 999, the last panel has none,
        // and rows from 100 on are missing; copy fills the gaps in the expected panels.
        QTest::newRow("smaller than the strip") << noise.copy(0, 0, 1000, 100);
    }

    void panelsAreTheCutPanelsEncoded()
    {
        QFETCH(QImage, picture);
        OpenView open("SN-BYTES");
        QVERIFY(open.backend);
        OVDeviceDisplayWidget &view = open.view;
        RecordingDeviceBackend *backend = open.backend;
        const int before = int(backend->records().size());
        StripPictureSender sender;
        QVERIFY(sender.send(view.getCurrentDevice(), picture));
        const QList<ImageStruct> records = backend->records().mid(before);
        QCOMPARE(records.size(), 6);
        for (int panel = 0; panel < 3; ++panel) {
            // The reference takes the slow way, cutting a panel from the picture and then turning
            // and encoding it alone.
            const QByteArray alone =
                Utilities::QImageToQByteArray(picture.copy(panel * 560, 0, 560, 176), "JPG", -1, true, 270.0, false, false);
            QVERIFY2(records.at(panel * 2 + 1).payload == alone, qPrintable(QString("panel %1").arg(panel)));
        }
    }

    void theCounterWraps()
    {
        // The start can be any value; at most 255 further calls reach 255, so the loop ends.
        quint8 frame = StripPictureSender::nextFrame();
        while (frame != 255)
            frame = StripPictureSender::nextFrame();
        QCOMPARE(StripPictureSender::nextFrame(), quint8(0));
    }
};

ORVANE_TEST_MAIN(TestStripPicture)
#include "tst_strippicture.moc"
