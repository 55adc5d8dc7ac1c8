/*
 * Drives a touch strip through direct calls and synthetic Qt events, then checks it from three
 * sides: the positions of its items on screen, the pixels of the picture it renders, and the entry
 * it leaves in the profile on disk. A test builds its own TouchStripFixture, which supplies the
 * strip, makes the item JSON, loads it and reads the stored entry back. Two scales meet
 * throughout: positions on screen count half as many pixels as the picture, so an item of 71 x 33
 * is drawn as 142 x 66. Some state outlives a fixture, such as the copied items in the static
 * mimeDataList and the scene count on the profile manager's shared instance.
 */
#include "freeport.h"
#include "keypage.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "touchstripfixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The touch strip of the touch-strip models on its own: its row, the picture it renders for the
// device, its hit tests and scrolling, its storage in a profile of the real store, its editing and
// the plugin modes.

namespace {
// The hex form of these colours returns later as picture file names: 220, 30, 30 is dc1e1e, 30,
// 200, 60 is 1ec83c and 40, 60, 230 is 283ce6. Changing a colour here means changing those strings
// too.
const QColor red(220, 30, 30);
const QColor green(30, 200, 60);
const QColor blue(40, 60, 230);
// An item's ground where its square picture leaves room: the state's background colour by default.
const QColor itemGround(0xaa, 0x00, 0xff);

// The tolerance absorbs blending from scaling, yet still tells the test colours apart: red and the
// item ground differ by 50 in red and 225 in blue, well over the limit of 40. The alpha condition
// keeps a transparent pixel from matching whatever colour it carries.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40
           && a.alpha() > 200;
}

// Positions come in list order and already include the scroll offset, so an item scrolled out on
// the left has a negative x.
QList<int> xs(const TouchStripFixture &fixture)
{
    QList<int> positions;
    for (OVActionCanvasLabel *item : fixture.strip()->getListLable())
        positions << item->x();
    return positions;
}

// An item without an ActionID yields an empty string instead of being skipped, so a comparison of
// lists also catches a wrong number of items.
QStringList ids(const QJsonArray &items)
{
    QStringList found;
    for (const QJsonValue &item : items)
        found << item.toObject().value("ActionID").toString();
    return found;
}

// A library drag of the action of the plugin (by folder name), as the action library makes it.
std::unique_ptr<QMimeData> libraryDrag(const QJsonObject &action, const QString &plugin)
{
    // The action travels as dynamic properties of this very object and not as a MIME format, so
    // the event has to carry this instance. The caller owns it and must keep it alive for as long
    // as drag or drop events point to it.
    auto data = std::make_unique<QMimeData>();
    data->setObjectName("ovAction");
    data->setProperty("ovActionData", action);
    data->setProperty("ovPluginName", plugin);
    return data;
}

// sendEvent delivers synchronously, so the event can live on the stack and holds the strip's
// verdict as soon as the call returns. The point (300, 20) lies inside a strip of 405 x 68.
bool dragAccepted(QWidget *target, QMimeData *data)
{
    QDragEnterEvent enter(QPoint(300, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

// Chooses the entry of the next context menu that opens, and reports the entries it listed.
void chooseMenuEntry(int entry, QStringList *entries)
{
    // The timer fires when an event loop next runs, so it has to be armed before the click that
    // opens the menu. It serves one menu only, and the list behind the pointer must still exist
    // when it fires.
    QTimer::singleShot(0, [entry, entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without an open popup the list stays as it was and nothing is triggered, so a caller can
        // tell from the size of the list that no menu came up.
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries->append(action->text());
        // value() gives a null pointer for an index past the end, where at() would assert; the
        // check before the trigger relies on that.
        QAction *chosen = menu->actions().value(entry);
        // The menu is closed before the action runs, so the action does not work underneath an
        // open popup. The entry texts have been collected by then.
        menu->close();
        if (chosen)
            chosen->trigger();
    });
}

// Sends both halves of the click directly to the widget. The point is in the widget's own
// coordinates and falls inside an item of the default 71 x 33.
void rightClick(QWidget *widget)
{
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
}
}

// QTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// only fills the table for its namesake, which then runs once for each row, with a new fixture
// each time.
class TestTouchStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The port goes into the environment before the model is selected and the plugins are
        // loaded, so code started by those steps already finds it. Asking for a free port avoids a
        // clash with another process on a fixed one.
        qputenv("ORVANE_PLUGIN_PORT", QByteArray::number(freeLoopbackPort()));
        KeyPage::selectModel();
        KeyPage::loadBuiltInPlugins();
    }

    // The row starts 30 pixels narrower than the strip, 375 against 405, and setSize with these
    // arguments widens it to the full 405. That announces one change of the picture; the same call
    // again changes nothing and must stay silent, or the device would be sent the same picture
    // twice.
    void setSizeGivesTheRowTheWindow()
    {
        TouchStripFixture fixture;
        OVActionTouchBarWidget *strip = fixture.strip();
        QCOMPARE(strip->size(), QSize(405, 68));
        // An empty name matches any child, so this takes the first direct child of the strip. A
        // further child widget created ahead of the row would be found in its place.
        QWidget *row = strip->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(row);
        QCOMPARE(row->size(), QSize(375, 33));
        // The spy is created after the fixture, so signals sent while the strip was being built
        // are not counted.
        QSignalSpy changed(strip, &OVActionTouchBarWidget::sigTouchBarImageChanged);
        strip->setSize(405, 68, -5);
        QCOMPARE(row->width(), 405);
        strip->setSize(405, 68, -5);
        QCOMPARE(changed.count(), 1);
    }

    void rowLayout()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red), fixture.item(green), fixture.item(blue)}));
        // An item of 71 pixels and a spacing of 5 give a step of 76, hence 0, 76 and 152.
        QCOMPARE(xs(fixture), (QList<int>{0, 76, 152}));
        QCOMPARE(fixture.at(0)->size(), QSize(71, 33));
        QCOMPARE(fixture.at(0)->y(), 0);

        TouchStripFixture scrolled;
        // The offset shifts the whole row without changing the step: -76 + 0, -76 + 76 and -76 +
        // 152.
        QVERIFY(scrolled.load({scrolled.item(red), scrolled.item(green), scrolled.item(blue)}, -76));
        QCOMPARE(xs(scrolled), (QList<int>{-76, 0, 76}));
    }

    void devicePicture()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red), fixture.item(green)}));
        const QImage picture = fixture.strip()->getTouchBarImage();
        QCOMPARE(picture.size(), QSize(800, 130));
        // The first item is 142 x 66 at (25, 22) with corners of radius 10 cut off; its square picture
        // keeps its shape, 66 x 66 in the middle, on the item's ground.
        QVERIFY2(near(picture.pixelColor(25 + 71, 22 + 33), red), qPrintable(picture.pixelColor(96, 55).name()));
        // Red one pixel below the item's top edge shows that the square fills the full height.
        // Across, it reaches 33 pixels to either side of the centre at 25 + 71 = 96, so the probes
        // at 30 must be red and those at 37 must show the ground.
        QVERIFY(near(picture.pixelColor(25 + 71, 22 + 1), red));
        QVERIFY(near(picture.pixelColor(25 + 71 - 30, 22 + 33), red));
        QVERIFY(near(picture.pixelColor(25 + 71 + 30, 22 + 33), red));
        QVERIFY(near(picture.pixelColor(25 + 71 - 37, 22 + 33), itemGround));
        QVERIFY(near(picture.pixelColor(25 + 71 + 37, 22 + 33), itemGround));
        QVERIFY2(near(picture.pixelColor(25 + 3, 22 + 33), itemGround), qPrintable(picture.pixelColor(28, 55).name()));
        QVERIFY(near(picture.pixelColor(25 + 138, 22 + 33), itemGround));
        // The corner pixels are cut away by the rounding, and outside the items the picture stays
        // transparent. The last probe, at 147, falls in the gap between the item's end at 142 and
        // the start of the next one at 152.
        QCOMPARE(picture.pixelColor(25, 22).alpha(), 0);
        QCOMPARE(picture.pixelColor(25 + 141, 22 + 65).alpha(), 0);
        QCOMPARE(picture.pixelColor(25 + 71, 22 - 2).alpha(), 0);
        QCOMPARE(picture.pixelColor(25 + 147, 22 + 33).alpha(), 0);
        // The next one starts 152 pixels further.
        QVERIFY(near(picture.pixelColor(25 + 152 + 3, 22 + 33), itemGround));
        QVERIFY(near(picture.pixelColor(25 + 152 + 71, 22 + 33), green));

        // Held on the device: 113 x 52 at (39, 28).
        fixture.at(0)->onKeyDown(true);
        // onKeyDown alone leaves the rendered picture as it was; this call makes the strip render
        // again. The held item shrinks to four fifths, since 142 x 0.8 is 113.6 and 66 x 0.8 is
        // 52.8, each cut to whole pixels. The last three probes lie just outside the smaller shape
        // but inside the normal one.
        fixture.strip()->showTouchBarWidget();
        const QImage held = fixture.strip()->getTouchBarImage();
        QVERIFY(near(held.pixelColor(39 + 3, 28 + 26), itemGround));
        QVERIFY(near(held.pixelColor(39 + 56, 28 + 26), red));
        QVERIFY(near(held.pixelColor(39 + 109, 28 + 26), itemGround));
        QCOMPARE(held.pixelColor(36, 55).alpha(), 0);
        QCOMPARE(held.pixelColor(39 + 116, 55).alpha(), 0);
        QCOMPARE(held.pixelColor(95, 25).alpha(), 0);
    }

    // A wider or narrower item composes its picture at its own size: a square icon stays square,
    // on the screen and on the device.
    void itemPictureKeepsItsShapeAtEveryWidth_data()
    {
        // The widths are stored in pixels of the device picture. 85 is odd on purpose for the
        // halving: the item gets 42 pixels on screen and 84 in the picture. 370 gives 185 and 370.
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 85;
        QTest::newRow("widened") << 370;
    }
    void itemPictureKeepsItsShapeAtEveryWidth()
    {
        QFETCH(int, width);
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red, width)}));
        QCOMPARE(fixture.at(0)->size(), QSize(width / 2, 33));
        // Halving in integers and doubling again mirrors how the item gets its size, so an odd
        // stored width loses one pixel: 85 / 2 * 2 is 84.
        const int itemWidth = width / 2 * 2;
        // The picture the item shows, and the device's strip where the item starts at (25, 22).
        const QImage shown = fixture.at(0)->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(itemWidth, 66));
        // Cropping the strip to the item gives both images the same origin and size, so one set of
        // probes serves the screen and the device.
        const QImage picture = fixture.strip()->getTouchBarImage().copy(25, 22, itemWidth, 66);
        for (const QImage &image : {shown, picture}) {
            const int centre = itemWidth / 2;
            QVERIFY(near(image.pixelColor(centre, 33), red));
            QVERIFY(near(image.pixelColor(centre - 30, 33), red));
            QVERIFY(near(image.pixelColor(centre + 30, 33), red));
            // The ground is probed only where it is at least 8 pixels wide on both sides of the
            // 66-pixel square. The narrow row just qualifies with 84 over 82, and its probes land
            // at 5 and 79, still inside the image.
            if (itemWidth > 66 + 2 * 8) {
                QVERIFY(near(image.pixelColor(centre - 37, 33), itemGround));
                QVERIFY(near(image.pixelColor(centre + 37, 33), itemGround));
            }
        }
    }

    // An offset of -38 on screen is -76 in the picture. The first item therefore begins at 25 - 76
    // = -51, its square covers -13 to 53, its ground ends at 91 and the second item starts at 101.
    // The probe at 95 falls in the gap between them, and the centre of the green item is at 101 +
    // 71 = 172.
    void scrolledPictureShowsTheRightOfTheFirstItem()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red), fixture.item(green)}, -38));
        const QImage picture = fixture.strip()->getTouchBarImage();
        // The item reaches further left than this, but the picture is clipped at x = 25 and must
        // be empty before it.
        QCOMPARE(picture.pixelColor(24, 55).alpha(), 0);
        // The item's right half: the rest of its picture, then its ground.
        QVERIFY(near(picture.pixelColor(25 + 2, 55), red));
        QVERIFY(near(picture.pixelColor(25 + 25, 55), red));
        QVERIFY(near(picture.pixelColor(25 + 60, 55), itemGround));
        QCOMPARE(picture.pixelColor(25 + 70, 55).alpha(), 0);
        QVERIFY(near(picture.pixelColor(25 + 76 + 3, 55), itemGround));
        QVERIFY(near(picture.pixelColor(25 + 76 + 71, 55), green));
    }

    void emptyStripAndTheCache()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({}));
        const QImage empty = fixture.strip()->getTouchBarImage();
        QCOMPARE(empty.size(), QSize(800, 130));
        // Every pixel is checked, because a leftover anywhere would show on the device; a few
        // samples could miss it.
        bool anything = false;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                anything = anything || empty.pixelColor(x, y).alpha() != 0;
        QVERIFY(!anything);

        TouchStripFixture cached;
        QVERIFY(cached.load({cached.item(red)}));
        const QImage first = cached.strip()->getTouchBarImage();
        // Unannounced, a change does not reach the picture: the second ask renders nothing.
        cached.at(0)->setFixedWidth(180);
        QCOMPARE(cached.strip()->getTouchBarImage(), first);
        // This is the announcement that makes the next request render again. Code that changes an
        // item directly needs it, or the device keeps the old picture.
        cached.strip()->showTouchBarWidget();
        QVERIFY(cached.strip()->getTouchBarImage() != first);
    }

    // x counts pixels of the device picture, where item 0 covers 25 to 167. Leaving out a fifth of
    // 142 on either side keeps about 53.4 to 138.6, so 54 hits while 45 and 150 miss. Item 1
    // starts at 177 and keeps 205.4 to 290.6, which contains 230. A miss is reported as -1.
    void hitTest_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("index");
        QTest::newRow("outer fifth of item 0") << 45 << -1;
        QTest::newRow("middle of item 0") << 54 << 0;
        QTest::newRow("gap") << 150 << -1;
        QTest::newRow("middle of item 1") << 230 << 1;
    }
    void hitTest()
    {
        QFETCH(int, x);
        QFETCH(int, index);
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem(), fixture.pluginItem()}));
        QCOMPARE(fixture.strip()->getTouchbarLoactionFromX(x), index);
    }

    // In this mode a movement is given in picture pixels and applied at half its size, so -152
    // moves the row by one item step of 76. The row stops after five steps at -380, even with a
    // single item in it, and on the way back it stops at 0.
    void halfStepScrolling()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem()}));
        OVActionTouchBarWidget *strip = fixture.strip();
        QList<int> offsets;
        for (int i = 0; i < 6; ++i) {
            // The offset is recorded after each call, so the list shows both the size of a step
            // and the repeated value once the limit is reached.
            strip->changeCurrx(-152);
            offsets << strip->getWidgetCurrX();
        }
        QCOMPARE(offsets, (QList<int>{-76, -152, -228, -304, -380, -380}));
        strip->changeCurrx(152);
        strip->changeCurrx(152);
        strip->changeCurrx(152);
        strip->changeCurrx(152);
        QCOMPARE(strip->getWidgetCurrX(), -76);
        strip->changeCurrx(152);
        QCOMPARE(strip->getWidgetCurrX(), 0);
        strip->changeCurrx(152);
        QCOMPARE(strip->getWidgetCurrX(), 0);
    }

    void scaledScrolling_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("offset");
        // On-screen widths plus spacing add up to 900, 400 and 200.
        QTest::newRow("row of 900 stops at -508") << QList<int>{430, 430, 430, 430} << -3000 << -508;
        QTest::newRow("row of 400 stops at -158") << QList<int>{390, 390} << -3000 << -158;
        QTest::newRow("row of 200 stays") << QList<int>{390} << -3000 << 0;
        QTest::newRow("a step of -100 moves by -33") << QList<int>{430, 430, 430, 430} << -100 << -33;
    }
    // With a scale of 3 the visible range is 726 / 3 = 242 and the longest row 2250 / 3 = 750. The
    // long row is capped, so it stops at 242 - 750 = -508; the row of 400 stops at 242 - 400 =
    // -158. A row of 200 fits into 242 and cannot scroll. A step of -100 becomes -33, as the
    // fraction is dropped.
    void scaledScrolling()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, dx);
        QFETCH(int, offset);
        TouchStripFixture fixture;
        QJsonArray items;
        for (int width : widths)
            items.append(fixture.pluginItem(width));
        QVERIFY(fixture.load(items));
        OVActionTouchBarWidget *strip = fixture.strip();
        // Half steps are on unless turned off, as the other scrolling tests show, so this has to
        // go before the movement for the scale to count.
        strip->setHalfStepScroll(false);
        strip->setTouchBarImageScale(3);
        strip->setTouchBarImageSize(780, 130);
        strip->setIconRangeWidth(726);
        strip->setMaximumIconRangeWidth(2250);
        strip->changeCurrx(dx);
        QCOMPARE(strip->getWidgetCurrX(), offset);
    }

    void slidesScrollAfterATouch()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem()}));
        OVActionTouchBarWidget *strip = fixture.strip();
        strip->performActionKeyDownItem(-1); // a press clears the touch position
        // The first position after a press is only remembered as the starting point. The second
        // moves the row by half the distance: (100 - 200) / 2 = -50.
        strip->setCoreX(200);
        QCOMPARE(strip->getWidgetCurrX(), 0);
        strip->setCoreX(100);
        QCOMPARE(strip->getWidgetCurrX(), -50);
    }

    // A second press moves the pressed look; it ends 1000 ms after that press, and a later release
    // still releases the item.
    void pressedLookEndsAfterASecond()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem(), fixture.pluginItem(), fixture.pluginItem()}));
        OVActionTouchBarWidget *strip = fixture.strip();
        QSignalSpy changed(strip, &OVActionTouchBarWidget::sigTouchBarImageChanged);
        strip->performActionKeyDownItem(1);
        QElapsedTimer clock;
        // The clock starts before the press, so the measured time cannot come out shorter than the
        // look really lasted.
        clock.start();
        strip->performActionKeyDownItem(2);
        QVERIFY(!fixture.at(1)->GetIsOnKeyDown());
        QVERIFY(fixture.at(2)->GetIsOnKeyDown());
        // Drops the signals caused by the two presses, so that what is counted below comes from
        // the end of the pressed look.
        changed.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.at(2)->GetIsOnKeyDown(), 5000);
        // The bound is 950 and not 1000 because a coarse Qt timer may fire up to 5 percent early.
        QVERIFY(clock.elapsed() >= 950);
        // The device is shown the released item.
        QVERIFY(changed.count() >= 1);
        // The finger may lift long after the look has ended by itself; that release must leave the
        // item as it is.
        strip->performActionKeyUpItem(2);
        QVERIFY(!fixture.at(2)->GetIsOnKeyDown());
    }

    // A second press of the item gets its own second: the first press's release ends nothing.
    void pressedLookFollowsTheLastPress()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem(), fixture.pluginItem()}));
        OVActionTouchBarWidget *strip = fixture.strip();
        strip->performActionKeyDownItem(1);
        strip->performActionKeyUpItem(1);
        QTest::qWait(400);
        strip->performActionKeyDownItem(1);
        QElapsedTimer clock;
        clock.start();
        // 400 + 700 puts this check about 1100 ms after the first press. A timer left running from
        // that press would have ended the look at 1000 ms, while the second press keeps it until
        // about 1400 ms.
        QTest::qWait(700);
        QVERIFY(fixture.at(1)->GetIsOnKeyDown());
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.at(1)->GetIsOnKeyDown(), 5000);
        QVERIFY(clock.elapsed() >= 950);
    }

    void storedEntry()
    {
        TouchStripFixture fixture;
        const QJsonObject a = fixture.item(red), b = fixture.item(green), c = fixture.item(blue);
        QVERIFY(fixture.load({a, b, c}));
        OVActionTouchBarWidget *strip = fixture.strip();
        // The offset is saved in screen pixels, so the movement of -152 is stored as -76.
        strip->changeCurrx(-152);
        strip->saveTouchbarData();
        const QJsonObject entry = fixture.entryOnDisk();
        QCOMPARE(entry.value("UUID").toString(), QString("touchbar"));
        QCOMPARE(entry.value("Settings").toObject().value("widgetCurrX").toInt(), -76);
        QCOMPARE(ids(entry.value("Actions").toArray()),
                 (QStringList{a.value("ActionID").toString(), b.value("ActionID").toString(),
                              c.value("ActionID").toString()}));
        // An item's storage coordinates carry its index in the row, which must agree with its
        // place in the stored array, or a change to the item would be written to another one.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fixture.at(i)->profileStorageCoordinates(), QString("touchbarSubitems,%1").arg(i));

        // The pointer is taken before the deletion, because afterwards the same item is found at
        // index 1. Its coordinates have to move down with it and close the gap.
        OVActionCanvasLabel *third = fixture.at(2);
        strip->deleteActionItem(fixture.at(1));
        strip->saveTouchbarData();
        QCOMPARE(third->profileStorageCoordinates(), QString("touchbarSubitems,1"));
        QCOMPARE(ids(fixture.entryOnDisk().value("Actions").toArray()),
                 (QStringList{a.value("ActionID").toString(), c.value("ActionID").toString()}));
    }

    void loadedSizes_data()
    {
        // Stored sizes are in picture pixels and are halved on screen: 370 x 100 becomes 185 x 50.
        // Zero counts as no size and gives the default of 71 x 33.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("stored 370 x 100") << 370 << 100 << QSize(185, 50);
        QTest::newRow("nothing stored") << 0 << 0 << QSize(71, 33);
    }
    void loadedSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, size);
        TouchStripFixture fixture;
        // Unlike the sizes, the stored offset is already in screen pixels, so -152 comes back
        // unchanged as the offset and as the x of the first item.
        QVERIFY(fixture.load({fixture.item(red, width, height)}, -152));
        QCOMPARE(fixture.at(0)->size(), size);
        QCOMPARE(fixture.strip()->getWidgetCurrX(), -152);
        QCOMPARE(fixture.at(0)->x(), -152);
    }

    // The profile holds two containers, and the fixture's strip works on the first. Saving it
    // after its last item is gone must rewrite that entry alone and leave the item in the second
    // untouched.
    void secondStripKeepsItsOwnEntry()
    {
        TouchStripFixture fixture;
        const QJsonObject other = fixture.item(blue);
        QVERIFY(fixture.create({{"touchbar", TouchStripFixture::container("touchbar", {fixture.item(red)})},
                                {"touchbar2", TouchStripFixture::container("touchbar2", {other})}}));
        fixture.strip()->deleteActionItem(fixture.at(0));
        fixture.strip()->saveTouchbarData();
        QCOMPARE(fixture.entryOnDisk().value("Actions").toArray().size(), 0);
        QCOMPARE(ids(fixture.entryOnDisk("touchbar2").value("Actions").toArray()),
                 QStringList{other.value("ActionID").toString()});
    }

    void libraryDrags_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<bool>("accepted");
        // This action has no Controllers key at all, which is accepted just like the empty list in
        // the next row. Only a list that names other controllers rules the strip out.
        const QJsonObject hotkey{{"UUID", "com.verrow.orvane.system.hotkey"}, {"Name", "Hotkey"}};
        QTest::newRow("keypad action of a plugin") << hotkey << "com.example.plugin" << true;
        QTest::newRow("no controllers listed") << QJsonObject{{"UUID", "com.example.a"}, {"Controllers", QJsonArray()}}
                                               << "com.example.plugin" << true;
        QTest::newRow("knob only") << QJsonObject{{"UUID", "com.example.a"}, {"Controllers", QJsonArray{"Knob"}}}
                                   << "com.example.plugin" << false;
        // This row and the next carry the same action UUID and differ only in the plugin folder.
        // The refusal therefore depends on the plugin that offers the action, not on the UUID
        // alone.
        QTest::newRow("built-in plugin offering multi-actions")
            << QJsonObject{{"UUID", "com.verrow.orvane.multiactions.routine"}} << "com.verrow.orvane.multiactions.ovPlugin"
            << false;
        QTest::newRow("a plugin's own multi-action")
            << QJsonObject{{"UUID", "com.verrow.orvane.multiactions.routine"}} << "com.example.plugin" << true;
    }
    void libraryDrags()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, plugin);
        QFETCH(bool, accepted);
        TouchStripFixture fixture;
        QVERIFY(fixture.load({}));
        const auto data = libraryDrag(action, plugin);
        QCOMPARE(dragAccepted(fixture.strip(), data.get()), accepted);
    }

    // With one scene only, the rotation is refused after the one-page warning (in English its text is
    // its key); a folder is refused with the reason, whatever the scenes.
    void refusedWithAReason_data()
    {
        // The key and the default are the two arguments of the translation lookup, so the expected
        // text follows the language in use when the test runs.
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("reasonKey");
        QTest::addColumn<QString>("reasonDefault");
        QTest::newRow("rotation with one scene") << "com.verrow.orvane.profile.rotate"
                                                 << "Conditions not met; there's only one page, this plugin cannot be added!"
                                                 << QString::fromUtf8("条件不符合，当前只有一页，不能添加此插件！");
        QTest::newRow("folder") << "com.verrow.orvane.profile.openchild" << "CanNotAddDir"
                                << QString::fromUtf8("无法在当前位置添加文件夹操作！");
    }
    void refusedWithAReason()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, reasonKey);
        QFETCH(QString, reasonDefault);
        TouchStripFixture fixture;
        QVERIFY(fixture.load({}));
        // The count is set before the drag enters, since the strip decides about the rotation
        // while it handles that event. The folder row gets the same count, though its refusal does
        // not depend on it.
        OVProfileManager::instance()->shownSceneCount = 1;
        const auto data = libraryDrag({{"UUID", uuid}}, uuid + ".ovPlugin");
        QVERIFY(!dragAccepted(fixture.strip(), data.get()));
        // Looks for a visible message box among the top-level windows and returns an empty string
        // if there is none. The visibility check skips boxes that are closed but not yet
        // destroyed.
        const auto shownReason = [] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                    return box->text();
            return QString();
        };
        // The box need not be up when the drag event returns, so its text is polled for while the
        // event loop runs.
        QTRY_VERIFY(!shownReason().isEmpty());
        QCOMPARE(shownReason(), LanguageUtilities::instance()->getTranslation(reasonKey, reasonDefault));
        // Only the rotation's key doubles as its English text; the folder's key is a mere
        // identifier, so this comparison would not hold for it.
        if (QTest::currentDataTag() == QLatin1String("rotation with one scene"))
            QCOMPARE(shownReason(), reasonKey);
        // A box left open would be found by shownReason in the next row and pass for that row's
        // reason.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                box->close();
    }

    void dropAppendsASelectedItem()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red)}));
        OVActionTouchBarWidget *strip = fixture.strip();
        const QJsonObject hotkey{{"UUID", "com.verrow.orvane.system.hotkey"},
                                 {"Name", "Hotkey"},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        const auto data = libraryDrag(hotkey, "com.verrow.orvane.system.hotkey.ovPlugin");
        QVERIFY(dragAccepted(strip, data.get()));
        // Created after the drag has entered, so that the single signal expected below belongs to
        // the drop.
        QSignalSpy current(strip, &OVActionTouchBarWidget::sigTouchbarCurrentItemChanged);
        QDropEvent drop(QPointF(300, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &drop);
        QCOMPARE(strip->getListLable().size(), 2);
        OVActionCanvasLabel *added = fixture.at(1);
        QCOMPARE(added->size(), QSize(71, 33));
        QCOMPARE(added->x(), 76);
        // The new item takes over the selection, and the item that was there must not stay
        // selected beside it.
        QVERIFY(added->isOnClickStyles());
        QVERIFY(!fixture.at(0)->isOnClickStyles());
        QCOMPARE(current.count(), 1);
        // The test never asks for a save: the drop itself has to write the profile. The stored
        // ActionID must equal the label's, because that is what ties the item on screen to its
        // entry.
        const QJsonArray stored = fixture.entryOnDisk().value("Actions").toArray();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(1).toObject().value("UUID").toString(), QString("com.verrow.orvane.system.hotkey"));
        QCOMPARE(stored.at(1).toObject().value("ActionID").toString(), added->getActionID());
    }

    void itemMenuCopyAndPaste()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red)}));
        OVActionTouchBarWidget *strip = fixture.strip();
        QStringList entries;
        // The timer has to be armed anew before each right click. The indices count the actions of
        // the menu from 0, and a separator would count as one too.
        chooseMenuEntry(1, &entries); // Copy
        rightClick(fixture.at(0));
        QCOMPARE(entries.size(), 4);
        QVERIFY(entries.at(0).startsWith("Control Bar "));
        QStringList more;
        chooseMenuEntry(2, &more); // Paste
        rightClick(fixture.at(0));
        QCOMPARE(strip->getListLable().size(), 2);
        const QJsonArray stored = fixture.entryOnDisk().value("Actions").toArray();
        QCOMPARE(stored.size(), 2);
        // The copy needs an ActionID of its own; with a shared one the two items could not be told
        // apart in the profile.
        QVERIFY(stored.at(1).toObject().value("ActionID").toString() != stored.at(0).toObject().value("ActionID").toString());
        const QString original = stored.at(0).toObject().value("States").toArray().at(0).toObject().value("Image").toString();
        const QString copy = stored.at(1).toObject().value("States").toArray().at(0).toObject().value("Image").toString();
        // The copy gets its own picture file, so replacing or removing one item's picture cannot
        // affect the other. The entry holds a bare file name, which is resolved against the Images
        // folder of the profile.
        QVERIFY(copy != original);
        QVERIFY(!copy.contains('/'));
        QVERIFY(QFileInfo::exists(fixture.profile().profilePath + "/Images/" + copy));
        QVERIFY(QFileInfo::exists(fixture.profile().profilePath + "/Images/" + original));
    }

    // A copy names only pictures its states have of their own, and forgets an earlier copy's.
    void copyNamesOnlyOwnPictures()
    {
        TouchStripFixture fixture;
        QJsonObject every = fixture.item(red);
        // This item has a picture in all three states and is copied first. If the clipboard kept
        // anything from it, the later paste of the other item would show these pictures in its
        // second and third states.
        every.insert("States", QJsonArray{QJsonObject{{"Image", "dc1e1e.png"}}, QJsonObject{{"Image", "1ec83c.png"}},
                                          QJsonObject{{"Image", "283ce6.png"}}});
        QJsonObject three = fixture.item(red);
        three.insert("States", QJsonArray{QJsonObject{{"Image", "dc1e1e.png"}}, QJsonObject{{"Image", ""}},
                                          QJsonObject{{"Image", "missing.png"}}});
        QVERIFY(fixture.load({three, fixture.item(green), fixture.item(blue), every}));
        QStringList entries;
        chooseMenuEntry(1, &entries); // Copy every picture first
        rightClick(fixture.at(3));
        chooseMenuEntry(1, &entries);
        rightClick(fixture.at(0));
        chooseMenuEntry(2, &entries); // Paste the last copy
        rightClick(fixture.at(0));
        // Four items were loaded, so the pasted one is at index 4.
        const QJsonArray states =
            fixture.entryOnDisk().value("Actions").toArray().at(4).toObject().value("States").toArray();
        QCOMPARE(states.size(), 3);
        const QString first = states.at(0).toObject().value("Image").toString();
        // A picture that exists is duplicated under a new name. A name without a file behind it,
        // as in the third state, is passed on unchanged, since there is nothing to duplicate.
        QVERIFY(first != "dc1e1e.png" && QFileInfo::exists(fixture.profile().profilePath + "/Images/" + first));
        QCOMPARE(states.at(1).toObject().value("Image").toString(), QString());
        QCOMPARE(states.at(2).toObject().value("Image").toString(), QString("missing.png"));
    }

    void copyKeysPasteIntoAnotherStrip()
    {
        TouchStripFixture source;
        QVERIFY(source.load({source.item(red), source.item(green), source.item(blue)}));
        // Selects all three items, as the copy key works on the selection.
        for (OVActionCanvasLabel *item : source.strip()->getListLable())
            item->changeToClickStyles();
        source.strip()->setFocus();
        QTest::keyClick(source.strip(), Qt::Key_C, Qt::ControlModifier);
        // The list is static and so shared by all strips, which is what lets a strip in another
        // profile paste from it.
        QCOMPARE(OVActionTouchBarWidget::mimeDataList.size(), 3);

        // The second fixture has its own profile, so the pictures must arrive in that profile's
        // Images folder and not just be named in the entry.
        TouchStripFixture target;
        QVERIFY(target.load({}));
        QTest::keyClick(target.strip(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(target.strip()->getListLable().size(), 3);
        const QJsonArray stored = target.entryOnDisk().value("Actions").toArray();
        QCOMPARE(stored.size(), 3);
        const QStringList colours{"dc1e1e", "1ec83c", "283ce6"};
        for (int i = 0; i < 3; ++i) {
            const QString image = stored.at(i).toObject().value("States").toArray().at(0).toObject().value("Image").toString();
            QImage picture(target.profile().profilePath + "/Images/" + image);
            // The colour of a pixel identifies the picture, since the pasted files have new names.
            // name() returns the form #dc1e1e, and mid(1) removes the hash sign. Comparing by
            // index also proves that the order was kept.
            QCOMPARE(picture.pixelColor(5, 5).name().mid(1), colours.at(i));
        }
    }

    void deleteKeys()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red), fixture.item(green)}));
        OVActionTouchBarWidget *strip = fixture.strip();
        // With Shift held the key must delete nothing, and the plain key needs a selected item.
        // Only the third attempt, with item 1 selected, removes one, and it also updates the
        // profile without a separate save.
        QTest::keyClick(strip, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(strip->getListLable().size(), 2);
        QTest::keyClick(strip, Qt::Key_Delete);
        QCOMPARE(strip->getListLable().size(), 2);
        fixture.at(1)->changeToClickStyles();
        QTest::keyClick(strip, Qt::Key_Delete);
        QCOMPARE(strip->getListLable().size(), 1);
        QCOMPARE(fixture.entryOnDisk().value("Actions").toArray().size(), 1);
    }

    void secondaryMenu()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.item(red), fixture.item(green), fixture.item(blue)}));
        // The entry as it stands after loading is the reference for everything that follows:
        // neither using the menu nor leaving it may alter it.
        const QJsonObject before = fixture.entryOnDisk();
        QJsonArray actions;
        for (int i = 0; i < 25; ++i)
            actions.append(fixture.pluginItem());
        OVActionTouchBarWidget *strip = fixture.strip();
        strip->openTouchbarSecondaryMenu(actions, true);
        // 25 actions are offered and 20 are shown; the rest are cut off.
        QCOMPARE(strip->getListLable().size(), 20);
        QCOMPARE(fixture.at(1)->x(), 76);
        // Scrolling and saving while the menu is open would normally rewrite the entry. Here the
        // strip holds the menu's items, so the save must not reach the disk, or they would replace
        // the user's own.
        strip->changeCurrx(-152);
        strip->saveTouchbarData();
        QCOMPARE(fixture.entryOnDisk(), before);
        strip->exitTouchbarSecondaryMenu({}, true);
        QCOMPARE(strip->getListLable().size(), 3);
        QCOMPARE(fixture.entryOnDisk(), before);
    }

    void gathering()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem(), fixture.pluginItem(), fixture.pluginItem()}));
        OVActionTouchBarWidget *strip = fixture.strip();
        OVActionCanvasLabel *widened = fixture.at(1);
        strip->openTouchbarGathering(widened);
        QVERIFY(strip->isGatheringOpen());
        QCOMPARE(strip->getWidgetCurrX(), -76);
        // The return item is inserted at index 1, before the widened one, and the row scrolls by
        // -76 to bring it to 0. It is 33 wide, so the widened item starts at 33 + 5 = 38 and fills
        // the rest of the row: 375 - 38 = 337. The last item follows at 38 + 337 + 5 = 380, out of
        // view.
        QCOMPARE(xs(fixture), (QList<int>{-76, 0, 38, 380}));
        QCOMPARE(widened->width(), 337);
        // The temporary width is kept in picture pixels, twice the 337 on screen.
        QCOMPARE(widened->getThisSettings().value("tmpTouchbarWidth").toInt(), 674);
        // The return item shows its arrow on a dark key at the strip's left.
        const QImage picture = strip->getTouchBarImage();
        QVERIFY2(picture.pixelColor(25 + 10, 22 + 10).alpha() > 200, qPrintable(picture.pixelColor(35, 32).name(QColor::HexArgb)));
        strip->openTouchbarGathering(fixture.at(0)); // a second request is ignored
        QCOMPARE(strip->getListLable().size(), 4);

        // While gathering is open, a touch position goes into the widened item's settings on disk
        // instead of scrolling the row. It is counted from about the item's left edge: 350 is
        // stored as 250, and 80, which lies to the left of it, reads as 0.
        strip->setCoreX(80);
        QCOMPARE(fixture.entryOnDisk().value("Actions").toArray().at(1).toObject().value("Settings").toObject().value("touchbarX").toInt(), 0);
        strip->setCoreX(350);
        const QJsonArray stored = fixture.entryOnDisk().value("Actions").toArray();
        // The strip shows four items but stores three: the return item belongs to the mode and
        // never reaches the profile. That is why the widened item is at index 2 on the strip and
        // at index 1 on disk.
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(1).toObject().value("Settings").toObject().value("touchbarX").toInt(), 250);
        QCOMPARE(stored.at(1).toObject().value("ActionID").toString(), widened->getActionID());

        strip->performActionKeyDownItem(2); // presses do nothing meanwhile
        QVERIFY(!widened->GetIsOnKeyDown());
        strip->performActionKeyUpItem(2);
        QVERIFY(strip->isGatheringOpen());
        // Gathering ends on the release of the return item, not on a press. The offset and the
        // item's width then go back to what they were before it opened.
        strip->performActionKeyUpItem(1); // the return item
        QVERIFY(!strip->isGatheringOpen());
        QCOMPARE(xs(fixture), (QList<int>{0, 76, 152}));
        QCOMPARE(widened->width(), 71);
    }

    // A reload during gathering or a menu ends the mode first: a later release finds nothing gone.
    void reloadEndsTheModes()
    {
        TouchStripFixture fixture;
        QVERIFY(fixture.load({fixture.pluginItem(), fixture.pluginItem()}));
        OVActionTouchBarWidget *strip = fixture.strip();
        strip->openTouchbarGathering(fixture.at(1));
        // The reload builds the items anew, so the mode must not hold on to the return item or the
        // widened one beyond this point.
        strip->updateData();
        QVERIFY(!strip->isGatheringOpen());
        // Carries out pending deleteLater calls now. Otherwise the old items could still be in
        // memory, and the calls below would not show whether the strip still refers to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        strip->performActionKeyUpItem(0);
        // Leaving a mode that has already ended must do nothing, and in particular must not remove
        // one of the reloaded items.
        strip->exitTouchbarGathering();
        QCOMPARE(strip->getListLable().size(), 2);

        strip->openTouchbarSecondaryMenu({fixture.pluginItem()}, true);
        strip->updateData();
        QVERIFY(!strip->isSecondaryMenuOpen());
        // With the menu gone, saving works again and writes the two reloaded items; the menu's
        // single action must not be among them.
        strip->changeCurrx(-152);
        strip->saveTouchbarData();
        QCOMPARE(fixture.entryOnDisk().value("Actions").toArray().size(), 2);
    }
};

// The include that follows brings in the code moc generates for the Q_OBJECT class. As the class
// is defined in this .cpp and not in a header, the include has to come after it.
ORVANE_TEST_MAIN(TestTouchStrip)
#include "tst_touchstrip.moc"
