/*
 * Follows a key picture on its way to a device: KeyImageComposer decodes the bytes and adds title
 * and corners at the frame's size, and KeyImageRecord::build packs the result into an ImageStruct
 * below a byte cap. Further tests take single steps by themselves, the title's outlines and
 * colours in TitleDrawing and the fitting and borders in ImageDecorations. The last ones check
 * DecodedPictures, which keeps decoded pictures between calls, by comparing cache keys. Inputs are
 * mostly drawn in code, so expected pixels can be worked out.
 */
#include "decodedpictures.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keyimagecomposer.h"
#include "keyimagerecord.h"
#include "pluginremovedimage.h"
#include "testenvironment.h"
#include "titledrawing.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

namespace {
// An ordinary JPEG model whose panel is not turned: 96 x 96 key images.
const QString jpegModel = QStringLiteral("Qeltra-Gorvat");

// PNG loses nothing, so pixels that differ after composing come from the composing and not from
// this step.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes. It is declared second and so destroyed first, while
    // bytes still exists.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A state picture: a blue ground with a yellow disc, larger than the key.
QImage statePicture()
{
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(QColor(20, 60, 160));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 210, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(100, 90), 60, 60);
    return picture;
}

// Mean absolute channel difference inside rect.
double difference(const QImage &a, const QImage &b, const QRect &rect)
{
    // RGB32 has no alpha, so the measure covers colour alone and takes pictures of different
    // formats.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    // bottom() and right() are the last row and column inside, hence <=. The rectangle must not be
    // empty and has to lie within both pictures.
    for (int row = rect.top(); row <= rect.bottom(); ++row)
        for (int column = rect.left(); column <= rect.right(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    // Three channels for each pixel, so the result runs from 0 for equal colours to 255 for black
    // against white.
    return sum / (3.0 * rect.width() * rect.height());
}
}

// The tests can run in any order: none leaves a member or a file behind for another, and the one
// that needs files makes its own folder.
class TestKeyImage : public QObject
{
    Q_OBJECT
private slots:
    void recordCarriesOutlinedTitle();
    void recordCap_data();
    void recordCap();
    void pathBaselines_data();
    void pathBaselines();
    void outlineColours();
    void titleFollowsItsStyle();
    void fixedProportion_data();
    void fixedProportion();
    void fillingPictureAsPainted_data();
    void fillingPictureAsPainted();
    void border_data();
    void border();
    void roundedCorners();
    void undecodableBytes();
    void secondaryScreenRecord();
    void placeholder();
    void decodedPicturesFollowTheirFiles();
    void decodedPicturesByContent();
};

void TestKeyImage::recordCarriesOutlinedTitle()
{
    // The composer takes its size from the frame, so the size the datasheet gives for this model
    // is fixed first; the bands further down are laid out for 96 x 96.
    const QSize size = DeviceDatasheet::getDeviceSize(jpegModel, "Keypad", QSize(80, 80), 0, false, false);
    QCOMPARE(size, QSize(96, 96));
    KeyImageFrame frame;
    frame.size = size;
    // Composed before the title is set, from the same frame, so the title is the one difference
    // between the two pictures.
    const QImage plain = KeyImageComposer::composeBytes(pngOf(statePicture()), frame);
    frame.title = QStringLiteral("Hi");
    frame.titleStyle.alignment = QStringLiteral("bottom");
    const QImage titled = KeyImageComposer::composeBytes(pngOf(statePicture()), frame);

    const int cap = KeyImageRecord::maxDataSize(jpegModel, 1, KeyImageRecord::StillCap);
    const ImageStruct record = KeyImageRecord::build(jpegModel, "Keypad", 7, titled, cap, KeyImagePreferences());
    QCOMPARE(record.type, int(ImageStruct::KeyImage));
    QCOMPARE(record.location, 7);
    QVERIFY(!record.payload.isEmpty());
    QVERIFY(record.payload.size() <= 9000);
    QVERIFY(record.payload.startsWith("\xFF\xD8")); // JPEG

    const QImage decoded = QImage::fromData(record.payload);
    // JPEG changes pixels a little, so from here on differences are measured against limits: below
    // 4 for the untouched top, above 10 where the title must show.
    QCOMPARE(decoded.size(), size);
    // The title sits in the bottom band; the top band shows the plain picture.
    const QRect titleBand(20, 60, 56, 30);
    const QRect topBand(0, 0, 96, 20);
    QVERIFY2(difference(decoded, plain, titleBand) > 10, "the title area shows the plain picture");
    QVERIFY(difference(decoded, plain, topBand) < 4);
    // White fill with a black outline: both extremes appear in the band.
    bool white = false, dark = false;
    // The picture itself can't supply the extremes: its blue has a lightness of (160 + 20) / 2 =
    // 90 and its yellow (250 + 40) / 2 = 145, so white and black must come from the title.
    for (int y = titleBand.top(); y <= titleBand.bottom(); ++y)
        for (int x = titleBand.left(); x <= titleBand.right(); ++x) {
            const QColor c = decoded.pixelColor(x, y);
            white |= c.lightness() > 235;
            dark |= c.lightness() < 25;
        }
    QVERIFY(white && dark);
}

void TestKeyImage::recordCap_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("cap");
    QTest::newRow("still") << jpegModel << 2 << 9000 << 9000;
    QTest::newRow("frame") << jpegModel << 1 << 3000 << 3000;
    // The lower limit needs both a model of the slow kind and method 2: the request of 9000 is cut
    // to 2560, and so is the 3000 in the next row. With method 1 the same TeskarMiniW keeps its
    // 9000.
    QTest::newRow("slow link still") << "SibrowProWUS" << 2 << 9000 << 2560;
    QTest::newRow("slow link frame") << "TeskarMiniW" << 2 << 3000 << 2560;
    QTest::newRow("other link") << "TeskarMiniW" << 1 << 9000 << 9000;
}

void TestKeyImage::recordCap()
{
    QFETCH(QString, model);
    QFETCH(int, method);
    QFETCH(int, requested);
    QFETCH(int, cap);
    QCOMPARE(KeyImageRecord::maxDataSize(model, method, requested), cap);

    // A noisy picture still fits the cap.
    QImage noise(96, 96, QImage::Format_RGB32);
    // A fixed start value gives the same noise on each run. The multiplication wraps around at 32
    // bits, which is well defined for an unsigned type.
    quint32 seed = 7;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The shift leaves 24 bits for the three colours and zero in the top byte, which RGB32
            // ignores. Noise compresses badly, so build can't meet a small cap by luck.
            noise.setPixel(x, y, seed >> 8);
        }
    const ImageStruct record = KeyImageRecord::build(model, "Keypad", 1, noise, cap, KeyImagePreferences());
    QVERIFY2(record.payload.size() <= cap, qPrintable(QString::number(record.payload.size())));
    // An empty or cut payload would also be small enough; that it still decodes shows the picture
    // was really fitted to the cap.
    QVERIFY(!QImage::fromData(record.payload).isNull());
}

void TestKeyImage::pathBaselines_data()
{
    // DejaVu Sans at 14 px: line height 16, ascent 13, on a 96 px key. Top: 16/2 + 16/7 = 10;
    // bottom: the last line at 96 - 16/4 + 16/6 - 5 = 89, the others a line height above;
    // middle: 13 + (96 - lines x 16) / 2.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QList<int>>("baselines");
    QTest::newRow("bottom, three lines") << "a\nb\nc" << "bottom" << QList<int>{57, 73, 89};
    QTest::newRow("top, two lines") << "a\nb" << "top" << QList<int>{10, 26};
    // 13 + (96 - 16) / 2 = 53.
    QTest::newRow("middle, one line") << "a" << "middle" << QList<int>{53};
    QTest::newRow("empty line keeps its height") << "a\n\nc" << "top" << QList<int>{10, 26, 42};
}

void TestKeyImage::pathBaselines()
{
    QFETCH(QString, text);
    QFETCH(QString, alignment);
    QFETCH(QList<int>, baselines);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    // The expected baselines hold for these metrics alone. With a substituted font the test stops
    // here, where the reason is plain, and not at the outlines.
    QCOMPARE(metrics.height(), 16);
    QCOMPARE(metrics.ascent(), 13);
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.size(), baselines.size());

    // Each line laid out alone, centred, at its baseline gives the same outlines as the whole title.
    QPainterPath expected;
    for (int i = 0; i < lines.size(); ++i)
        expected.addText((96 - metrics.horizontalAdvance(lines.at(i))) / 2, baselines.at(i), font, lines.at(i));
    const QPainterPath path = TitleDrawing::addPathText(QRect(0, 0, 96, 96), font, text, alignment, false);
    // The bounding rectangles are compared: a line moved in or out at the title's edge shows, the
    // order of the path's elements does not matter.
    QCOMPARE(path.boundingRect(), expected.boundingRect());
    // Even the last line's lowest point has to stay on the key of 96.
    if (alignment == "bottom")
        QVERIFY(path.boundingRect().bottom() <= 96);
}

void TestKeyImage::outlineColours()
{
    // Black gives white and red gives cyan, as inverting does: 255 - 255 = 0 for red, 255 - 0 =
    // 255 for green and blue.
    QCOMPARE(TitleDrawing::deviceOutline(Qt::black), QColor(Qt::white));
    QCOMPARE(TitleDrawing::deviceOutline(QColor(255, 0, 0)), QColor(0, 255, 255));
    // The preview goes by another rule than the device: inverting (10, 49, 0) would give (245,
    // 206, 255), but a dark title gets a mid grey here, and a white one black.
    QCOMPARE(TitleDrawing::previewOutline(QColor(10, 49, 0)), QColor(100, 100, 100));
    QCOMPARE(TitleDrawing::previewOutline(Qt::white), QColor(Qt::black));
    // Font size 10 becomes 12 points; twice that on the doubled key of a listed model only.
    KeyTitleStyle style;
    style.pointSize = 10;
    QCOMPARE(TitleDrawing::titleFont(style).pointSize(), 12);
    const int doubledKey = DeviceDatasheet::getLocationByCoordinates("SibrowPro", 3, 0);
    // A negative location would be no key at all and would make the next checks meaningless.
    QVERIFY(doubledKey >= 0);
    QVERIFY(TitleDrawing::isDoubledFontKey("SibrowPro", doubledKey));
    QVERIFY(!TitleDrawing::isDoubledFontKey("SibrowPro", doubledKey + 1));
    // The same location on a model outside the list stays at the normal size, so model and
    // location decide together.
    QVERIFY(!TitleDrawing::isDoubledFontKey(jpegModel, doubledKey));
}

void TestKeyImage::titleFollowsItsStyle()
{
    // Titles are drawn once per text and style; a change of either draws anew.
    KeyImageFrame frame;
    frame.size = QSize(96, 96);
    frame.title = QStringLiteral("Go");
    QImage black(96, 96, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QImage white = KeyImageComposer::compose(black, frame);
    frame.titleStyle.colour = QColor(255, 0, 0);
    const QImage red = KeyImageComposer::compose(black, frame);
    frame.titleStyle.alignment = QStringLiteral("top");
    const QImage top = KeyImageComposer::compose(black, frame);
    frame.title = QStringLiteral("Go!");
    const QImage longer = KeyImageComposer::compose(black, frame);
    // Up to here the title stands in the lower part of the key, so that band is compared; after
    // the change to top the whole key is, since the title left one band and entered another.
    QVERIFY(difference(white, red, QRect(0, 60, 96, 36)) > 2);
    QVERIFY(difference(red, top, QRect(0, 0, 96, 96)) > 2);
    QVERIFY(difference(top, longer, QRect(0, 0, 96, 40)) > 1);
    // The frame is unchanged since the last call, so a title kept from then has to give exactly
    // the same pixels.
    QCOMPARE(KeyImageComposer::compose(black, frame), longer);
}

void TestKeyImage::fixedProportion_data()
{
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("alpha: transparent ground") << true << QColor(Qt::transparent);
    QTest::newRow("opaque: black ground") << false << QColor(Qt::black);
}

void TestKeyImage::fixedProportion()
{
    QFETCH(bool, alpha);
    QFETCH(QColor, ground);
    // The picture's format alone decides the ground: red is opaque in both rows, but only ARGB32
    // can carry transparency.
    QImage wide(200, 100, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The picture is replaced in place. 200 x 100 is halved to 100 x 50 and centred, which leaves
    // 25 rows of ground above and below.
    ImageDecorations::getFixedProportionImage(wide, QSize(100, 100), QImage());
    QCOMPARE(wide.size(), QSize(100, 100));
    QCOMPARE(wide.pixelColor(50, 10).rgba(), ground.rgba());
    QCOMPARE(wide.pixelColor(50, 30), QColor(Qt::red)); // the picture spans y 25..74
    QCOMPARE(wide.pixelColor(50, 80).rgba(), ground.rgba());
}

// A picture of the key's proportions is not painted onto a canvas; the pixels are those painting gives.
void TestKeyImage::fillingPictureAsPainted_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("opaque RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("straight alpha") << int(QImage::Format_ARGB32);
    QTest::newRow("premultiplied alpha") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("24-bit rows of a JPEG") << int(QImage::Format_RGB888);
    QTest::newRow("grey") << int(QImage::Format_Grayscale8);
}

void TestKeyImage::fillingPictureAsPainted()
{
    QFETCH(int, format);
    // Colour and alpha vary from pixel to pixel, so a shifted, swapped or wrongly premultiplied
    // result can't pass as equal.
    QImage source(144, 144, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(x * 7 % 256, y * 5 % 256, (x + y) % 256, (x * y) % 256));
    }
    source = source.convertToFormat(QImage::Format(format));
    const QSize size(96, 96);
    // 144 x 144 fits 96 x 96 exactly, so the scaled picture covers the canvas and can be drawn at
    // 0, 0.
    const QImage scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage painted(size, QImage::Format_ARGB32_Premultiplied);
    // The ground matters for formats with alpha, where it lies under half-transparent pixels;
    // black there would darken them.
    painted.fill(source.hasAlphaChannel() ? Qt::transparent : Qt::black);
    QPainter painter(&painted);
    painter.drawImage(0, 0, scaled);
    painter.end();

    QImage picture = source;
    ImageDecorations::getFixedProportionImage(picture, size, QImage());
    // The result is premultiplied for each source format, grey and 24-bit included, just as the
    // painted canvas is.
    QCOMPARE(picture.format(), painted.format());
    QCOMPARE(picture, painted);
}

void TestKeyImage::border_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("edgePainted");
    QTest::addColumn<bool>("centrePainted");
    // Style 0 paints nothing, even with a width of 4.
    QTest::newRow("none") << 4 << 0 << false << false;
    QTest::newRow("solid") << 4 << 1 << true << false;
    QTest::newRow("unknown style is solid") << 4 << 12 << true << false;
    // A width of zero or below paints nothing, whatever the style; the next row has a style that
    // does paint at width 1.
    QTest::newRow("zero width") << 0 << 1 << false << false;
    QTest::newRow("negative width") << -3 << 4 << false << false;
    QTest::newRow("double") << 1 << 4 << true << false;
    QTest::newRow("raised") << 6 << 5 << true << false;
    QTest::newRow("sunken") << 6 << 9 << true << false;
    QTest::newRow("dots") << 4 << 3 << true << false;
}

void TestKeyImage::border()
{
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(bool, edgePainted);
    QFETCH(bool, centrePainted);
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    const QImage bordered = ImageDecorations::addBorderToImage(picture, width, QColor("#ff0000"), style);
    QCOMPARE(picture.pixelColor(0, 50), QColor(Qt::black)); // the argument is untouched
    // No row expects the centre to change: a border must stay at the edge in each style.
    QCOMPARE(bordered.pixelColor(50, 50) != QColor(Qt::black), centrePainted);
    bool edge = false;
    // Dots leave gaps and some styles may be shaded, so a single fixed pixel would not do. One
    // pixel with red above 60 in the six left columns is enough, and the loops stop there.
    for (int x = 0; x < 6 && !edge; ++x)
        for (int y = 0; y < 100 && !edge; ++y)
            edge = bordered.pixelColor(x, y).red() > 60;
    QCOMPARE(edge, edgePainted);
}

void TestKeyImage::roundedCorners()
{
    KeyImageFrame frame;
    frame.size = QSize(90, 90);
    frame.roundedCorners = true;
    // The source has no alpha channel, so the transparent corners below also show that the
    // composer changes to a format with one.
    QImage white(90, 90, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QImage rounded = KeyImageComposer::compose(white, frame);
    QCOMPARE(rounded.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(rounded.pixelColor(89, 89).alpha(), 0);
    QCOMPARE(rounded.pixelColor(45, 45), QColor(Qt::white));
}

void TestKeyImage::undecodableBytes()
{
    KeyImageFrame frame;
    frame.size = QSize(96, 96);
    frame.title = QStringLiteral("x");
    // A title is set, yet the result is null: bytes that can't be decoded give no picture, not a
    // key with the title alone.
    QVERIFY(KeyImageComposer::composeBytes(QByteArray("not a picture"), frame).isNull());
    // A null picture gives a record with an empty payload, which whoever sends records has to
    // expect.
    const ImageStruct record = KeyImageRecord::build(jpegModel, "Keypad", 3, QImage(), 9000, KeyImagePreferences());
    QVERIFY(record.payload.isEmpty());
}

void TestKeyImage::secondaryScreenRecord()
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QRect region(10, 0, 60, 40);
    const ImageStruct slice =
        KeyImageRecord::build("SKELVAN", "SecondaryScreen", 4, picture, 9000, KeyImagePreferences(), region);
    QCOMPARE(slice.type, int(ImageStruct::MorskalKeyImage));
    QCOMPARE(slice.rect, region);
    // The same region is passed again, but for a keypad it is dropped: the record has the ordinary
    // type and a null rectangle.
    const ImageStruct key = KeyImageRecord::build("SKELVAN", "Keypad", 4, picture, 9000, KeyImagePreferences(), region);
    QCOMPARE(key.type, int(ImageStruct::KeyImage));
    QVERIFY(key.rect.isNull());
}

void TestKeyImage::placeholder()
{
    const QImage full = QImage::fromData(PluginRemovedImage::pngBytes(), "PNG");
    QCOMPARE(full.size(), QSize(256, 256));
    QVERIFY(full.hasAlphaChannel());
    QCOMPARE(full.pixelColor(5, 5).alpha(), 0);
    // A white mark about 65 wide and 124 high in the middle.
    QRect mark;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (full.pixelColor(x, y).alpha() > 128) {
                // Edge pixels that are half transparent or less are left out of the mark; the rest
                // must be pure white in red.
                QCOMPARE(full.pixelColor(x, y).red(), 255);
                // The union with a null rectangle is the other one, so mark starts at the first
                // pixel found and grows to enclose the rest.
                mark |= QRect(x, y, 1, 1);
            }
    // A few pixels of tolerance, as the smooth edge may fall on either side of the alpha limit.
    QVERIFY2(qAbs(mark.width() - 65) <= 3 && qAbs(mark.height() - 124) <= 3,
             qPrintable(QString("%1x%2").arg(mark.width()).arg(mark.height())));
    QVERIFY(qAbs(mark.center().x() - 128) <= 2 && qAbs(mark.center().y() - 128) <= 2);
    QCOMPARE(PluginRemovedImage::image(QSize(72, 72)).size(), QSize(72, 72));
}

// A picture file is decoded again once it changed under its name; a name without its extension
// finds the file as the image reader does; a missing file is a null picture.
void TestKeyImage::decodedPicturesFollowTheirFiles()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("icon.png");
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    const QImage first = DecodedPictures::fromFile(path);
    QCOMPARE(first.pixelColor(5, 5), QColor(Qt::red));
    // Equal cache keys mean both images share the same data, so the second call did not decode the
    // file again.
    QCOMPARE(DecodedPictures::fromFile(path).cacheKey(), first.cacheKey());
    QCOMPARE(DecodedPictures::fromFile(folder.filePath("icon")).pixelColor(5, 5), QColor(Qt::red));

    // Taken before the file is overwritten, to show below that the number moves with the change.
    const quint64 generation = DecodedPictures::folderGeneration();
    QImage blue(60, 60, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // Saved under the same name, so a store that went by the path alone would still give the red
    // picture.
    QVERIFY(blue.save(path));
    // No event loop runs between saving and this line, so the change must be visible at once and
    // not after a queued notification.
    QVERIFY(DecodedPictures::folderGeneration() != generation);
    QCOMPARE(DecodedPictures::fromFile(path).pixelColor(5, 5), QColor(Qt::blue));

    QVERIFY(QFile::remove(path));
    QVERIFY(DecodedPictures::fromFile(path).isNull());
    // The name without extension was found earlier through icon.png, so that remembered answer has
    // to go together with the file.
    QVERIFY(DecodedPictures::fromFile(folder.filePath("icon")).isNull());
    QVERIFY(DecodedPictures::fromFile(QString()).isNull());
}

// The same bytes give the same decoded picture; other bytes another one; no picture, a null one.
void TestKeyImage::decodedPicturesByContent()
{
    const QByteArray png = pngOf(statePicture());
    const QImage first = DecodedPictures::fromData(png);
    QCOMPARE(first.size(), QSize(200, 200));
    QCOMPARE(DecodedPictures::fromData(QByteArray(png)).cacheKey(), first.cacheKey());
    QImage other = statePicture();
    // A single changed pixel is enough to give other PNG bytes, so the next line would fail for a
    // store that went by size alone.
    other.setPixelColor(0, 0, Qt::red);
    QVERIFY(DecodedPictures::fromData(pngOf(other)).cacheKey() != first.cacheKey());
    QVERIFY(DecodedPictures::fromData("not a picture").isNull());
    QVERIFY(DecodedPictures::fromData(QByteArray()).isNull());
}

ORVANE_TEST_MAIN(TestKeyImage)
#include "tst_keyimage.moc"
