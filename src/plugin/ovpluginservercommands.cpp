// The command dispatcher: every text a connection sends is one command named by its "event".
#include "ovpluginserver.h"
#include "pluginlog.h"

#include "downloadtarget.h"
#include "monitorapplicationstool.h"
#include "openfailures.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "peertext.h"
#include "pluginconnectiongate.h"
#include "plugindownloads.h"
#include "pluginloglimit.h"
#include "screencapturer.h"
#include "simplespectrumanalyzer.h"
#include "socketstate.h"
#include "utilities.h"
#include "utilitiesmac.h"
#include "webpageopener.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

struct OVPluginServer::Command
{
    QPointer<QWebSocket> socket;
    QString text; // the command as sent
    QJsonObject object;
    QString action;
    QString context;
    QString device;
    QJsonObject payload;
};

// Who may send a command: any accepted connection, only one registered as a plugin or inspector,
// or only the program's own device page.
enum class Sender { Any, Registered, DevicePage };

struct OVPluginServer::CommandRow
{
    Sender sender = Sender::Registered;
    std::function<void(OVPluginServer *, const Command &)> run; // none: the name is ignored
};

namespace {

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

bool isHttpAddress(const QString &address)
{
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    return scheme == "http" || scheme == "https";
}
}

const QHash<QString, OVPluginServer::CommandRow> &OVPluginServer::commandTable()
{
    using S = OVPluginServer;
    static const QHash<QString, CommandRow> table = [] {
        QHash<QString, CommandRow> rows;
        // Names of events the server sends are not commands.
        for (const char *name : {"keyDown", "keyUp", "willAppear", "willDisappear", "deviceDidConnect",
                                 "deviceDidDisconnect", "applicationDidLaunch", "applicationDidTerminate",
                                 "systemDidWakeUp", "titleParametersDidChange", "didReceiveSettings",
                                 "didReceiveGlobalSettings", "propertyInspectorDidAppear",
                                 "propertyInspectorDidDisappear", "dialDown", "dialUp", "dialRotate", "touchTap",
                                 "setFeedback"})
            rows.insert(name, CommandRow{Sender::Any, nullptr});
        const auto registered = [&rows](const char *name, std::function<void(S *, const Command &)> run) {
            rows.insert(name, CommandRow{Sender::Registered, std::move(run)});
        };
        const auto open = [&rows](const char *name, std::function<void(S *, const Command &)> run) {
            rows.insert(name, CommandRow{Sender::Any, std::move(run)});
        };
        const auto devicePage = [&rows](const char *name, std::function<void(S *, const Command &)> run) {
            rows.insert(name, CommandRow{Sender::DevicePage, std::move(run)});
        };
        registered("setTitle", [](S *s, const Command &c) {
            emit s->sigSetTitle(c.context, text(c.payload, "title"), c.payload.value("target").toInt(0),
                                c.payload.value("state").toInt(-1));
        });
        registered("setAcImgTop", [](S *s, const Command &c) { emit s->sigShowAcTop(c.context, text(c.payload, "image")); });
        registered("setImage", [](S *s, const Command &c) {
            emit s->sigSetImage(c.context, text(c.payload, "image"), c.payload.value("target").toInt(0),
                                c.payload.value("state").toInt(-1));
        });
        registered("showAlert", [](S *s, const Command &c) { emit s->sigShowAlert(c.context); });
        registered("showOk", [](S *s, const Command &c) { emit s->sigShowOk(c.context); });
        registered("getSettings", [](S *s, const Command &c) { emit s->sigGetSettings(c.context); });
        registered("exitFullScreen", [](S *s, const Command &c) { emit s->sigExitAcTop(c.context); });
        registered("setSettings", [](S *s, const Command &c) { emit s->sigSetSettings(c.context, c.payload); });
        registered("getGlobalSettings", [](S *s, const Command &c) { emit s->sigGetGlobalSettings(c.context); });
        registered("setGlobalSettings", [](S *s, const Command &c) { emit s->sigSetGlobalSettings(c.context, c.payload); });
        registered("setState", [](S *s, const Command &c) { emit s->sigSetState(c.context, c.payload.value("state").toInt(0)); });
        registered("switchToProfile", [](S *s, const Command &c) {
            emit s->sigSwitchToProfile(c.context, c.action, c.device, text(c.payload, "profile"));
        });
        registered("onSwitchToFolderProfile", [](S *s, const Command &c) {
            emit s->sigSwitchFolderProfile(c.context, c.action, c.device, c.payload.value("settings").toObject());
        });
        registered("onSwitchFromFolderProfile",
                   [](S *s, const Command &c) { emit s->sigSwitchFromFolderProfile(c.context, c.action, c.device); });
        registered("openTouchbarSecondaryMenu", [](S *s, const Command &c) {
            emit s->sigTouchbarTofolder(c.context, c.action, c.device, c.payload.value("actions").toArray());
        });
        registered("exitTouchbarSecondaryMenu",
                   [](S *s, const Command &c) { emit s->sigTouchbarFormfolder(c.context, c.action, c.device); });
        registered("enterGatheringEvent",
                   [](S *s, const Command &c) { emit s->sigTouchbarEnterGatheringEvent(c.context, c.action, c.device); });
        registered("sendToPropertyInspector",
                   [](S *s, const Command &c) { emit s->sigSendToPropertyInspector(c.context, c.text, c.action); });
        registered("sendToPlugin",
                   [](S *s, const Command &c) { emit s->sigSendToPlugin(c.context, c.text, c.action, c.payload); });
        registered("sendToDevice", [](S *s, const Command &c) { emit s->sigSendToDevice(c.context, c.action, c.payload); });
        // Raw device commands: only from the program's own device page.
        devicePage("webSendToDevice",
                   [](S *s, const Command &c) { emit s->sigWebSendToDevice(c.context, c.action, c.payload, c.socket); });
        devicePage("webConnectDevice", [](S *s, const Command &c) { s->onWebConnectDevice(c); });
        registered("downUrlFile", [](S *s, const Command &c) { s->onDownUrlFile(c); });
        registered("webSaveJson", [](S *s, const Command &c) { s->onWebSaveJson(c); });
        open("registerWebRequiredCommand",
             [](S *s, const Command &c) { emit s->sigRegisterWebRequiredCommand(text(c.object, "command"), c.socket); });
        registered("openUrl", [](S *s, const Command &c) { s->onOpenUrl(c); });
        registered("logMessage", [](S *s, const Command &c) { s->onLogMessage(c); });
        registered("setBackground", [](S *s, const Command &c) {
            s->onSetBackground(c.socket, c.device, text(c.payload, "image"), c.payload.value("clearIcon").toBool(false));
        });
        registered("stopBackground", [](S *s, const Command &c) {
            s->onStopBackground(c.socket, c.device, c.payload.value("clearIcon").toBool(false));
        });
        registered("registrationScreenSaverEvent", [](S *s, const Command &c) {
            s->onRegistrationScreenSaverEvent(c.socket, c.action, c.context, c.device);
        });
        registered("setText", [](S *s, const Command &c) { s->onLogMessage(c); });
        registered("getUserInfo", [](S *s, const Command &c) { s->sendUserInfo(c.socket); });
        for (const char *name : {"getScreenshot", "startAudioCapture", "stopAudioCapture", "getSystemAudioVolume"})
            registered(name, [](S *s, const Command &c) { s->onCaptureRequest(c); });
        open("registerPlugin", [](S *s, const Command &c) { s->registerConnection(c, false); });
        open("registerPropertyInspector", [](S *s, const Command &c) { s->registerConnection(c, true); });
        registered("getDetectedSensorsData", [](S *s, const Command &c) { emit s->sigGetDetectedSensorsData(c.text); });
        registered("setRGB", [](S *s, const Command &c) { emit s->sigSetRGB(c.context, c.action, c.payload); });
        registered("triggerKey", [](S *s, const Command &c) { emit s->sigPluginTriggerKey(c.context, c.action, c.payload); });
        return rows;
    }();
    return table;
}

void OVPluginServer::onTextMessageReceived(QPointer<QWebSocket> socket, const QString &message)
{
    Command command;
    command.socket = socket;
    command.text = message;
    command.object = QJsonDocument::fromJson(message.toUtf8()).object();
    command.action = text(command.object, "action");
    command.context = text(command.object, "context");
    command.device = text(command.object, "device");
    command.payload = command.object.value("payload").toObject();
    noteFirstMessage(socket, command.object);

    const auto &table = commandTable();
    const QString event = text(command.object, "event");
    // Names only: payloads may hold a user's settings.
    qCDebug(lcPlugin) << "Received event" << PeerText::cut(event) << "for context" << PeerText::cut(command.context);
    const auto row = table.constFind(event);
    if (row == table.cend() || !row->run)
        return;
    if (row->sender == Sender::Registered && !isRegisteredConnection(socket))
        return;
    if (row->sender == Sender::DevicePage && !isDevicePage(socket, row.key()))
        return;

    CommandSender sender;
    sender.fromConnection = true;
    if (!OVPluginManager::isInstancePointerRelease()) {
        const PluginCode entry = OVPluginManager::instance()->getPluginCode(socket);
        if (entry.registered) {
            sender.uuid = entry.pluginUUID;
            sender.inspector = entry.isPropertyInspector;
            if (!entry.isPropertyInspector)
                sender.pluginFolder = entry.pluginPath;
        }
    }
    // Restored afterwards: a slot may send events whose answers arrive in a nested loop.
    const CommandSender outer = std::exchange(currentSender, sender);
    row->run(this, command);
    currentSender = outer;
}

OVPluginServer::CommandSender OVPluginServer::commandSender() const { return currentSender; }

QString OVPluginServer::senderLogName() const
{
    const QString folder = QFileInfo(currentSender.pluginFolder).fileName();
    if (!folder.isEmpty())
        return folder;
    return currentSender.uuid.isEmpty() ? QStringLiteral("(unregistered connection)") : currentSender.uuid;
}

bool OVPluginServer::admitsSenderLine()
{
    return !currentSender.fromConnection || logLimit->admit(senderLogName());
}

bool OVPluginServer::admitsPluginLine(const QString &pluginFolderName)
{
    return !instancePointer || instancePointer->logLimit->admit(pluginFolderName);
}

void OVPluginServer::onLogMessage(const Command &command)
{
    const QString message = text(command.payload, "message");
    if (admitsSenderLine())
        qCInfo(lcPlugin) << "Plugin message" << senderLogName() << PeerText::cut(message);
    emit sigPrintLog(message);
}

void OVPluginServer::onOpenUrl(const Command &command)
{
    const QString address = text(command.payload, "url").trimmed();
    const QString plugin = senderLogName();
    if (!WebPageOpener::isWebAddress(address)) {
        if (admitsSenderLine())
            qCWarning(lcPlugin) << "openUrl refused, only http and https addresses are opened:" << plugin
                                << PeerText::cut(address);
        return;
    }
    WebPageOpener::open(address, [plugin, address] {
        // Told on the server's thread, while a server is there to count the plugin's lines.
        QMetaObject::invokeMethod(OpenFailures::instance(), [plugin, address] {
            if (!instancePointer || !instancePointer->logLimit->admit(plugin))
                return;
            qCCritical(lcPlugin) << "openUrl: no program opened the address of" << plugin << PeerText::cut(address);
            OpenFailures::instance()->reportWebPage(address);
        }, Qt::QueuedConnection);
    });
}

void OVPluginServer::noteFirstMessage(const QPointer<QWebSocket> &socket, const QJsonObject &object)
{
    if (!socket || socket->property("spoke").toBool())
        return;
    socket->setProperty("spoke", true);
    const QJsonValue token = object.value(QLatin1String("token"));
    if (!token.isString() || !pageToken.matches(token.toString()))
        return;
    socket->setProperty("devicePage", true);
    // The page holds the program's own secret: it is not closed for not registering.
    connectionGate->registered(socket);
}

bool OVPluginServer::isDevicePage(const QPointer<QWebSocket> &socket, const QString &event) const
{
    if (!socket)
        return false;
    if (socket->property("devicePage").toBool())
        return true;
    if (!socket->property("refusedDeviceCommand").toBool()) {
        socket->setProperty("refusedDeviceCommand", true);
        qCWarning(lcPlugin).noquote() << QStringLiteral("OVPluginServer: %1 refused: the connection is not the program's device page")
                                    .arg(event);
    }
    return false;
}

void OVPluginServer::registerConnection(const Command &command, bool inspector)
{
    if (OVPluginManager::isInstancePointerRelease())
        return;
    OVPluginManager *manager = OVPluginManager::instance();
    const QString uuid = text(command.object, "uuid");
    const PluginCode existing = manager->getPluginCode(uuid);
    // Only a UUID the host handed out, of the same kind, and not bound to another live connection.
    const bool issued = inspector ? manager->isIssuedPropertyInspectorUUID(uuid)
                                  : (!uuid.isEmpty() && existing.pluginUUID == uuid);
    const bool sameKind = inspector ? (existing.pluginUUID.isEmpty() || existing.isPropertyInspector)
                                    : !existing.isPropertyInspector;
    const bool bound = SocketState::isReachable(existing.socket) && existing.socket != command.socket;
    if (!SocketState::isReachable(command.socket) || !issued || !sameKind || bound) {
        qCWarning(lcPlugin) << "onTextMessageReceived" << (inspector ? "registerPropertyInspector" : "registerPlugin")
                   << "refused for UUID" << PeerText::cut(uuid);
        return;
    }

    connectionGate->registered(command.socket);
    manager->setPluginWebSocket(uuid, command.socket);
    PluginCode entry = manager->getPluginCode(uuid);
    if (entry.pendingWakeUp) {
        systemDidWakeUp(uuid);
        entry.pendingWakeUp = false;
    }
    if (inspector) {
        entry.pluginUUID = uuid;
        entry.isPropertyInspector = true;
        qCInfo(lcPlugin) << "onTextMessageReceived"
                << QString("Property inspector %1 %2 is now connected").arg(uuid, entry.fileName);
        emit sigRegisterPropertyInspector(uuid);
    } else {
        entry.isPropertyInspector = false;
        qCInfo(lcPlugin) << "onTextMessageReceived" << QString("Plugin %1 %2 is now connected").arg(uuid, entry.fileName)
                << "websocket " << command.socket.data();
        QList<ApplicationToMonitor> applications;
        if (!entry.fileName.isEmpty()) {
            const QJsonArray list = manager->getThirdPartyPluginData(entry.fileName)
                                        .value("ApplicationsToMonitor").toObject().value("mac").toArray();
            for (const QJsonValue &value : list) {
                const QString application = value.toString();
                if (application.isEmpty())
                    continue;
                const bool launched = UtilitiesMac::applicationIsLaunched(application);
                if (launched)
                    applicationDidLaunch(uuid, application);
                applications.append({application, launched});
            }
        }
        MonitorApplicationsTool::instance()->addMonitorApplication(uuid, applications);
        emit sigRegisterPlugin(uuid);
    }
    manager->setPluginCode(uuid, entry);
}

void OVPluginServer::onWebConnectDevice(const Command &command)
{
    webConnectSocket = command.socket;
    onKeyBoardDeviceConnect(-1, -1, nullptr);
    onKeyBoardDeviceLanguage(Utilities::getTranslatedFileName(OVCoreConfiguration::getSoftwareUUID()), command.socket);
    const QString deviceUUID = text(command.payload, "deviceUUID");
    const QString serialNumber = text(command.payload, "serialNumber");
    if (!deviceUUID.isEmpty() && !serialNumber.isEmpty())
        emit sigWebConnectDevice(command.socket, deviceUUID, serialNumber);
}

void OVPluginServer::onKeyBoardDeviceLanguage(const QString &language, QPointer<QWebSocket> socket)
{
    sendToWebPage(socket, QJsonObject{{"event", "updateLanguage"}, {"language", language}});
}

void OVPluginServer::onDownUrlFile(const Command &command)
{
    const QString url = text(command.object, "url");
    const QString name = text(command.object, "name");
    if (!isHttpAddress(url)) {
        qCWarning(lcPlugin) << "downUrlFile: only http and https addresses are downloaded";
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (command.object.value("useDialog").toBool(false)) {
        const QPointer<OVPluginServer> self(this);
        saveFileChooser("download", folder + "/" + DownloadTarget::fileNamePart(name), " (*.*);;",
                        [self, url](const QString &target) {
                            if (self && !self->isReleasing && !target.isEmpty())
                                self->downloads->start(url, target);
                        });
        return;
    }
    QString target;
    {
        if (!QDir(folder).mkpath(".")) {
            qCCritical(lcPlugin) << "creating the download folder failed:" << folder;
            return;
        }
        const QString fileName = DownloadTarget::fileNamePart(name);
        if (fileName.isEmpty()) {
            qCWarning(lcPlugin) << "downUrlFile: no file name to save under";
            return;
        }
        target = DownloadTarget::uniquePath(folder, fileName);
    }
    downloads->start(url, target);
}

void OVPluginServer::onWebSaveJson(const Command &command)
{
    const QByteArray json = text(command.object, "jsonString").toUtf8();
    saveFileChooser("download", text(command.object, "name"), "All Files (*)", [json](const QString &target) {
        if (target.isEmpty())
            return;
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            qCWarning(lcPlugin) << "webSaveJson: cannot write" << target << file.errorString();
            return;
        }
        file.write(json);
    });
}

void OVPluginServer::onCaptureRequest(const Command &command)
{
    if (isSleeping)
        return;
    const QString event = text(command.object, "event");
    if (spectrumAnalyzer && (event == "startAudioCapture" || event == "getSystemAudioVolume") && !audioCaptureRunning)
        audioCaptureRunning = spectrumAnalyzer->startCapture(); // a failed start is tried again next time
    if (spectrumAnalyzer && event == "stopAudioCapture" && audioCaptureRunning) {
        spectrumAnalyzer->stopCapture();
        audioCaptureRunning = false;
    }
    QList<QPointer<QWebSocket>> *queue = nullptr;
    if (event == "getScreenshot")
        queue = &screenshotRequestSockets;
    else if (event == "getSystemAudioVolume")
        queue = &volumeRequestSockets;
    // The capturers answer the queued sockets; in editions without the spectrum source level
    // requests stay unanswered.
    if (queue && !queue->contains(command.socket))
        queue->append(command.socket);
    if (event == "getScreenshot")
        screenCapturer->captureScreen();
}
