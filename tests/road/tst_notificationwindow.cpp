#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "windowdriver.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace WindowDriver;

namespace {
constexpr int toolbarHeight = 50;
constexpr QSize panelSize(420, 240);
const QColor markerColour(255, 69, 58);
const QColor rowColour(56, 56, 56);

bool near(QRgb pixel, const QColor &colour, int tolerance = 24)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
           && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// The middle of the bell's red marker in the window's toolbar band; null when none is drawn.
QPoint marker(const QImage &shot, const QRect &window)
{
    QPoint sum;
    int count = 0;
    for (int y = window.top(); y < window.top() + toolbarHeight; ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (near(shot.pixel(x, y), markerColour)) {
                sum += QPoint(x, y);
                ++count;
            }
        }
    }
    return count >= 4 ? sum / count : QPoint();
}

int pixelsNear(const QImage &shot, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(shot.pixel(x, y), colour, 10) ? 1 : 0;
    }
    return count;
}
}

// The notification bell and panel of the real program in an X window, on a cache file of two
// notices: the marker, the panel listing both, their dismissal written to the file.
class TestNotificationWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    QRect m_window;
    QString m_cache;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    // The panel at the window's top right, under the toolbars.
    QRect panel() const
    {
        return QRect(QPoint(m_window.right() - 10 - panelSize.width() + 1, m_window.top() + toolbarHeight), panelSize);
    }
    // The notice rows the panel shows, top to bottom, from their lighter background.
    QList<QPair<int, int>> rows(const QImage &shot) const
    {
        QList<QPair<int, int>> found;
        const int x = panel().left() + 14;
        int start = -1;
        for (int y = panel().top(); y <= panel().bottom(); ++y) {
            const bool inRow = near(shot.pixel(x, y), rowColour, 3);
            if (inRow && start < 0)
                start = y;
            if (!inRow && start >= 0) {
                if (y - start > 20)
                    found.append({start, y - 1});
                start = -1;
            }
        }
        return found;
    }
    QString jq(const QString &filter) const
    {
        bool ok = false;
        const QString answer = run("jq", {"-r", filter, m_cache}, &ok);
        return ok ? answer : QStringLiteral("(jq failed)");
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "jq"});
        const QString home = TestEnvironment::instance().home();
        // A picture the second notice names as rich text; shown as text, it never appears.
        QImage magenta(300, 300, QImage::Format_RGB32);
        magenta.fill(Qt::magenta);
        QVERIFY(magenta.save(home + "/magenta.png"));
        const QJsonArray notices{
            QJsonObject{{"id", "n1"}, {"title", "Plugin updated"}, {"content", "The road plugin is now 1.2."},
                        {"time", "2024-05-01 10:00"}, {"url", "https://example.invalid/notes"}},
            QJsonObject{{"id", "n2"}, {"title", "A picture?"},
                        {"content", QString("<img src=\"file://%1/magenta.png\" width=300 height=300>").arg(home)},
                        {"time", "2024-05-02 09:30"}}};
        m_cache = TestEnvironment::instance().appData() + "/data/application_cache.json";
        writeFile(m_cache, QJsonDocument(QJsonObject{{"account", QJsonObject{{"name", "kept"}}},
                                                     {"notifications", notices}})
                               .toJson());

        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void bellShowsTheMarker()
    {
        QVERIFY2(QTest::qWaitFor([this] { return !marker(screen(), m_window).isNull(); }, 10000),
                 qPrintable(m_orvane->logText()));
        screen().save(shotPath("notifications-bell.png"));
    }

    // A click on the bell opens the panel with both notices; the picture named as rich text is not drawn.
    void clickOpensThePanelListingBoth()
    {
        const QPoint bell = marker(screen(), m_window);
        QVERIFY(!bell.isNull());
        QVERIFY(xdotool({"mousemove", QString::number(bell.x() - 4), QString::number(bell.y() + 4), "click", "1"}));
        QVERIFY2(QTest::qWaitFor([this] { return rows(screen()).size() == 2; }, 10000),
                 qPrintable(QString::number(rows(screen()).size())));
        const QImage shot = screen();
        shot.save(shotPath("notifications-panel.png"));
        QCOMPARE(pixelsNear(shot, m_window, QColor(Qt::magenta)), 0);
    }

    // The dismiss buttons at the rows' top right, the newest first: the array empties, the file's
    // other member stays, and the marker goes.
    void dismissingBothEmptiesTheCache()
    {
        for (int remaining = 2; remaining > 0; --remaining) {
            const QList<QPair<int, int>> shown = rows(screen());
            QCOMPARE(shown.size(), remaining);
            const QPoint dismiss(panel().right() - 12 - 8 - 12, shown.first().first + 8 + 12);
            QVERIFY(xdotool({"mousemove", QString::number(dismiss.x()), QString::number(dismiss.y()), "click", "1"}));
            QVERIFY2(QTest::qWaitFor([&] { return jq(".notifications | length") == QString::number(remaining - 1); }, 5000),
                     qPrintable(jq(".")));
            QVERIFY(QTest::qWaitFor([&] { return rows(screen()).size() == remaining - 1; }, 5000));
        }
        QCOMPARE(jq(".account.name"), QStringLiteral("kept"));
        QVERIFY(QTest::qWaitFor([this] { return marker(screen(), m_window).isNull(); }, 5000));
        screen().save(shotPath("notifications-dismissed.png"));
    }
};

ORVANE_TEST_MAIN(TestNotificationWindow)
#include "tst_notificationwindow.moc"
