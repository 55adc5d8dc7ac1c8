/*
 * Sets up, starts and observes a run of the program under test. Setup functions write settings, a
 * profile store and the plugin's folder to disk, which has to happen before the program starts,
 * because it is a separate process. The start functions pass the device back end through
 * environment variables and then wait for the main window. Afterwards the test learns what
 * happened from files: the back end's record file, the plugin's log and the manifests. These are
 * read afresh on each call, so waiting is done by polling the same readers. The picture tests at
 * the end judge what a key was sent by its colours.
 */
#include "mainroad.h"

#include "configfile.h"
#include "devicedatasheet.h"
#include "freeport.h"
#include "httptestserver.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "testfiles.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <algorithm>

void MainRoad::configure(quint16 port, const QString &allowListAddress)
{
    ConfigFile::setValue(QStringLiteral("TestDevice/Port"), port);
    ConfigFile::setValue(QStringLiteral("TestDevice/AllowListAddress"), allowListAddress);
}

// The settings are written last, once the server listens, so a return of 0 leaves them untouched.
quint16 MainRoad::listTestDevice(HttpTestServer &allowList, const QString &deviceId, const QString &deviceVid,
                                 const QString &devicePid)
{
    if (!allowList.listen())
        return 0;
    const QByteArray list = QJsonDocument(QJsonObject{{"DeviceList", QJsonArray{QJsonObject{
        {"VID", deviceVid}, {"PID", devicePid}, {"DeviceID", deviceId}}}}}).toJson();
    // The handler captures the list by value because it is called after this function has
    // returned.
    allowList.setHandler(
        [list](const HttpTestServer::Request &request) { return HttpTestServer::fileResponse(request, list); });
    const quint16 port = freeLoopbackPort();
    configure(port, allowList.url());
    return port;
}

// Fills in the environment and starts nothing, so it has to run before program.start(), as
// startWithReports() does.
void MainRoad::useRecordingDevices(OrvaneProcess &program, const QString &devices, const QString &fifo,
                                   const QString &records, const QString &pluginLog)
{
    // Node looks in the NODE_PATH folders for modules it does not find beside the script, here the
    // system-wide ones.
    program.environment().insert("NODE_PATH", "/usr/share/nodejs");
    program.environment().insert("ORVANE_ROAD_LOG", pluginLog);
    // For the device "0x6603:0x1014:A1" and the home /h, startWithReports() gets
    // "recording:0x6603:0x1014:A1,everymodel,script=/h/reports.fifo,out=/h/records.txt". The three
    // texts are filled in by one arg() call, so a percent sign in a path is not taken for a place
    // marker.
    program.environment().insert("ORVANE_DEVICE_BACKEND",
                                 QString("recording:%1,everymodel,script=%2,out=%3").arg(devices, fifo, records));
}

QRect MainRoad::startOnRecordingDevices(OrvaneProcess &program, const QString &devices, const QString &records)
{
    program.environment().insert("QT_QPA_PLATFORM", "xcb");
    // There is no script= part here, so no FIFO has to exist, and out= is left off when no record
    // path was given.
    program.environment().insert("ORVANE_DEVICE_BACKEND", "recording:" + devices + ",everymodel"
                                                              + (records.isEmpty() ? QString() : ",out=" + records));
    if (!program.start())
        return {};
    QRect main;
    // Windows up to 1000 pixels wide do not count as the main window, so a smaller one found first
    // keeps the wait going.
    const bool shown = QTest::qWaitFor(
        [&] { return (main = WindowDriver::mainWindow(program.processId())).width() > 1000; }, testTime(30000));
    // After a wait that ran out, main may still hold the rectangle of a narrower window, so the
    // result of the wait decides and not the rectangle.
    return shown ? main : QRect();
}

QRect MainRoad::startWithReports(OrvaneProcess &program, ReportScript &script, const QString &home,
                                 const QString &device)
{
    const QString fifo = home + "/reports.fifo";
    const QString records = home + "/records.txt";
    // The FIFO is made before the program starts, since the program is given its path in the
    // environment.
    if (!QDir().mkpath(home) || !script.create(fifo))
        return {};
    program.environment().insert("QT_QPA_PLATFORM", "xcb");
    useRecordingDevices(program, device, fifo, records, home + "/road.log");
    if (!program.start())
        return {};
    const QRect main = WindowDriver::waitForMainWindow(program.processId(), 1000);
    // The order matters: the script is opened once the window is there, and records are awaited
    // after that. The serial number is the third field of the device entry, "A1" in
    // "0x6603:0x1014:A1", and it picks out the lines in the record file.
    if (main.isEmpty() || !script.open(fifo) || !waitForDeviceRecords(records, device.section(':', 2, 2)))
        return {};
    return main;
}

QString MainRoad::installBuild(const QString &cmake, const QString &buildDir, const QString &prefix)
{
    QProcess install;
    // Error output is merged in, so that the text returned on failure holds cmake's error messages
    // too.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(cmake, {"--install", buildDir, "--prefix", prefix});
    // The wait also fails when cmake could not be started, so this text covers both cases.
    if (!install.waitForFinished(testTime(120000)))
        return QStringLiteral("cmake --install did not end");
    const QString said = QString::fromLocal8Bit(install.readAll());
    // An empty result means success to the caller, so a failure without any output gets a text of
    // its own.
    if (install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("cmake --install failed") : said;
    return {};
}

// The parameter model hides the namespace's constant of the same name, so any model can be set up.
ProfileData MainRoad::makeCurrentDevice(const QString &model, const QString &serialNumber)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(model, serialNumber);
    if (main.isEmpty())
        return {};
    Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, serialNumber, QString());
    Utilities::saveCurrentDevice(model);
    Utilities::saveCurrentSerialNumber(serialNumber);
    // The profile counts as made only when the flush succeeded; otherwise the caller gets an empty
    // one, although the device settings were already saved.
    return store->flushManifests() ? main : ProfileData();
}

bool MainRoad::installPlugin(const QString &appData, bool interactiveBackground)
{
    const QString folder = appData + "/plugins/" + pluginFolder;
    if (!QDir().mkpath(folder))
        return false;
    // QFile::copy() does not overwrite, so a script from an earlier install must go first. The
    // result is ignored because in a fresh folder there is nothing to remove.
    QFile::remove(folder + "/plugin.js");
    if (!QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/roadplugin.js", folder + "/plugin.js"))
        return false;
    const QJsonObject action{{"UUID", actionUUID},
                             {"Name", "Road"},
                             {"States", QJsonArray{QJsonObject{{"Image", ""}}}},
                             {"Controllers", QJsonArray{"Keypad"}}};
    QJsonObject manifest{{"Name", "Road"},     {"Version", "1.0"},
                         {"CodePath", "plugin.js"}, {"Actions", QJsonArray{action}},
                         {"SDKVersion", 2},    {"OS", QJsonArray{}}};
    // Without the flag the key is left out of the manifest altogether and not written as false.
    if (interactiveBackground)
        manifest.insert("InteractiveBackground", true);
    QFile file(folder + "/manifest.json");
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(manifest).toJson()) > 0;
}

// Needs installPlugin() to have run: a missing or unreadable manifest parses to an empty object,
// whose action list is empty, and gives false.
bool MainRoad::setPluginStates(const QString &appData, const QJsonArray &states)
{
    const QString path = appData + "/plugins/" + pluginFolder + "/manifest.json";
    QJsonObject manifest = QJsonDocument::fromJson(readFile(path)).object();
    QJsonArray actions = manifest.value("Actions").toArray();
    if (actions.isEmpty())
        return false;
    // Qt's JSON values are copies, so the changed action has to be put back into the array, the
    // array into the manifest and the manifest into the file. Other keys of the action and the
    // manifest stay as they were.
    QJsonObject action = actions.at(0).toObject();
    action.insert("States", states);
    actions.replace(0, action);
    manifest.insert("Actions", actions);
    writeFile(path, QJsonDocument(manifest).toJson());
    return true;
}

QString MainRoad::placeAction(const QString &model, const QString &serialNumber, int location)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(model, serialNumber);
    // The action goes onto the main profile's current page, which has a name and a path of its
    // own, while the device settings saved below name the main profile.
    const ProfileData page = store->getCurrentPageProfileData(main);
    if (page.isEmpty())
        return QString();
    const QPoint place = Utilities::getCoordinatesByLocation(model, location);
    const QString actionID = store->getTheUniqueActionID();
    const QJsonObject action{{"UUID", actionUUID},
                             {"ActionID", actionID},
                             {"Name", "Road"},
                             {"Settings", QJsonObject{}},
                             {"State", 0},
                             {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}}};
    const QString coordinates = QString("%1,%2").arg(place.x()).arg(place.y());
    // The object passed holds this one key, and the store replaces the page's whole "Actions"
    // object, so the page ends up with this action alone. placeStates() is the one that keeps the
    // others.
    if (!store->onInsertActions(page.profileName, page.profilePath, QJsonObject{{coordinates, action}}))
        return QString();
    Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, serialNumber, QString());
    // On disk before the program is started to read it.
    if (!store->flushManifests())
        return QString();
    // The manifest keeps the ID with its hyphens, while the context is the same ID without them:
    // "ab-12" becomes "ab12". Compare plugin messages with this returned form.
    return QString(actionID).remove('-');
}

// Inverts the data sheet's mapping by trying the codes 1 to 255 in turn; should several map to the
// location, the lowest is returned.
int MainRoad::keyCode(int location)
{
    for (int code = 1; code < 256; ++code) {
        if (DeviceDatasheet::mapToSoftwareLocation(model, code) == location)
            return code;
    }
    return -1;
}

QString MainRoad::coordinatesOf(int location)
{
    const QPoint place = Utilities::getCoordinatesByLocation(model, location);
    return QString("%1,%2").arg(place.x()).arg(place.y());
}

// Reads the file and not the profile store, so it shows what has really been written. A missing
// file, key or action gives an empty object at each step of the chain.
QJsonObject MainRoad::storedAction(const ProfileData &page, int location)
{
    QFile file(page.profilePath + "/manifest.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value("Actions")
        .toObject()
        .value(coordinatesOf(location))
        .toObject();
}

QString MainRoad::savePicture(const ProfileData &page, const QColor &colour)
{
    const QString picture = OVProfileManager::instance()->getCustomImagesName(page.profilePath, "png");
    QImage plain(72, 72, QImage::Format_RGB32);
    plain.fill(colour);
    // The Images folder may not exist yet, and saving a picture does not create it.
    if (!QDir().mkpath(page.profilePath + "/Images") || !plain.save(page.profilePath + "/Images/" + picture))
        return QString();
    return picture;
}

QString MainRoad::placeOnPage(const ProfileData &page, int location, const QString &type, const QJsonObject &settings)
{
    // Plain green passes neither isRed() nor isBlue(), so this picture cannot be mistaken for one
    // of the plugin's colours.
    const QString picture = savePicture(page, Qt::green);
    if (picture.isEmpty())
        return QString();
    return placeImage(page, coordinatesOf(location), type, picture, settings);
}

QString MainRoad::placeImage(const ProfileData &page, const QString &coordinates, const QString &type,
                             const QString &image, const QJsonObject &settings, const QJsonArray &items)
{
    return placeStates(page, coordinates, type, QJsonArray{QJsonObject{{"Image", image}, {"Title", ""}}}, settings,
                       items);
}

QString MainRoad::placeStates(const ProfileData &page, const QString &coordinates, const QString &type,
                              const QJsonArray &states, const QJsonObject &settings, const QJsonArray &items)
{
    OVProfileManager *store = OVProfileManager::instance();
    const QString actionID = store->getTheUniqueActionID();
    // The name is the last dotted part of the type: "com.verrow.test.road.action" gives "action".
    QJsonObject action{{"UUID", type},
                             {"ActionID", actionID},
                             {"Name", type.section('.', -1)},
                             {"Settings", settings},
                             {"State", 0},
                             {"States", states}};
    if (!items.isEmpty())
        action.insert("Actions", items);
    // The store replaces the whole "Actions" object.
    QJsonObject actions =
        store->getProfileData(page.profileName, page.profilePath).manifest.object().value("Actions").toObject();
    // Starting from the page's present actions keeps its other keys. An action already at these
    // coordinates is replaced.
    actions.insert(coordinates, action);
    if (!store->onInsertActions(page.profileName, page.profilePath, actions) || !store->flushManifests())
        return QString();
    return QString(actionID).remove('-');
}

QJsonObject MainRoad::hotkeySettings(int mode, bool ctrl, int keyCode)
{
    return QJsonObject{{"Coalesce", true},
                       {"hotkeyRadioButtonIndex", mode},
                       {"Hotkeys", QJsonArray{QJsonObject{{"KeyCtrl", ctrl}, {"VKeyCode", keyCode}}}}};
}

namespace {
// The first action of the type any scene under the data folder holds, with the place it is stored under.
std::pair<QString, QJsonObject> storedOfType(const QString &appData, const QString &type)
{
    // The iterator promises no order of files, so with matches in several scenes it is open which
    // one is returned. Tests that need a certain one should have a single action of the type.
    QDirIterator manifests(appData + "/profiles", {"manifest.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (manifests.hasNext()) {
        QFile file(manifests.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject actions = QJsonDocument::fromJson(file.readAll()).object().value("Actions").toObject();
        // Looks at the actions directly on a page; items nested inside a multi-action are not
        // searched. Within one manifest the places come in the sorted order of their keys.
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            if (it.value().toObject().value("UUID").toString() == type)
                return {it.key(), it.value().toObject()};
        }
    }
    return {};
}
}

QJsonObject MainRoad::storedActionOfType(const QString &appData, const QString &type)
{
    return storedOfType(appData, type).second;
}

QString MainRoad::storedPlaceOfType(const QString &appData, const QString &type)
{
    return storedOfType(appData, type).first;
}

// A file that cannot be opened gives an empty list, the same as a file without records for the
// device, which lets waitForDeviceRecords() poll before the file exists.
QList<MainRoad::DeviceRecord> MainRoad::deviceRecords(const QString &path, const QString &serialNumber)
{
    QList<DeviceRecord> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // A line reads "record", serial number, type, location and base64 payload, separated by
        // single spaces. "record A1 5 3 -" gives type 5, location 3 and an empty payload. The
        // count of five also drops the empty piece after the last newline.
        if (fields.size() == 5 && fields[0] == "record" && fields[1] == serialNumber.toUtf8())
            found.append({fields[2].toInt(), fields[3].toInt(),
                          fields[4] == "-" ? QByteArray() : QByteArray::fromBase64(fields[4])});
    }
    return found;
}

bool MainRoad::waitForDeviceRecords(const QString &path, const QString &serialNumber)
{
    return QTest::qWaitFor([&] { return !deviceRecords(path, serialNumber).isEmpty(); }, testTime(20000));
}

// Each line is one JSON object. A line that does not parse stays in the list as an empty object,
// which pluginStarts() then passes over.
QList<QJsonObject> MainRoad::pluginLog(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

QList<QJsonObject> MainRoad::pluginStarts(const QString &logPath)
{
    QList<QJsonObject> starts;
    for (const QJsonObject &line : pluginLog(logPath)) {
        if (line.contains("info"))
            starts.append(line.value("info").toObject());
    }
    return starts;
}

QList<QJsonObject> MainRoad::pluginMessages(const QString &logPath, const QString &event)
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : pluginLog(logPath)) {
        // Lines without "recv" yield an empty message whose event is the empty text, so the event
        // asked for must not be empty.
        const QJsonObject message = line.value("recv").toObject();
        if (message.value("event").toString() == event)
            found.append(message);
    }
    return found;
}

bool MainRoad::pluginHeard(const QString &logPath, const QString &event, const QString &context)
{
    const QList<QJsonObject> messages = pluginMessages(logPath, event);
    return std::any_of(messages.cbegin(), messages.cend(), [&context](const QJsonObject &message) {
        return message.value("context").toString() == context;
    });
}

bool MainRoad::isRed(const QImage &picture)
{
    if (picture.isNull())
        return false;
    // One pixel decides, so the picture may be shrunk or framed as long as its centre is red:
    // (200, 20, 20) passes, (200, 90, 20) does not.
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return centre.red() > 180 && centre.green() < 70 && centre.blue() < 70;
}

bool MainRoad::isBlue(const QImage &picture)
{
    if (picture.isNull())
        return false;
    // Scaling the middle third smoothly down to one pixel takes its average, so a small mark on
    // the blue does not spoil the result. For a 72-pixel key this is the 24 x 24 square starting
    // at (24, 24).
    const QImage middle = picture.copy(picture.width() / 3, picture.height() / 3, picture.width() / 3,
                                       picture.height() / 3)
                              .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QColor mean = middle.pixelColor(0, 0);
    return mean.blue() > 180 && mean.red() < 70 && mean.green() < 70;
}

// On a 72-pixel key the band is 3 pixels wide and covers rows 18 to 53. Plain red or blue has a
// lightness of about 127, so a picture that reaches the edge is far from the limit of 40.
bool MainRoad::isPressedLook(const QImage &picture)
{
    if (picture.isNull())
        return false;
    // The band along the left edge, a twentieth of the key wide, away from the corners.
    const QImage band = picture.copy(0, picture.height() / 4, qMax(1, picture.width() / 20), picture.height() / 2)
                            .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return band.pixelColor(0, 0).lightness() < 40;
}

bool MainRoad::pluginSends(const QString &sendFile, const QJsonArray &commands)
{
    // Written aside and renamed, so that the plugin never reads half of it.
    QFile file(sendFile + ".part");
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(commands).toJson()) <= 0)
        return false;
    // Closing writes out what is still buffered, so the file is complete before it gets its final
    // name.
    file.close();
    // QFile::rename() does not replace an existing file, so this gives false while an earlier
    // batch still lies there. The file's disappearance is the sign that the plugin took the
    // commands.
    return QFile::rename(sendFile + ".part", sendFile)
           && QTest::qWaitFor([&sendFile] { return !QFile::exists(sendFile); }, testTime(10000));
}

QJsonObject MainRoad::setImage(const QString &context, const QColor &colour)
{
    QImage plain(72, 72, QImage::Format_RGB32);
    plain.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    plain.save(&buffer, "PNG");
    // The picture travels inside the message as a data URI, so the plugin needs no file.
    const QString image = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    return QJsonObject{{"event", "setImage"},
                       {"context", context},
                       {"action", actionUUID},
                       {"payload", QJsonObject{{"image", image}}}};
}

// Works through blue, pressed red and released red, with at holding the index of the last match.
// Each search starts one past it, so an older picture cannot satisfy a later step, and pictures in
// between that fail the test are skipped.
qsizetype MainRoad::pressUnchangedKey(const PressedKey &key, const QString &sendFile, const QString &context)
{
    // The index of the first picture at from or later that passes the test; -1 when none came.
    const auto waitFor = [&key](qsizetype from, const std::function<bool(const QImage &)> &test) {
        qsizetype found = -1;
        // Each poll fetches the whole list and scans it again from the same index, so
        // key.pictures() must only grow at its end and keep its order.
        const bool came = QTest::qWaitFor(
            [&] {
                const QList<QImage> pictures = key.pictures();
                for (qsizetype i = from; i < pictures.size() && found < 0; ++i)
                    found = test(pictures.at(i)) ? i : -1;
                return found >= 0;
            },
            testTime(15000));
        return came ? found : -1;
    };
    const auto pressedRed = [](const QImage &picture) { return isRed(picture) && isPressedLook(picture); };
    const auto releasedRed = [](const QImage &picture) { return isRed(picture) && !isPressedLook(picture); };
    // Another picture first, so that the plugin's answer is told from what the key showed before.
    qsizetype at = key.pictures().size();
    // The starting count was taken before this, so a blue picture that arrives while pluginSends()
    // is still waiting is found too.
    if (!pluginSends(sendFile, {setImage(context, Qt::blue)}))
        return -1;
    if ((at = waitFor(at, [](const QImage &picture) { return isBlue(picture) && !isPressedLook(picture); })) < 0)
        return -1;
    key.press(true);
    if ((at = waitFor(at + 1, pressedRed)) < 0)
        return -1;
    key.press(false);
    if ((at = waitFor(at + 1, releasedRed)) < 0)
        return -1;
    // The key as it stands, pressed again: held until the press and the plugin's answer came.
    const auto any = [](const QImage &) { return true; };
    // With the released red at index 7, pressed is 8. The key is held until index 9 exists, for
    // the press and the plugin's answer, and the last wait is for index 10, the release.
    const qsizetype pressed = at + 1;
    key.press(true);
    // The outcome is deliberately not checked: the index is returned in any case, and
    // unchangedKeyPressFault() reports a wrong number of pictures.
    waitFor(pressed + 1, any);
    key.press(false);
    waitFor(pressed + 2, any);
    return pressed;
}

QString MainRoad::unchangedKeyPressFault(const QList<QImage> &press)
{
    // The count is checked first, since the tests below read the elements 0 to 2.
    if (press.size() != 3)
        return QString("%1 pictures, not 3").arg(press.size());
    if (!isRed(press.at(0)) || !isPressedLook(press.at(0)))
        return QStringLiteral("the first is not the pressed look of the plugin's picture");
    // QImage compares contents, so the plugin's answer must match the first picture pixel for
    // pixel.
    if (press.at(1) != press.at(0))
        return QStringLiteral("the plugin's picture is not the pressed look again");
    if (!isRed(press.at(2)) || isPressedLook(press.at(2)))
        return QStringLiteral("the release's is not the plugin's picture");
    return QString();
}

QImage MainRoad::keyPicture(const QJsonObject &line, int location)
{
    const QJsonObject payload = line.value("payload").toObject();
    if (line.value("event").toString() != "setImage" || payload.value("actionLocation").toInt() != location)
        return QImage();
    // The image is read as bare base64, without the data URI prefix that setImage() puts in front.
    // Data that cannot be decoded gives a null picture too.
    return QImage::fromData(QByteArray::fromBase64(payload.value("image").toString().toLatin1()));
}

QList<QImage> MainRoad::recordedPictures(const QString &recordFile, const QString &serialNumber, int location)
{
    QList<QImage> pictures;
    for (const DeviceRecord &record : deviceRecords(recordFile, serialNumber)) {
        // Type 5 is the kind of record taken as a key picture. One that cannot be decoded stays in
        // the list as a null image, so the indices still follow the records.
        if (record.type == 5 && record.location == location)
            pictures.append(QImage::fromData(record.payload));
    }
    return pictures;
}
