#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class OrvaneProcess;
class TestDevicePeer;

// What the scene road tests share: xdotool, the pictures a test device receives and the current
// profile the program stored.
namespace SceneRoad {
// Starts the test-device program in an X window of the test's home and says hello from a test
// device of the road's model; false when the program or the device did not come up.
bool startWithTestDevice(std::unique_ptr<OrvaneProcess> &orvane, std::unique_ptr<TestDevicePeer> &device,
                         quint16 port, const QString &deviceId);
// Runs xdotool; its output, trimmed, in output when given.
bool xdotool(const QStringList &arguments, QString *output = nullptr);
// Waits for a clearAllDisplay followed by pictures for exactly these keys.
bool deviceShows(TestDevicePeer &device, const QSet<int> &locations);
// The (only) device's current profile as the program stored it in its settings file.
QString currentProfile();
}
