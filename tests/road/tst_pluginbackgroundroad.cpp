#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "pictureuri.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

// The real program with a "Pestow" and a "YabbetPro" on the recording back end, reports from a FIFO,
// and the road plugin owning key 1 of each: the plugin's "setBackground" with clearIcon for the
// Pestow clears its screen and its key presses reach no plugin until its "stopBackground"; its
// picture, given as a data URI, reaches the Pestow's screen until the stop brings back its own.

namespace {
const QString pestow = QStringLiteral("Pestow");
const QString pestowSerial = QStringLiteral("BG-PESTOW");
const QString yabbet = QStringLiteral("YabbetPro");
const QString yabbetSerial = QStringLiteral("BG-YABBET");
constexpr int ownedKey = 1;

int codeOf(const QString &model, int location)
{
    for (int code = 1; code < 256; ++code) {
        if (DeviceDatasheet::mapToSoftwareLocation(model, code) == location)
            return code;
    }
    return -1;
}
}

class TestPluginBackgroundRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    ReportScript m_script;
    QString m_records;
    QString m_pluginLog;
    QString m_send;
    QString m_pestowContext;
    QString m_yabbetContext;

    QList<QJsonObject> received(const QString &event, const QString &context) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &message : MainRoad::pluginMessages(m_pluginLog, event)) {
            if (message.value("context").toString() == context)
                found.append(message);
        }
        return found;
    }
    QString deviceOf(const QString &context) const
    {
        const QList<QJsonObject> appeared = received("willAppear", context);
        return appeared.isEmpty() ? QString() : appeared.first().value("device").toString();
    }
    int clears() const { return int(readFile(m_records).count(QByteArray("step " + pestowSerial.toUtf8() + " CLEKEYS"))); }
    int allClears() const { return int(readFile(m_records).count(" CLEKEYS ")); }
    // The plugin sends the commands once it finds the file.
    bool pluginSends(const QJsonArray &commands) { return MainRoad::pluginSends(m_send, commands); }
    QJsonObject background(const QString &event, const QString &device, bool clearIcon) const
    {
        QJsonObject payload{{"clearIcon", clearIcon}};
        if (event == QLatin1String("setBackground"))
            payload.insert("image", QString());
        return {{"event", event}, {"device", device}, {"payload", payload}};
    }
    // The pictures the device of the serial number was sent, in order.
    QList<QImage> pictures(const QString &serial) const
    {
        QList<QImage> found;
        bool header = false;
        const QByteArray prefix = "record " + serial.toUtf8() + " 15 ";
        for (const QByteArray &line : readFile(m_records).split('\n')) {
            if (!line.startsWith(prefix))
                continue;
            const QByteArray payload = QByteArray::fromBase64(line.mid(line.lastIndexOf(' ') + 1));
            if (payload.startsWith(QByteArray("CRT\0\0BGPIC", 10))) {
                header = true;
            } else if (header) {
                found << QImage::fromData(payload, "JPG");
                header = false;
            }
        }
        return found;
    }
    static bool near(const QImage &picture, const QColor &colour)
    {
        if (picture.isNull())
            return false;
        const QColor pixel = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        return qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
               && qAbs(pixel.blue() - colour.blue()) < 40;
    }
    bool lastPictureIs(const QString &serial, const QColor &colour) const
    {
        const QList<QImage> sent = pictures(serial);
        return !sent.isEmpty() && near(sent.last(), colour);
    }
    // Its prefix in capitals: a data URI's prefix is taken in any case.
    static QString dataUri(const QColor &colour)
    {
        return pictureDataUri(colour, QSize(854, 480)).replace(0, 4, "DATA");
    }
    QJsonObject pictureBackground(const QString &device, const QString &image, bool clearIcon) const
    {
        return {{"event", "setBackground"},
                {"device", device},
                {"payload", QJsonObject{{"clearIcon", clearIcon}, {"image", image}}}};
    }
    bool press() { return m_script.report(codeOf(pestow, ownedKey), 1) && m_script.report(codeOf(pestow, ownedKey), 0); }
    int pestowPresses() const { return int(received("keyDown", m_pestowContext).size()); }

private slots:
    void initTestCase()
    {
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_pestowContext = MainRoad::placeAction(pestow, pestowSerial, ownedKey);
        m_yabbetContext = MainRoad::placeAction(yabbet, yabbetSerial, ownedKey);
        QVERIFY(!m_pestowContext.isEmpty() && !m_yabbetContext.isEmpty());
        const QPair<quint32, quint32> pestowIds = DeviceDatasheet::getDeviceVpidByUUID(pestow);
        const QPair<quint32, quint32> yabbetIds = DeviceDatasheet::getDeviceVpidByUUID(yabbet);

        m_records = home + "/records.txt";
        m_pluginLog = home + "/road.log";
        m_send = home + "/send.json";
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("ORVANE_ROAD_SEND", m_send);
        MainRoad::useRecordingDevices(*m_orvane,
                                      QString("0x%1:0x%2:%3,0x%4:0x%5:%6")
                                          .arg(pestowIds.first, 4, 16, QChar('0'))
                                          .arg(pestowIds.second, 4, 16, QChar('0'))
                                          .arg(pestowSerial)
                                          .arg(yabbetIds.first, 4, 16, QChar('0'))
                                          .arg(yabbetIds.second, 4, 16, QChar('0'))
                                          .arg(yabbetSerial),
                                      fifo, m_records, m_pluginLog);
        QVERIFY(m_orvane->start());
        QVERIFY2(m_script.open(fifo, 30000), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([this] { return !deviceOf(m_pestowContext).isEmpty() && !deviceOf(m_yabbetContext).isEmpty(); },
                                 30000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(deviceOf(m_pestowContext) != deviceOf(m_yabbetContext));
        QVERIFY(press());
        QVERIFY2(QTest::qWaitFor([this] { return pestowPresses() == 1; }, 10000), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // Without clearIcon, or for a model that has no background of its own, nothing changes: no
    // screen is cleared and presses still reach the plugin.
    void othersChangeNothing()
    {
        const int before = allClears();
        QVERIFY(pluginSends({background("setBackground", deviceOf(m_pestowContext), false),
                             background("setBackground", deviceOf(m_yabbetContext), true)}));
        QTest::qWait(500);
        QCOMPARE(allClears(), before);
        QVERIFY(press());
        QVERIFY2(QTest::qWaitFor([this] { return pestowPresses() == 2; }, 10000), qPrintable(m_orvane->logText()));
    }

    // With clearIcon the Pestow's screen clears and its presses reach no plugin; "stopBackground"
    // with clearIcon lets them through again.
    void clearIconBlocksTheKeysUntilTheStop()
    {
        const int before = clears();
        QVERIFY(pluginSends({background("setBackground", deviceOf(m_pestowContext), true)}));
        QVERIFY2(QTest::qWaitFor([&] { return clears() > before; }, 10000), qPrintable(m_orvane->logText()));
        QVERIFY(press());
        QTest::qWait(1000);
        QCOMPARE(pestowPresses(), 2);
        QVERIFY(pluginSends({background("stopBackground", deviceOf(m_pestowContext), true)}));
        QTest::qWait(300);
        QVERIFY(press());
        QVERIFY2(QTest::qWaitFor([this] { return pestowPresses() == 3; }, 10000), qPrintable(m_orvane->logText()));
    }

    // A picture as a data URI (its prefix in any case) fills the Pestow's screen; the stop brings the
    // profile's own background back (black, for a profile without one). A path is no picture, and a
    // model without a background of its own takes none.
    void pluginPictureFillsTheScreenUntilTheStop()
    {
        const QString device = deviceOf(m_pestowContext);
        QVERIFY(pluginSends({pictureBackground(device, dataUri(Qt::green), true)}));
        QVERIFY2(QTest::qWaitFor([&] { return lastPictureIs(pestowSerial, Qt::green); }, 10000),
                 qPrintable(m_orvane->logText()));
        QVERIFY(pluginSends({background("stopBackground", device, true)}));
        QVERIFY2(QTest::qWaitFor([&] { return lastPictureIs(pestowSerial, Qt::black); }, 10000),
                 qPrintable(m_orvane->logText()));

        const QString path = TestEnvironment::instance().home() + "/yellow.png";
        QImage yellow(854, 480, QImage::Format_RGB32);
        yellow.fill(Qt::yellow);
        QVERIFY(yellow.save(path));
        const int yabbetPictures = int(pictures(yabbetSerial).size());
        QVERIFY(pluginSends({pictureBackground(device, path, false),
                             pictureBackground(deviceOf(m_yabbetContext), dataUri(Qt::yellow), false)}));
        QTest::qWait(1000);
        for (const QImage &sent : pictures(pestowSerial))
            QVERIFY(!near(sent, Qt::yellow));
        QCOMPARE(int(pictures(yabbetSerial).size()), yabbetPictures);
    }
};

ORVANE_TEST_MAIN(TestPluginBackgroundRoad)
#include "tst_pluginbackgroundroad.moc"
