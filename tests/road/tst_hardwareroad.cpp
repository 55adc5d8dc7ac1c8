#include "mainroad.h"
#include "reportscript.h"
#include "orvaneprocess.h"
#include "profilearchivefixture.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"

#include "ovprofilemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QImage>
#include <QJsonObject>

namespace {
const QString serialNumber = QStringLiteral("HW-1");

// A profile archive made with zip whose key at location 1 holds the road plugin's action; the key's
// context.
bool writeRoadProfileArchive(const QString &archive, QString &context)
{
    QTemporaryDir folder;
    const QString actionID = OVProfileManager::instance()->getTheUniqueActionID();
    const QJsonObject action{{"UUID", MainRoad::actionUUID},
                             {"ActionID", actionID},
                             {"Name", "Road"},
                             {"Settings", QJsonObject{}},
                             {"State", 0},
                             {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
    const QJsonObject manifest{{"Name", "Road scene"},
                               {"DeviceUUID", MainRoad::model},
                               {"Version", "1.0"},
                               {"Actions", QJsonObject{{MainRoad::coordinatesOf(1), action}}}};
    QFile file(folder.filePath("manifest.json"));
    if (!QDir().mkpath(folder.filePath("profiles")) || !file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(manifest).toJson()) <= 0)
        return false;
    file.close();
    QProcess zip;
    zip.setWorkingDirectory(folder.path());
    zip.start("zip", {"-qr", archive, "."});
    context = QString(actionID).remove('-');
    return zip.waitForFinished() && zip.exitCode() == 0;
}

// The command packets the record file holds for the device, oldest first.
QList<QByteArray> recordedCommands(const QString &path)
{
    QList<QByteArray> packets;
    for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(path, serialNumber)) {
        if (record.type == 15)
            packets.append(record.payload);
    }
    return packets;
}
}

// The real program driven as a USB key-pad drives it: the recording back end takes the device's
// reports from a FIFO and writes what the program hands the device to a record file.
class TestHardwareRoad : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_context;
    QString m_pluginLog;
    QString m_script;
    QString m_records;
    QString m_onKeyDown; // commands the plugin sends on keyDown, once the file is there
    QString m_send; // commands the plugin sends as soon as the file is there
    // A profile archive whose key holds the plugin's action too, and that key's context.
    QString m_archive;
    QString m_archiveContext;

    QList<QJsonObject> pluginMessages(const QString &event) const
    {
        return MainRoad::pluginMessages(m_pluginLog, event);
    }
    bool waitForPlugin(const QString &event, int count = 1)
    {
        return QTest::qWaitFor([&] { return pluginMessages(event).size() >= count; }, 15000);
    }

private slots:
    void initTestCase()
    {
        const QString home = TestEnvironment::instance().home();
        QVERIFY(MainRoad::installPlugin(TestEnvironment::instance().appData()));
        m_archive = home + "/scene.orvaneProfile";
        QVERIFY(writeRoadProfileArchive(m_archive, m_archiveContext));
        m_context = MainRoad::placeAction(MainRoad::model, serialNumber, 1);
        QCOMPARE(m_context.size(), 32);
        m_pluginLog = home + "/road.log";
        m_script = home + "/reports.fifo";
        m_records = home + "/records.txt";
        m_onKeyDown = home + "/on-keydown.json";
        m_send = home + "/plugin-sends.json";
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void reportedPressReachesThePluginAndItsPictureTheDevice()
    {
        ReportScript script;
        QVERIFY(script.create(m_script));
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("ORVANE_ROAD_ON_KEYDOWN", m_onKeyDown);
        m_orvane->environment().insert("ORVANE_ROAD_SEND", m_send);
        // Offscreen nobody can click: the import question is answered through the test hook.
        m_orvane->environment().insert("ORVANE_TEST_YES", "Import a file");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,script=%4,out=%5")
                                           .arg(MainRoad::vid, MainRoad::pid, serialNumber, m_script, m_records));
        QVERIFY(m_orvane->start());
        QVERIFY2(m_orvane->waitForLog("Run a.exec()."), qPrintable(m_orvane->logText()));
        // The device is found by the start-up sweep and its key appears to the plugin.
        QVERIFY2(waitForPlugin("willAppear"), qPrintable(m_orvane->logText()));
        QCOMPARE(pluginMessages("willAppear").last().value("context").toString(), m_context);

        QVERIFY2(script.open(m_script), qPrintable(m_orvane->logText()));
        const int code = MainRoad::keyCode(1);
        QVERIFY(code > 0);
        QVERIFY(script.report(code, 1));
        QVERIFY2(waitForPlugin("keyDown"), qPrintable(m_orvane->logText()));
        QVERIFY(script.report(code, 0));
        QVERIFY2(waitForPlugin("keyUp"), qPrintable(m_orvane->logText()));
        const QJsonObject down = pluginMessages("keyDown").first();
        QCOMPARE(down.value("context").toString(), m_context);
        QCOMPARE(down.value("action").toString(), MainRoad::actionUUID);
        QCOMPARE(pluginMessages("keyUp").first().value("context").toString(), m_context);
        QCOMPARE(pluginMessages("keyDown").size(), 1);

        // The plugin answers with its red picture, which the device is handed as the key's record.
        QVERIFY2(QTest::qWaitFor([&] {
                     const QList<QImage> pictures = MainRoad::recordedPictures(m_records, serialNumber, 1);
                     return !pictures.isEmpty() && MainRoad::isRed(pictures.last());
                 }, 15000),
                 qPrintable(m_orvane->logText()));
    }

    // Every record list a key hands over reaches the device, one it was handed just before too: a
    // press of the key, whose plugin answers with its picture, hands over the pressed look, the
    // plugin's picture (the key still held: pressed as well) and the release's picture.
    void aPressHandsOverEveryPicture()
    {
        QVERIFY(m_orvane);
        ReportScript script;
        QVERIFY(script.open(m_script));
        const int code = MainRoad::keyCode(1);
        const MainRoad::PressedKey key{[this] { return MainRoad::recordedPictures(m_records, serialNumber, 1); },
                                       [&script, code](bool down) { script.report(code, down ? 1 : 0); }};
        const qsizetype pressed = MainRoad::pressUnchangedKey(key, m_send, m_context);
        QVERIFY2(pressed >= 0, qPrintable(m_orvane->logText().right(3000)));
        const QList<QImage> press = key.pictures().mid(pressed);
        const QString fault = MainRoad::unchangedKeyPressFault(press);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A profile archive handed over by a second start, once agreed to, becomes a scene of the device
    // but not its current one: the plugin's key stays, and the archive's key appears nowhere.
    void importedProfileIsListedNotSwitchedTo()
    {
        QVERIFY(m_orvane);
        OrvaneProcess second(TestEnvironment::instance().home());
        QVERIFY(second.start({m_archive}));
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(m_orvane->waitForLog("Answered Yes for a test: Import a file | Import the scene archive “"
                                      + QFileInfo(m_archive).fileName() + "” from the folder "
                                      + QFileInfo(m_archive).absolutePath() + "?"),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return ProfileArchiveFixture::profileNames(TestEnvironment::instance().appData())
                             .contains("Road scene");
                     },
                     testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const auto told = [&](const QString &event, const QString &context) {
            for (const QJsonObject &line : MainRoad::pluginLog(m_pluginLog)) {
                const QJsonObject message = line.value("recv").toObject();
                if (message.value("event").toString() == event && message.value("context").toString() == context)
                    return true;
            }
            return false;
        };
        QVERIFY(!QTest::qWaitFor([&] { return told("willDisappear", m_context) || told("willAppear", m_archiveContext); },
                                 testTime(3000)));
    }

    // A hardware press makes the key's plugin type keys and set lights through the device.
    void pressedKeysPluginDrivesTheDevice()
    {
        QVERIFY(m_orvane);
        QJsonArray strip;
        for (int i = 0; i < 200; ++i)
            strip.append(i);
        const auto command = [](const QString &event, const QJsonObject &payload) {
            return QJsonObject{{"event", event}, {"context", "$context"}, {"action", MainRoad::actionUUID},
                               {"payload", payload}};
        };
        const QJsonArray commands{
            command("triggerKey", QJsonObject{{"keyList", QJsonArray{QJsonObject{{"key", 0}, {"downUp", 1}},
                                                                     QJsonObject{{"key", 0}, {"downUp", 0}}}}}),
            command("sendToDevice", QJsonObject{{"controlType", "lampControl"},
                                                {"lampControlArray", QJsonArray{300, -1, 2.9, "7", true}}}),
            command("setRGB", QJsonObject{{"RGB", strip}})};
        QFile file(m_onKeyDown);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(commands).toJson());
        file.close();

        ReportScript script;
        QVERIFY(script.open(m_script));
        const int presses = int(pluginMessages("keyDown").size());
        QVERIFY(script.report(MainRoad::keyCode(1), 1));
        QVERIFY(script.report(MainRoad::keyCode(1), 0));
        QVERIFY2(waitForPlugin("keyDown", presses + 1), qPrintable(m_orvane->logText()));
        QByteArray setlb(128, '\0');
        setlb.replace(0, 10, QByteArray("CRT\0\0SETLB", 10));
        for (int i = 0; i < 118; ++i)
            setlb[10 + i] = char(i);
        const QList<QByteArray> expected{QByteArray("CRT\0\0KEY\0\0\0\0\x04", 13), QByteArray("CRT\0\0KEY\0\0\0\0", 12),
                                         QByteArray::fromHex("2CFF020000"), setlb};
        QList<QByteArray> found;
        QVERIFY2(QTest::qWaitFor([&] {
                     found = recordedCommands(m_records);
                     for (const QByteArray &packet : expected) {
                         if (!found.contains(packet))
                             return false;
                     }
                     return true;
                 }, 15000),
                 qPrintable(m_orvane->logText()));
        // The two key reports in the order the plugin gave them.
        QVERIFY(found.indexOf(expected.at(0)) < found.lastIndexOf(expected.at(1)));
    }
};

ORVANE_TEST_MAIN(TestHardwareRoad)
#include "tst_hardwareroad.moc"
