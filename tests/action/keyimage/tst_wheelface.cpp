#include "wheelface.h"

#include "testenvironment.h"

#include <QtTest>

namespace {
constexpr int dotRow = 97;

int dotX(int dot, int dots) { return (dot + 1) * WheelFace::width / (dots + 1); }

QList<QImage> items(int count)
{
    QList<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        QImage picture(144, 144, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 30 % 360, 255, 200));
        pictures.append(picture);
    }
    return pictures;
}
}

// The action wheel's face: the slots on the arc and the dots that mark the position.
class TestWheelFace : public QObject
{
    Q_OBJECT

private slots:
    void markedDot_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("dot");
        QTest::newRow("first") << 0 << 12 << 0;
        QTest::newRow("eighth item marks the eighth dot") << 7 << 12 << 7;
        QTest::newRow("inside the long tail marks the eighth dot") << 10 << 12 << 7;
        QTest::newRow("last item marks the ninth dot") << 11 << 12 << 8;
        QTest::newRow("ninth of nine") << 8 << 9 << 8;
        QTest::newRow("past the items marks none") << 12 << 12 << -1;
        QTest::newRow("negative marks none") << -1 << 3 << -1;
    }

    void markedDot()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, dot);
        QCOMPARE(WheelFace::markedDot(index, count), dot);
    }

    // A twelve-item wheel at item 10: nine dots, the eighth red, the ninth small.
    void twelveItemsAtTenShowTheTail()
    {
        const QImage face = WheelFace::draw(items(12), 10, 0, 1, 12);
        QCOMPARE(face.size(), QSize(176, 112));
        const QColor red = face.pixelColor(dotX(7, 9), dotRow);
        QVERIFY2(red.red() > 200 && red.green() < 60 && red.blue() < 60, qPrintable(red.name()));
        for (int dot : {0, 6}) {
            QCOMPARE(face.pixelColor(dotX(dot, 9), dotRow), QColor(Qt::white));
            QCOMPARE(face.pixelColor(dotX(dot, 9) + 4, dotRow), QColor(Qt::white));
        }
        QCOMPARE(face.pixelColor(dotX(8, 9), dotRow), QColor(Qt::white));
        QCOMPARE(face.pixelColor(dotX(8, 9) + 4, dotRow).alpha(), 0);
        QCOMPARE(face.pixelColor(170, dotRow).alpha(), 0); // no tenth dot
    }

    // At rest the centre item fills an 80 x 80 square above the middle; its neighbours are dimmed.
    void centreItemStandsLarge()
    {
        QCOMPARE(WheelFace::slotRect(1.0, 0, -0.08715574, true), QRectF(48, 8, 80, 80));
        const QList<QImage> pictures = items(3);
        const QImage face = WheelFace::draw(pictures, 1, 0, 1, 3);
        QCOMPARE(face.pixelColor(88, 40), pictures.at(1).pixelColor(0, 0));
        const QColor side = face.pixelColor(22, 40);
        QVERIFY2(side.alpha() < 255 && side.alpha() > 100, qPrintable(QString::number(side.alpha())));
    }

    // Half way to the next item the old centre has moved left and the next one is coming in.
    void slideMovesTheItems()
    {
        const QImage rest = WheelFace::draw(items(5), 2, 0, 1, 5);
        const QImage moving = WheelFace::draw(items(5), 2, -0.5, 0.5, 5);
        QVERIFY(rest != moving);
        const QRectF centre = WheelFace::slotRect(1.0, 0, 0.08715574, true);
        const QRectF halfway = WheelFace::slotRect(1.0 + (0.75 - 1.0) * 0.5, -25, -0.08715574, true);
        QVERIFY(halfway.center().x() < centre.center().x());
    }

};

ORVANE_TEST_MAIN(TestWheelFace)
#include "tst_wheelface.moc"
