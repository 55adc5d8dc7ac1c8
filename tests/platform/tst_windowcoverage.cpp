#include "testenvironment.h"
#include "windowcoverage.h"

#include <QGuiApplication>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QScreen>

// A window's coverage on a real X server (no window manager: the window shown last lies on top):
// wholly under another window it is covered, partly under one or in the open it is not, and a window
// whose native window Qt makes again is still followed.

namespace {
class Plain : public QRasterWindow
{
public:
    explicit Plain(const QRect &geometry)
    {
        setFlag(Qt::FramelessWindowHint);
        setGeometry(geometry);
    }
};
}

class TestWindowCoverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("only an X server tells a window covered");
    }

    void coveredOnlyWhollyUnderAnother()
    {
        Plain window(QRect(40, 40, 200, 150));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowCoverage *coverage = WindowCoverage::of(&window);
        QCOMPARE(WindowCoverage::of(&window), coverage);
        QSignalSpy changed(coverage, &WindowCoverage::coveredChanged);
        QVERIFY(!coverage->covered());

        Plain partly(QRect(20, 20, 100, 100));
        partly.show();
        QVERIFY(QTest::qWaitForWindowExposed(&partly));
        Plain wholly(QRect(0, 0, 300, 300));
        wholly.show();
        QTRY_VERIFY(coverage->covered());
        QCOMPARE(changed.count(), 1);
        wholly.hide();
        QTRY_VERIFY(!coverage->covered());
        QCOMPARE(changed.last().first().toBool(), false);
    }

    void followedWhenItsNativeWindowIsMadeAgain()
    {
        Plain window(QRect(40, 40, 200, 150));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WindowCoverage *coverage = WindowCoverage::of(&window);
        window.destroy();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Plain cover(QRect(0, 0, 300, 300));
        cover.show();
        QTRY_VERIFY(coverage->covered());
    }
};

ORVANE_TEST_MAIN(TestWindowCoverage)
#include "tst_windowcoverage.moc"
