#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace WindowDriver;

namespace {
const QString serialNumber = QStringLiteral("IDR-2041");

// The identifier every plugin message gives the key-pad: the MD5 digest of model and serial number.
QString expectedId()
{
    return QString::fromLatin1(
        QCryptographicHash::hash((MainRoad::model + serialNumber).toUtf8(), QCryptographicHash::Md5).toHex());
}

QStringList visibleWindows(qint64 pid)
{
    return run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
}

// The lines of light text in a picture: bands of rows holding text, apart by more than a
// glyph's own gaps (an underscore below its word).
int textLines(const QImage &picture)
{
    constexpr int lineGap = 6;
    int lines = 0;
    int sinceText = lineGap;
    for (int y = 0; y < picture.height(); ++y) {
        int light = 0;
        for (int x = 0; x < picture.width(); ++x)
            light += qGray(picture.pixel(x, y)) > 190;
        if (light < 3) {
            ++sinceText;
            continue;
        }
        lines += sinceText >= lineGap;
        sinceText = 0;
    }
    return lines;
}
}

// A key-pad met by a first start as a user makes it, with the user's own plugin installed: the
// plugin hears of the device, of its key and of the key's press under one identifier, in this start
// and the next, and the Device selector lists the device once.
class TestDeviceIdentityRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_pluginLog;
    QString m_fifo;
    QString m_records;
    QRect m_window;

    QList<QJsonObject> messages(const QString &event) const { return MainRoad::pluginMessages(m_pluginLog, event); }
    bool waitForMessages(const QString &event, int count)
    {
        return QTest::qWaitFor([&] { return messages(event).size() >= count; }, testTime(20000));
    }
    QString log() const { return m_orvane ? m_orvane->logText() : QString(); }

    bool start()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, m_fifo, m_records));
        if (!m_orvane->start())
            return false;
        m_window = waitForMainWindow(m_orvane->processId());
        return !m_window.isEmpty();
    }

    // The entries the Device selector lists, as a user sees them when the list is opened.
    int selectorEntries()
    {
        const qint64 pid = m_orvane->processId();
        const QString list = openDeviceSelector(pid, m_window);
        if (list.isEmpty()) {
            screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/deviceidentity-noselector.png"));
            qWarning() << "no list opened in" << m_window;
            return -1;
        }
        QTest::qWait(200);
        const QImage picture = windowPicture(list);
        picture.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/deviceidentity-selector.png"));
        xdotool({"key", "Escape"});
        (void)QTest::qWaitFor([&] { return !visibleWindows(pid).contains(list); }, testTime(5000));
        return textLines(picture);
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "node"});
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_pluginLog = home + "/road.log";
        m_fifo = home + "/reports.fifo";
        m_records = home + "/records.txt";
        ReportScript script;
        QVERIFY(script.create(m_fifo));
        QVERIFY(start());
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The device connects, the plugin's action is dragged onto a key and the key pressed on the
    // device: every message names the device alike.
    void firstStartNamesTheDeviceOnce()
    {
        QVERIFY2(waitForMessages("deviceDidConnect", 1), qPrintable(log()));
        QCOMPARE(messages("deviceDidConnect").last().value("device").toString(), expectedId());
        // As the plugin guide says: the 5 x 3 pad with its side keys in a sixth column.
        QCOMPARE(messages("deviceDidConnect").last().value("deviceInfo").toObject().value("size").toObject(),
                 (QJsonObject{{"columns", 6}, {"rows", 3}}));
        QVERIFY2(m_orvane->waitForLog("USB device opened"), qPrintable(log()));

        const QPoint row = searchedLibraryRow(libraryColumn(m_window), "Road");
        QVERIFY(!row.isNull());
        QVERIFY(drag(row, keyCentre(m_window, MainRoad::model, 1)));
        QVERIFY2(waitForMessages("willAppear", 1), qPrintable(log()));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/deviceidentity-first.png"));
        const QJsonObject appeared = messages("willAppear").last();
        QCOMPARE(appeared.value("device").toString(), expectedId());

        ReportScript script;
        QVERIFY2(script.open(m_fifo), qPrintable(log()));
        QVERIFY(script.report(MainRoad::keyCode(1), 1));
        QVERIFY(script.report(MainRoad::keyCode(1), 0));
        QVERIFY2(waitForMessages("keyUp", 1), qPrintable(log()));
        const QJsonObject down = messages("keyDown").value(0);
        QCOMPARE(down.value("context").toString(), appeared.value("context").toString());
        QCOMPARE(down.value("device").toString(), expectedId());
        QCOMPARE(messages("keyUp").first().value("device").toString(), expectedId());

        // What the plugin was told at its start names real devices, among them the device its key's
        // events carry, and its font is a file here.
        const QList<QJsonObject> starts = MainRoad::pluginStarts(m_pluginLog);
        QCOMPARE(starts.size(), 1);
        QStringList told;
        for (const QJsonValue &device : starts.first().value("devices").toArray()) {
            QVERIFY2(!device.toObject().value("name").toString().isEmpty(), QJsonDocument(starts.first()).toJson());
            told.append(device.toObject().value("id").toString());
        }
        QVERIFY2(told.contains(down.value("device").toString()), qPrintable(told.join(", ")));
        const QString font = starts.first().value("fonts").toArray().at(0).toObject().value("Vivude").toString();
        QVERIFY2(QFileInfo(font).isAbsolute() && QFileInfo(font).isFile(), qPrintable(font));
    }

    // The one device is one entry of the Device selector.
    void selectorListsTheDeviceOnce()
    {
        QVERIFY(m_orvane);
        QCOMPARE(selectorEntries(), 1);
    }

    // The next start tells the plugin of that one device by the same identifier, and the key appears
    // and is pressed under it again.
    void nextStartKeepsTheIdentifier()
    {
        QVERIFY(m_orvane);
        QCOMPARE(m_orvane->stop(), 0);
        const int connects = int(messages("deviceDidConnect").size());
        const int appears = int(messages("willAppear").size());
        QVERIFY(start());
        QVERIFY2(waitForMessages("deviceDidConnect", connects + 1), qPrintable(log()));
        QVERIFY2(waitForMessages("willAppear", appears + 1), qPrintable(log()));

        const QList<QJsonObject> starts = MainRoad::pluginStarts(m_pluginLog);
        QCOMPARE(starts.size(), 2);
        const QJsonArray devices = starts.last().value("devices").toArray();
        QVERIFY2(devices.size() == 1, QJsonDocument(starts.last()).toJson());
        QCOMPARE(devices.first().toObject().value("id").toString(), expectedId());
        QCOMPARE(devices.first().toObject().value("name").toString(), MainRoad::model);
        QCOMPARE(messages("deviceDidConnect").last().value("device").toString(), expectedId());
        QCOMPARE(messages("willAppear").last().value("device").toString(), expectedId());

        const int downs = int(messages("keyDown").size());
        ReportScript script;
        QVERIFY2(script.open(m_fifo), qPrintable(log()));
        QVERIFY(script.report(MainRoad::keyCode(1), 1));
        QVERIFY(script.report(MainRoad::keyCode(1), 0));
        QVERIFY2(waitForMessages("keyDown", downs + 1), qPrintable(log()));
        QCOMPARE(messages("keyDown").last().value("device").toString(), expectedId());
        QCOMPARE(selectorEntries(), 1);
    }

    // Both runs wrote their log in English: no line in another script outside the names and paths it
    // quotes, and none of the misspellings a spelling check catches.
    void theLogIsInEnglish()
    {
        QVERIFY(m_orvane);
        static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\S*/\\S*"));
        static const QRegularExpression otherScript(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
        static const QRegularExpression misspelt(QStringLiteral("\\b(Faild|mamnger|managment|Programm|UnKnow|Dwonload)"));
        QStringList faults;
        for (const QString &line : log().split('\n', Qt::SkipEmptyParts)) {
            const QString own = QString(line).remove(quoted);
            if (own.contains(otherScript) || own.contains(misspelt))
                faults << line.left(200);
        }
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    }
};

ORVANE_TEST_MAIN(TestDeviceIdentityRoad)
#include "tst_deviceidentityroad.moc"
