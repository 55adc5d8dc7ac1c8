/*
 * Builds a complete MCP test setup on disk, runs the real program on it and watches the result
 * from the device, the plugin's log and a Node client. The order matters: prepare() writes the
 * profiles, ports and settings that start() hands to a separate process, and attachDevice() then
 * needs that process running. While placing the actions, prepare() also works out the listing the
 * MCP server should answer, which expectedListing() returns for comparison. Waits that depend on
 * the test's own allow-list server keep the event loop turning, as that server lives in this
 * process.
 */
#include "mcproad.h"

#include "configfile.h"
#include "freeport.h"
#include "mainroad.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
// The allow-list entry and the device's hello must carry the same identifier, so both take it from
// here.
const QString deviceId = QStringLiteral("MCP-1");

// Gives a single state, so 0 is the one valid index; prepare() relies on this when it points an
// action past its states.
QJsonArray states(const QString &title)
{
    return QJsonArray{QJsonObject{{"Image", ""}, {"Title", title}}};
}

// Puts the action into the page's manifest under the coordinates, written to disk.
bool store(const ProfileData &page, const QString &coordinates, const QJsonObject &action)
{
    // The new entry is added to the page's present actions, because the whole Actions object is
    // handed over and not just the change. An entry already at the coordinates is replaced, and
    // the flush runs only if the insertion succeeded.
    OVProfileManager *profiles = OVProfileManager::instance();
    QJsonObject actions =
        profiles->getProfileData(page.profileName, page.profilePath).manifest.object().value("Actions").toObject();
    actions.insert(coordinates, action);
    return profiles->onInsertActions(page.profileName, page.profilePath, actions) && profiles->flushManifests();
}
}

QString McpRoad::clientScript()
{
    return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/mcp/node/mcpclient.mjs");
}

// Reports the first thing that is lacking, so a second one shows up only after the first is
// installed. token() runs secret-tool, and client() needs both node and the SDK.
QString McpRoad::missing()
{
    if (QStandardPaths::findExecutable("node").isEmpty())
        return "node is not installed (see scripts/install-deps.sh)";
    if (QStandardPaths::findExecutable("secret-tool").isEmpty())
        return "secret-tool is not installed (libsecret-tools)";
    if (!QFile::exists(ORVANE_TEST_SOURCE_DIR "/mcp/node/node_modules/@modelcontextprotocol/sdk/package.json"))
        return "the MCP client SDK is not installed: run scripts/install-deps.sh --tests";
    return QString();
}

bool McpRoad::prepare(int extraPages, int keysPerPage)
{
    // The allow-list server is a member, since the program may ask it long after prepare() has
    // returned. A port of 0 means that no server or free port was had.
    m_devicePort = MainRoad::listTestDevice(m_allowList, deviceId);
    m_port = freeLoopbackPort();
    if (m_devicePort == 0 || m_port == 0 || !MainRoad::installPlugin(TestEnvironment::instance().appData()))
        return false;
    m_pluginLog = TestEnvironment::instance().home() + "/road.log";
    ConfigFile::setValue("MCP/Port", m_port);
    Utilities::saveCurrentDevice(MainRoad::model);

    // The first two calls make two pages of one profile; the third makes a separate profile, which
    // lets the tests reach an action outside the current one.
    OVProfileManager *profiles = OVProfileManager::instance();
    const ProfileData main = profiles->createProfile(MainRoad::model, QString());
    const ProfileData secondPage = profiles->createPageProfile(MainRoad::model, main.profileName, {});
    const ProfileData other = profiles->createProfile(MainRoad::model, QString());
    if (main.isEmpty() || secondPage.isEmpty() || other.isEmpty())
        return false;
    const QString road = MainRoad::actionUUID;
    m_contexts.first = MainRoad::placeStates(main, MainRoad::coordinatesOf(1), road, states("First"), {{"which", "first"}});
    m_contexts.second = MainRoad::placeStates(main, MainRoad::coordinatesOf(2), road, states("Second"));
    m_contexts.hidden = MainRoad::placeStates(main, "0,-1", road, states("Hidden"), {{"which", "hidden"}});
    m_contexts.nextPage =
        MainRoad::placeStates(main, MainRoad::coordinatesOf(3), QStringLiteral("com.verrow.orvane.page.next"), states("Next"));
    m_contexts.pastStates = MainRoad::placeStates(secondPage, MainRoad::coordinatesOf(1), road, states("Past"));
    m_contexts.otherProfile = MainRoad::placeStates(other, MainRoad::coordinatesOf(2), road, states("Other"));
    // The first action again on the second profile, under the same identifier.
    QJsonObject copy = profiles->getProfileData(main.profileName, main.profilePath)
                           .manifest.object().value("Actions").toObject().value(MainRoad::coordinatesOf(1)).toObject();
    // The copy keeps its ActionID and changes only settings and states, so both profiles hold an
    // action with one identifier and the tests can tell them apart by "which" and the title.
    m_contexts.firstActionID = copy.value("ActionID").toString();
    copy.insert("Settings", QJsonObject{{"which", "other profile"}});
    copy.insert("States", states("Copy"));
    if (!store(other, MainRoad::coordinatesOf(1), copy))
        return false;
    // The past-states action points at a state its list does not have.
    QJsonObject past = profiles->getProfileData(secondPage.profileName, secondPage.profilePath)
                           .manifest.object().value("Actions").toObject().value(MainRoad::coordinatesOf(1)).toObject();
    // States holds one entry, at index 0, so index 1 has no title to find. That is why the
    // expected listing gives this action an empty description.
    past.insert("State", 1);
    if (!store(secondPage, MainRoad::coordinatesOf(1), past))
        return false;

    QJsonArray pages{main.profileName, secondPage.profileName};
    // A page's keys are listed in its manifest's key order.
    const QMap<QString, Listed> firstPage{{MainRoad::coordinatesOf(1), {m_contexts.first, "First"}},
                                          {MainRoad::coordinatesOf(2), {m_contexts.second, "Second"}},
                                          {MainRoad::coordinatesOf(3), {m_contexts.nextPage, "Next"}}};
    // The order follows the page list: first page, second page, then the extra ones. The action at
    // "0,-1" is left out on purpose, as it must not appear in the answer.
    QList<QList<Listed>> pageListings{firstPage.values(), {{m_contexts.pastStates, ""}}};
    for (int extra = 0; extra < extraPages; ++extra) {
        const ProfileData page = profiles->createPageProfile(MainRoad::model, main.profileName, {});
        if (page.isEmpty())
            return false;
        pages.append(page.profileName);
        QMap<QString, Listed> byCoordinates; // the manifest's key order
        for (int key = 1; key <= keysPerPage; ++key) {
            // Page and key are both in the title, so it is unique: extra page 0, key 2 gives
            // "P0K2". The page number counts from 0, the key from 1.
            const QString title = QString("P%1K%2").arg(extra).arg(key);
            const QString coordinates = MainRoad::coordinatesOf(key);
            byCoordinates.insert(coordinates, {MainRoad::placeStates(page, coordinates, road, states(title)), title});
        }
        pageListings.append(byCoordinates.values());
    }
    // Saved after the loop, when the list of pages is complete.
    OVProfileManager::saveProfilePages({{"Current", main.profileName}, {"Pages", pages}}, main.profileName,
                                       main.profilePath);
    // Makes the first profile the model's current one. The flush that follows matters because the
    // program is another process and sees only what is on disk.
    Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
    if (!profiles->flushManifests())
        return false;

    // Keys are listed in the order of their coordinates, which is that of keys 1 and 2.
    const QList<Listed> otherListing{{m_contexts.first, "Copy"}, {m_contexts.otherProfile, "Other"}};
    m_listing.clear();
    // The order of the profiles is taken from the manager and not assumed, and the expected
    // listing is joined in that order. Names that match neither profile add nothing.
    for (const ProfileInformation &profile : profiles->getDeviceSerialNumberProfileNameList(MainRoad::model, QString())) {
        if (profile.profileName == main.profileName) {
            for (const QList<Listed> &page : pageListings)
                m_listing += page;
        } else if (profile.profileName == other.profileName) {
            m_listing += otherListing;
        }
    }
    return !m_contexts.first.isEmpty() && !m_contexts.hidden.isEmpty() && !m_contexts.pastStates.isEmpty()
           && !m_contexts.otherProfile.isEmpty() && !m_contexts.nextPage.isEmpty();
}

const McpRoad::Contexts &McpRoad::contexts() const
{
    return m_contexts;
}

// JSON arrays compare in order, so a right set of entries in a wrong order fails. The first
// action's context appears twice, once as "First" and once as "Copy".
QJsonArray McpRoad::expectedListing() const
{
    QJsonArray list;
    for (const Listed &listed : m_listing)
        list.append(QJsonObject{{"context", listed.context}, {"describe", listed.describe}});
    return list;
}

// The setting and the environment are written before the launch, because a process gets its
// environment when it starts. With the server off, only the plugin's connection is awaited, as no
// listening line is expected then.
bool McpRoad::start(bool mcpOn, const QString &platform)
{
    ConfigFile::setValue("MCP/Enabled", mcpOn);
    m_program = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
    m_program->environment().insert("NODE_PATH", "/usr/share/nodejs");
    // The plugin writes to the same file that pluginLog() reads, which is how the tests see what
    // reached it.
    m_program->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
    m_program->environment().insert("QT_QPA_PLATFORM", platform);
    if (!m_program->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY))
        || !m_program->waitForLog(MainRoad::pluginFolder + " is now connected"))
        return false;
    return !mcpOn || m_program->waitForLog("MCP server listening on");
}

// The device goes first, so it is no longer connected while the program shuts down. Without a
// started program the result is 0.
int McpRoad::stop()
{
    m_device.reset();
    return m_program ? m_program->stop() : 0;
}

// Valid only after start(), which creates the process object; before that the pointer is null.
OrvaneProcess &McpRoad::program()
{
    return *m_program;
}

// The hello being accepted is not enough: the key must also have reached the plugin, which is read
// from its log. Tests can then send to a key the plugin already knows.
bool McpRoad::attachDevice()
{
    m_device = std::make_unique<TestDevicePeer>(m_devicePort);
    m_device->hello(MainRoad::vid, MainRoad::pid, deviceId);
    if (m_device->waitForEvent("passHello", 15000).isEmpty())
        return false;
    return QTest::qWaitFor([&] { return !pluginMessages("willAppear", m_contexts.second).isEmpty(); }, testTime(15000));
}

void McpRoad::drainDevice()
{
    if (m_device)
        m_device->socket().readAll();
}

void McpRoad::detachDevice()
{
    m_device.reset();
}

quint16 McpRoad::port() const
{
    return m_port;
}

// The host is inserted as given, so an IPv6 address must come with its square brackets.
QString McpRoad::address(const QString &host) const
{
    return QString("http://%1:%2").arg(host).arg(m_port);
}

// Asks the store on each call, so a token renewed meanwhile is picked up. A timeout and a failed
// lookup both give an empty result.
QByteArray McpRoad::token() const
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", "MCP/Token"});
    if (!tool.waitForFinished(testTime(10000)) || tool.exitCode() != 0)
        return QByteArray();
    return tool.readAllStandardOutput().trimmed();
}

// Needs a program started on a platform with real windows; the default of start(), offscreen,
// shows none to a window manager.
QString McpRoad::openSettingsWindow()
{
    const QString main = WindowDriver::waitForNamedWindow(m_program->processId(), "orvane");
    if (main.isEmpty())
        return QString();
    // A window can be found by name before it has drawn its content or handles clicks, hence the
    // pause before the gear is used.
    QTest::qWait(500);
    return WindowDriver::openSettings(m_program->processId(), main);
}

// Searches from the bottom row upwards, so the first wide run met is the lowest one. The colours
// are compared exactly, so the picture must be unscaled and stored without loss.
QPoint McpRoad::renewButton(const QImage &page)
{
    const QColor field(61, 61, 61);
    const QColor ground(48, 48, 48);
    for (int y = page.height() - 1; y >= 0; --y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = page.pixelColor(x, y) == field ? run + 1 : 0;
            // Goes on until the run is at least 150 pixels wide and the next pixel has another
            // colour, which leaves x on the field's last pixel. Narrower patches of the same grey
            // are passed over.
            if (run < 150 || (x + 1 < page.width() && page.pixelColor(x + 1, y) == field))
                continue;
            int last = -1;
            // The buttons end where the page's ground goes on for a while, before the page's scroll bar.
            for (int right = x + 1, plain = 0; right < page.width() && plain < 40; ++right) {
                // Any pixel that is not ground resets the count, so gaps under 40 pixels between
                // buttons don't end the search. With buttons at 410 to 470 and 480 to 540, it
                // stops at 580 with last at 540.
                plain = page.pixelColor(right, y) == ground ? plain + 1 : 0;
                if (plain == 0)
                    last = right;
            }
            // Steps 12 pixels in from the right edge to land on the button: 540 gives 528. With
            // nothing right of the field the point is null, and no higher row is tried.
            return last > x ? QPoint(last - 12, y) : QPoint();
        }
    }
    return QPoint();
}

// Every failure comes back as an object with "error", so callers check one value and need no
// separate status.
QJsonObject McpRoad::client(const QString &scenario, const QStringList &arguments, const QString &host, int timeoutMs)
{
    QProcess node;
    node.setWorkingDirectory(QFileInfo(clientScript()).path());
    node.start("node", QStringList{clientScript(), scenario, address(host), QString::fromLatin1(token())} + arguments);
    if (!node.waitForStarted(testTime(10000)))
        return {{"error", "node did not start"}};
    // The event loop runs meanwhile: the test device's allow-list is served from it.
    QTest::qWaitFor([&] { return node.state() == QProcess::NotRunning; }, testTime(timeoutMs));
    // The process is killed and then awaited, because a QProcess must not be destroyed while its
    // program still runs.
    if (node.state() != QProcess::NotRunning) {
        node.kill();
        node.waitForFinished();
        return {{"error", "the client did not finish: " + QString::fromUtf8(node.readAllStandardError())}};
    }
    // Only the last line counts as the answer, so a scenario may print other lines before it.
    // Splitting empty output still gives one empty element, so last() is valid and the parse
    // failure leads to the error below.
    const QList<QByteArray> lines = node.readAllStandardOutput().trimmed().split('\n');
    const QJsonObject seen = QJsonDocument::fromJson(lines.last()).object();
    if (seen.isEmpty())
        return {{"error", QString::fromUtf8(lines.last() + node.readAllStandardError())}};
    return seen;
}

QList<QJsonObject> McpRoad::pluginLog() const
{
    return MainRoad::pluginLog(m_pluginLog);
}

// The log is read afresh on each call, which makes this usable as a condition to poll, as in
// attachDevice().
QList<QJsonObject> McpRoad::pluginMessages(const QString &event, const QString &context) const
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : pluginLog()) {
        // A log line without a received message gives an empty object here, whose event is empty
        // and so doesn't match a named one.
        QJsonObject message = line.value("recv").toObject();
        if (message.value("event").toString() == event && message.value("context").toString() == context) {
            message.insert("t", line.value("t").toString());
            found.append(message);
        }
    }
    return found;
}
