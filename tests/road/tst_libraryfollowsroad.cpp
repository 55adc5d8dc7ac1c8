#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>

using namespace WindowDriver;

// The action library of the real program in an X window follows the device shown: a "Hulmet", a
// model whose controller tabs stay as they were, is connected on a first start (nothing written in
// the settings) and the library lists its categories; started again with the Hulmet remembered, the
// library lists the same ones. Screenshots stay in the build tree.

namespace {
// The line between two category rows of the library.
constexpr QRgb rowLine = 0xff232323;
// The search box and the tabs above the list.
constexpr int listTop = 90;
}

class TestLibraryFollowsRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    QList<int> m_categoryRows;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    bool startProgram()
    {
        const QString home = TestEnvironment::instance().home();
        const QString script = home + "/reports.txt";
        QFile(script).open(QIODevice::WriteOnly);
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, "0x5548:0x1111:HULMET01", script, home + "/records.txt",
                                      home + "/road.log");
        return m_orvane->start() && !waitForNamedWindow(m_orvane->processId(), " - Device connected$").isEmpty();
    }
    // The category rows the library lists: the lines under them across the column.
    int categoryRows() const
    {
        const QRect column = libraryColumn(mainWindow(m_orvane->processId()));
        const QImage shot = screen();
        int rows = 0;
        bool onLine = false;
        for (int y = column.top() + listTop; y < column.bottom() - 60; ++y) {
            int matching = 0;
            for (int x = column.left() + 10; x < column.right() - 10; ++x)
                matching += (shot.pixel(x, y) & 0xffffff) == (rowLine & 0xffffff) ? 1 : 0;
            const bool line = matching > (column.width() - 20) * 9 / 10;
            rows += line && !onLine ? 1 : 0;
            onLine = line;
        }
        return rows;
    }
    // The count once it has stayed the same for a while: the list is filled after the window shows.
    int settledCategoryRows() const
    {
        int last = -1;
        int same = 0;
        QTest::qWaitFor(
            [&] {
                const int rows = categoryRows();
                same = rows == last ? same + 1 : 0;
                last = rows;
                return same >= 5;
            },
            testTime(15000));
        return last;
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void connectedOnAFirstStart()
    {
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText().right(3000)));
        m_categoryRows << settledCategoryRows();
        screen().save(shotPath("libraryfollows-first.png"));
        QVERIFY2(m_categoryRows.last() > 0, qPrintable(QString::number(m_categoryRows.last())));
    }

    void currentAtStart()
    {
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(startProgram(), qPrintable(m_orvane->logText().right(3000)));
        m_categoryRows << settledCategoryRows();
        screen().save(shotPath("libraryfollows-second.png"));
        QCOMPARE(m_categoryRows.last(), m_categoryRows.first());
    }
};

ORVANE_TEST_MAIN(TestLibraryFollowsRoad)
#include "tst_libraryfollowsroad.moc"
