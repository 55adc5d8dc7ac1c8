#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace WindowDriver;

// The example plugin of the plugin guide (examples/com.example.counter.ovPlugin), installed as the
// guide says into a fresh home's plugin folder and used as a user uses it: the real program in an X
// window on the recording back end, nothing written into its settings, no NODE_PATH set (the plugin
// finds Debian's node-ws through the program), its action dragged from the library onto a key and
// the key pressed on the device. The example's inspector page registers, the key shows the count in
// the count's colour and the count lands in the key's settings.
// Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("EXAMPLE1");
const QString pluginFolder = QStringLiteral("com.example.counter.ovPlugin");
const QString actionUUID = QStringLiteral("com.example.counter.count");
constexpr int location = 7;
// The colours the example paints a count of 0 and of 1 in.
const QColor countZero(0x37, 0x47, 0x4f);
const QColor countOne(0x2e, 0x7d, 0x32);

// Whether most of the picture's middle is near the colour: the title drawn over it covers a part.
bool mostly(const QImage &picture, const QColor &colour)
{
    if (picture.isNull())
        return false;
    const QRect middle(picture.width() / 4, picture.height() / 4, picture.width() / 2, picture.height() / 2);
    int near = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            near += qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                            && qAbs(pixel.blue() - colour.blue()) < 40
                        ? 1
                        : 0;
        }
    }
    return near * 2 > middle.width() * middle.height();
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator entries(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString file = entries.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// The example's action wherever a profile of the home holds it; empty when none does.
QJsonObject storedAction() { return MainRoad::storedActionOfType(TestEnvironment::instance().appData(), actionUUID); }

QJsonObject storedSettings() { return storedAction().value("Settings").toObject(); }
}

class TestExamplePlugin : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_records;
    QRect m_window;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QList<QImage> pictures() const { return MainRoad::recordedPictures(m_records, serialNumber, location); }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node"});
        const QString home = TestEnvironment::instance().home();
        QVERIFY(copyFolder(QStringLiteral(ORVANE_EXAMPLES_DIR "/") + pluginFolder,
                           TestEnvironment::instance().appData() + "/plugins/" + pluginFolder));
        const QString fifo = home + "/reports.fifo";
        m_records = home + "/records.txt";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().remove("NODE_PATH");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,script=%4,out=%5")
                                                                     .arg(MainRoad::vid, MainRoad::pid, serialNumber,
                                                                          fifo, m_records));
        QVERIFY(m_orvane->start());
        QVERIFY2(!(m_window = waitForMainWindow(m_orvane->processId())).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(m_script.open(fifo), qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog("Plugin ") && m_orvane->waitForLog(pluginFolder + " is now connected"),
                 qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The action dragged from its own category onto a key: the plugin hears it appear and gives the
    // key its count, 0, in the grey of a count of 0; the key is selected, and the example's inspector
    // page loads under the canvas and registers through the function the program calls on it.
    void droppedOnAKey()
    {
        const QPoint row = searchedLibraryRow(libraryColumn(m_window), "Count presses");
        QVERIFY(!row.isNull());
        QVERIFY(drag(row, keyCentre(m_window, MainRoad::model, location)));
        QVERIFY2(QTest::qWaitFor([&] { return !storedAction().isEmpty(); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<QImage> shown = pictures();
                         return !shown.isEmpty() && mostly(shown.last(), countZero);
                     },
                     testTime(15000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const QRegularExpression connected("Property inspector \\S+ .*is now connected");
        QVERIFY2(QTest::qWaitFor([&] { return m_orvane->logText().contains(connected); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        screen().save(shotPath("exampleplugin-dropped.png"));
    }

    // A press on the device: the key shows a count of 1 in its colour and its settings hold the count.
    void pressedOnTheDevice()
    {
        const qsizetype before = pictures().size();
        const int code = MainRoad::keyCode(location);
        QVERIFY(code > 0);
        QVERIFY(m_script.report(code, 1) && m_script.report(code, 0));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<QImage> shown = pictures();
                         return shown.size() > before && mostly(shown.last(), countOne);
                     },
                     testTime(15000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor([] { return storedSettings().value("count").toInt() == 1; }, testTime(10000)),
                 qPrintable(QJsonDocument(storedSettings()).toJson()));
        QCOMPARE(storedSettings().value("step").toInt(), 1);
        pictures().last().save(shotPath("exampleplugin-key.png"));
        screen().save(shotPath("exampleplugin-pressed.png"));
    }
};

ORVANE_TEST_MAIN(TestExamplePlugin)
#include "tst_exampleplugin.moc"
