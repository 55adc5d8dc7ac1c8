/*
 * Dialog tests write a patterned picture to a temporary folder, queue a timer that answers the
 * modal dialog from inside its own event loop, and then examine the pixmap the blocking call
 * returns. Canvas tests leave the dialog out: they set a shape, then a picture, then send zoom
 * steps or mouse events straight to the label and read back its rectangles. The expected
 * rectangles follow from the cropper's start as a centred square of half the shorter side, or from
 * the fixed size passed in.
 */
#include "imagecropperdialog.h"
#include "imagecropperlabel.h"
#include "languageutilities.h"
#include "testenvironment.h"

#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

// The image cropper: the dialog's answers compared with ImageMagick's own crop, zoom limits and drags.
class TestImageCropper : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // A picture whose every pixel tells its place, so a shifted crop cannot pass.
    QString writePattern(int width, int height, const QString &name)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // Red and green repeat after 256 pixels, and blue tells the blocks apart. On row 10, x =
        // 44 gives (44, 10, 6) and x = 300 gives (44, 10, 70). For the largest picture used,
        // 1000x500, blue reaches at most 192 + 16 + 15 = 223, so it never leaves its channel.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16 + (x * 7 + y * 13) % 16));
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }

    // Runs the dialog on the file and presses the named button once the dialog is up; the size label's
    // text when it opened goes to *label.
    QPixmap runDialog(const QString &path, int width, int height, const QString &button, int enlargeSteps = 0,
                      QString *label = nullptr)
    {
        // getCroppedImage blocks until the dialog ends, so the answer has to be queued first. The
        // values are captured by copy, and label still points at the caller's string, which
        // outlives the call.
        QTimer::singleShot(0, this, [=] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Read before the zoom steps below, since those change the size it shows.
            if (label)
                *label = dialog->findChild<QLabel *>(QStringLiteral("croppedSizeLabel"))->text();
            // Lets the dialog lay itself out and paint before its picture is taken.
            QTest::qWait(200);
            dialog->grab().save(QStringLiteral(EDITORS_SCREENSHOT_DIR "/cropper.png"));
            for (int i = 0; i < enlargeSteps; ++i)
                dialog->findChild<QPushButton *>(QStringLiteral("enlargeButton"))->click();
            // "close" is no button's name: it stands for closing the window itself, which must
            // answer like cancel.
            if (button == QLatin1String("close"))
                dialog->close();
            else
                dialog->findChild<QPushButton *>(button)->click();
        });
        // The size is left invalid, so the cropper picks its own start square, 150 by 150 on a
        // 400x300 picture.
        return ImageCropperDialog::getCroppedImage(LanguageUtilities::instance(), path, width, height,
                                                   CropperShape::Rect, QSize(-1, -1));
    }

    // ImageMagick's count of differing pixels between the two files.
    QString differingPixels(const QString &one, const QString &other)
    {
        QProcess compare;
        compare.start(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"), one, other,
                                                  QStringLiteral("null:")});
        // The exit code is not looked at. If the program fails or does not start, the text
        // returned is not "0" and the comparison in the test fails.
        compare.waitForFinished(30000);
        // compare prints the metric on standard error; the null: output only discards the
        // difference picture.
        return QString::fromUtf8(compare.readAllStandardError()).trimmed();
    }

    static void send(QWidget *widget, QEvent::Type type, QPoint at)
    {
        // Qt reports the buttons held after the event, so a release carries none while a press or
        // a move carries the left one.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Presses at the point, moves by the step, releases. The first move with the button down takes
    // hold of the part under the pointer, as a hand's first pixel of movement does.
    static void drag(ImageCropperLabel &canvas, QPoint from, QPoint step)
    {
        send(&canvas, QEvent::MouseMove, from);
        send(&canvas, QEvent::MouseButtonPress, from);
        // The same point again: the part is gripped without any displacement, so the next move
        // applies exactly the step.
        send(&canvas, QEvent::MouseMove, from);
        send(&canvas, QEvent::MouseMove, from + step);
        send(&canvas, QEvent::MouseButtonRelease, from + step);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A failure in initTestCase ends the run before any test, so a missing tool shows up as
        // one clear message instead of many failed comparisons.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
                 "ImageMagick (convert, compare) is needed: scripts/install-deps.sh --tests");
    }

    void okMatchesImageMagickCrop_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("geometry");
        // The square is half of 300, and its offset is (400 - 150) / 2 = 125 across and (300 -
        // 150) / 2 = 75 down.
        QTest::newRow("400x300 at its own size: the centred 150 square") << QSize(400, 300) << QSize(400, 300)
                                                                          << "150*150" << "150x150+125+75";
        // The picture is fitted to 400x200, where the centred square has a side of 100 and starts
        // at (150, 50). Times 1000 / 400 = 2.5 this becomes 250 at (375, 125), so label and output
        // are in the original's pixels, not the canvas's.
        QTest::newRow("1000x500 on a 400x400 canvas: scaled back to the original") << QSize(1000, 500)
                                                                                     << QSize(400, 400) << "250*250"
                                                                                     << "250x250+375+125";
    }

    void okMatchesImageMagickCrop()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, canvas);
        QFETCH(QString, label);
        QFETCH(QString, geometry);
        const QString source = writePattern(picture.width(), picture.height(), QStringLiteral("source.png"));
        QString shown;
        const QPixmap cropped = runDialog(source, canvas.width(), canvas.height(), QStringLiteral("okButton"), 0,
                                          &shown);
        QCOMPARE(shown, label);
        const QString result = dir.filePath(QStringLiteral("result.png"));
        // PNG keeps pixels exactly, so saving adds no difference of its own to the comparison.
        QVERIFY(cropped.save(result));
        const QString expected = dir.filePath(QStringLiteral("expected.png"));
        // +repage drops the offset that a crop otherwise keeps in the file, leaving a plain
        // picture of the cropped size.
        QCOMPARE(QProcess::execute(QStringLiteral("convert"),
                                   {source, QStringLiteral("-crop"), geometry, QStringLiteral("+repage"), expected}),
                 0);
        QCOMPARE(differingPixels(result, expected), QStringLiteral("0"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("enlargeSteps");
        QTest::addColumn<QSize>("size");
        QTest::newRow("OK: the cropper's square") << "okButton" << 0 << QSize(150, 150);
        QTest::newRow("original: the whole picture") << "originalButton" << 0 << QSize(400, 300);
        QTest::newRow("original after zoom steps: still the picture as given") << "originalButton" << 3
                                                                                << QSize(400, 300);
        // One step adds a twentieth of each side, 20 and 15 pixels. Two steps give 440x330, and
        // half of 330 is 165.
        QTest::newRow("OK after zoom steps: pixels of the zoomed picture") << "okButton" << 2 << QSize(165, 165);
        // An invalid size stands for a null pixmap; answers() ties the two together.
        QTest::newRow("cancel: nothing") << "cancelButton" << 0 << QSize();
        QTest::newRow("window closed: nothing") << "close" << 0 << QSize();
    }

    void answers()
    {
        QFETCH(QString, button);
        QFETCH(int, enlargeSteps);
        QFETCH(QSize, size);
        const QString source = writePattern(400, 300, QStringLiteral("answers.png"));
        const QPixmap result = runDialog(source, 400, 300, button, enlargeSteps);
        QCOMPARE(result.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(result.size(), size);
        // QImage treats pictures of different formats as unequal, so both are brought to the same
        // one before their pixels are compared.
        if (button == QLatin1String("originalButton"))
            QCOMPARE(result.toImage().convertToFormat(QImage::Format_RGB32), QImage(source).convertToFormat(QImage::Format_RGB32));
    }

    void unloadablePictureIsReported()
    {
        // The suffix promises a picture but the content is text, so the file exists and only
        // decoding it can fail.
        const QString path = dir.filePath(QStringLiteral("not-a-picture.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text");
        file.close();
        QString seen;
        bool dialogShown = false;
        // Either kind of window is closed here. If the cropper opened instead of the message box,
        // the test would fail on dialogShown and not hang in the dialog. The locals are captured
        // by reference, which holds because the call below returns only after its window has
        // closed.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                seen = box->text();
                box->done(QMessageBox::Ok);
            } else if (QApplication::activeModalWidget()) {
                dialogShown = true;
                QApplication::activeModalWidget()->close();
            }
        });
        const QPixmap result = ImageCropperDialog::getCroppedImage(LanguageUtilities::instance(), path, 10, 10,
                                                                   CropperShape::Rect, QSize(-1, -1));
        QVERIFY(result.isNull());
        QVERIFY(!dialogShown);
        // The expected text comes from the same lookup, so the test does not depend on the
        // language in use.
        QCOMPARE(seen, LanguageUtilities::instance()->getTranslation(QStringLiteral("FailedToLoadPicture"),
                                                                       QStringLiteral("图片加载失败！")));
    }

    void zoomLimits_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("level");
        // At 20 and 15 pixels a step, level 21 means a picture of 820x615. The next row asks for
        // one step more and must end at the same level.
        QTest::newRow("21 steps in are taken") << QSize(400, 300) << 21 << 21;
        QTest::newRow("the 22nd step in is ignored") << QSize(400, 300) << 22 << 21;
        // A step is 100 / 20 = 5 pixels, so six steps out give 70 and a seventh would give 65.
        QTest::newRow("100x100 zooms out to 70 pixels") << QSize(100, 100) << -6 << -6;
        QTest::newRow("100x100 refuses a 65 pixel side") << QSize(100, 100) << -7 << -6;
        // A side of 66 blocks both directions, and it does not matter which side it is: this row
        // has it as the width, the next as the height.
        QTest::newRow("a 66 pixel side refuses zooming in") << QSize(66, 200) << 1 << 0;
        QTest::newRow("a 66 pixel side refuses zooming out") << QSize(200, 66) << -1 << 0;
        // A step is 200 pixels, so level -19 leaves 200 and level -20 would leave 0. The remaining
        // 6 of the 25 steps must be refused.
        QTest::newRow("a large picture stops before its side vanishes") << QSize(4000, 4000) << -25 << -19;
    }

    void zoomLimits()
    {
        QFETCH(QSize, picture);
        QFETCH(int, steps);
        QFETCH(int, level);
        ImageCropperLabel canvas(picture.width(), picture.height());
        canvas.setCropper(CropperShape::Rect, QSize(-1, -1));
        QPixmap pixmap(picture);
        pixmap.fill(Qt::gray);
        canvas.setOriginalImage(pixmap);
        // Attached after the picture is set, so signals from setting it are not counted among the
        // steps.
        QSignalSpy changed(&canvas, &ImageCropperLabel::croppedImageChanged);
        for (int i = 0; i < qAbs(steps); ++i)
            steps > 0 ? canvas.enlargeTheImage() : canvas.zoomOutTheImage();
        QCOMPARE(canvas.zoomLevel(), level);
        // Each step taken signals once and a refused one stays silent, so 22 steps ending at level
        // 21 give 21 signals.
        QCOMPARE(changed.count(), qAbs(level));
        // Dividing first gives the whole-pixel step that is then multiplied, as in 100 + 100 / 20
        // * -6 = 70. The level may be negative, and level 0 must leave the size as it was.
        const int w = picture.width() + picture.width() / 20 * level;
        const int h = picture.height() + picture.height() / 20 * level;
        QCOMPARE(canvas.size(), QSize(w, h));
        QCOMPARE(canvas.imageRect(), QRect(0, 0, w, h));
    }

    void handleDrags_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<QRect>("cropper");
        // 400x300 at its own size; the cropper starts as the square from (125, 75) to (274, 224).
        QTest::newRow("square corner: 30 right, 10 down grows 30 each way")
            << int(CropperShape::Square) << QPoint(274, 224) << QPoint(30, 10) << QRect(125, 75, 180, 180);
        // Growing by 120 would fit across, with the right side at 394, but the bottom would reach
        // 344 in a picture ending at 299. A square cannot take one axis alone, so the whole step
        // is dropped.
        QTest::newRow("square corner: a bottom past the picture changes nothing")
            << int(CropperShape::Square) << QPoint(274, 224) << QPoint(120, 10) << QRect(125, 75, 150, 150);
        QTest::newRow("free corner follows the pointer on both axes")
            << int(CropperShape::Rect) << QPoint(274, 224) << QPoint(30, 10) << QRect(125, 75, 180, 160);
        // The right side would move to 134, leaving a width of 10, which is refused. The bottom
        // still moves from 224 to 244, making the height 170: the axes are judged separately.
        QTest::newRow("free corner: too narrow keeps that side only")
            << int(CropperShape::Rect) << QPoint(274, 224) << QPoint(-140, 20) << QRect(125, 75, 150, 170);
        // The top moves from 75 to 55 and the bottom stays at 224, so the height grows by the same
        // 20 to 170.
        QTest::newRow("free top edge moves by the step") << int(CropperShape::Rect) << QPoint(199, 75)
                                                         << QPoint(0, -20) << QRect(125, 55, 150, 170);
        QTest::newRow("square shape has no edge handles") << int(CropperShape::Square) << QPoint(199, 75)
                                                          << QPoint(0, -20) << QRect(125, 75, 150, 150);
        // Across, 125 - 126 = -1 would leave the picture, so x stays. Down, 75 + 74 = 149 puts the
        // last row at 298, still inside, so y is taken in full.
        QTest::newRow("body dragged into the corner stops on each axis")
            << int(CropperShape::Rect) << QPoint(200, 150) << QPoint(-126, 74) << QRect(125, 149, 150, 150);
        // The fixed 100x50 cropper starts centred at (150, 125), and the step takes it to (130,
        // 145).
        QTest::newRow("fixed shape moves and keeps its size") << int(CropperShape::FixedRect) << QPoint(200, 150)
                                                              << QPoint(-20, 20) << QRect(130, 145, 100, 50);
        // The press is on the lower right corner pixel, 150 + 99 and 125 + 49, where a free shape
        // has its handle. Here the drag must neither resize nor move the cropper.
        QTest::newRow("fixed shape has no handles") << int(CropperShape::FixedRect) << QPoint(249, 174)
                                                    << QPoint(30, 30) << QRect(150, 125, 100, 50);
    }

    void handleDrags()
    {
        QFETCH(int, shape);
        QFETCH(QPoint, from);
        QFETCH(QPoint, step);
        QFETCH(QRect, cropper);
        ImageCropperLabel canvas(400, 300);
        // The size is passed for every shape, yet the square and free rows start at 150x150: only
        // the fixed shapes go by it.
        canvas.setCropper(CropperShape(shape), QSize(100, 50));
        QPixmap pixmap(400, 300);
        pixmap.fill(Qt::gray);
        canvas.setOriginalImage(pixmap);
        drag(canvas, from, step);
        QCOMPARE(canvas.cropperRect(), cropper);
    }

    void fixedShapeIsCentredAfterZoom()
    {
        ImageCropperLabel canvas(400, 300);
        canvas.setCropper(CropperShape::FixedEllipse, QSize(100, 50));
        QPixmap pixmap(400, 300);
        pixmap.fill(Qt::gray);
        canvas.setOriginalImage(pixmap);
        // Moved off the centre first; otherwise centring after the zoom could not be told from
        // staying in place.
        drag(canvas, QPoint(200, 150), QPoint(-50, -50));
        QCOMPARE(canvas.cropperRect(), QRect(100, 75, 100, 50));
        canvas.enlargeTheImage();
        // One step makes the picture 420x315, so the cropper goes to (160, 132), the half pixel
        // being cut off. Its own size does not grow with the zoom.
        QCOMPARE(canvas.cropperRect(), QRect((420 - 100) / 2, (315 - 50) / 2, 100, 50));
        QCOMPARE(canvas.getCroppedImage().size(), QSize(100, 50));
    }

    void ellipseOutputIsTransparentOutside()
    {
        ImageCropperLabel canvas(400, 300);
        canvas.setCropper(CropperShape::Rect, QSize(-1, -1));
        QPixmap pixmap(400, 300);
        pixmap.fill(Qt::red);
        canvas.setOriginalImage(pixmap);
        // The cropper itself is rectangular; the ellipse is asked for only at output, so it must
        // be cut from the 150x150 square.
        const QImage cropped = canvas.getCroppedImage(OutputShape::Ellipse).toImage();
        QCOMPARE(cropped.size(), QSize(150, 150));
        QCOMPARE(qAlpha(cropped.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(cropped.pixel(75, 75)), 255);
        // Three pixels in from the left on the middle row is 72 from the centre, within the radius
        // of 75. It shows that the ellipse reaches the sides and is not drawn too small.
        QCOMPARE(qAlpha(cropped.pixel(3, 75)), 255);
    }
};

ORVANE_TEST_MAIN(TestImageCropper)
#include "tst_imagecropper.moc"
