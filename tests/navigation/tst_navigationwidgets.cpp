/*
 * Checks the navigation page's widgets and its built-in content piece by piece, without a service
 * or the complete window. Real widgets are built, given synthetic mouse events or new sizes, and
 * then asked for their state; data rows supply the sizes, click positions and tile counts. Child
 * widgets made with new belong to a parent on the stack, which deletes them when the test ends.
 * The collapse buttons are the exception to testing in isolation, as their arrow state is common
 * to the instances.
 */
#include "collapsebutton.h"
#include "imagelabel.h"
#include "middlemenuitem.h"
#include "plaskirnavigationpageinfo.h"
#include "testenvironment.h"
#include "tilegrid.h"
#include "widgetresources.h"

#include <QGridLayout>
#include <QSignalSpy>

class TestNavigationWidgets : public QObject
{
    Q_OBJECT

private:
    static QStringList links(const QList<ImageLabel *> &tiles)
    {
        QStringList result;
        for (const ImageLabel *tile : tiles)
            result << tile->link();
        return result;
    }

private slots:
    void tileKeepsSixteenByNine_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("320 wide") << 320 << 180;
        // The height is width * 9 / 16 without the fraction: 321 gives 180.56 and so 180, and 100
        // gives 56.25 and so 56.
        QTest::newRow("321 wide rounds down") << 321 << 180;
        QTest::newRow("100 wide") << 100 << 56;
    }

    void tileKeepsSixteenByNine()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        ImageLabel tile(QPixmap(64, 36), "https://example.invalid");
        // Shown first, because Qt holds back the resize event of a hidden widget until it is
        // shown.
        tile.show();
        // The height of 10 is a dummy that the tile has to replace with its own.
        tile.resize(width, 10);
        QCOMPARE(tile.height(), height);
    }

    void tileClick_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left inside") << Qt::LeftButton << QPoint(10, 10) << 1;
        // A tile of 320 by 180 has pixels 0 to 319 and 0 to 179, so this point is one past the
        // corner and still counts, whereas x = 330 in the next row does not.
        QTest::newRow("left on the far edge") << Qt::LeftButton << QPoint(320, 180) << 1;
        QTest::newRow("left released outside") << Qt::LeftButton << QPoint(330, 10) << 0;
        QTest::newRow("right inside") << Qt::RightButton << QPoint(10, 10) << 0;
    }

    // The link is not a web address, so nothing is opened; the click is still reported.
    void tileClick()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        ImageLabel tile(QPixmap(64, 36), "file:///etc/passwd");
        tile.resize(320, 180);
        QSignalSpy clicked(&tile, &ImageLabel::clicked);
        QTest::mousePress(&tile, button, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&tile, button, Qt::NoModifier, release);
        QCOMPARE(clicked.count(), clicks);
    }

    void tileCloneCopiesPictureLinkAndScale()
    {
        QWidget parent;
        QPixmap picture(64, 36);
        picture.fill(Qt::red);
        ImageLabel tile(picture, "https://example.invalid/x", 6);
        tile.setScaleFactor(1.2);
        ImageLabel *copy = tile.clone(&parent);
        QCOMPARE(copy->parentWidget(), &parent);
        QCOMPARE(copy->link(), tile.link());
        QCOMPARE(copy->scaleFactor(), 1.2);
        QCOMPARE(copy->styleSheet(), QString("border-radius: 6px;"));
        copy->resize(64, 36);
        // Samples the centre of the 64 by 36 picture, well away from the rounded corners.
        QCOMPARE(copy->grab().toImage().pixelColor(32, 18), QColor(Qt::red));
    }

    // A category holds clones of its topics' tiles, topic after topic; the root holds the categories'.
    void menuItemsCollectTheirTopicsTiles()
    {
        QWidget host;
        // Declared after host, so it is destroyed first and leaves its parent; in the other order
        // host would try to delete an object on the stack.
        MiddleMenuItem root(QString(), -1, &host);
        auto *category = new MiddleMenuItem("A", 0, &host);
        auto *a1 = new MiddleMenuItem("a1", 1, &host);
        auto *a2 = new MiddleMenuItem("a2", 1, &host);
        // The label is created without a parent; adding it makes the topic its parent and thereby
        // its owner.
        a1->addImgLabel(new ImageLabel(QPixmap(16, 9), "P1"));
        a1->addImgLabel(new ImageLabel(QPixmap(16, 9), "P2"));
        a2->addImgLabel(new ImageLabel(QPixmap(16, 9), "P3"));
        // Null tiles and, below, null items must be ignored: the expected lists have no gap for
        // them.
        a2->addImgLabel(nullptr);
        // Filled from the bottom up: topics have their tiles before they join the category, and
        // the category has its topics before it joins the root.
        category->addSubItem(a1);
        category->addSubItem(a2);
        category->addSubItem(nullptr);
        root.addSubItem(category);
        QCOMPARE(links(a1->imgLabelList()), (QStringList{"P1", "P2"}));
        QCOMPARE(a1->imgLabelList().first()->parentWidget(), a1);
        QCOMPARE(links(category->imgLabelList()), (QStringList{"P1", "P2", "P3"}));
        QCOMPARE(links(root.imgLabelList()), (QStringList{"P1", "P2", "P3"}));
        // The links are equal but the widgets are not: a widget has one parent, so each level
        // needs its own clones.
        QVERIFY(root.imgLabelList().first() != category->imgLabelList().first());
        QVERIFY(root.isHidden());
    }

    // With three columns, fillers complete a started row: 5 tiles leave one free place, 1 tile
    // leaves two, 3 tiles none. The stretch goes to the first row below the tiles, which is row 2
    // for 5 tiles and row 0 for none.
    void gridFillsTheLastRow_data()
    {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("fillers");
        QTest::addColumn<int>("stretchRow");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("1 tile") << 1 << 2 << 1;
        QTest::newRow("3 tiles") << 3 << 0 << 1;
        QTest::newRow("5 tiles") << 5 << 1 << 2;
    }

    void gridFillsTheLastRow()
    {
        QFETCH(int, tiles);
        QFETCH(int, fillers);
        QFETCH(int, stretchRow);
        QWidget host;
        auto *grid = new QGridLayout(&host);
        QList<ImageLabel *> labels;
        for (int i = 0; i < tiles; ++i)
            labels << new ImageLabel(QPixmap(16, 9), QString::number(i), 10, &host);
        placeTilesInGrid(grid, labels, 3);
        QCOMPARE(grid->count(), tiles + fillers);
        for (int i = 0; i < tiles; ++i)
            QCOMPARE(grid->itemAtPosition(i / 3, i % 3)->widget(), labels.at(i));
        // Starts at the first free column, which is column 2 of row 1 for 5 tiles. The test on
        // fillers matters for a full last row: 3 % 3 is 0, and the loop would otherwise read a row
        // that has no items.
        for (int column = tiles % 3; fillers && column < 3; ++column) {
            QWidget *filler = grid->itemAtPosition(tiles / 3, column)->widget();
            QVERIFY(!qobject_cast<ImageLabel *>(filler));
            QVERIFY(filler->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        QCOMPARE(grid->rowStretch(stretchRow), 1);
    }

    // Collapse buttons share one arrow state: after one has turned, the other's first click turns back to 0.
    void collapseButtonsShareTheArrow()
    {
        CollapseButton first;
        CollapseButton second;
        QTest::mouseClick(&first, Qt::LeftButton);
        QTRY_COMPARE(first.rotation(), 180.0);
        QTest::mouseClick(&second, Qt::LeftButton);
        // A fixed wait instead of a retried comparison, which could succeed before the button has
        // begun to turn.
        QTest::qWait(400);
        QCOMPARE(second.rotation(), 0.0);
        // The third click on the shared state: 180, then 0, now 180 again.
        QTest::mouseClick(&first, Qt::LeftButton);
        QTRY_COMPARE(first.rotation(), 180.0);
    }

    void builtInContent()
    {
        const auto menu = PlaskirNavigationPageInfo::getMenuData();
        QCOMPARE(menu.size(), 4);
        QCOMPARE(menu[0].first, QString("Basic Function"));
        QCOMPARE(menu[3].first, QString("Plugins"));
        int topics = 0;
        int entries = 0;
        // Has to come before the first QFile::exists(), which finds a picture in a Qt resource
        // only once that resource is registered.
        initWidgetResources();
        for (const auto &category : menu) {
            for (const auto &topic : category.second) {
                ++topics;
                entries += topic.second.size();
                for (const auto &entry : topic.second)
                    QVERIFY(QFile::exists(entry.first));
            }
        }
        QCOMPARE(topics, 26);
        QCOMPARE(entries, 77);
        // The indexes run category, topic, entry; an entry pairs the picture's path with its text.
        QCOMPARE(menu[0].second[0].second[2].second, QString("Quick Start for Mac 3"));
        QCOMPARE(menu[0].second[6].first, QString("Create secondary me"));
        QCOMPARE(menu[0].second[6].second.size(), 2);
        QCOMPARE(menu[1].second[0].first, QString("Scene management"));

        const auto cards = PlaskirNavigationPageInfo::getDiscoveryData();
        QCOMPARE(cards.size(), 9);
        QCOMPARE(cards[0].second, QString("111111111"));
        QCOMPARE(cards[8].second, QString("999999999"));
        QVERIFY(QFile::exists(cards[4].first));

        // Changing a returned list must not show up in later calls, so callers can edit what they
        // get.
        auto changed = PlaskirNavigationPageInfo::getMenuData();
        changed[0].first = "changed";
        QCOMPARE(PlaskirNavigationPageInfo::getMenuData(), menu);
    }
};

ORVANE_TEST_MAIN(TestNavigationWidgets)
#include "tst_navigationwidgets.moc"
