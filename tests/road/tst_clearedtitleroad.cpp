#include "mainroad.h"
#include "orvaneprocess.h"
#include "picturemeans.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace WindowDriver;

// A plugin key's title cleared by a user of the real program in an X window, on the recording back
// end, from a fresh home: the plugin's manifest gives the key's state the title "Manifest", the user
// empties the title box, confirms with Return and leaves with Tab. What is left is no title: none is
// stored and the key shows none, in this start and after a restart. Pictures stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("TITLE1");
const QString manifestTitle = QStringLiteral("Manifest");
constexpr int location = 1;
constexpr int panelHeight = 288;
}

class TestClearedTitleRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_fifo;
    QString m_pluginLog;
    QString m_records;
    QRect m_window;
    QImage m_manifestPicture;
    QImage m_clearedPicture;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QList<QImage> pictures() const { return MainRoad::recordedPictures(m_records, serialNumber, location); }
    // The road plugin's key wherever a scene of the home holds it; empty when none does.
    static QJsonObject storedAction()
    {
        return MainRoad::storedActionOfType(TestEnvironment::instance().appData(), MainRoad::actionUUID);
    }
    static QString storedTitle()
    {
        return storedAction().value("States").toArray().at(0).toObject().value("Title").toString();
    }
    bool start(const QString &records)
    {
        m_records = records;
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        const QString pad = QStringLiteral("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber);
        MainRoad::useRecordingDevices(*m_orvane, pad, m_fifo, m_records, m_pluginLog);
        if (!m_orvane->start())
            return false;
        m_window = waitForMainWindow(m_orvane->processId());
        return !m_window.isEmpty();
    }
    // The key's newest picture on the device once the device has had one more and then nothing for
    // a moment.
    QImage settledPicture(qsizetype before)
    {
        if (!QTest::qWaitFor([&] { return pictures().size() > before; }, testTime(15000)))
            return {};
        qsizetype count = 0;
        do {
            count = pictures().size();
            QTest::qWait(testTime(600));
        } while (pictures().size() != count);
        return pictures().last();
    }
    bool click(const QPoint &at) const
    {
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // The title box: the first row of the inspector's content column, centred under the canvas.
    QPoint titleBox() const
    {
        const QRect column = libraryColumn(m_window);
        const int centre = (m_window.left() + 211 + column.left()) / 2;
        return QPoint(centre + 40, m_window.bottom() - panelHeight + 55);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node"});
        const QString appData = TestEnvironment::instance().appData();
        QVERIFY(MainRoad::installPlugin(appData));
        // The plugin's manifest gives its action's state a title, over a green picture of its own.
        QImage green(72, 72, QImage::Format_RGB32);
        green.fill(Qt::darkGreen);
        QVERIFY(green.save(appData + "/plugins/" + MainRoad::pluginFolder + "/key.png"));
        QVERIFY(MainRoad::setPluginStates(appData, QJsonArray{QJsonObject{{"Image", "key"}, {"Title", manifestTitle}}}));
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        m_fifo = TestEnvironment::instance().home() + "/reports.fifo";
        QVERIFY(m_script.create(m_fifo));
        QVERIFY2(start(TestEnvironment::instance().home() + "/records-1.txt"), qPrintable(m_orvane->logText()));
        QVERIFY2(MainRoad::waitForDeviceRecords(m_records, serialNumber), qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Dragged from the library, the key takes the manifest's title and shows it.
    void placedKeyShowsTheManifestsTitle()
    {
        const QPoint row = searchedLibraryRow(libraryColumn(m_window), "Road");
        QVERIFY(!row.isNull());
        const qsizetype before = pictures().size();
        QVERIFY(drag(row, keyCentre(m_window, MainRoad::model, location)));
        QVERIFY2(QTest::qWaitFor([&] { return storedTitle() == manifestTitle; }, testTime(10000)),
                 qPrintable(QJsonDocument(storedAction()).toJson()));
        m_manifestPicture = settledPicture(before);
        QVERIFY(!m_manifestPicture.isNull());
        m_manifestPicture.save(shotPath("clearedtitle-manifest.png"));
    }

    // The box emptied: the key shows no title. Return and Tab then change nothing: a line break or a
    // tab alone is no title.
    void clearedTitleIsNoTitle()
    {
        QVERIFY(!m_manifestPicture.isNull());
        QVERIFY(click(keyCentre(m_window, MainRoad::model, location)));
        QTest::qWait(testTime(500));
        QVERIFY(click(titleBox()));
        const qsizetype before = pictures().size();
        QVERIFY(xdotool({"key", "ctrl+a", "BackSpace"}));
        QVERIFY2(QTest::qWaitFor([&] { return storedTitle().isEmpty(); }, testTime(5000)),
                 qPrintable(QJsonDocument(storedAction()).toJson()));
        m_clearedPicture = settledPicture(before);
        QVERIFY(!m_clearedPicture.isNull());
        m_clearedPicture.save(shotPath("clearedtitle-cleared.png"));
        QVERIFY2(meanDifference(m_clearedPicture, m_manifestPicture) > 2,
                 qPrintable(QString::number(meanDifference(m_clearedPicture, m_manifestPicture))));

        QVERIFY(xdotool({"key", "Return", "Tab"}));
        QVERIFY2(!QTest::qWaitFor([&] { return !storedTitle().isEmpty(); }, testTime(2000)),
                 qPrintable(storedTitle().toUtf8().toHex()));
        screen().save(shotPath("clearedtitle-screen.png"));
        QVERIFY2(meanDifference(pictures().last(), m_clearedPicture) < 1,
                 qPrintable(QString::number(meanDifference(pictures().last(), m_clearedPicture))));
    }

    // After a restart the key still has no title.
    void restartKeepsNoTitle()
    {
        QVERIFY(m_orvane && !m_clearedPicture.isNull());
        QCOMPARE(m_orvane->stop(), 0);
        QVERIFY2(start(TestEnvironment::instance().home() + "/records-2.txt"), qPrintable(m_orvane->logText()));
        const QImage restarted = settledPicture(0);
        QVERIFY2(!restarted.isNull(), qPrintable(m_orvane->logText().right(3000)));
        restarted.save(shotPath("clearedtitle-restarted.png"));
        QVERIFY2(meanDifference(restarted, m_clearedPicture) < 1,
                 qPrintable(QString::number(meanDifference(restarted, m_clearedPicture))));
        QCOMPARE(storedTitle(), QString());
    }
};

ORVANE_TEST_MAIN(TestClearedTitleRoad)
#include "tst_clearedtitleroad.moc"
