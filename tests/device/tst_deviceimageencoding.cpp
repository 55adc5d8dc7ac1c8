/*
 * Feeds generated pictures to the two image encoders in Utilities and examines the bytes they
 * return. Four-coloured pictures reveal turns, noise that compresses badly puts pressure on the
 * byte limit, and drawn icons give more ordinary content. Besides the arguments, the result
 * depends on the settings file and on Utilities::Dev_firmware_Ver, so init() clears both before
 * every data row. Orientation checks decode the bytes and allow for JPEG loss, while the quality
 * search is compared byte for byte with JPEGs made here and the over-limit pictures with stored
 * digests.
 */
#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

// Key images as the device receives them: decoded again and checked for format, size, byte count,
// and turn or mirror by the colours in their corners.
class TestDeviceImageEncoding : public QObject
{
    Q_OBJECT

private:
    // The values count clockwise quarter turns, and expectedCorners() uses them as a loop count,
    // so their order matters. Half also describes a picture mirrored both ways, which puts the
    // same colours in the corners.
    enum Turn { None, Quarter, Half, ThreeQuarters };

    const QColor topLeft{220, 30, 30};
    const QColor topRight{30, 200, 40};
    const QColor bottomLeft{40, 40, 220};
    const QColor bottomRight{230, 230, 40};

    // Paints one colour per quarter. The right and bottom parts take the remaining pixels, so an
    // odd width or height leaves no unpainted strip in the otherwise uninitialised image.
    QImage quadrants(QSize size, QImage::Format format) const
    {
        QImage image(size, format);
        QPainter painter(&image);
        const int w = size.width() / 2, h = size.height() / 2;
        painter.fillRect(0, 0, w, h, topLeft);
        painter.fillRect(w, 0, size.width() - w, h, topRight);
        painter.fillRect(0, h, w, size.height() - h, bottomLeft);
        painter.fillRect(w, h, size.width() - w, size.height() - h, bottomRight);
        return image;
    }

    static QImage noise(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        // The fixed seed gives the same pixels on every run; the sizes and digests in
        // overLimitIsSentAnyway_data() depend on it.
        QRandomGenerator random(42);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // The generator fills all 32 bits, so the top byte is forced to 255 to keep every
            // pixel opaque.
            for (int x = 0; x < size.width(); ++x)
                line[x] = 0xff000000 | random.generate();
        }
        return image;
    }

    // A key icon: a flat or gradient ground, a ring and a line of text.
    static QImage icon(int side, bool gradient)
    {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (gradient) {
            QLinearGradient ground(0, 0, side, side);
            ground.setColorAt(0, QColor(20, 60, 160));
            ground.setColorAt(1, QColor(240, 160, 40));
            painter.fillRect(image.rect(), ground);
        } else {
            painter.fillRect(image.rect(), QColor(30, 30, 36));
        }
        painter.setPen(QPen(Qt::white, side / 24.0));
        painter.setBrush(QColor(250, 210, 60));
        painter.drawEllipse(QRectF(side / 4.0, side / 6.0, side / 2.0, side / 2.0));
        painter.drawText(QRect(0, side * 3 / 4, side, side / 4), Qt::AlignCenter, QStringLiteral("Record"));
        return image;
    }

    // Writes the reference JPEG for the quality search. A quality of -1 selects Qt's default, and
    // a failed write gives an empty array.
    static QByteArray jpeg(const QImage &image, int quality)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPG");
        writer.setQuality(quality);
        return writer.write(image) ? data : QByteArray();
    }

    // The corners of the decoded image, clockwise from the top left.
    static QList<QColor> corners(const QImage &image)
    {
        // Samples lie 6 pixels inside the edges, well within each coloured quarter. For a width of
        // 96 the right-hand column is 96 - 1 - 6 = 89.
        const int m = 6, r = image.width() - 1 - m, b = image.height() - 1 - m;
        return {image.pixelColor(m, m), image.pixelColor(r, m), image.pixelColor(r, b), image.pixelColor(m, b)};
    }

    QList<QColor> expectedCorners(Turn turn) const
    {
        // Each step moves the last colour to the front. Quarter gives bottomLeft, topLeft,
        // topRight, bottomRight; ThreeQuarters starts with topRight.
        QList<QColor> clockwise{topLeft, topRight, bottomRight, bottomLeft};
        // A quarter turn clockwise brings the bottom-left corner to the top left.
        for (int i = 0; i < int(turn); ++i)
            clockwise.prepend(clockwise.takeLast());
        return clockwise;
    }

    static bool near(const QColor &a, const QColor &b)
    {
        // The tolerance absorbs JPEG loss without confusing corners: any two of the four colours
        // differ by at least 160 in some channel, so no decoded colour can be near two of them.
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    }

    static QByteArray formatOf(const QByteArray &data)
    {
        // Recognises the type by its leading signature bytes, so the result does not rely on what
        // the encoder claims to have written.
        if (data.startsWith("\xFF\xD8\xFF"))
            return "jpeg";
        if (data.startsWith("\x89PNG\r\n\x1A\n"))
            return "png";
        return "unknown";
    }

    static QImage decode(const QByteArray &data)
    {
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer);
        // Unreadable data gives a null image, which the callers notice because its size does not
        // match the expected one.
        return reader.read();
    }

private slots:
    void init()
    {
        // Runs before every data row, not just once per test function, so an angle, direction or
        // firmware flag of one row cannot reach the next.
        QFile::remove(Utilities::getOrvaneConfigFilePath());
        Utilities::Dev_firmware_Ver.clear();
    }

    // Here size is the picture handed in, sent the size expected after decoding, and turn the net
    // clockwise turn from all sources together.
    void orientation_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<int>("userAngle");
        QTest::addColumn<int>("deviceAngle");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("newFirmware");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("sent");
        QTest::addColumn<int>("turn");

        const QSize key(96, 96);
        QTest::newRow("mirrored both ways") << "TavrikV3" << 0 << 0 << 0 << false << key << key << int(Half);
        // The turns add up: 90 degrees from the user plus 180 from mirroring both ways makes 270,
        // hence ThreeQuarters.
        QTest::newRow("user turn, then mirrored") << "TavrikV3" << 90 << 0 << 0 << false << key << key
                                                  << int(ThreeQuarters);
        QTest::newRow("family 10 mirrored") << "PlaskirTeskar" << 0 << 0 << 0 << false << key << key << int(Half);
        // The user's 90 degrees must have no effect here, otherwise the result would not be a
        // plain 270.
        QTest::newRow("270 whatever the preference") << "Orvane[TavrikS]" << 90 << 0 << 0 << false << key << key
                                                     << int(ThreeQuarters);
        // The blank at the end of the name is significant. The same name without it, further down,
        // gets no turn for the same angle.
        QTest::newRow("90, trailing blank") << "Qeltra-Luntra " << 90 << 0 << 0 << false << key << key
                                            << int(Quarter);
        // A quarter turn swaps the sides, so 176 by 112 is sent as 112 by 176.
        QTest::newRow("90, not square") << "SibrowPro" << 0 << 0 << 0 << false << QSize(176, 112)
                                        << QSize(112, 176) << int(Quarter);
        QTest::newRow("no turn without blank") << "Qeltra-Luntra" << 90 << 0 << 0 << false << key << key
                                               << int(None);
        QTest::newRow("turned by 0") << "Lunkett-2" << 0 << 0 << 0 << false << key << key << int(None);
        QTest::newRow("180") << "Pomdrel" << 0 << 0 << 0 << false << key << key << int(Half);
        QTest::newRow("180 by family 13") << "Dasvin" << 0 << 0 << 0 << false << key << key << int(Half);
        QTest::newRow("direction absent") << "Pulvern12P8" << 0 << 0 << 0 << false << key << key << int(None);
        QTest::newRow("direction set") << "Pulvern12P8" << 0 << 0 << 1 << false << key << key << int(Half);
        QTest::newRow("old firmware") << "VizezoV3" << 0 << 0 << 0 << false << key << key << int(None);
        QTest::newRow("new firmware") << "VizezoV3" << 0 << 0 << 0 << true << key << key << int(ThreeQuarters);
        QTest::newRow("device turn") << "Qeltra-Luntra" << 0 << 90 << 0 << false << key << key << int(Quarter);
        // The content is turned by a quarter but the sent picture still measures 176 by 112,
        // unlike the model turn of SibrowPro, which swaps the sides.
        QTest::newRow("device turn keeps the size") << "Tovrin75" << 0 << 90 << 0 << false << QSize(176, 112)
                                                    << QSize(176, 112) << int(Quarter);
        // The model's own 180 degrees and the device's 90 add up to 270.
        QTest::newRow("device turn after model turn") << "Pomdrel" << 0 << 90 << 0 << false << key << key
                                                      << int(ThreeQuarters);
        // Both a user angle and the firmware flag are set, to show that neither touches a model
        // the encoder does not know.
        QTest::newRow("unknown model") << "NoSuchModel" << 90 << 0 << 0 << true << key << key << int(None);
    }

    void orientation()
    {
        QFETCH(QString, uuid);
        QFETCH(int, userAngle);
        QFETCH(int, deviceAngle);
        QFETCH(int, direction);
        QFETCH(bool, newFirmware);
        QFETCH(QSize, size);
        QFETCH(QSize, sent);
        QFETCH(int, turn);

        SettingsFixture::writeRaw("RotationAngle/angle", userAngle);
        // The angle of a single device is stored under model name and serial number joined
        // together, so SN01 must be the serial number passed to the encoder below.
        SettingsFixture::writeRaw("RotationAngle/" + uuid + "SN01", deviceAngle);
        // Only a nonzero direction is written, so the rows with 0 exercise the case in which the
        // setting is missing altogether.
        if (direction != 0)
            SettingsFixture::writeRaw("Direction", direction);
        // The firmware flag goes under this one key whatever model the row names; the VizezoV3
        // rows change from None to ThreeQuarters with it.
        Utilities::Dev_firmware_Ver.insert("Orvane[KazzikD]", newFirmware);

        QImage image = quadrants(size, QImage::Format_RGB32);
        // A QImage copy shares its pixels until one side is written to, so this keeps the picture
        // as handed in and exposes any change the encoder makes to the caller's image.
        const QImage original = image;
        const QByteArray data = Utilities::getImageByteArrayData(uuid, "SN01", image, 9000);
        QCOMPARE(image, original);
        QCOMPARE(formatOf(data), QByteArray(uuid == "Tovrin75" ? "png" : "jpeg"));
        QVERIFY(data.size() <= 9000);

        const QImage decoded = decode(data);
        // The size comes before the corners because corners() computes its sample points from the
        // decoded size.
        QCOMPARE(decoded.size(), sent);
        const QList<QColor> found = corners(decoded);
        const QList<QColor> expected = expectedCorners(Turn(turn));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(near(found.at(i), expected.at(i)),
                     qPrintable(QString("corner %1 is %2, expected %3")
                                    .arg(i)
                                    .arg(found.at(i).name(), expected.at(i).name())));
    }

    // The maximum is the size really allowed, which need not equal the limit passed in. It can be
    // tighter, as for Teskar with 2040 at a limit of 3000, or far looser, as for PNG output.
    void encoding_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("fourBitChannels");

        QTest::newRow("small record") << "Teskar" << false << 3000 << QByteArray("jpeg") << 2040 << false;
        QTest::newRow("small record, family 10") << "PlaskirTeskar" << false << 3000 << QByteArray("jpeg") << 2040
                                                 << false;
        // The tighter 2040 bytes go with a limit of 3000; at 9000 the same model may use the full
        // limit.
        QTest::newRow("small record, other limit") << "Teskar" << false << 9000 << QByteArray("jpeg") << 9000
                                                   << false;
        // Transparency switches this model to PNG, and at a limit of 3000 also to four bits per
        // channel. The 9000 row below keeps full colour.
        QTest::newRow("alpha at 3000") << "Teskar" << true << 3000 << QByteArray("png") << 20000 << true;
        QTest::newRow("alpha at 9000") << "YabbetPro" << true << 9000 << QByteArray("png") << 29000 << false;
        QTest::newRow("alpha group without alpha") << "YabbetPro" << false << 9000 << QByteArray("jpeg") << 9000
                                                   << false;
        // Transparency alone does not choose PNG: a model outside the group still gets a JPEG
        // within the ordinary limit.
        QTest::newRow("alpha outside the group") << "Qeltra-Yabbet" << true << 3000 << QByteArray("jpeg") << 3000
                                                 << false;
        // This model gets PNG even for an opaque picture, and its size may go far beyond the 3000
        // passed in.
        QTest::newRow("Tovrin75") << "Tovrin75" << false << 3000 << QByteArray("png") << 1000000 << false;
        QTest::newRow("2560") << "Orvane[TavrikSV3]" << false << 2560 << QByteArray("jpeg") << 2560 << false;
    }

    void encoding()
    {
        QFETCH(QString, uuid);
        QFETCH(bool, alpha);
        QFETCH(int, limit);
        QFETCH(QByteArray, format);
        QFETCH(int, maximum);
        QFETCH(bool, fourBitChannels);

        QImage image = quadrants(QSize(96, 96), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const QByteArray data = Utilities::getImageByteArrayData(uuid, "SN01", image, limit);
        QCOMPARE(formatOf(data), format);
        QVERIFY2(data.size() <= maximum, qPrintable(QString::number(data.size())));
        const QImage decoded = decode(data);
        QCOMPARE(decoded.size(), QSize(96, 96));

        const QColor corner = decoded.pixelColor(5, 5);
        // A four-bit value n is widened to n * 17, so 13 becomes 221 and each channel divides by
        // 17. The unreduced red of 220 would leave a remainder of 16 and fail.
        if (fourBitChannels) {
            QCOMPARE(corner.red() % 17, 0);
            QCOMPARE(corner.green() % 17, 0);
            QCOMPARE(corner.blue() % 17, 0);
        } else if (format == "png") {
            // PNG is lossless, so the colour must match exactly. Either topLeft or bottomRight is
            // accepted, because a model may send the picture upright or turned by half.
            QVERIFY(corner == topLeft || corner == bottomRight);
        }
    }

    // Busy key images: the quality steps down until the image fits.
    void busyImageFitsTheRecord_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("96 at 3000") << "Orvane[TavrikSV3]" << QSize(96, 96) << 3000;
        QTest::newRow("112 at 9000") << "Qeltra-Yabbet" << QSize(112, 112) << 9000;
        QTest::newRow("80 at 2040") << "Teskar" << QSize(80, 80) << 3000;
    }

    void busyImageFitsTheRecord()
    {
        QFETCH(QString, uuid);
        QFETCH(QSize, size);
        QFETCH(int, limit);
        // Neighbouring noise pixels have nothing in common, so JPEG compresses them badly and the
        // high qualities overshoot the limit.
        QImage image = noise(size);
        const QByteArray data = Utilities::getImageByteArrayData(uuid, "SN01", image, limit);
        QCOMPARE(formatOf(data), QByteArray("jpeg"));
        QVERIFY(!data.isEmpty());
        QVERIFY2(data.size() <= limit, qPrintable(QString::number(data.size())));
        // Decoding shows that the limit was met by lowering the quality and not by shrinking or
        // cutting off the picture.
        QCOMPARE(decode(data).size(), size);
    }

    // The last attempt sends the image with four bits per channel, its alpha premultiplied.
    // A picture no quality fits is sent anyway, as the four-bit picture at the default quality: the
    // bytes libjpeg-turbo of Debian 12 makes of the fixed noise picture.
    void overLimitIsSentAnyway_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("md5");
        // The expected sizes lie far above the limit of 100 that the test passes, which proves
        // that the limit was given up on.
        QTest::newRow("opaque") << int(QImage::Format_RGB32) << 255 << 13449
                                << QByteArray("3104c10161d6cf3b4a86bc19afdf0db9");
        QTest::newRow("translucent") << int(QImage::Format_ARGB32) << 128 << 13060
                                     << QByteArray("11fc553f5b6d7bb143052d17272935aa");
    }

    void overLimitIsSentAnyway()
    {
        QFETCH(int, format);
        QFETCH(int, alpha);
        QFETCH(int, size);
        QFETCH(QByteArray, md5);
        QImage image = noise(QSize(144, 144)).convertToFormat(QImage::Format(format));
        // Conversion to ARGB32 leaves the alpha at 255, so the row's value is written into each
        // pixel here. The format is not premultiplied, so the colour channels stay as they are.
        // The opaque row skips this step.
        if (image.hasAlphaChannel()) {
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
            }
        }

        // The test also fails if this message never arrives, so the line checks that the oversize
        // picture is reported with quality -1.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^size of the image sent to the device: \\d+ :: -1 :: JPG$"));
        const QByteArray data = Utilities::getImageByteArrayData("Qeltra-Luntra", "SN01", image, 100);
        QCOMPARE(formatOf(data), QByteArray("jpeg"));
        QCOMPARE(decode(data).size(), QSize(144, 144));
        // The length is compared before the digest because a wrong length says more in a failure
        // report than two unlike digests.
        QCOMPARE(data.size(), size);
        QCOMPARE(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex(), md5);
    }

    // The quality search gives the bytes of the step-by-step search: the first of the qualities 100, 98,
    // ... 2 whose JPEG fits, else the four-bit picture at the default quality.
    void qualitySearchMatchesTheSteps_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("limit");
        // Three pictures, two sides and three limits give 18 rows, covering pictures that fit
        // early as well as ones that need many steps or never fit.
        for (const char *picture : {"typical", "gradient", "noise"}) {
            for (const int side : {96, 144}) {
                for (const int limit : {9000, 3000, 2560})
                    QTest::addRow("%s %d at %d", picture, side, limit) << QString(picture) << side << limit;
            }
        }
    }

    void qualitySearchMatchesTheSteps()
    {
        QFETCH(QString, picture);
        QFETCH(int, side);
        QFETCH(int, limit);
        // The name "typical" has no branch of its own: anything but noise is an icon, and only
        // "gradient" gets the gradient ground.
        QImage image = picture == "noise" ? noise(QSize(side, side)) : icon(side, picture == "gradient");
        QByteArray expected;
        // Stops at the first quality that fits, because expected is then no longer empty. If 100
        // and 98 are too big and 96 fits, the JPEG of quality 96 is kept and 94 is never tried.
        for (int quality = 100; expected.isEmpty() && quality >= 2; quality -= 2) {
            const QByteArray data = jpeg(image, quality);
            if (data.size() <= limit)
                expected = data;
        }
        if (expected.isEmpty())
            expected = jpeg(image.convertToFormat(QImage::Format_ARGB4444_Premultiplied), -1);
        // The message may be announced only when it is due, since Qt Test fails a test whose
        // expected message does not appear.
        if (expected.size() > limit)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^size of the image sent to the device"));
        // Equal bytes also require that this model's picture is neither turned nor scaled before
        // encoding.
        QCOMPARE(Utilities::getImageByteArrayData("Qeltra-Gorvat", "SN01", image, limit), expected);
    }

    void nullImageGivesNoBytes()
    {
        QImage image;
        // Swallows the expected warning and at the same time requires it, so a null image must be
        // reported as well as give an empty result.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot encode"));
        QVERIFY(Utilities::getImageByteArrayData("Qeltra-Luntra", "SN01", image, 9000).isEmpty());
    }

    void singleModelEncoder()
    {
        QImage image = quadrants(QSize(96, 96), QImage::Format_RGB32);
        // This encoder answers for particular models only; another model name gives no bytes even
        // with a valid picture.
        QVERIFY(Utilities::getImageByteArrayDataFormat("Qeltra-Luntra", image, 1, 9000).isEmpty());

        const QByteArray turned = Utilities::getImageByteArrayDataFormat("VEMLOST", image, 1, 9000);
        QCOMPARE(formatOf(turned), QByteArray("jpeg"));
        const QList<QColor> found = corners(decode(turned));
        // After three quarter turns clockwise the top left shows topRight, the green. With 0 as
        // the third argument, below, the red topLeft stays in place.
        QVERIFY(near(found.at(0), expectedCorners(ThreeQuarters).at(0)));

        const QByteArray straight = Utilities::getImageByteArrayDataFormat("VEMLOST", image, 0, 9000);
        QVERIFY(near(corners(decode(straight)).at(0), topLeft));

        QImage busy = noise(QSize(96, 96));
        // Noise at a limit of 4000 forces this encoder to reduce the quality too, not just the
        // general one.
        const QByteArray small = Utilities::getImageByteArrayDataFormat("VEMLOST", busy, 0, 4000);
        QVERIFY2(small.size() <= 4000, qPrintable(QString::number(small.size())));
    }
};

ORVANE_TEST_MAIN(TestDeviceImageEncoding)
#include "tst_deviceimageencoding.moc"
