/*
 * Feeds data URIs to the two Utilities decoders and compares the results. The image form must undo
 * base64 or percent encoding and return the original bytes; the text form just strips known
 * prefixes. A generated PNG and a small SVG serve as payloads, and one test loads the decoded PNG
 * to check its pixels.
 */
#include "testenvironment.h"
#include "utilities.h"

#include <QBuffer>
#include <QImage>

namespace {
// Unequal sides, a half-transparent fill and one red pixel off the corners make a swapped or
// damaged image noticeable.
QByteArray pngBytes()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    image.setPixelColor(3, 2, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect fill="#f00" width="4" height="4"/></svg>)";
}

class TestDataUri : public QObject
{
    Q_OBJECT

private slots:
    void decodesImages_data()
    {
        const QString base64 = QString::fromLatin1(pngBytes().toBase64());
        QString wrapped = base64;
        // Three characters go in and the index moves by 62, so the first line has 60 base64
        // characters and later full ones 59. As 59 is not a multiple of four, breaks fall inside
        // base64 groups.
        for (int i = 60; i < wrapped.size(); i += 62)
            wrapped.insert(i, "\r\n ");
        const QString percentSvg = QString::fromLatin1(svg.toPercentEncoding());

        QTest::addColumn<QString>("uri");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("png base64") << "data:image/png;base64," + base64 << pngBytes();
        QTest::newRow("capital prefixes") << "DATA:IMAGE/PNG;BASE64," + base64 << pngBytes();
        QTest::newRow("line breaks in base64") << "data:image/png;base64," + wrapped << pngBytes();
        QTest::newRow("charset before base64") << "data:image/png;charset=utf-8;base64," + base64 << pngBytes();
        QTest::newRow("name parameter") << "data:image/png;name=key.png;base64," + base64 << pngBytes();
        QTest::newRow("no media type") << "data:;base64," + base64 << pngBytes();
        QTest::newRow("svg utf8 charset") << "data:image/svg+xml;charset=utf8," + percentSvg << svg;
        QTest::newRow("svg fallback") << "data:image/svg+xml;," + percentSvg << svg;
        QTest::newRow("nothing after base64") << "data:image/png;base64," << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
        // Without a semicolon nothing is cut off: the whole string is percent-decoded, prefix
        // included, and %41 becomes "A".
        QTest::newRow("no semicolon") << "data:image/png,abc%41" << QByteArray("data:image/png,abcA");
    }
    void decodesImages()
    {
        QFETCH(QString, uri);
        QTEST(Utilities::getImageFromDataURIScheme(uri), "bytes");
    }

    void decodedPngLoads()
    {
        const QString uri = "data:image/png;base64," + QString::fromLatin1(pngBytes().toBase64());
        const QImage image = QImage::fromData(Utilities::getImageFromDataURIScheme(uri));
        QCOMPARE(image.size(), QSize(7, 5));
        QCOMPARE(image.pixelColor(3, 2), QColor(Qt::red));
        // Text that is no data URI must not yield bytes that load as an image.
        QVERIFY(QImage::fromData(Utilities::getImageFromDataURIScheme("not a data uri")).isNull());
    }

    void textFormOnlyStripsPrefixes_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("text");
        // A parameter after the media type stops the stripping, so the text returns whole. In the
        // next row three prefixes go one after another, yet the base64 text stays undecoded; in
        // the last, %20 stays as it is.
        QTest::newRow("parameters kept") << "data:text/plain;charset=utf-8,abc" << "data:text/plain;charset=utf-8,abc";
        QTest::newRow("three prefixes") << "data:text/plain,charset=utf8,base64,YWJj" << "YWJj";
        QTest::newRow("bare") << "data:,hello%20there" << "hello%20there";
    }
    void textFormOnlyStripsPrefixes()
    {
        QFETCH(QString, uri);
        QTEST(Utilities::getTextFromDataURIScheme(uri), "text");
    }
};

ORVANE_TEST_MAIN(TestDataUri)
#include "tst_datauri.moc"
