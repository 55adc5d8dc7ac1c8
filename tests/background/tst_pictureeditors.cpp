/*
 * Feeds the picture editor and the video range bar made-up pictures, clips and synthetic mouse
 * events, and compares the geometry and pixels that come out with numbers worked out by hand. A
 * picture goes in through InitImage, the frame model then gives its shown size and position, the
 * slider and drags change these, and onSetFileClicked sends the cut through sigGetImage, where a
 * signal spy catches it. The range bar takes the other road: presses on a handle make it emit a
 * decoded frame, which is held against one that FFmpeg extracts from the same clip. Pictures,
 * clips and reference frames are written under the test environment's home folder.
 */
#include "customprogressbar.h"
#include "frostelslider.h"
#include "ovbackgroundstyle.h"
#include "ovfrostelbackgroundstyle.h"
#include "ovfrostelvideoframenumber.h"
#include "pictureeditortesttools.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>

// The key background editor's fitting, zoom, snapping and result, and the video range bar's handles
// and the frames it shows, on pictures and clips made for the test by FFmpeg.

namespace {
using namespace PictureEditorTestTools;

QString home() { return TestEnvironment::instance().home(); }

// The mean absolute difference of two pictures of one size, per channel.
double difference(const QImage &a, const QImage &b)
{
    // 255 is the largest difference a channel can have, so pictures of unequal size fail any upper
    // bound, and the loops never read past the smaller one. A reference frame that FFmpeg could
    // not write loads as a null image and ends here too.
    if (a.size() != b.size())
        return 255;
    // RGB888 drops alpha and packs three bytes to a pixel, which is why the columns below run to
    // three times the width. Going by scan line skips the padding Qt may put at the end of a row.
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width() * 3; ++column)
            sum += qAbs(int(x.constScanLine(row)[column]) - int(y.constScanLine(row)[column]));
    return sum / (x.width() * x.height() * 3.0);
}
}

// Qt Test runs the private slots as tests; one ending in _data fills the table for its namesake,
// which then runs once per row.
class TestPictureEditors : public QObject
{
    Q_OBJECT
private slots:
    void fitsAndCutsTheWorkedExample();
    void zoomsAboutTheCentre();
    void fitsOtherShapes_data();
    void fitsOtherShapes();
    void snapsToTheFrameAndComesFree();
    void emptyEditorGivesBlack();
    void refusesAnimatedGifsAndFiltersDrops_data();
    void refusesAnimatedGifsAndFiltersDrops();
    void paintsTheKeyGrid();
    void rangeBarHandles();
    void rangeBarShowsTheFrameUnderTheHandle_data();
    void rangeBarShowsTheFrameUnderTheHandle();
    void resolutionSearchEnds_data();
    void resolutionSearchEnds();
    void fileDialogStartsInTheUsersFolder();
};

void TestPictureEditors::fitsAndCutsTheWorkedExample()
{
    OVBackGroundStyle editor;
    const QImage source = rowPicture(1000, 500);
    editor.InitImage(source);
    // The 2:1 picture fills the 475 x 180 frame by its width, and its height of 237.5 is cut to
    // 237. In an 800 x 640 editor the centred frame starts at (162.5, 230); the centred picture,
    // at 162.5 and 201.5, is put on whole pixels at (163, 202).
    QCOMPARE(editor.model().shownImage().size(), QSize(475, 237));
    QCOMPARE(editor.model().position(), QPointF(163, 202));
    QCOMPARE(editor.model().frameOrigin(), QPointF(162.5, 230));
    // Side 1 means that the width matches the frame and the height sticks out; 0 is the reverse,
    // and -1 stands for an exact fit or no picture.
    QCOMPARE(editor.model().fitSide(), 1);
    QCOMPARE(editor.zoomSlider()->minimum(), 24);
    // At 17 pixels a step, 111 steps above 50 give 475 + 1887 = 2362, the last width below five
    // times the fitted one (2375).
    QCOMPARE(editor.zoomSlider()->maximum(), 161);
    QCOMPARE(editor.zoomSlider()->value(), 50);

    QSignalSpy results(&editor, &OVBackGroundStyle::sigGetImage);
    editor.onSetFileClicked();
    QCOMPARE(results.size(), 1);
    const QImage result = results.at(0).at(0).value<QImage>();
    QCOMPARE(result.size(), QSize(475, 180));
    QCOMPARE(results.at(0).at(1).value<OVBackGroundStyle *>(), &editor);
    // The frame starts at y 230 and the picture at 202, so the cut begins 28 rows down. The half
    // pixel between 162.5 and 163 must not shift the columns.
    const QImage shown = editor.model().shownImage();
    QVERIFY(difference(result, shown.copy(0, 28, 475, 180)) < 0.01);
}

void TestPictureEditors::zoomsAboutTheCentre()
{
    OVBackGroundStyle editor;
    editor.InitImage(rowPicture(1000, 500));
    editor.zoomSlider()->setValue(51);
    // One step adds 17 to the width, and the height follows the shown shape: 492 * 237 / 475 =
    // 245. Half of each growth comes off the corner to keep the centre in place: 202 - 4 = 198,
    // and 163 - 8.5 ends on 155.
    QCOMPARE(editor.model().shownImage().size(), QSize(492, 245));
    QCOMPARE(editor.model().position(), QPointF(155, 198));
    // A wheel turn without a vertical delta zooms out by one step.
    QWheelEvent wheel(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&editor, &wheel);
    QCOMPARE(editor.zoomSlider()->value(), 50);
    // The way back must give 237 again. Rounding that piled up from step to step would show here,
    // as 245 scaled down by 475 / 492 is about 236.5.
    QCOMPARE(editor.model().shownImage().size(), QSize(475, 237));
}

void TestPictureEditors::fitsOtherShapes_data()
{
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("fitSide");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // An exact fit steps by 24 pixels of height instead of 17. From 180, seven steps down leave 12
    // pixels and an eighth would go below zero; thirty steps up give 900, five times the frame.
    QTest::newRow("exact fit") << QSize(475, 180) << QSize(950, 360) << QSize(475, 180) << -1 << 43 << 80;
    QTest::newRow("wide picture, square frame") << QSize(144, 144) << QSize(1920, 1080) << QSize(256, 144) << 0 << 42
                                                << 83;
}

void TestPictureEditors::fitsOtherShapes()
{
    QFETCH(QSize, target);
    QFETCH(QSize, picture);
    OVBackGroundStyle editor;
    // The frame's size is set before the picture is loaded, so that InitImage has it to fit
    // against.
    editor.setImageSize(target.width(), target.height());
    editor.InitImage(rowPicture(picture.width(), picture.height()));
    QTEST(editor.model().shownImage().size(), "shown");
    QTEST(editor.model().fitSide(), "fitSide");
    QTEST(editor.zoomSlider()->minimum(), "minimum");
    QTEST(editor.zoomSlider()->maximum(), "maximum");
    // Whatever the fit and the range, the fitted size sits at 50, so the steps either way are
    // counted from there.
    QCOMPARE(editor.zoomSlider()->value(), 50);
}

void TestPictureEditors::snapsToTheFrameAndComesFree()
{
    OVBackGroundStyle editor;
    editor.resize(800, 640);
    editor.InitImage(rowPicture(1000, 500));
    // Zoomed in one step, the picture is clear of the frame's edges.
    editor.zoomSlider()->setValue(55);
    // Value 55 is five steps of 17, a width of 560, which leaves the left edge about 42 pixels
    // outside the frame, well out of snapping reach.
    const QPointF start = editor.model().position();
    QVERIFY(!editor.model().isSnapped(PictureFrameModel::Left));
    // The editor's centre lies on the picture, so the press takes hold of it.
    const QPoint grip(400, 320);
    mouse(&editor, QEvent::MouseButtonPress, grip);
    QVERIFY(editor.model().isDragging());
    // The left edge moved to within 10 pixels of the frame's left edge (162.5).
    const int towards = int(162.5 - start.x()) + 5;
    // The snap check looks at where the picture already stands: the first move brings the edge to
    // about 167, within 10 pixels of 162.5, and the next one puts it on the frame.
    mouse(&editor, QEvent::MouseMove, grip + QPoint(towards, 0));
    mouse(&editor, QEvent::MouseMove, grip + QPoint(towards + 1, 0));
    QVERIFY(editor.model().isSnapped(PictureFrameModel::Left));
    QCOMPARE(editor.model().position().x(), 162.5);
    // Held on the edge, small sideways moves are ignored, vertical ones followed.
    mouse(&editor, QEvent::MouseMove, grip + QPoint(towards + 3, 7));
    QCOMPARE(editor.model().position().x(), 162.5);
    // The vertical offset counts from the press. The picture's top and bottom are also some 49
    // pixels outside the frame, so no snap holds the y back.
    QCOMPARE(editor.model().position().y(), start.y() + 7);
    // Asked for 12 or more pixels away, it comes free.
    mouse(&editor, QEvent::MouseMove, grip + QPoint(towards + 30, 7));
    // Two moves again, now asking for an x near 197. The check against 170 shows that the picture
    // really left the edge and did not just lose its snapped mark.
    mouse(&editor, QEvent::MouseMove, grip + QPoint(towards + 31, 7));
    QVERIFY(!editor.model().isSnapped(PictureFrameModel::Left));
    QVERIFY(editor.model().position().x() > 170);
    mouse(&editor, QEvent::MouseButtonRelease, grip + QPoint(towards + 31, 7));
    QVERIFY(!editor.model().isDragging());
}

void TestPictureEditors::emptyEditorGivesBlack()
{
    OVBackGroundStyle editor;
    editor.setImageSize(300, 120);
    QSignalSpy results(&editor, &OVBackGroundStyle::sigGetImage);
    // The align button is pressed with no picture loaded, to take that path on a null image before
    // a result is asked for.
    editor.onWidthAlignClicked();
    editor.onSetFileClicked();
    const QImage result = results.at(0).at(0).value<QImage>();
    QCOMPARE(result.size(), QSize(300, 120));
    QCOMPARE(result.pixelColor(150, 60), QColor(Qt::black));
    // Zoomed out, the frame reaches past the picture: black margins.
    editor.InitImage(rowPicture(600, 240));
    editor.zoomSlider()->setValue(48);
    // The 600 x 240 picture fits this frame exactly, so two steps down take 48 pixels off the
    // height: 120 becomes 72, and the width goes from 300 to 180.
    QCOMPARE(editor.model().shownImage().size(), QSize(180, 72));
    editor.onSetFileClicked();
    // The result keeps the frame's size, with margins of 60 pixels at the sides and 24 above and
    // below. So (0, 0) is margin, while (150, 60) is the middle of the picture.
    const QImage small = results.at(1).at(0).value<QImage>();
    QCOMPARE(small.pixelColor(0, 0), QColor(Qt::black));
    QVERIFY(small.pixelColor(150, 60) != QColor(Qt::black));
}

void TestPictureEditors::refusesAnimatedGifsAndFiltersDrops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dropAccepted");
    QTest::addColumn<bool>("loads");
    // The two checks are apart: a drop is judged without regard to animation, so the moving GIF is
    // let in there and turned away at loading.
    QTest::newRow("animated gif") << "moving.gif" << true << false;
    QTest::newRow("still gif") << "still.gif" << true << true;
    QTest::newRow("TIFF in capitals") << "picture.TIFF" << true << true;
    QTest::newRow("webp") << "picture.webp" << false << false;
}

void TestPictureEditors::refusesAnimatedGifsAndFiltersDrops()
{
    QFETCH(QString, name);
    const QString path = home() + "/" + name;
    if (name.endsWith("gif")) {
        // The number of frames is what tells the two GIFs apart; size and content come from the
        // same source.
        const QString frames = name == "moving.gif" ? "5" : "1";
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=10", "-frames:v", frames, path}));
    } else if (name.endsWith("webp")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    } else {
        // The reader goes by the content: a PNG under the TIFF name is enough.
        QVERIFY(rowPicture(64, 48).save(path, "PNG"));
    }
    OVBackGroundStyle editor;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts out ignored, so an accepted one afterwards is the editor's own answer.
    enter.ignore();
    QApplication::sendEvent(&editor, &enter);
    QTEST(enter.isAccepted(), "dropAccepted");
    editor.InitImage(path);
    QTEST(!editor.model().shownImage().isNull(), "loads");
    if (!editor.model().shownImage().isNull())
        return;
    // A refused file must leave the model as if nothing had been loaded.
    QCOMPARE(editor.model().fitSide(), -1);
}

void TestPictureEditors::paintsTheKeyGrid()
{
    OVBackGroundStyle editor;
    editor.InitImage(QImage(rowPicture(950, 360)));
    editor.onCenterShow();
    QVERIFY(editor.isKeyGridShown());
    QImage painted(editor.size(), QImage::Format_ARGB32);
    editor.render(&painted);
    // The first key square (side 75, gaps 16 and 10) shows the picture; between keys it is darkened.
    const QPoint firstKey(162 + 16 + 37, 230 + 10 + 37);
    // This point is 8 pixels into the 16-pixel gap after the first key, at the same height as the
    // key's centre, so the column gap alone makes the difference.
    const QPoint betweenKeys(162 + 16 + 75 + 8, 230 + 10 + 37);
    const QColor key = painted.pixelColor(firstKey);
    // Taking off the picture's position turns a point of the editor into one of the picture. The
    // small tolerance below leaves room for the frame lying on a half pixel.
    const QColor source = editor.model().shownImage().pixelColor(firstKey - editor.model().position().toPoint());
    QVERIFY(qAbs(key.red() - source.red()) < 3);
    QVERIFY(painted.pixelColor(betweenKeys).red() < editor.model().shownImage().pixelColor(
                betweenKeys - editor.model().position().toPoint()).red());
}

void TestPictureEditors::rangeBarHandles()
{
    CustomProgressBar bar;
    QCOMPARE(bar.size(), QSize(778, 45));
    QCOMPARE(bar.getLeftValue(), 0);
    QCOMPARE(bar.getRightValue(), 100);
    // Below the handle square (which ends at y 29): nothing is held.
    mouse(&bar, QEvent::MouseButtonPress, QPoint(10, 30));
    mouse(&bar, QEvent::MouseMove, QPoint(400, 24));
    QCOMPARE(bar.getLeftValue(), 0);
    mouse(&bar, QEvent::MouseButtonRelease, QPoint(400, 24));
    // The left handle dragged past the right one stops at it.
    mouse(&bar, QEvent::MouseButtonPress, QPoint(13, 16));
    mouse(&bar, QEvent::MouseMove, QPoint(2000, 24));
    // The right handle is still at 100, so that is where the left one ends, however far the mouse
    // goes.
    QCOMPARE(bar.getLeftValue(), 100);
    mouse(&bar, QEvent::MouseButtonRelease, QPoint(2000, 24));
    // Both at 50: a press on the shared handle holds the left one.
    bar.setValues(50, 50);
    mouse(&bar, QEvent::MouseButtonPress, QPoint(389, 24));
    mouse(&bar, QEvent::MouseMove, QPoint(7, 24));
    // A value v lies at x = 7 + 764 * v / 100, so 50 is at 389 and x 7 means 0. The right value
    // staying at 50 proves which handle was held.
    QCOMPARE(bar.getLeftValue(), 0);
    QCOMPARE(bar.getRightValue(), 50);
    mouse(&bar, QEvent::MouseButtonRelease, QPoint(7, 24));
    // The right handle dragged left of the left one stops at it.
    bar.setValues(30, 60);
    mouse(&bar, QEvent::MouseButtonPress, QPoint(7 + 764 * 60 / 100, 24));
    mouse(&bar, QEvent::MouseMove, QPoint(0, 24));
    // The press at x 465 takes the handle at 60; x 0 asks for less than 30, and the left handle's
    // value is the limit.
    QCOMPARE(bar.getRightValue(), 30);
    mouse(&bar, QEvent::MouseButtonRelease, QPoint(0, 24));
}

void TestPictureEditors::rangeBarShowsTheFrameUnderTheHandle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // The expected frame is the handle's percentage of the frame count: 75% of 200 is 150.
    QTest::newRow("200-frame clip, right at 75") << "clip.mp4" << 200 << true << 75 << 150;
    QTest::newRow("20-frame GIF, left at 50") << "clip.gif" << 20 << false << 50 << 10;
}

void TestPictureEditors::rangeBarShowsTheFrameUnderTheHandle()
{
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(bool, right);
    QFETCH(int, value);
    QFETCH(int, expected);
    const QString clip = home() + "/" + name;
    QStringList encode{"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25", "-frames:v", QString::number(frames)};
    // With a group size of 1 each frame is a key frame, so a seek can land exactly on the one
    // asked for. The low quantizer keeps compression loss small enough for the comparison.
    if (name.endsWith("mp4"))
        encode << "-c:v" << "mpeg4" << "-g" << "1" << "-q:v" << "2";
    QVERIFY(ffmpeg(encode << clip));
    // FFmpeg's select filter counts frames from 0, and the comma is escaped because a bare one
    // would separate two filters.
    const auto reference = [&clip](int frame) {
        const QString out = QString("%1/frame%2.png").arg(home()).arg(frame);
        ffmpeg({"-i", clip, "-vf", QString("select=eq(n\\,%1)").arg(frame), "-frames:v", "1", out});
        return QImage(out);
    };

    CustomProgressBar bar;
    QVERIFY(bar.VedioModOpenFile(clip));
    bar.setCountingFrames(name.endsWith("gif"));
    QSignalSpy shown(&bar, &CustomProgressBar::sigShowFrame);
    // The other handle goes to its far end, so the press can take hold of just the one under test.
    bar.setValues(right ? 0 : value, right ? value : 100);
    const QPoint handle(7 + 764 * value / 100, 24);
    mouse(&bar, QEvent::MouseButtonPress, handle);
    mouse(&bar, QEvent::MouseButtonRelease, handle);
    // The spy was in place before setValues, so these two are all the frames from setting, press
    // and release together. The last is the one compared.
    QCOMPARE(shown.size(), 2);
    const QImage frame = shown.last().at(0).value<QImage>();
    const double atExpected = difference(frame, reference(expected));
    QVERIFY2(atExpected < 6, qPrintable(QString::number(atExpected)));
    // Being close is not enough, since neighbouring frames of the test pattern look much alike:
    // the frame must match its own number better than the one before and the one after.
    QVERIFY(atExpected < difference(frame, reference(expected - 1)));
    QVERIFY(atExpected < difference(frame, reference(expected + 1)));

    // Once the editor has taken the decoder away, presses fetch nothing.
    delete bar.GetVideoDecoder();
    // The bar still holds the pointer after the delete, so it must be cleared before the next
    // press reaches it.
    bar.SetVideoDecoder(nullptr);
    mouse(&bar, QEvent::MouseButtonPress, handle);
    mouse(&bar, QEvent::MouseButtonRelease, handle);
    QCOMPARE(shown.size(), 2);
}

// The moc file has to be included here because the Q_OBJECT class is defined in a source file. It
// needs just the class declaration, so slot bodies may follow it.
ORVANE_TEST_MAIN(TestPictureEditors)
#include "tst_pictureeditors.moc"

void TestPictureEditors::resolutionSearchEnds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("ends");
    QTest::newRow("already a multiple of 17") << 34 << 17 << 34 << QList<int>{34};
    // Scaled to 800, the other side is 80 at width 10 and 88 at width 9, on either side of 85 = 5
    // * 17. No whole width hits it, so a plain search would swing between the two, and either is
    // accepted.
    QTest::newRow("goes round between 10 and 9") << 10 << 1 << 800 << QList<int>{9, 10};
    // The width cannot go below 1, and a width of 0 gives no ratio to search with, so both come
    // back unchanged.
    QTest::newRow("one pixel wide") << 1 << 5 << 800 << QList<int>{1};
    QTest::newRow("no width") << 0 << 5 << 800 << QList<int>{0};
}

// The search for a width whose ratio leaves the height an excess of a multiple of 17 ends for every
// input, also where it would go back and forth between two widths.
void TestPictureEditors::resolutionSearchEnds()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, target);
    QFETCH(QList<int>, ends);
    int w = width;
    int h = height;
    OVBackGroundStyle::adjustImageResolutionByWidth(w, h, target);
    QVERIFY2(ends.contains(w), qPrintable(QString::number(w)));
    // Both sides are passed by reference, but the search may change just the one it is named for.
    QCOMPARE(h, height);
    // The same search along the height, the sides exchanged.
    w = height;
    h = width;
    OVBackGroundStyle::adjustImageResolutionByHeight(w, h, target);
    QVERIFY2(ends.contains(h), qPrintable(QString::number(h)));
    QCOMPARE(w, height);

    // Every small picture ends, against a large and a small target.
    if (QTest::currentDataTag() == QLatin1String("goes round between 10 and 9")) {
        // The sweep does not depend on the row's data, so one row runs it. A search that does not
        // end would show as a hang here, and the check inside makes sure the width never drops to
        // 0.
        for (const int each : {800, 133}) {
            for (int sideA = 1; sideA <= 120; ++sideA) {
                for (int sideB = 1; sideB <= 40; ++sideB) {
                    int a = sideA;
                    int b = sideB;
                    OVBackGroundStyle::adjustImageResolutionByWidth(a, b, each);
                    QVERIFY(a >= 1);
                }
            }
        }
    }
}

// Both editors' "select a file" dialog opens in the user's folder (the Desktop, or home without one),
// not in the folder the program was started from.
void TestPictureEditors::fileDialogStartsInTheUsersFolder()
{
    // The program's current folder is moved to one that cannot be the expected answer, so a dialog
    // falling back on it is caught.
    const QString started = home() + "/started-here";
    QVERIFY(QDir().mkpath(started));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt can name a Desktop folder that does not exist, hence the check on disk before it is
    // expected.
    const QString expected = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
    // The call to open blocks in the dialog's own event loop. The timer is queued before it and
    // fires inside that loop, where it reads the folder and rejects the dialog; this lets open
    // return, with no file chosen, while the captured folder variable is still alive.
    const auto openedIn = [](const std::function<void()> &open) {
        QString folder;
        QTimer::singleShot(0, [&folder] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QFileDialog *>(window)) {
                    folder = dialog->directory().absolutePath();
                    dialog->reject();
                }
            }
        });
        open();
        return folder;
    };
    OVBackGroundStyle picture;
    const QString pictureFolder = openedIn([&] { picture.onSelectFileClicked(); });
    OVFrostelBackGroundStyle spread(nullptr);
    const QString spreadFolder = openedIn([&] { spread.onSelectFileClicked(); });
    // The current folder belongs to the whole process, and a failing QCOMPARE returns at once, so
    // it is put back before the comparisons.
    QDir::setCurrent(previous);
    QCOMPARE(pictureFolder, QDir(expected).absolutePath());
    QCOMPARE(spreadFolder, QDir(expected).absolutePath());
}
