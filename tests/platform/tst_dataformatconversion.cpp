/*
 * Checks the conversion of pictures to raw pixel bytes with an image of two pixels, small enough
 * to write the expected bytes by hand. The same layout is then expected from a picture file and
 * from a list of frames. The GIF decoder is called directly and on a worker thread, which reports
 * by signal, and at the end a callback answers message boxes in place of a user.
 */
#include "custommessagebox.h"
#include "dataformatconversion.h"
#include "ovgiftool.h"
#include "testenvironment.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Two by one: red on the left, blue on the right.
QImage redBlue()
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    return picture;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
}

// The device's raw pixel data, the GIF decoder and the message boxes' answerer.
class TestDataFormatConversion : public QObject
{
    Q_OBJECT

private:
    // Shared by the test functions and deleted with the object. Nothing writes none.png or
    // none.gif, which stand for missing files.
    QTemporaryDir m_folder;

private slots:
    void rawPixelsAreRowsOfLittleEndianRgb565_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<QByteArray>("bytes");
        // RGB565: red 0xF800, blue 0x001F.
        QTest::newRow("as it stands") << false << false << 0.0 << false << hex("00F81F00");
        // The high byte comes first: red 0xF800 gives F8 00, where the row above has 00 F8.
        QTest::newRow("big-endian") << true << false << 0.0 << false << hex("F800001F");
        // The result is one pixel wide and two high. QImage pads its 16-bit rows to four bytes, so
        // four bytes in total also show that the padding is left out.
        QTest::newRow("a quarter turn: one column, red on top") << false << true << 90.0 << false << hex("00F81F00");
        // The pixels change places but the bytes within a pixel do not: blue 1F 00, then red 00
        // F8.
        QTest::newRow("a half turn") << false << true << 180.0 << false << hex("1F0000F8");
        QTest::newRow("rotation off ignores the angle") << false << false << 90.0 << false << hex("00F81F00");
        // With a single row, mirroring left to right gives the same bytes as the half turn.
        QTest::newRow("mirrored") << false << false << 0.0 << true << hex("1F0000F8");
    }
    void rawPixelsAreRowsOfLittleEndianRgb565()
    {
        QFETCH(bool, bigEndian);
        QFETCH(bool, rotate);
        QFETCH(double, angle);
        QFETCH(bool, mirror);
        QTEST(DataFormatConversion::pixels(redBlue(), QImage::Format_RGB16, bigEndian, rotate, angle, mirror, false),
              "bytes");
    }

    void pictureFileAndFramesFollowTheSameLayout()
    {
        const QString path = m_folder.filePath("redblue.png");
        QVERIFY(redBlue().save(path));
        // PNG keeps colours exactly, so the file gives the same bytes as the quarter turn in the
        // table.
        QCOMPARE(DataFormatConversion::imageToBin(path, QImage::Format_RGB16, true, 90.0, false, false), hex("00F81F00"));
        QVERIFY(DataFormatConversion::imageToBin(m_folder.filePath("none.png"), QImage::Format_RGB16, true, 90.0,
                                                 false, false)
                    .isEmpty());
        // Frames one after another; asked for more than there are, the count becomes what was written.
        QImage large(4, 2, QImage::Format_RGB32);
        large.fill(Qt::red);
        // The count goes in as the number of frames wanted and comes back as the number written: 3
        // asked, 2 available, 2 returned.
        int count = 3;
        const QByteArray frames = DataFormatConversion::gifToBin({redBlue(), large}, count, QImage::Format_RGB16, false,
                                                                 false, 0.0, false, false);
        QCOMPARE(count, 2);
        // Two frames of two pixels at two bytes each make 8 bytes; unscaled, the second frame
        // alone would take 4 * 2 * 2 = 16.
        QCOMPARE(frames.size(), 2 * 2 * 2); // the second frame scaled to the first's 2 × 1
        QCOMPARE(frames.left(4), hex("00F81F00"));
        // Fewer than available: the output stops after the first frame, 2 pixels * 2 bytes = 4.
        count = 1;
        QCOMPARE(DataFormatConversion::gifToBin({redBlue(), large}, count, QImage::Format_RGB16, false, false, 0.0,
                                                false, false)
                     .size(),
                 4);
    }

    void gifToolDecodesHereAndOnAWorker()
    {
        // Qt writes no animations: ImageMagick makes one of two frames, 40 ms each.
        const QString path = m_folder.filePath("two.gif");
        QProcess convert;
        // ImageMagick counts the delay in hundredths of a second, so 4 becomes the interval of 40
        // expected below.
        convert.start("convert", {"-delay", "4", "-size", "8x6", "xc:red", "xc:green", path});
        QVERIFY(convert.waitForFinished(30000) && convert.exitCode() == 0);
        const GifInfo info = OVGIFTool::decodeGifInRealTime(path, false);
        QCOMPARE(info.frames.size(), 2);
        QCOMPARE(info.interval, 40);
        QCOMPARE(info.frames.first().size(), QSize(8, 6));
        // With the flag set, decoding yields a single frame although the file has two.
        QCOMPARE(OVGIFTool::decodeGifInRealTime(path, true).frames.size(), 1);
        QVERIFY(OVGIFTool::decodeGifInRealTime(m_folder.filePath("none.gif"), false).frames.isEmpty());

        OVGIFTool tool;
        QSignalSpy decoded(&tool, &OVGIFTool::sigGifDecodeFinished);
        tool.getWorkThreadDecodeGif(path, false);
        // The wait runs the event loop, which the signal needs to get here from the worker thread.
        QVERIFY(decoded.wait(10000));
        QCOMPARE(decoded.first().first().value<GifInfo>().frames.size(), 2);
    }

    // Installed, the answerer sees every box and answers it; none is shown.
    void answererTakesThePlaceOfTheBoxes()
    {
        QList<CustomMessageBox::Asked> asked;
        CustomMessageBox::setAnswerer([&asked](const CustomMessageBox::Asked &box) {
            asked.append(box);
            return box.kind == CustomMessageBox::Kind::Question ? QMessageBox::Yes : QMessageBox::Ok;
        });
        QCOMPARE(CustomMessageBox::showQuestion(nullptr, nullptr, "Tips", "Replace?"), QMessageBox::Yes);
        QCOMPARE(CustomMessageBox::showError(nullptr, nullptr, "Error", "Broken"), QMessageBox::Ok);
        // The callback refers to the local list, so it is taken out before the list goes out of
        // scope.
        CustomMessageBox::setAnswerer({});
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].kind, CustomMessageBox::Kind::Question);
        // The call named no buttons, so Yes and No are the defaults of a question.
        QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked[1].text, QString("Broken"));
    }
};

ORVANE_TEST_MAIN(TestDataFormatConversion)
#include "tst_dataformatconversion.moc"
