#pragma once

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class HttpTestServer;
class OrvaneProcess;
class ReportScript;
struct ProfileData;

// What the main-road test and benchmark set up in a fresh home: the road plugin installed in the
// data folder, and a profile whose key holds the plugin's action.
namespace MainRoad {
inline const QString pluginFolder = QStringLiteral("com.verrow.test.road.ovPlugin");
inline const QString actionUUID = QStringLiteral("com.verrow.test.road.action");
// The model the test device stands in for, as the test-device edition knows it.
inline const QString model = QStringLiteral("Orvane[TavrikSV3]");
inline const QString vid = QStringLiteral("0x6603");
inline const QString pid = QStringLiteral("0x1014");

// The test-device port and allow-list address in the settings file the program reads.
void configure(quint16 port, const QString &allowListAddress);
// Serves from allowList a list admitting the road's model (or the model of deviceVid and devicePid)
// as deviceId and configures it with a free test-device port; that port, 0 when the server cannot listen.
quint16 listTestDevice(HttpTestServer &allowList, const QString &deviceId, const QString &deviceVid = vid,
                       const QString &devicePid = pid);

// Sets the program to run on the recording back end, every model admitted: devices are its
// "VID:PID:SERIAL" entries joined by commas, its reports come from the FIFO and its hand-overs go
// to records; the road plugin logs to pluginLog.
void useRecordingDevices(OrvaneProcess &program, const QString &devices, const QString &fifo, const QString &records,
                         const QString &pluginLog);

// Starts the program in an X window as a user would, nothing written before: its devices the
// recording back end's "VID:PID:SERIAL" entries joined by commas, every model admitted, its hand-overs
// written to records when a path is given; the main window once it shows, empty when it did not.
QRect startOnRecordingDevices(OrvaneProcess &program, const QString &devices, const QString &records = {});
// Starts the program in the fresh home folder as a user would, in an X window, every model admitted,
// on the recording back end with the one device ("VID:PID:SERIAL"): its reports come from script,
// made on the FIFO "reports.fifo" there, and its hand-overs go to "records.txt" there. The main
// window once the device was handed its first records; empty when it was not.
QRect startWithReports(OrvaneProcess &program, ReportScript &script, const QString &home, const QString &device);
// Creates the model's main profile for the serial number and makes that device the current one, on
// disk before the program is started; the profile, empty on failure.
ProfileData makeCurrentDevice(const QString &model, const QString &serialNumber);

// Installs the build folder under the prefix with `cmake --install` (the cmake program given), as a
// user installs it; empty when it did, otherwise what cmake said.
QString installBuild(const QString &cmake, const QString &buildDir, const QString &prefix);

// Copies tests/tools/roadplugin.js with its manifest into <appData>/plugins; with
// interactiveBackground its manifest offers its action as an interactive background.
bool installPlugin(const QString &appData, bool interactiveBackground = false);
// Gives the installed road plugin's action these states in its manifest.
bool setPluginStates(const QString &appData, const QJsonArray &states);
// Makes the model's current profile hold the plugin's action on the key at location, written to
// disk; its context.
QString placeAction(const QString &model, const QString &serialNumber, int location);

// Saves a plain 72 x 72 picture of the colour into the page's Images folder; its file name, empty on failure.
QString savePicture(const ProfileData &page, const QColor &colour);
// Adds an action of the type to the page's key at location, with a picture of its own in the page's
// Images folder so that the key has something to send, written to disk; the action's plugin context,
// empty on failure.
QString placeOnPage(const ProfileData &page, int location, const QString &type, const QJsonObject &settings = {});
// Adds an action of the type to the page's key at coordinates ("column,row") whose state shows image
// (a file name in the page's Images folder or a data URI), with the multi-action items given, written
// to disk; the action's plugin context, empty on failure.
QString placeImage(const ProfileData &page, const QString &coordinates, const QString &type, const QString &image,
                   const QJsonObject &settings = {}, const QJsonArray &items = {});
// The same with the action's whole state list (each state {"Image", "Title"}).
QString placeStates(const ProfileData &page, const QString &coordinates, const QString &type, const QJsonArray &states,
                    const QJsonObject &settings = {}, const QJsonArray &items = {});
// The Settings of a hotkey action of one key (Control held when ctrl), in the press mode given
// (0 one click, 1 long press).
QJsonObject hotkeySettings(int mode, bool ctrl, int keyCode);
// The code the key-pad reports for its key at location; -1 when none does.
int keyCode(int location);
// The "column,row" text of the model's key at location.
QString coordinatesOf(int location);
// The action of the page's key at location as the page's manifest.json on disk holds it.
QJsonObject storedAction(const ProfileData &page, int location);
// The first action of the type that any scene under the data folder holds on disk; empty when none does.
QJsonObject storedActionOfType(const QString &appData, const QString &type);
// The "column,row" that action is stored under; empty when no scene holds one.
QString storedPlaceOfType(const QString &appData, const QString &type);

// One hand-over the recording back end wrote to its record file.
struct DeviceRecord
{
    int type = 0;
    int location = 0;
    QByteArray payload;
};
// The records the file holds for the device of the serial number, oldest first.
QList<DeviceRecord> deviceRecords(const QString &path, const QString &serialNumber);
// Waits for the first of them: a key-pad is connected a second after the window shows and is then
// handed what it shows.
bool waitForDeviceRecords(const QString &path, const QString &serialNumber);

// The lines the road plugin wrote to its log, oldest first.
QList<QJsonObject> pluginLog(const QString &path);
// The messages of the event the road plugin received, oldest first.
QList<QJsonObject> pluginMessages(const QString &logPath, const QString &event);
// The registration information of each start of the road plugin, oldest first.
QList<QJsonObject> pluginStarts(const QString &logPath);
// Whether the road plugin received the event for the context.
bool pluginHeard(const QString &logPath, const QString &event, const QString &context);
// A picture that is mostly the road plugin's red.
bool isRed(const QImage &picture);
// A picture whose middle is mostly blue.
bool isBlue(const QImage &picture);
// A key's pressed look: the picture shrunk, dark around it.
bool isPressedLook(const QImage &picture);

// Has the road plugin, started with ORVANE_ROAD_SEND naming sendFile, send the commands; true once
// it took them.
bool pluginSends(const QString &sendFile, const QJsonArray &commands);
// The plugin command that sets the context's key to a plain picture of the colour.
QJsonObject setImage(const QString &context, const QColor &colour);

// A device whose key holds the road plugin's action: the key's pictures it was sent so far, oldest
// first, and its press (true) and release (false) of the key.
struct PressedKey
{
    std::function<QList<QImage>()> pictures;
    std::function<void(bool)> press;
};
// Makes the key show the plugin's picture and know its pressed look (one press, held until the
// plugin's answer showed pressed), then presses it again: held until two pictures came (the press's
// and the plugin's answer) or the wait ran out, released, and waited on for one more picture. The
// index in key.pictures() of the second press's first picture; -1 when the first press did not show
// the plugin's picture. The plugin started with ORVANE_ROAD_SEND naming sendFile.
qsizetype pressUnchangedKey(const PressedKey &key, const QString &sendFile, const QString &context);
// What is wrong with the pictures of that second press, which must be its pressed look, the
// plugin's picture (the same pressed look again) and the release's picture; empty when nothing is.
QString unchangedKeyPressFault(const QList<QImage> &press);
// The picture of a test device's setImage line for the key at location; null for any other line.
QImage keyPicture(const QJsonObject &line, int location);
// The key pictures a recording back end's record file holds for the device's key at location,
// oldest first.
QList<QImage> recordedPictures(const QString &recordFile, const QString &serialNumber, int location);
}
