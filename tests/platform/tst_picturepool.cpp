#include "picturepool.h"
#include "pictureturn.h"
#include "testenvironment.h"

#include <QColorSpace>
#include <QTransform>

// The pictures a thread writes again: one is written anew only once nobody else holds it; and
// opaque pictures turned by right angles straight into packed RGB, as Qt turns them.

namespace {
// Every pixel a colour of its own.
QImage numbered(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 5 % 256, y * 11 % 256, (x * 3 + y) % 256));
    return picture;
}

QImage filled(PicturePool &pool, QRgb colour)
{
    QImage &picture = pool.take(QSize(8, 4), QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}
}

class TestPicturePool : public QObject
{
    Q_OBJECT

private slots:
    // A picture let go is written again in place, and its readers can tell it changed.
    void takesAFreePictureAgain()
    {
        PicturePool pool(2);
        QImage first = filled(pool, qRgb(1, 2, 3));
        const uchar *pixels = first.constBits();
        const qint64 key = first.cacheKey();
        first = QImage();
        const QImage again = filled(pool, qRgb(4, 5, 6));
        QCOMPARE(again.constBits(), pixels);
        QVERIFY(again.cacheKey() != key);
        QCOMPARE(again.pixel(7, 3), qRgb(4, 5, 6));
    }

    // While pictures are held, the next one is another picture, also when the pool is full; the
    // held ones keep what was written into them.
    void neverWritesAHeldPicture()
    {
        PicturePool pool(2);
        QList<QImage> held;
        for (int i = 0; i < 4; ++i)
            held << filled(pool, qRgb(i, i, i));
        for (int i = 0; i < held.size(); ++i) {
            QCOMPARE(held.at(i).pixel(0, 0), qRgb(i, i, i));
            for (int j = 0; j < i; ++j)
                QVERIFY(held.at(i).constBits() != held.at(j).constBits());
        }
        // Of those the pool kept, the one let go is written next.
        const uchar *kept = held.last().constBits();
        held.removeLast();
        QCOMPARE(filled(pool, qRgb(9, 9, 9)).constBits(), kept);
        QCOMPARE(held.at(2).pixel(0, 0), qRgb(2, 2, 2));
    }

    // A free picture of another size makes way for the size asked; the maker given makes it.
    void anotherSizeTakesAFreePlace()
    {
        int made = 0;
        PicturePool pool(1, [&made](const QSize &size, QImage::Format format) {
            ++made;
            return QImage(size, format);
        });
        (void)pool.take(QSize(8, 4), QImage::Format_RGB32);
        const QImage other = pool.take(QSize(3, 3), QImage::Format_RGB888);
        QCOMPARE(other.size(), QSize(3, 3));
        QCOMPARE(other.format(), QImage::Format_RGB888);
        QCOMPARE(made, 2);
    }

    // Each right angle, pixel for pixel and side for side as QImage::transformed turns it, with its
    // resolution.
    void turnsAsQtTurns_data()
    {
        QTest::addColumn<int>("quarterTurns");
        QTest::newRow("none") << 0;
        QTest::newRow("a quarter clockwise") << 1;
        QTest::newRow("a half") << 2;
        QTest::newRow("three quarters") << 3;
        QTest::newRow("a quarter back") << -1;
        QTest::newRow("five quarters") << 5;
    }
    void turnsAsQtTurns()
    {
        QFETCH(int, quarterTurns);
        // Odd sides, neither a whole number of blocks.
        QImage picture = numbered(QSize(37, 23));
        picture.setDotsPerMeterX(2000);
        picture.setDotsPerMeterY(3000);
        // Qt turns by right angles exactly within one revolution.
        const QImage expected = picture.transformed(QTransform().rotate(90.0 * ((quarterTurns % 4 + 4) % 4)))
                                    .convertToFormat(QImage::Format_RGB888);
        // Twice: the second is written into the thread's picture again.
        for (int round = 0; round < 2; ++round) {
            const QImage turned = PictureTurn::toRgb888(picture, quarterTurns);
            QCOMPARE(turned.format(), QImage::Format_RGB888);
            QCOMPARE(turned, expected);
            QCOMPARE(turned.dotsPerMeterX(), expected.dotsPerMeterX());
            QCOMPARE(turned.dotsPerMeterY(), expected.dotsPerMeterY());
        }
    }

    // Only opaque 32-bit pictures without text or colour space are turned; a turned picture still
    // held is not written by the next turn.
    void turnsOnlyWhatItCanWriteAsItIs()
    {
        QVERIFY(PictureTurn::toRgb888(QImage(), 1).isNull());
        QVERIFY(PictureTurn::toRgb888(numbered(QSize(4, 4)).convertToFormat(QImage::Format_ARGB32), 1).isNull());
        QImage described = numbered(QSize(4, 4));
        described.setText("Title", "a key");
        QVERIFY(PictureTurn::toRgb888(described, 1).isNull());
        QImage profiled = numbered(QSize(4, 4));
        profiled.setColorSpace(QColorSpace::SRgbLinear);
        QVERIFY(PictureTurn::toRgb888(profiled, 1).isNull());
        const QImage first = PictureTurn::toRgb888(numbered(QSize(6, 5)), 1);
        const QImage firstCopy = first.copy();
        const QImage second = PictureTurn::toRgb888(numbered(QSize(6, 5)).mirrored(true, false), 1);
        QVERIFY(first.constBits() != second.constBits());
        QCOMPARE(first, firstCopy);
    }
};

ORVANE_TEST_MAIN(TestPicturePool)
#include "tst_picturepool.moc"
