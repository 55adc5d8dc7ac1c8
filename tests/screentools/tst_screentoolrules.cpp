/*
 * Checks the rules behind the screen tools without a pointer, a device or a shown window:
 * selection geometry, the time label, button pictures and sizes, and the ellipse cut. Most cases
 * come in pairs, where a function ending in _data fills a table and Qt Test calls its namesake
 * once per row. Geometry cases call the functions of SelectionGeometry directly with numbers,
 * while button cases send hover events by hand and read the name of the current picture. The
 * numbers are exact, so a change of a margin, minimum size or rounding shows up as a failed row.
 */
#include "grabprogram.h"
#include "selectiongeometry.h"
#include "testenvironment.h"
#include "toolbarbuttons.h"
#include "wistelcaptool.h"

#include <QEnterEvent>
#include <QtTest>

namespace {
// A capture tool that only holds the size lock the Wistel auto-size button reads.
struct LockOnlyTool : QWidget, WistelCapTool
{
    // The one piece of state; the other overrides return fixed values or do nothing.
    bool locked = false;
    QRect region() const override { return {}; }
    void setRegion(const QRect &) override {}
    bool isRectangleMode() const override { return true; }
    bool isAutoSize() const override { return locked; }
    void setAutoSize(bool autoSize) override { locked = autoSize; }
    void setIdleMarker(bool) override {}
    void onSetCanMov(bool) override {}
    void onSelectionCompleted(const QRect &) override {}
};

// sendEvent delivers at once and skips the queue, so the picture name can be read on the next
// line. The button needn't be visible or under the pointer.
void hoverIn(QWidget *button)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(button, &event);
}

// The counterpart of hoverIn. A plain QEvent will do, as a leave event carries no position.
void hoverOut(QWidget *button)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(button, &event);
}

// The same area in two forms: constrainRect and rectFromDrag take a size, toolbarGeometry a
// rectangle. The last pixel is (1279, 1023).
const QSize window(1280, 1024);
const QRect screen(0, 0, 1280, 1024);
}

// The selection's geometry rules, the toolbars' time text and buttons, and the ellipse cut.
class TestScreenToolRules : public QObject
{
    Q_OBJECT

private slots:
    void hoverHitTest_data()
    {
        // Modes 1 to 4 are the corners, 5 to 8 the left, right, top and bottom edges, -1 moves the
        // selection and 0 is no hit. The margin is ten pixels: 90 above a top at 100 and 209 below
        // a bottom at 199 still count, while 110 already counts as inside.
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cursor");
        // The selection runs from (100, 100) to (299, 199).
        QTest::newRow("inside") << QPoint(200, 150) << -1 << int(Qt::SizeAllCursor);
        QTest::newRow("inner edge is inside") << QPoint(110, 110) << -1 << int(Qt::SizeAllCursor);
        QTest::newRow("top-left corner") << QPoint(95, 105) << 1 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right corner") << QPoint(305, 195) << 2 << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right corner") << QPoint(300, 90) << 3 << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left corner") << QPoint(100, 209) << 4 << int(Qt::SizeBDiagCursor);
        QTest::newRow("left edge") << QPoint(105, 150) << 5 << int(Qt::SizeHorCursor);
        QTest::newRow("right edge") << QPoint(290, 150) << 6 << int(Qt::SizeHorCursor);
        QTest::newRow("top edge") << QPoint(200, 100) << 7 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom edge") << QPoint(200, 205) << 8 << int(Qt::SizeVerCursor);
        // An edge is hit along its whole line and not just beside the selection: y 600 is far past
        // the bottom at 199, but x 92 is within ten pixels of the left edge at 100.
        QTest::newRow("far above the left edge") << QPoint(92, 600) << 5 << int(Qt::SizeHorCursor);
        QTest::newRow("far away") << QPoint(600, 600) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("one past the margin") << QPoint(89, 150) << 0 << int(Qt::ArrowCursor);
    }

    void hoverHitTest()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, mode);
        QFETCH(int, cursor);
        // Built from two corners that both belong to it, so it is 200 x 100 and its right and
        // bottom are 299 and 199.
        const QRect selection(QPoint(100, 100), QPoint(299, 199));
        QCOMPARE(SelectionGeometry::dragModeAt(selection, pos), mode);
        // The cursor is worked out from the corners alone, so this also checks that it agrees with
        // the drag mode at the same point.
        QCOMPARE(int(SelectionGeometry::cursorAt(pos, selection.topLeft(), selection.bottomRight())), cursor);
    }

    void constrainRect_data()
    {
        // The corners go in as dragged, in either order. The result is put in order, raised to at
        // least 100 x 100 and then moved into the window.
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QPoint>("bottomRight");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("large enough") << QPoint(10, 10) << QPoint(409, 153) << QRect(10, 10, 400, 144);
        // 50 to 70 is 21 pixels wide, so the width is raised to 100 while the top left corner
        // stays.
        QTest::newRow("too small grows right and down") << QPoint(50, 60) << QPoint(70, 80) << QRect(50, 60, 100, 100);
        QTest::newRow("crossed corners are normalised") << QPoint(409, 153) << QPoint(10, 10) << QRect(10, 10, 400, 144);
        QTest::newRow("empty becomes 100 x 100 at the top left") << QPoint(0, 0) << QPoint(-1, -1) << QRect(0, 0, 100, 100);
        // The rectangle is moved and not cut: -30 to 169 is 200 wide, and it is still 200 wide at
        // x 0.
        QTest::newRow("off the left and top") << QPoint(-30, -20) << QPoint(169, 179) << QRect(0, 0, 200, 200);
        // The furthest positions are 1280 - 200 = 1080 and 1024 - 100 = 924, where the rectangle
        // just touches the window's edge.
        QTest::newRow("off the right and bottom") << QPoint(1200, 1000) << QPoint(1399, 1099) << QRect(1080, 924, 200, 100);
        // 1400 pixels can't fit into 1280. The right edge wins, so x becomes 1280 - 1400 = -120
        // and the surplus hangs over on the left.
        QTest::newRow("wider than the window") << QPoint(-10, 0) << QPoint(1389, 99) << QRect(-120, 0, 1400, 100);
    }

    void constrainRect()
    {
        QFETCH(QPoint, topLeft);
        QFETCH(QPoint, bottomRight);
        QFETCH(QRect, expected);
        QCOMPARE(SelectionGeometry::constrainRect(topLeft, bottomRight, window), expected);
    }

    void rectFromDrag_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<bool>("recordMode");
        QTest::addColumn<QRect>("expected");
        // A screenshot has no minimum size: this drag gives 11 x 6 pixels.
        QTest::newRow("screenshot: as dragged") << QPoint(300, 300) << QPoint(310, 305) << false
                                                << QRect(QPoint(300, 300), QPoint(310, 305));
        QTest::newRow("screenshot: up and left") << QPoint(300, 300) << QPoint(100, 200) << false
                                                 << QRect(QPoint(100, 200), QPoint(300, 300));
        QTest::newRow("recording: small down-right") << QPoint(300, 300) << QPoint(310, 305) << true
                                                     << QRect(300, 300, 100, 100);
        // The minimum grows away from the point where the drag began, here up and left. The start
        // stays the last pixel, so the other corner is 300 - 99 = 201.
        QTest::newRow("recording: small up-left ends at the start") << QPoint(300, 300) << QPoint(290, 280) << true
                                                                    << QRect(QPoint(201, 201), QPoint(300, 300));
        // The drag first grows to 100 x 100 from (1275, 1020) and is then pushed back to 1280 -
        // 100 = 1180 and 1024 - 100 = 924.
        QTest::newRow("recording: kept inside") << QPoint(1275, 1020) << QPoint(1279, 1023) << true
                                                << QRect(1180, 924, 100, 100);
        QTest::newRow("recording: large as dragged") << QPoint(100, 100) << QPoint(499, 243) << true
                                                     << QRect(100, 100, 400, 144);
    }

    void rectFromDrag()
    {
        QFETCH(QPoint, start);
        QFETCH(QPoint, current);
        QFETCH(bool, recordMode);
        QFETCH(QRect, expected);
        QCOMPARE(SelectionGeometry::rectFromDrag(start, current, recordMode, window), expected);
    }

    // The modes are the numbers that dragModeAt returns. A resize moves just the edges its mode
    // names and leaves the others in place.
    void resizeKeepsTheMinimumWhenRecording_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("recordMode");
        QTest::addColumn<QRect>("expected");
        const QRect s(QPoint(100, 100), QPoint(299, 299));
        // Following the pointer to 280 would leave 20 pixels up to the right edge at 299. The edge
        // stops at 200, since 200 to 299 is exactly 100.
        QTest::newRow("recording: left edge stops 100 before the right") << 5 << QPoint(280, 150) << true
                                                                         << QRect(QPoint(200, 100), s.bottomRight());
        QTest::newRow("recording: bottom edge stops 100 below the top") << 8 << QPoint(150, 20) << true
                                                                        << QRect(s.topLeft(), QPoint(299, 199));
        // Without the minimum the edges may cross. The result has its left at 400 and its right at
        // 299, a QRect with a negative width, so it still has to be put in order before use.
        QTest::newRow("screenshot: the left edge passes the right") << 5 << QPoint(400, 150) << false
                                                                    << QRect(QPoint(400, 100), QPoint(299, 299));
        QTest::newRow("corner moves both edges") << 2 << QPoint(500, 450) << true
                                                 << QRect(s.topLeft(), QPoint(500, 450));
    }

    void resizeKeepsTheMinimumWhenRecording()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, pos);
        QFETCH(bool, recordMode);
        QFETCH(QRect, expected);
        // Must stay the same rectangle as s in the data function, from which the expected results
        // are built.
        const QRect s(QPoint(100, 100), QPoint(299, 299));
        QCOMPARE(SelectionGeometry::resizedSelection(s, mode, pos, recordMode), expected);
    }

    void toolbarPlace_data()
    {
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<QSize>("toolbar");
        QTest::addColumn<QRect>("expected");
        const QSize recording(475, 80);
        const QSize shot(200, 50);
        // The toolbar goes 11 below the last row of the selection: 443 + 11 = 454. Its middle is
        // the selection's middle: 400 + 200 - 237.5 = 362.5, cut to 362.
        QTest::newRow("recording: centred under") << QRect(400, 300, 400, 144) << recording << QRect(362, 454, 475, 80);
        // The limit is the screen's last column less the toolbar's width, 1279 - 475 = 804, one
        // pixel further in than constrainRect would allow.
        QTest::newRow("recording: right edge") << QRect(1100, 300, 179, 100) << recording
                                               << QRect(804, 410, 475, 80);
        QTest::newRow("recording: left edge") << QRect(0, 300, 100, 100) << recording << QRect(0, 410, 475, 80);
        // Below the selection there is no room, so the toolbar is pushed up to 1023 - 80 = 943 and
        // covers part of it.
        QTest::newRow("recording: bottom edge") << QRect(400, 900, 400, 124) << recording << QRect(362, 943, 475, 80);
        QTest::newRow("screenshot: centred") << QRect(100, 100, 300, 200) << shot << QRect(150, 310, 200, 50);
        QTest::newRow("screenshot: empty at the top left") << QRect(QPoint(-1, -1), QPoint(0, 0)) << shot
                                                           << QRect(0, 11, 200, 50);
        QTest::newRow("screenshot: bottom-right corner") << QRect(1200, 1000, 80, 24) << shot
                                                         << QRect(1079, 973, 200, 50);
        // The bottom of this selection is at -201, which would put the toolbar at -190; it is held
        // at 0.
        QTest::newRow("top edge: a selection above the screen") << QRect(500, -300, 100, 100) << shot
                                                                << QRect(450, 0, 200, 50);
    }

    void toolbarPlace()
    {
        QFETCH(QRect, selection);
        QFETCH(QSize, toolbar);
        QFETCH(QRect, expected);
        QCOMPARE(SelectionGeometry::toolbarGeometry(selection, toolbar, screen), expected);
    }

    void timeLabel_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "00:00";
        QTest::newRow("seven seconds") << 7 << "00:07";
        QTest::newRow("one minute five") << 65 << "01:05";
        QTest::newRow("last of the hour") << 3599 << "59:59";
        // Minutes aren't carried into hours. 3600 seconds are 60 minutes, and 6000 seconds make
        // 100 with a third digit, so the label can grow wider than five characters.
        QTest::newRow("an hour") << 3600 << "60:00";
        QTest::newRow("past 99:59") << 6000 << "100:00";
    }

    void timeLabel()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(SelectionGeometry::timeLabel(seconds), text);
    }

    void autoSize_data()
    {
        QTest::addColumn<bool>("isTop");
        QTest::addColumn<QRect>("sized");
        QTest::addColumn<QRect>("completed");
        QTest::newRow("top area") << true << QRect(50, 60, 400, 144) << QRect(50, 60, 400, 144);
        // autoSizeRect gives the bottom area its own height of 65. The minimum of 100 comes in
        // afterwards through constrainRect, which is why the two columns differ.
        QTest::newRow("bottom area is raised to 100") << false << QRect(50, 60, 400, 65) << QRect(50, 60, 400, 100);
    }

    void autoSize()
    {
        QFETCH(bool, isTop);
        QFETCH(QRect, sized);
        QFETCH(QRect, completed);
        // The size 123 x 321 has no influence on the result; just the corner (50, 60) is kept.
        const QRect rect = SelectionGeometry::autoSizeRect(QRect(50, 60, 123, 321), isTop);
        QCOMPARE(rect, sized);
        QCOMPARE(SelectionGeometry::constrainRect(rect.topLeft(), rect.bottomRight(), window), completed);
    }

    void buttonPictures_data()
    {
        // The first column is the class name that buttonPictures turns into an object. Where the
        // last three columns are equal, hovering must not change the picture.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("hovered");
        QTest::addColumn<QString>("left");
        QTest::newRow("record: no hover picture") << "RecordButton" << true << "record_None" << "record_None"
                                                  << "record_None";
        QTest::newRow("record: recording shows the red disc") << "RecordButton" << false << "record_Click"
                                                              << "record_Click" << "record_Click";
        // A disabled button keeps its picture under the mouse, so it doesn't look as if it could
        // be pressed.
        QTest::newRow("finish disabled keeps the grey tick") << "FinishButton" << false << "Finish_None"
                                                             << "Finish_None" << "Finish_None";
        QTest::newRow("finish enabled: yellow, then blue") << "FinishButton" << true << "Finish_Open" << "Finish_Enter"
                                                           << "Finish_Open";
        QTest::newRow("reset") << "ReSetButton" << true << "reset_None" << "reset_Enter" << "reset_None";
        QTest::newRow("auto-size") << "autoSizeButton" << true << "AutoSize_None" << "AutoSize_Lock"
                                   << "AutoSize_None";
        QTest::newRow("close") << "CloseButton" << true << "Close_None" << "Close_Enter" << "Close_None";
        QTest::newRow("Wistel record ready") << "RecordButton_Wistel" << true << "WistelRecoved1" << "WistelRecoved2"
                                             << "WistelRecoved1";
        QTest::newRow("Wistel record recording ignores hover") << "RecordButton_Wistel" << false << "record_Click"
                                                               << "record_Click" << "record_Click";
        QTest::newRow("Wistel finish never hovers") << "FinishButton_Wistel" << true << "WistelSave2" << "WistelSave2"
                                                    << "WistelSave2";
        QTest::newRow("Wistel finish disabled") << "FinishButton_Wistel" << false << "WistelSave1" << "WistelSave1"
                                                << "WistelSave1";
        QTest::newRow("Wistel reset") << "ReSetButton_Wistel" << true << "WistelReset1" << "WistelReset2"
                                      << "WistelReset1";
        QTest::newRow("Wistel close") << "CloseButton_Wistel" << true << "WistelDel1" << "WistelDel2" << "WistelDel1";
        // The screenshot toolbar's buttons show the same pictures as Finish and Close on the
        // recording toolbar.
        QTest::newRow("screenshot capture") << "screenshot_RecordButton" << true << "Finish_Open" << "Finish_Enter"
                                            << "Finish_Open";
        QTest::newRow("screenshot close") << "screenshot_CloseButton" << true << "Close_None" << "Close_Enter"
                                          << "Close_None";
    }

    // Each button's picture after its state is set, while hovered and after the mouse leaves.
    void buttonPictures()
    {
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        QFETCH(QString, initial);
        QFETCH(QString, hovered);
        QFETCH(QString, left);
        std::unique_ptr<PictureButton> made;
        // Each class's own setState, as its toolbar calls it.
        const auto stated = [&](auto *b) {
            // Ownership is taken before setState runs. Through auto, b keeps its concrete type, so
            // the call finds that class's setState; a call through a PictureButton pointer might
            // not.
            made.reset(b);
            b->setState(enabled);
        };
        if (button == "RecordButton") stated(new RecordButton);
        else if (button == "FinishButton") stated(new FinishButton);
        else if (button == "ReSetButton") stated(new ReSetButton);
        else if (button == "autoSizeButton") stated(new autoSizeButton);
        else if (button == "CloseButton") stated(new CloseButton);
        else if (button == "RecordButton_Wistel") stated(new RecordButton_Wistel);
        else if (button == "FinishButton_Wistel") stated(new FinishButton_Wistel);
        else if (button == "ReSetButton_Wistel") stated(new ReSetButton_Wistel);
        else if (button == "CloseButton_Wistel") stated(new CloseButton_Wistel);
        else if (button == "screenshot_RecordButton") stated(new screenshot_RecordButton);
        else if (button == "screenshot_CloseButton") stated(new screenshot_CloseButton);
        // A name in the table that matches no branch leaves made empty and is caught here.
        QVERIFY(made);
        QCOMPARE(made->pictureName(), initial);
        hoverIn(made.get());
        QCOMPARE(made->pictureName(), hovered);
        // Leaving must bring back the picture of the current state, which is what the left column
        // holds.
        hoverOut(made.get());
        QCOMPARE(made->pictureName(), left);
    }

    void buttonsHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("size");
        QTest::newRow("record") << "RecordButton" << QSize(33, 33);
        QTest::newRow("reset") << "ReSetButton" << QSize(25, 25);
        QTest::newRow("auto-size") << "autoSizeButton" << QSize(12, 12);
        QTest::newRow("Wistel record") << "RecordButton_Wistel" << QSize(24, 24);
        QTest::newRow("Wistel reset") << "ReSetButton_Wistel" << QSize(13, 13);
    }

    void buttonsHaveTheirSizes()
    {
        QFETCH(QString, button);
        QFETCH(QSize, size);
        // Size and painting belong to QPushButton, so this base type is enough here; no state is
        // set, and the buttons are looked at as constructed.
        std::unique_ptr<QPushButton> made;
        if (button == "RecordButton") made.reset(new RecordButton);
        else if (button == "ReSetButton") made.reset(new ReSetButton);
        else if (button == "autoSizeButton") made.reset(new autoSizeButton);
        else if (button == "RecordButton_Wistel") made.reset(new RecordButton_Wistel);
        else if (button == "ReSetButton_Wistel") made.reset(new ReSetButton_Wistel);
        QCOMPARE(made->size(), size);
        // Every picture is drawn: the button is never left blank.
        QImage shown(made->size(), QImage::Format_ARGB32);
        // Starting fully transparent means that a pixel with an alpha above 0 was drawn by
        // render(). The loops below stop at the first one.
        shown.fill(Qt::transparent);
        made->render(&shown);
        bool painted = false;
        for (int y = 0; y < shown.height() && !painted; ++y)
            for (int x = 0; x < shown.width() && !painted; ++x)
                painted = qAlpha(shown.pixel(x, y)) > 0;
        QVERIFY(painted);
    }

    // The Wistel auto-size button follows the capture tool's lock, and ignores hover while it is set.
    void wistelLockFollowsTheTool()
    {
        // Declared before the buttons, which are given its address, so they are destroyed before
        // it.
        LockOnlyTool tool;
        tool.locked = true;
        // The button reads the lock while it is being constructed, so tool.locked has to be set
        // before this line.
        autoSizeButton_Wistel locked(&tool, &tool);
        QCOMPARE(locked.pictureName(), QString("WistelLock2"));
        hoverOut(&locked);
        // The mouse leaving must not bring back the open picture while the lock is set.
        QCOMPARE(locked.pictureName(), QString("WistelLock2"));
        tool.locked = false;
        autoSizeButton_Wistel open(&tool, &tool);
        QCOMPARE(open.pictureName(), QString("WistelLock1"));
        hoverIn(&open);
        // Hovering over an open lock shows the same picture as a closed one, so the picture name
        // alone doesn't tell the two apart.
        QCOMPARE(open.pictureName(), QString("WistelLock2"));
        hoverOut(&open);
        QCOMPARE(open.pictureName(), QString("WistelLock1"));
        // Changes the button directly, with no hover event and with tool.locked still false.
        open.setLocked(true);
        QCOMPARE(open.pictureName(), QString("WistelLock2"));
    }

    void clipToEllipse_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("rectangle") << QSize(400, 144);
        QTest::newRow("round target") << QSize(480, 480);
    }

    // Black corners, the picture in the centre, and exactly the size it was given.
    void clipToEllipse()
    {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_RGB32);
        // Nearly white all over, so black in the result can come only from the cut.
        picture.fill(QColor(250, 250, 250));
        const QImage clipped = grabProgram::clipToEllipse(picture, size.width(), size.height());
        QCOMPARE(clipped.size(), size);
        // Format_RGB32 has no transparency, so what lies outside the ellipse has to be painted
        // black.
        QCOMPARE(clipped.format(), QImage::Format_RGB32);
        const int w = size.width() - 1;
        const int h = size.height() - 1;
        // Besides the corners this takes the leftmost pixel at half height, which must be black
        // too: the ellipse stays slightly inside the picture.
        for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(0, h / 2)})
            QCOMPARE(QColor(clipped.pixel(corner)), QColor(Qt::black));
        QCOMPARE(QColor(clipped.pixel(w / 2, h / 2)), QColor(250, 250, 250));
        // Six pixels further in at the same height the picture must be back, so the ellipse's left
        // end lies somewhere in columns 1 to 6.
        QCOMPARE(QColor(clipped.pixel(6, h / 2)), QColor(250, 250, 250));
    }
};

// The test class has Q_OBJECT and is defined in a .cpp file, so its generated moc source is
// included below; without that the program wouldn't link.
ORVANE_TEST_MAIN(TestScreenToolRules)
#include "tst_screentoolrules.moc"
