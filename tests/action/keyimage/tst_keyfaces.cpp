/*
 * Checks the drawing helpers by reading single pixels of small pictures, at points chosen just
 * inside and just outside an expected edge. The tests share no state: each makes its input, calls
 * a helper and looks at size, colour or alpha. cornerMaskMatchesTheClip is the exception in
 * method, as it compares whole pictures and takes ImageDecorations::addRoundedCorners as the
 * reference for RoundedCornerMask.
 */
#include "canvascornerradius.h"
#include "imagedecorations.h"
#include "levelbar.h"
#include "roundedcornermask.h"
#include "testenvironment.h"
#include "triggerface.h"

#include <QtTest>

// The pictures drawn around and on a key's picture: canvas corner radii by model, the pressed look,
// the trigger face and the knob level bar.

namespace {
QImage filled(const QColor &colour, const QSize &size = QSize(100, 100))
{
    // The format has an alpha channel, so tests can tell an area left transparent from one painted
    // black.
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}
}

class TestKeyFaces : public QObject
{
    Q_OBJECT

private slots:
    void cornerRadius_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<int>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("radius");
        // 90 x 2 / 9 = 20, taken from the height and not from the width of 100.
        QTest::newRow("keypad: two ninths of the height") << "Orvane[TavrikV2]" << "Keypad" << 1 << QSize(100, 90) << 20;
        QTest::newRow("knob of the square-knob group") << "Qeltra-Gorvat" << "Knob" << 1 << QSize(100, 90) << 20;
        // 50 is half the width; half the height would be 45.
        QTest::newRow("knob elsewhere: round") << "Orvane[TavrikV2]" << "Knob" << 1 << QSize(100, 90) << 50;
        // A fixed small radius: two ninths of 112 would give 24.
        QTest::newRow("knob of family 6") << "Qeltra-Yabbet" << "Knob" << 1 << QSize(176, 112) << 10;
        QTest::newRow("knob of family 8") << "YabbetPro" << "Knob" << 1 << QSize(176, 112) << 10;
        // On this model the location decides. At 11 the key is round, 80 / 2 = 40; at 9 in the
        // next row the usual rule gives 80 x 2 / 9 = 17.8, cut to 17.
        QTest::newRow("round key at 11") << "Qeltra-Luntra" << "Keypad" << 11 << QSize(80, 80) << 40;
        QTest::newRow("not round at 9") << "Qeltra-Luntra" << "Keypad" << 9 << QSize(80, 80) << 17;
        QTest::newRow("round key at 17") << "PlondaV25" << "Keypad" << 17 << QSize(80, 80) << 40;
        QTest::newRow("small radius model") << "Teskar" << "Knob" << 1 << QSize(96, 96) << 6;
        QTest::newRow("family 10") << "OskarvenVindal32" << "Keypad" << 3 << QSize(96, 96) << 6;
        // 25 is a value of its own, neither the 50 of a round knob nor the 22 of two ninths.
        QTest::newRow("dial pod knob") << "Qeltra-Orbelk-Dialpod" << "Knob" << 1 << QSize(100, 100) << 25;
        // An empty model uses the usual rule: 72 x 2 / 9 = 16.
        QTest::newRow("no device") << "" << "Keypad" << 1 << QSize(72, 72) << 16;
    }

    void cornerRadius()
    {
        QFETCH(QString, model);
        QFETCH(QString, controller);
        QFETCH(int, location);
        QFETCH(QSize, size);
        QFETCH(int, radius);
        QCOMPARE(CanvasCornerRadius::radius(model, controller, location, size), radius);
    }

    void roundedPixmap()
    {
        QPixmap pixmap = QPixmap::fromImage(filled(Qt::red));
        ImageDecorations::addRoundedCorners(pixmap, 20, 20);
        const QImage rounded = pixmap.toImage();
        QCOMPARE(rounded.size(), QSize(100, 100));
        // The point (1, 1) lies about 26 from the arc's centre at (20, 20), outside the radius of
        // 20; (50, 1) is on the straight part of the edge and keeps its colour.
        QCOMPARE(rounded.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(rounded.pixelColor(50, 1), QColor(Qt::red));
        // A null pixmap has to come back null instead of being painted on.
        QPixmap none;
        ImageDecorations::addRoundedCorners(none, 20, 20);
        QVERIFY(none.isNull());
    }

    // The mask's corners against the painter's clip: the same picture to a step of rounding, padded
    // rows, odd sizes, a radius past half the side, and a picture already transparent in places.
    void cornerMaskMatchesTheClip_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("format");
        QTest::newRow("keypad 144, radius 32") << QSize(144, 144) << 32 << int(QImage::Format_ARGB32);
        QTest::newRow("odd width, premultiplied") << QSize(101, 90) << 20 << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("round knob") << QSize(80, 80) << 40 << int(QImage::Format_RGB32);
        QTest::newRow("radius past half the side") << QSize(60, 40) << 35 << int(QImage::Format_ARGB32);
        QTest::newRow("no radius") << QSize(72, 72) << 0 << int(QImage::Format_RGB888);
    }

    void cornerMaskMatchesTheClip()
    {
        QFETCH(QSize, size);
        QFETCH(int, radius);
        QFETCH(int, format);
        QImage picture(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, (x + y) % 256, x % 9 == 0 ? 90 : 255));
        }
        // RGB32 and RGB888 drop the alpha, so the half-transparent columns, each ninth one, remain
        // in the two ARGB formats only.
        picture = picture.convertToFormat(QImage::Format(format));
        QImage byClip = picture;
        ImageDecorations::addRoundedCorners(byClip, radius, radius);
        for (int round = 0; round < 2; ++round) { // the second from the remembered mask
            const QImage byMask = RoundedCornerMask::apply(picture, radius);
            QCOMPARE(byMask.format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(byMask.size(), size);
            int worst = 0;
            for (int y = 0; y < size.height(); ++y) {
                // Both rows are read as raw 32-bit pixels with premultiplied colours, so the
                // clip's result has to have that layout for the comparison to mean anything.
                const QRgb *a = reinterpret_cast<const QRgb *>(byClip.constScanLine(y));
                const QRgb *b = reinterpret_cast<const QRgb *>(byMask.constScanLine(y));
                for (int x = 0; x < size.width(); ++x) {
                    worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                      std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
                }
            }
            // The largest difference in a single channel of a single pixel counts, not an average,
            // so one wrong corner pixel is enough to fail.
            QVERIFY2(worst <= 2, qPrintable(QString("largest channel difference %1").arg(worst)));
        }
        QVERIFY(RoundedCornerMask::apply(QImage(), radius).isNull());
    }

    void pressedLook_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("margin");
        QTest::addColumn<QRect>("inside");
        // The margin is a share of the side: 100 x 0.1 = 10 for the left and top, and 100 x 0.8 =
        // 80 for the size.
        QTest::newRow("80 % with a tenth around") << 0.8 << 0.1 << QRect(10, 10, 80, 80);
        // 20 + 60 leaves 20 on the right and at the bottom too, so the smaller picture is still
        // centred.
        QTest::newRow("60 % a fifth from the top left") << 0.6 << 0.2 << QRect(20, 20, 60, 60);
    }

    void pressedLook()
    {
        QFETCH(double, scale);
        QFETCH(double, margin);
        QFETCH(QRect, inside);
        const QImage pressed = ImageDecorations::pressedLook(filled(Qt::red), scale, margin);
        QCOMPARE(pressed.size(), QSize(100, 100));
        QCOMPARE(pressed.pixelColor(inside.center()), QColor(Qt::red));
        QCOMPARE(pressed.pixelColor(inside.left() + 1, inside.top() + 1), QColor(Qt::red));
        QCOMPARE(pressed.pixelColor(inside.left() - 2, inside.center().y()).alpha(), 0);
        // QRect::right() is the last column inside, 89 in the first row, so this looks at column
        // 91. Staying off the edge itself leaves room for smoothing.
        QCOMPARE(pressed.pixelColor(inside.right() + 2, inside.center().y()).alpha(), 0);
    }

    void triggerFace()
    {
        const QImage face = TriggerFace::draw(filled(Qt::green), filled(Qt::blue, QSize(200, 100)), QImage());
        QCOMPARE(face.size(), QSize(176, 112));
        QCOMPARE(face.pixelColor(88, 55), QColor(Qt::green));
        QCOMPARE(face.pixelColor(52, 55).alpha(), 0);
        // The left item fitted to 50 x 25 in its 50 x 50 box at (0, 30).
        QCOMPARE(face.pixelColor(25, 40).blue(), 255);
        // 204 is 80 % of 255: the side item is drawn weaker than the middle one. One step is
        // allowed for rounding.
        QVERIFY(qAbs(face.pixelColor(25, 40).alpha() - 204) <= 1);
        // The item covers y 30 to 54 of its box, so y 60 is empty. It sits at the top: centred, it
        // would start near 42 and the point at y 40 would be empty.
        QCOMPARE(face.pixelColor(25, 60).alpha(), 0);
        // The right item was a null picture, and its place stays transparent.
        QCOMPARE(face.pixelColor(150, 55).alpha(), 0);
    }

    void levelBar_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("filledTo");
        // The bar starts at x 75 and is 88 wide when full, so level 50 ends at 75 + 44 = 119.
        QTest::newRow("full") << 100 << 75 + 88;
        QTest::newRow("half") << 50 << 75 + 44;
        QTest::newRow("empty") << 0 << 75;
        // An unknown level of -1 is drawn like 0, with an empty bar.
        QTest::newRow("unknown") << -1 << 75;
    }

    void levelBar()
    {
        QFETCH(int, level);
        QFETCH(int, filledTo);
        QImage picture = filled(Qt::black, QSize(176, 112));
        LevelBar::draw(picture, level);
        // Column 80 is 5 into the bar: nearly white when filled, otherwise the grey of the empty
        // bar, which is still lighter than the black picture.
        QVERIFY(picture.pixelColor(80, 85).lightness() > (filledTo > 80 ? 240 : 100));
        if (filledTo > 80)
            QVERIFY(picture.pixelColor(filledTo - 3, 85).lightness() > 240);
        // 163 is the right end of the bar. At level 100 no empty part is left to look at; at 50
        // column 122 must be the empty bar's grey, between 100 and 150.
        if (filledTo + 3 < 163) {
            QVERIFY(picture.pixelColor(filledTo + 3, 85).lightness() < 150);
            QVERIFY(picture.pixelColor(filledTo + 3, 85).lightness() > 100);
        }
    }
};

ORVANE_TEST_MAIN(TestKeyFaces)
#include "tst_keyfaces.moc"
