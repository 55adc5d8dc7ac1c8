/*
 * Drives the program from outside and watches the results: one helper starts it and connects a
 * test device, one runs xdotool, one follows the device's messages until the expected keys are
 * drawn, and one looks up a stored setting.
 */
#include "sceneroad.h"

#include "mainroad.h"
#include "orvaneprocess.h"
#include "settingsfixture.h"
#include "testdevicepeer.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

bool SceneRoad::startWithTestDevice(std::unique_ptr<OrvaneProcess> &orvane, std::unique_ptr<TestDevicePeer> &device,
                                    quint16 port, const QString &deviceId)
{
    orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
    orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
    if (!orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)) || !orvane->waitForLog("Run a.exec()."))
        return false;
    device = std::make_unique<TestDevicePeer>(port);
    device->hello(MainRoad::vid, MainRoad::pid, deviceId);
    return !device->waitForEvent("passHello", 15000).isEmpty();
}

bool SceneRoad::xdotool(const QStringList &arguments, QString *output)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // Also false when xdotool cannot be started or runs past ten seconds; output is then left as
    // it was.
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return true;
}

bool SceneRoad::deviceShows(TestDevicePeer &device, const QSet<int> &locations)
{
    QDeadlineTimer deadline(testTime(15000));
    bool cleared = false;
    QSet<int> shown;
    while (!deadline.hasExpired()) {
        const QByteArray line = device.readLine(50);
        // The set is judged only when no line came, so a surplus picture close behind still
        // counts: with {1, 2} expected, 1, 2 and 3 in a row do not match.
        if (line.isEmpty()) {
            if (cleared && shown == locations)
                return true;
            continue;
        }
        const QJsonObject message = QJsonDocument::fromJson(line).object();
        if (message.value("event") == "clearAllDisplay") {
            // Pictures from before the latest clear do not count.
            cleared = true;
            shown.clear();
        } else if (message.value("event") == "setImage") {
            shown.insert(message.value("payload").toObject().value("actionLocation").toInt());
        }
    }
    return false;
}

QString SceneRoad::currentProfile()
{
    const QSettings stored(SettingsFixture::configFilePath(), QSettings::IniFormat);
    // Keys carry their group path, so the suffix finds the entry whatever groups precede it; the
    // first match is returned, or an empty string when there is none.
    for (const QString &key : stored.allKeys()) {
        if (key.endsWith(QLatin1String("DeviceConfig/ovProfileName")))
            return stored.value(key).toString();
    }
    return QString();
}
