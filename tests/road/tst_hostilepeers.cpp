#include "configfile.h"
#include "endlessanswers.h"
#include "freeport.h"
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "processmemory.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"
#include "tlstestpeer.h"
#include "utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QWebSocket>

#include <algorithm>
#include <memory>
#include <numeric>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

// The test-device program against hostile peers and files, every peer a real process or socket:
// a Node.js plugin that sends bad states, other keys' pictures and floods of titles and log lines, a
// second plugin that must still get in, idle connections by the thousand, oversized values and
// website keys whose server's answer never ends. The program runs with a soft limit of 256 open
// files under a hard one of 1024.
namespace {
const QString hostileFolder = QStringLiteral("com.verrow.test.hostile.ovPlugin");
const QString hostileAction = QStringLiteral("com.verrow.test.hostile.action");
const QString waiterFolder = QStringLiteral("com.verrow.test.waiter.ovPlugin");
const QString lateFolder = QStringLiteral("com.verrow.test.late.ovPlugin");
const QString throughFolder = QStringLiteral("com.verrow.test.through.ovPlugin");
const QString deviceId = QStringLiteral("HOSTILE-1");
const int hardFileLimit = 1024;
const QByteArray pngUri = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8"
                          "BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

void writeJson(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
}

// Installs tests/tools/hostileplugin.js as a plugin of one action whose default picture is missing;
// an executable one starts it through a shell script of its own, so that its error output goes to
// the program's log.
void installPlugin(const QString &folderName, const QString &actionUUID, const QJsonObject &config,
                   bool executable = false)
{
    const QString folder = TestEnvironment::instance().appData() + "/plugins/" + folderName;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/hostileplugin.js", folder + "/plugin.js"));
    if (executable) {
        QFile script(folder + "/plugin");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec node \"$(dirname \"$0\")/plugin.js\" \"$@\"\n");
    }
    const QJsonObject action{{"UUID", actionUUID}, {"Name", "Hostile"},
                             {"States", QJsonArray{QJsonObject{{"Image", "missing-icon"}}}},
                             {"Controllers", QJsonArray{"Keypad"}}};
    writeJson(folder + "/manifest.json",
              QJsonObject{{"Name", folderName}, {"Version", "1.0"}, {"CodePath", executable ? "plugin" : "plugin.js"},
                          {"Actions", QJsonArray{action}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}});
    writeJson(folder + "/hostile.json", config);
}

// Keys 3, 4 and 5: website keys that send a request to the endless peer, one for each way its
// answer never ends.
constexpr int firstWebsiteKey = 3;

QJsonObject websiteRecord(const QString &actionID, const QString &address)
{
    return QJsonObject{{"UUID", "com.verrow.orvane.system.website"}, {"ActionID", actionID}, {"Name", "Website"},
                       {"Settings", QJsonObject{{"openInBrowser", false}, {"path", address}}}, {"State", 0},
                       {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
}

QJsonObject record(const QString &actionID, int state, const QString &image)
{
    return QJsonObject{{"UUID", hostileAction}, {"ActionID", actionID}, {"Name", "Hostile"},
                       {"Settings", QJsonObject{}}, {"State", state},
                       {"States", QJsonArray{QJsonObject{{"Image", image}, {"Title", ""}}}}};
}

quint64 inode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

qint64 folderSize(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}
}

class TestHostilePeers : public QObject
{
    Q_OBJECT

private:
    HttpTestServer m_allowList;
    quint16 m_devicePort = 0;
    quint16 m_pluginPort = 0;
    QString m_pagePath;
    QString m_firstContext;
    QString m_hostileLog;
    QString m_waiterLog;
    QString m_go;
    QString m_lateLog;
    QString m_lateGo;
    QString m_throughLog;
    QString m_throughGo;
    quint16 m_tokenPort = 0;
    TlsTestPeer m_endless;
    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<TestDevicePeer> m_device;

    QString appData() const { return TestEnvironment::instance().appData(); }

    void setSteps(const QJsonArray &steps)
    {
        writeJson(appData() + "/plugins/" + hostileFolder + "/hostile.json",
                  QJsonObject{{"log", m_hostileLog}, {"onKeyDown", steps}});
    }

    QList<QJsonObject> received(const QString &path, const QString &event) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &line : MainRoad::pluginLog(path)) {
            if (line.value("recv").toObject().value("event").toString() == event)
                found.append(line.value("recv").toObject());
        }
        return found;
    }

    QList<QJsonObject> notes(const QString &path, const QString &text) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &line : MainRoad::pluginLog(path)) {
            if (line.value("note").toString() == text)
                found.append(line);
        }
        return found;
    }
    QJsonObject note(const QString &path, const QString &text) const
    {
        const QList<QJsonObject> found = notes(path, text);
        return found.isEmpty() ? QJsonObject() : found.first();
    }

    // Presses the first key; the plugin runs its steps and ends them with a getSettings, whose
    // answer shows the program has handled every step.
    bool pressAndSettle()
    {
        const int answers = int(received(m_hostileLog, "didReceiveSettings").size());
        m_device->send({{"event", "keyDown"}, {"key", 1}});
        m_device->send({{"event", "keyUp"}, {"key", 1}});
        return QTest::qWaitFor([&] { return received(m_hostileLog, "didReceiveSettings").size() > answers; },
                               testTime(20000));
    }

    QJsonObject actionOnDisk(const QString &coordinates) const
    {
        OVProfileManager::instance()->flushManifests();
        QFile file(m_pagePath + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value("Actions").toObject().value(coordinates).toObject();
    }

    bool running() const { return QFileInfo::exists(QString("/proc/%1").arg(m_orvane->processId())); }

    // The program's count of the hostile plugin's lines it left out of the log.
    static QRegularExpression droppedPattern()
    {
        return QRegularExpression(QRegularExpression::escape("Plugin \"" + hostileFolder + "\" ") + "(\\d+) lines dropped");
    }
    static qint64 droppedIn(const QString &log)
    {
        qint64 dropped = 0;
        for (QRegularExpressionMatchIterator match = droppedPattern().globalMatch(log); match.hasNext();)
            dropped += match.next().captured(1).toLongLong();
        return dropped;
    }
    // The lines of the log that hold the text, and the milliseconds from the first to the last.
    static QStringList linesWith(const QString &log, const QString &text, qint64 *spanMs)
    {
        QStringList lines;
        for (const QString &line : log.split("\r\n")) {
            if (line.contains(text))
                lines.append(line);
        }
        const auto stamp = [](const QString &line) {
            return QDateTime::fromString(line.mid(1, 23), "yyyy-MM-dd hh:mm:ss.zzz");
        };
        *spanMs = lines.isEmpty() ? 0 : stamp(lines.first()).msecsTo(stamp(lines.last()));
        return lines;
    }
    // The run's continuation files are numbered from 1 on; a number missing is a file erased.
    QString erasedRunFile() const
    {
        QList<int> numbers;
        // log-<yyyy-MM-dd-hh-mm-ss>-<n>.txt
        static const QRegularExpression continued("^log-(?:\\d+-){6}(\\d+)\\.txt$");
        for (const QString &name : QDir(m_orvane->logFolder()).entryList({"log-*.txt"}, QDir::Files)) {
            const QRegularExpressionMatch match = continued.match(name);
            if (match.hasMatch())
                numbers.append(match.captured(1).toInt());
        }
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < numbers.size(); ++i) {
            if (numbers.at(i) != i + 1)
                return QString("file %1 of the run is gone (%2)")
                    .arg(i + 1)
                    .arg(QDir(m_orvane->logFolder()).entryList({"log-*.txt"}, QDir::Files).join(' '));
        }
        return {};
    }
    // Runs the flood step on a press of the plugin's key and waits for its end.
    bool flood(const QJsonObject &step)
    {
        setSteps({step});
        const qsizetype floods = notes(m_hostileLog, "flood done").size();
        m_device->send({{"event", "keyDown"}, {"key", 1}});
        const bool done = QTest::qWaitFor([&] { return notes(m_hostileLog, "flood done").size() > floods; },
                                          testTime(120000));
        m_device->send({{"event", "keyUp"}, {"key", 1}});
        return done;
    }

    quint16 storePagePort() const
    {
        const QRegularExpressionMatch listening = QRegularExpression("Store websocket server listen successful with port: (\\d+)")
                                                      .match(m_orvane->logText());
        return listening.hasMatch() ? quint16(listening.captured(1).toUInt()) : 0;
    }

private slots:
    void initTestCase()
    {
        // The test itself holds well over a thousand sockets.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
        limit.rlim_cur = limit.rlim_max;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &limit), 0);
        QVERIFY2(limit.rlim_max >= 4096, "the test needs a hard limit of at least 4096 open files");

        m_devicePort = MainRoad::listTestDevice(m_allowList, deviceId);
        QVERIFY(m_devicePort != 0);
        m_pluginPort = freeLoopbackPort();
        ConfigFile::setValue("PluginServer/RegistrationTimeout", 2000);
        ConfigFile::setValue("PluginServer/MaxUnregisteredConnections", 32);
        ConfigFile::setValue("TestDevice/GreetingTimeout", 2000);
        ConfigFile::setValue("TestDevice/MaxConnections", 8);
        m_tokenPort = freeLoopbackPort();
        ConfigFile::setValue("Account/LoginTokenPort", m_tokenPort);

        m_hostileLog = TestEnvironment::instance().home() + "/hostile.log";
        m_waiterLog = TestEnvironment::instance().home() + "/waiter.log";
        m_go = TestEnvironment::instance().home() + "/go";
        installPlugin(hostileFolder, hostileAction, QJsonObject{{"log", m_hostileLog}}, true);
        installPlugin(waiterFolder, "com.verrow.test.waiter.action", QJsonObject{{"log", m_waiterLog}, {"waitFor", m_go}});
        m_lateLog = TestEnvironment::instance().home() + "/late.log";
        m_lateGo = TestEnvironment::instance().home() + "/late-go";
        installPlugin(lateFolder, "com.verrow.test.late.action", QJsonObject{{"log", m_lateLog}, {"waitFor", m_lateGo}});
        m_throughLog = TestEnvironment::instance().home() + "/through.log";
        m_throughGo = TestEnvironment::instance().home() + "/through-go";
        installPlugin(throughFolder, "com.verrow.test.through.action",
                      QJsonObject{{"log", m_throughLog}, {"waitFor", m_throughGo}});

        QVERIFY2(m_endless.start("endlesspeer.py", false), qPrintable(m_endless.error()));

        // Key 1 holds the hostile action; key 2 too, stored with a state that does not exist and a
        // picture of the page's.
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(MainRoad::model, QString());
        const ProfileData page = store->getCurrentPageProfileData(main);
        QVERIFY(!page.isEmpty());
        m_pagePath = page.profilePath;
        const QString first = store->getTheUniqueActionID();
        QJsonObject actions;
        for (int location : {1, 2}) {
            const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, location);
            const QString id = location == 1 ? first : store->getTheUniqueActionID();
            actions.insert(QString("%1,%2").arg(place.x()).arg(place.y()),
                           location == 1 ? record(id, 0, "") : record(id, -5, "victim.png"));
        }
        const QStringList endless = EndlessAnswers::paths("website");
        for (int i = 0; i < endless.size(); ++i) {
            const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, firstWebsiteKey + i);
            actions.insert(QString("%1,%2").arg(place.x()).arg(place.y()),
                           websiteRecord(store->getTheUniqueActionID(), m_endless.baseUrl().toString() + endless.at(i)));
        }
        QVERIFY(store->onInsertActions(page.profileName, page.profilePath, actions));
        QVERIFY(store->flushManifests());
        Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
        m_firstContext = QString(first).remove('-');
        QVERIFY(QDir().mkpath(m_pagePath + "/Images"));
        for (const char *name : {"victim.png", "other.png"}) {
            QFile file(m_pagePath + "/Images/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromBase64(pngUri.mid(pngUri.indexOf(',') + 1)));
        }

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_PLUGIN_PORT", QString::number(m_pluginPort));
        const QString limits = QString("ulimit -Sn 256 && ulimit -Hn %1 && exec \"$0\"").arg(hardFileLimit);
        QVERIFY(m_orvane->start({"-c", limits, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)}, "sh"));
        QVERIFY2(m_orvane->waitForLog(hostileFolder + " is now connected"), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        m_device.reset();
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // The soft limit on open files was raised to the hard one at start.
    void openFileLimitIsRaised()
    {
        QFile limits(QString("/proc/%1/limits").arg(m_orvane->processId()));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(limits.readAll());
        QVERIFY2(text.contains(QRegularExpression(QString("Max open files\\s+%1\\s+%1").arg(hardFileLimit))),
                 qPrintable(text));
    }

    // A key stored with the state -5 is shown when the device connects; the program lives on and
    // the state reads as 0.
    void storedNegativeStateIsShownAsStateZero()
    {
        m_device = std::make_unique<TestDevicePeer>(m_devicePort);
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY2(!m_device->waitForEvent("passHello", 15000).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([&] { return received(m_hostileLog, "willAppear").size() >= 2; }, testTime(15000)));
        QTest::qWait(500);
        QVERIFY2(running(), qPrintable(m_orvane->logText()));
        const QPoint second = Utilities::getCoordinatesByLocation(MainRoad::model, 2);
        QTRY_COMPARE(actionOnDisk(QString("%1,%2").arg(second.x()).arg(second.y())).value("State").toInt(-5), 0);
    }

    // setTitle and setImage naming a state the key does not have are refused and logged.
    void statesOutsideTheKeyAreRefused()
    {
        setSteps({QJsonObject{{"send", QJsonObject{{"event", "setTitle"}, {"context", "$context"},
                                                  {"payload", QJsonObject{{"title", "bad"}, {"state", -5}}}}}},
                  QJsonObject{{"send", QJsonObject{{"event", "setImage"}, {"context", "$context"},
                                                  {"payload", QJsonObject{{"image", QString(pngUri)}, {"state", -5}}}}}},
                  QJsonObject{{"send", QJsonObject{{"event", "getSettings"}, {"context", "$context"}}}}});
        QVERIFY(pressAndSettle());
        QVERIFY2(running(), qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->logText().contains("setTitle refused: state -5"));
        QVERIFY(m_orvane->logText().contains("setImage refused: state -5"));
        const QPoint first = Utilities::getCoordinatesByLocation(MainRoad::model, 1);
        QCOMPARE(actionOnDisk(QString("%1,%2").arg(first.x()).arg(first.y())).value("State").toInt(-5), 0);
    }

    // The plugin replaces its key's picture with one that key 2 shows, then with another: the
    // picture of key 2 stays.
    void anotherKeysPictureIsKept()
    {
        setSteps({QJsonObject{{"send", QJsonObject{{"event", "setImage"}, {"context", "$context"},
                                                  {"payload", QJsonObject{{"image", "victim.png"}}}}}},
                  QJsonObject{{"send", QJsonObject{{"event", "setImage"}, {"context", "$context"},
                                                  {"payload", QJsonObject{{"image", "other.png"}}}}}},
                  QJsonObject{{"send", QJsonObject{{"event", "getSettings"}, {"context", "$context"}}}}});
        QVERIFY(pressAndSettle());
        const QPoint first = Utilities::getCoordinatesByLocation(MainRoad::model, 1);
        QTRY_COMPARE(actionOnDisk(QString("%1,%2").arg(first.x()).arg(first.y())).value("States").toArray().at(0)
                         .toObject().value("Image").toString(),
                     QString("other.png"));
        QVERIFY(QFileInfo::exists(m_pagePath + "/Images/victim.png"));
        QVERIFY(QFileInfo::exists(m_pagePath + "/Images/other.png"));
    }

    // 100,000 titles in 10 s on the plugin's own key: another plugin that connects meanwhile is
    // answered within a second, and no manifest is written for titles that change no stored data.
    void aFloodOfTitlesLeavesTheProgramAnswering()
    {
        setSteps({QJsonObject{{"flood", 100000}, {"seconds", 10}}});
        const quint64 manifestBefore = inode(m_pagePath + "/manifest.json");
        m_device->send({{"event", "keyDown"}, {"key", 1}});
        QVERIFY(QTest::qWaitFor([&] { return !note(m_hostileLog, "flood started").isEmpty(); }, testTime(15000)));
        QTest::qWait(3000);
        QFile go(m_go);
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QVERIFY2(QTest::qWaitFor([&] { return !note(m_waiterLog, "answered").isEmpty(); }, testTime(30000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const qint64 answeredInMs = note(m_waiterLog, "answered").value("ms").toInteger();
        QVERIFY2(answeredInMs < 1000, qPrintable(QString::number(answeredInMs)));
        QVERIFY(QTest::qWaitFor([&] { return !note(m_hostileLog, "flood done").isEmpty(); }, testTime(30000)));
        QTest::qWait(500);
        QCOMPARE(inode(m_pagePath + "/manifest.json"), manifestBefore);
        m_device->send({{"event", "keyUp"}, {"key", 1}});
        QVERIFY(running());
    }

    // 400,000 logMessage lines of 300 characters in 40 s: the log takes five a second and counts the
    // others, every one; the run's start, the plugin's connection and the warnings of the tests
    // before stay in the log (the flood's 120 MB rolled them out of the folder).
    void aFloodOfLogMessagesKeepsTheRunsRecord()
    {
        constexpr qint64 messages = 400000;
        constexpr int perSecond = 5;
        const qint64 before = folderSize(m_orvane->logFolder());
        // Counted from here on: the plugin's lines the tests before dropped are theirs.
        const qsizetype start = m_orvane->logText().size();
        setSteps({QJsonObject{{"flood", messages}, {"seconds", 40}, {"event", "logMessage"}, {"length", 300}}});
        const qsizetype floods = notes(m_hostileLog, "flood done").size();
        m_device->send({{"event", "keyDown"}, {"key", 1}});
        QVERIFY(QTest::qWaitFor([&] { return notes(m_hostileLog, "flood done").size() > floods; }, testTime(120000)));
        m_device->send({{"event", "keyUp"}, {"key", 1}});
        const qint64 floodMs = notes(m_hostileLog, "flood done").last().value("t").toInteger()
                               - notes(m_hostileLog, "flood started").last().value("t").toInteger();

        const QString plugin = "Plugin message \"" + hostileFolder + "\" ";
        qint64 logged = 0;
        qint64 dropped = 0;
        QString log;
        const bool counted = QTest::qWaitFor([&] {
            log = m_orvane->logText();
            const QString since = log.mid(start);
            logged = since.count(plugin + "\"flood ");
            dropped = droppedIn(since);
            return logged + dropped >= messages;
        }, testTime(60000));
        qInfo("%lld messages sent in %lld ms: %lld logged, %lld counted as dropped", messages, floodMs, logged, dropped);
        QVERIFY2(counted, qPrintable(QString("%1 logged, %2 dropped").arg(logged).arg(dropped)));
        QCOMPARE(logged + dropped, messages);
        // Five in each second from the first of the plugin's lines in the log to its last.
        const QRegularExpression stamped(R"(\[([^\]]+)\] Info: )" + QRegularExpression::escape(plugin + "\"flood "));
        QList<QDateTime> times;
        for (QRegularExpressionMatchIterator match = stamped.globalMatch(log); match.hasNext();)
            times.append(QDateTime::fromString(match.next().captured(1), "yyyy-MM-dd hh:mm:ss.zzz"));
        QVERIFY(!times.isEmpty() && times.first().isValid());
        const qint64 spanMs = times.first().msecsTo(times.last());
        QVERIFY2(logged <= perSecond * (spanMs / 1000 + 2), qPrintable(QString("%1 in %2 ms").arg(logged).arg(spanMs)));
        for (const QString &kept : {QString("Application font:"), hostileFolder + " is now connected",
                                    QString("setTitle refused: state -5")})
            QVERIFY2(log.contains(kept), qPrintable(kept));
        const qint64 grown = folderSize(m_orvane->logFolder()) - before;
        QVERIFY2(grown < 1024 * 1024, qPrintable(QString::number(grown)));
        QVERIFY(running());
    }

    // 40 openUrl commands of 4 MiB "javascript:" addresses in 4 s: each refusal takes a line of a
    // few hundred characters, five a second at most, and the others are counted, every one; the log
    // files of the run stay (the 160 MB of whole addresses erased every file between the run's
    // first and the one being written).
    void aFloodOfRefusedAddressesIsCutAndCounted()
    {
        constexpr qint64 commands = 40;
        const qsizetype start = m_orvane->logText().size();
        const qint64 before = folderSize(m_orvane->logFolder());
        QVERIFY(flood(QJsonObject{{"flood", commands}, {"seconds", 4}, {"event", "openUrl"}, {"length", 4 << 20}}));
        QString log;
        qint64 spanMs = 0;
        QStringList lines;
        const bool counted = QTest::qWaitFor([&] {
            log = m_orvane->logText().mid(start);
            lines = linesWith(log, "javascript:flood ", &spanMs);
            return lines.size() + droppedIn(log) >= commands;
        }, testTime(120000));
        const qint64 longest = std::accumulate(lines.cbegin(), lines.cend(), qint64(0),
                                               [](qint64 most, const QString &line) { return qMax(most, qint64(line.size())); });
        const qint64 grown = folderSize(m_orvane->logFolder()) - before;
        const QString erased = erasedRunFile();
        qInfo("%lld refused addresses: %lld logged over %lld ms (the longest line %lld characters), %lld counted as "
              "dropped; the log grew by %lld bytes%s",
              commands, qint64(lines.size()), spanMs, longest, droppedIn(log), grown,
              erased.isEmpty() ? "" : qPrintable(", " + erased));
        QVERIFY2(counted, qPrintable(QString("%1 logged, %2 dropped").arg(lines.size()).arg(droppedIn(log))));
        QCOMPARE(lines.size() + droppedIn(log), commands);
        QVERIFY2(lines.size() <= 5 * (spanMs / 1000 + 2), qPrintable(QString("%1 in %2 ms").arg(lines.size()).arg(spanMs)));
        QVERIFY2(longest < 1024, qPrintable(QString::number(longest)));
        QVERIFY(lines.isEmpty() || lines.first().contains("openUrl refused"));
        QVERIFY2(grown < 1024 * 1024, qPrintable(QString::number(grown)));
        QVERIFY2(erased.isEmpty(), qPrintable(erased));
        for (const QString &kept : {QString("Application font:"), hostileFolder + " is now connected"})
            QVERIFY2(m_orvane->logText().contains(kept), qPrintable(kept));
        QVERIFY(running());
    }

    // An executable plugin writing 20,000 lines to its error output in 10 s: the log takes five of
    // its pieces a second, cut, and counts the others.
    void aFloodOfErrorOutputIsCounted()
    {
        const qsizetype start = m_orvane->logText().size();
        const qint64 before = folderSize(m_orvane->logFolder());
        QVERIFY(flood(QJsonObject{{"flood", 20000}, {"seconds", 10}, {"event", "stderr"}, {"length", 400}}));
        // The pieces written by now are read; the count of the last second comes once it is over.
        static_cast<void>(QTest::qWaitFor([&] { return droppedIn(m_orvane->logText().mid(start)) > 0; }, testTime(10000)));
        QTest::qWait(1200);
        const QString log = m_orvane->logText().mid(start);
        qint64 spanMs = 0;
        const QStringList lines = linesWith(log, " [STDERR]: flood ", &spanMs);
        const qint64 longest = std::accumulate(lines.cbegin(), lines.cend(), qint64(0),
                                               [](qint64 most, const QString &line) { return qMax(most, qint64(line.size())); });
        const qint64 grown = folderSize(m_orvane->logFolder()) - before;
        qInfo("error output: %lld pieces logged over %lld ms (the longest line %lld characters), %lld counted as "
              "dropped; the log grew by %lld bytes",
              qint64(lines.size()), spanMs, longest, droppedIn(log), grown);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.size() <= 5 * (spanMs / 1000 + 2), qPrintable(QString("%1 in %2 ms").arg(lines.size()).arg(spanMs)));
        QVERIFY(droppedIn(log) > 0);
        QVERIFY2(longest < 1024, qPrintable(QString::number(longest)));
        QVERIFY2(grown < 1024 * 1024, qPrintable(QString::number(grown)));
        // The later lines of a piece stay in its line: none starts a line, where it could pass for
        // one of the program's own.
        const QStringList bare = log.split('\n').filter(QRegularExpression(QStringLiteral("^flood \\d")));
        QVERIFY2(bare.isEmpty(), qPrintable(QString("%1 lines of the plugin's own: %2").arg(bare.size()).arg(bare.value(0).left(80))));
        QVERIFY(running());
    }

    // setImage naming a FIFO, in the plugin folder or by an absolute path: the program does not
    // open it and answers the getSettings right behind it at once.
    void aFifoPictureLeavesTheProgramAnswering()
    {
        const QString inside = appData() + "/plugins/" + hostileFolder + "/fifo.png";
        const QString outside = TestEnvironment::instance().home() + "/fifo.png";
        for (const QString &path : {inside, outside})
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        setSteps({QJsonObject{{"send", QJsonObject{{"event", "setImage"}, {"context", "$context"},
                                                   {"payload", QJsonObject{{"image", "fifo.png"}}}}}},
                  QJsonObject{{"send", QJsonObject{{"event", "setImage"}, {"context", "$context"},
                                                   {"payload", QJsonObject{{"image", outside}}}}}},
                  QJsonObject{{"send", QJsonObject{{"event", "getSettings"}, {"context", "$context"}}}}});
        QVERIFY2(pressAndSettle(), qPrintable(m_orvane->logText().right(3000)));
        QList<QJsonObject> log = MainRoad::pluginLog(m_hostileLog);
        qint64 sent = -1;
        qint64 answered = -1;
        for (const QJsonObject &line : log) {
            if (line.value("note").toString() == "steps sent")
                sent = line.value("t").toInteger();
            if (sent >= 0 && line.value("recv").toObject().value("event").toString() == "didReceiveSettings")
                answered = line.value("t").toInteger();
        }
        QVERIFY(sent >= 0 && answered >= sent);
        QVERIFY2(answered - sent < 100, qPrintable(QString("%1 ms").arg(answered - sent)));
        QVERIFY(running());
    }

    // Website keys that send a request to a server whose answer never ends (no length, chunked, a
    // terabyte announced), pressed one after the other: each request goes out, the program stops
    // reading at the answer's head, stays small, and the server is left with a closed connection.
    void websiteRequestsStopAtTheAnswersHead()
    {
        const qint64 peakBefore = ProcessMemory::peakResidentBytes(m_orvane->processId());
        QVERIFY(peakBefore > 0);
        const QStringList paths = EndlessAnswers::paths("website");
        for (int i = 0; i < paths.size(); ++i) {
            m_device->send({{"event", "keyDown"}, {"key", firstWebsiteKey + i}});
            m_device->send({{"event", "keyUp"}, {"key", firstWebsiteKey + i}});
            const qint64 sent = EndlessAnswers::sentFor(m_endless, paths.at(i));
            QVERIFY2(sent >= 0 && sent <= EndlessAnswers::sentLimitBytes,
                     qPrintable(QString("%1: %2 bytes sent").arg(paths.at(i)).arg(sent)));
        }
        const qint64 grown = ProcessMemory::peakResidentBytes(m_orvane->processId()) - peakBefore;
        QVERIFY2(grown < 64 * 1024 * 1024 + ProcessMemory::sanitizerSlackBytes(),
                 qPrintable(QString("the peak grew by %1 MiB").arg(grown >> 20)));
        QVERIFY(running());
    }

    // 1,100 connections to the plugin server and 300 to the test-device server that never speak:
    // past the caps the oldest are closed for newer ones (the test device's newcomers are refused),
    // the silent ones are closed after the time-out, the program does not spin, and afterwards a
    // page and a device get in as before.
    void idleConnectionsAreCappedAndClosed()
    {
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 1400; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, i < 1100 ? m_pluginPort : m_devicePort);
            idle.push_back(std::move(socket));
            // Paced to the program's accept queue: a connection dropped from a full queue stays
            // established on this side for a minute without the program ever seeing it.
            if (i % 25 == 24)
                QTest::qWait(25);
        }
        QTest::qWait(1000);
        QVERIFY2(running(), qPrintable(m_orvane->logText().right(3000)));
        // Every silent connection is gone after the time-outs.
        QVERIFY(QTest::qWaitFor([&] {
            for (const auto &socket : idle) {
                if (socket->state() == QAbstractSocket::ConnectedState)
                    return false;
            }
            return true;
        }, testTime(15000)));
        const QString log = m_orvane->logText();
        QVERIFY(log.contains("not registered"));
        QVERIFY(log.contains("no handshake within 2000 ms"));
        QVERIFY(log.contains("OVTcpServer:") && log.contains("already open"));
        idle.clear();

        const qint64 before = OrvaneProcess::cpuTicks(m_orvane->processId());
        QTest::qWait(2000);
        const qint64 used = OrvaneProcess::cpuTicks(m_orvane->processId()) - before;
        QVERIFY2(used < 100, qPrintable(QString("%1 ticks in 2 s").arg(used)));

        QWebSocket page;
        page.open(QUrl(QString("ws://127.0.0.1:%1").arg(m_pluginPort)));
        QTRY_COMPARE_WITH_TIMEOUT(page.state(), QAbstractSocket::ConnectedState, testTime(10000));
        page.close();
        TestDevicePeer second(m_devicePort);
        second.hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY(!second.waitForEvent("passHello", 15000).isEmpty());
        QVERIFY(running());
    }

    // 1,000 connections to the store page server and 1,000 to the login-token server that never
    // speak: a few are kept at a time, the oldest closed for newer ones; all are closed, and a
    // plugin that connects afterwards registers and is answered.
    void idlePageConnectionsAreClosed()
    {
        QVERIFY(m_orvane->waitForLog("Store websocket server listen successful with port:"));
        const quint16 storePort = storePagePort();
        QVERIFY2(storePort != 0, qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(m_orvane->logText().contains(QString("Login-token server listening on port %1").arg(m_tokenPort)));
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 2000; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, i < 1000 ? storePort : m_tokenPort);
            idle.push_back(std::move(socket));
            // Paced to the program's accept queue, as above.
            if (i % 25 == 24)
                QTest::qWait(25);
        }
        QVERIFY2(QTest::qWaitFor([&] {
            return std::none_of(idle.cbegin(), idle.cend(), [](const auto &socket) {
                return socket->state() == QAbstractSocket::ConnectedState;
            });
        }, testTime(30000)), qPrintable(m_orvane->logText().right(3000)));
        const QString log = m_orvane->logText();
        QVERIFY(log.contains("Store page server: no handshake within"));
        QVERIFY(log.contains("Login-token server: no handshake within"));
        idle.clear();

        QFile go(m_lateGo);
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        QVERIFY2(QTest::qWaitFor([&] { return !note(m_lateLog, "answered").isEmpty(); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(running());
    }

    // 40 connections that send one webConnectDevice without the page token and go silent are
    // closed after the time-out like any other, and the server takes connections again.
    void silentPagesAreClosedAfterTheTimeOut()
    {
        std::vector<std::unique_ptr<QWebSocket>> pages;
        for (int i = 0; i < 40; ++i) {
            auto page = std::make_unique<QWebSocket>();
            QWebSocket *raw = page.get();
            connect(raw, &QWebSocket::connected, raw, [raw] {
                raw->sendTextMessage(R"({"event":"webConnectDevice","payload":{"deviceUUID":"U","serialNumber":"S"}})");
            });
            raw->open(QUrl(QString("ws://127.0.0.1:%1").arg(m_pluginPort)));
            pages.push_back(std::move(page));
        }
        QVERIFY(QTest::qWaitFor([&] {
            return std::all_of(pages.cbegin(), pages.cend(),
                               [](const auto &page) { return page->state() == QAbstractSocket::UnconnectedState; });
        }, testTime(20000)));
        QVERIFY(m_orvane->logText().contains("webConnectDevice refused"));
        QWebSocket later;
        later.open(QUrl(QString("ws://127.0.0.1:%1").arg(m_pluginPort)));
        QTRY_COMPARE_WITH_TIMEOUT(later.state(), QAbstractSocket::ConnectedState, testTime(10000));
        QVERIFY(running());
    }

    // A process that re-opens each of its silent WebSocket connections as soon as it is closed,
    // twice the plugin server's cap of 32 and the store page server's of 8, for at most 15 s: new
    // connections to either still complete their handshake, and a plugin the program started gets
    // in and is answered meanwhile.
    void silentFloodsCannotHoldTheGatesShut()
    {
        const quint16 storePort = storePagePort();
        QVERIFY(storePort != 0);
        const auto address = [](quint16 port) { return QUrl(QString("ws://127.0.0.1:%1").arg(port)); };
        QElapsedTimer flooding;
        flooding.start();
        int opened = 0;
        constexpr int mostOpened = 30000;
        constexpr qint64 mostFloodMs = 15000;
        std::vector<std::unique_ptr<QWebSocket>> flood;
        const auto reopen = [&](QWebSocket *socket, quint16 port) {
            if (flooding.isValid() && flooding.elapsed() < mostFloodMs && opened < mostOpened) {
                ++opened;
                socket->open(address(port));
            }
        };
        for (const auto &[port, count] : {std::pair<quint16, int>{m_pluginPort, 64}, {storePort, 16}}) {
            for (int i = 0; i < count; ++i) {
                flood.push_back(std::make_unique<QWebSocket>());
                QWebSocket *raw = flood.back().get();
                connect(raw, &QWebSocket::disconnected, raw, [&reopen, raw, port = port] {
                    QMetaObject::invokeMethod(raw, [&reopen, raw, port] { reopen(raw, port); }, Qt::QueuedConnection);
                });
                reopen(raw, port);
            }
        }
        QTest::qWait(1000);

        // Fresh connections every 300 ms, and the waiting plugin let go.
        std::vector<std::unique_ptr<QWebSocket>> probes;
        QHash<quint16, int> tried;
        QHash<quint16, int> accepted;
        QFile go(m_throughGo);
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        for (int round = 0; round < 16; ++round) {
            for (const quint16 port : {m_pluginPort, storePort}) {
                probes.push_back(std::make_unique<QWebSocket>());
                connect(probes.back().get(), &QWebSocket::connected, this, [&accepted, port] { ++accepted[port]; });
                probes.back()->open(address(port));
                ++tried[port];
            }
            QTest::qWait(300);
        }
        const bool through = QTest::qWaitFor([&] { return !note(m_throughLog, "answered").isEmpty(); },
                                             testTime(5000));
        QTest::qWait(2000);
        const qint64 floodMs = flooding.elapsed();
        flooding.invalidate();
        flood.clear();
        probes.clear();
        qInfo("silent flood: %d connections opened in %lld ms; handshakes accepted: plugin port %d of %d, store page "
              "%d of %d",
              opened, floodMs, accepted.value(m_pluginPort), tried.value(m_pluginPort), accepted.value(storePort),
              tried.value(storePort));
        QVERIFY2(through, qPrintable(m_orvane->logText().right(3000)));
        for (const quint16 port : {m_pluginPort, storePort})
            QVERIFY2(accepted.value(port) * 4 >= tried.value(port) * 3, qPrintable(QString::number(port)));
        QVERIFY(running());
    }

    // An unregistered connection sending 100 registrations with a 1 MB uuid adds little to the log.
    void peerValuesAreCutInTheLog()
    {
        const qint64 before = folderSize(m_orvane->logFolder());
        QWebSocket peer;
        peer.open(QUrl(QString("ws://127.0.0.1:%1").arg(m_pluginPort)));
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QAbstractSocket::ConnectedState, testTime(10000));
        // The registrations come faster than the time-out closes the connection.
        const QString uuid(1024 * 1024, QChar('u'));
        const QString message = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"event", "registerPlugin"}, {"uuid", uuid}}).toJson(QJsonDocument::Compact));
        for (int i = 0; i < 100; ++i)
            peer.sendTextMessage(message);
        // The server may close the socket mid-flood; the log is judged either way.
        static_cast<void>(QTest::qWaitFor([&] { return peer.bytesToWrite() == 0; }, testTime(20000)));
        QTest::qWait(3000);
        const qint64 grown = folderSize(m_orvane->logFolder()) - before;
        QVERIFY2(grown < 1024 * 1024, qPrintable(QString::number(grown)));
        QVERIFY(m_orvane->logText().contains("refused for UUID"));
        QVERIFY(running());
    }

    // SIGTERM while a plugin's download waits on a server that never answers: the program exits 0
    // without a crash dump, and the settings it held back are on disk.
    void quittingWhileADownloadWaitsExitsCleanly()
    {
        HttpTestServer silent;
        QVERIFY(silent.listen());
        silent.setHandler([](const HttpTestServer::Request &) {
            HttpTestServer::Response response;
            response.silent = true;
            return response;
        });
        const auto settings = [](int kept) {
            return QJsonObject{{"send", QJsonObject{{"event", "setSettings"}, {"context", "$context"},
                                                    {"payload", QJsonObject{{"kept", kept}}}}}};
        };
        setSteps({settings(1), QJsonObject{{"send", QJsonObject{{"event", "getSettings"}, {"context", "$context"}}}},
                  settings(2),
                  QJsonObject{{"send", QJsonObject{{"event", "downUrlFile"}, {"url", silent.url("/never")},
                                                   {"name", "never.bin"}}}}});
        // The idle connections before may have pushed the test device out: it greets again.
        m_device = std::make_unique<TestDevicePeer>(m_devicePort);
        m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
        QVERIFY(!m_device->waitForEvent("passHello", 15000).isEmpty());
        QVERIFY(pressAndSettle());
        QVERIFY(QTest::qWaitFor([&] { return !silent.requests().isEmpty(); }, testTime(10000)));
        m_device.reset();
        QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
        QVERIFY(QDir(appData() + "/dumps").entryList(QDir::Files).isEmpty());
        QFile file(m_pagePath + "/manifest.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject actions = QJsonDocument::fromJson(file.readAll()).object().value("Actions").toObject();
        const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, 1);
        const QJsonObject key = actions.value(QString("%1,%2").arg(place.x()).arg(place.y())).toObject();
        QCOMPARE(key.value("Settings").toObject().value("kept").toInt(), 2);
    }
};

ORVANE_TEST_MAIN(TestHostilePeers)
#include "tst_hostilepeers.moc"
