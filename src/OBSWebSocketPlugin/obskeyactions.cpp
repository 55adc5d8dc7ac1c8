#include "obskeyactions.h"

#include "obsscenes.h"
#include "obssettingsrename.h"
#include "obswebsocketclient.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.obsstudio.");
const char *const actionNames[] = {"record", "stream",     "virtualcamera", "studiomode", "screenshot", "transition",
                                   "scene",  "source",     "mixeraudio",    "shortcutup", "shortcutdn"};
const char *const toggleNames[] = {"record", "stream", "virtualcamera", "studiomode"};

int stateFor(bool on)
{
    return on ? 0 : 1;
}
}

OBSKeyActions::OBSKeyActions(OBSWebSocketClient *client, const OBSScenes *scenes, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_scenes(scenes)
{
    using C = OBSWebSocketClient;
    connect(client, &C::sigConnectStateChanged, this, &OBSKeyActions::onConnectStateChanged);
    connect(client, &C::sigGetVersion, this, &OBSKeyActions::onGetVersion);
    connect(client, &C::sigGetRecordDirectory, this, &OBSKeyActions::onGetRecordDirectory);
    connect(client, &C::sigGetStreamStatus, this, &OBSKeyActions::onGetStreamStatus);
    connect(client, &C::sigGetRecordStatus, this, &OBSKeyActions::onGetRecordStatus);
    connect(client, &C::sigGetReplayBufferStatus, this, &OBSKeyActions::onGetReplayBufferStatus);
    connect(client, &C::sigGetVirtualCamStatus, this, &OBSKeyActions::onGetVirtualCamStatus);
    connect(client, &C::sigGetStudioModeEnabled, this, &OBSKeyActions::onGetStudioModeEnabled);
    connect(client, &C::sigOBSStreamStateChanged, this, &OBSKeyActions::onOBSStreamStateChanged);
    connect(client, &C::sigOBSRecordStateChanged, this, &OBSKeyActions::onOBSRecordStateChanged);
    connect(client, &C::sigOBSPauseStateChanged, this, &OBSKeyActions::onOBSPauseStateChanged);
    connect(client, &C::sigOBSReplayBufferStateChanged, this, &OBSKeyActions::onOBSReplayBufferStateChanged);
    connect(client, &C::sigOBSVirtualcamStateChanged, this, &OBSKeyActions::onOBSVirtualcamStateChanged);
    connect(client, &C::sigOBSStudioModeStateChanged, this, &OBSKeyActions::onOBSStudioModeStateChanged);
}

QString OBSKeyActions::actionUUID(const char *name)
{
    return prefix + QLatin1String(name);
}

bool OBSKeyActions::isOBSAction(const QString &actionUUID)
{
    for (const char *name : actionNames) {
        if (actionUUID == OBSKeyActions::actionUUID(name))
            return true;
    }
    return false;
}

QString OBSKeyActions::screenshotPath(const QString &folder, const QDateTime &time)
{
    return QDir::toNativeSeparators(folder + "/" + "Screenshot " + time.toString("yyyy-MM-dd hh-mm-ss-zzz") + "."
                                    + "png");
}

QList<OBSActionInfo> OBSKeyActions::actions() const
{
    QMutexLocker lock(&obsActionsMutex);
    return obsActions;
}

void OBSKeyActions::updateSettings(const QString &actionUUID, const QString &context, const QJsonObject &settings)
{
    QMutexLocker lock(&obsActionsMutex);
    for (OBSActionInfo &entry : obsActions) {
        if (entry.actionUUID == actionUUID && entry.context == context) {
            entry.settings = settings;
            return;
        }
    }
}

bool OBSKeyActions::isOn(const QString &actionUUID) const
{
    if (actionUUID == OBSKeyActions::actionUUID("record"))
        return recordStatus.outputActive();
    if (actionUUID == OBSKeyActions::actionUUID("stream"))
        return streamStatus.outputActive();
    if (actionUUID == OBSKeyActions::actionUUID("virtualcamera"))
        return virtualCamActive;
    if (actionUUID == OBSKeyActions::actionUUID("studiomode"))
        return studioModeActive;
    return false;
}

void OBSKeyActions::willAppear(const QString &actionUUID, const QString &context, const QJsonObject &settings)
{
    if (!isOBSAction(actionUUID))
        return;
    StateChanges changes;
    {
        QMutexLocker lock(&obsActionsMutex);
        bool found = false;
        for (OBSActionInfo &entry : obsActions) {
            if (entry.actionUUID == actionUUID && entry.context == context) {
                entry.settings = settings;
                found = true;
                break;
            }
        }
        if (!found)
            obsActions.append({actionUUID, context, settings});
        for (const char *name : toggleNames) {
            // While OBS is away a toggle key shows off, whatever OBS last said.
            if (actionUUID == OBSKeyActions::actionUUID(name))
                changes.append({context, stateFor(obsConnected && isOn(actionUUID))});
        }
    }
    emitStates(changes);
}

void OBSKeyActions::willDisappear(const QString &actionUUID, const QString &context)
{
    QMutexLocker lock(&obsActionsMutex);
    for (qsizetype i = 0; i < obsActions.size(); ++i) {
        if (obsActions.at(i).actionUUID == actionUUID && obsActions.at(i).context == context) {
            obsActions.removeAt(i);
            return;
        }
    }
}

void OBSKeyActions::keyDown(const QString &actionUUID, const QJsonObject &settings, bool)
{
    if (actionUUID == OBSKeyActions::actionUUID("record"))
        m_client->toggleRecord();
    else if (actionUUID == OBSKeyActions::actionUUID("stream"))
        m_client->toggleStream();
    else if (actionUUID == OBSKeyActions::actionUUID("virtualcamera"))
        m_client->toggleVirtualCam();
    else if (actionUUID == OBSKeyActions::actionUUID("studiomode"))
        m_client->setStudioModeEnabled(!studioModeActive);
    else if (actionUUID == OBSKeyActions::actionUUID("screenshot"))
        sendScreenshot();
    else if (actionUUID == OBSKeyActions::actionUUID("transition"))
        m_client->triggerStudioModeTransition();
    else if (actionUUID == OBSKeyActions::actionUUID("scene"))
        m_client->setCurrentProgramScene(settings.value("scene").toString());
    else if (actionUUID == OBSKeyActions::actionUUID("source"))
        sendSourceToggle(settings);
    else if (actionUUID == OBSKeyActions::actionUUID("mixeraudio"))
        m_client->toggleInputMute(settings.value("mixerSourceId").toString());
}

void OBSKeyActions::keyUp(const QString &, const QJsonObject &, bool)
{
    // The shortcut keys run their hotkeys themselves; no OBS action acts on release.
}

void OBSKeyActions::onSceneRenamed(const QString &oldName, const QString &newName, bool isScene)
{
    rename([&](const QString &actionUUID, QJsonObject &settings) {
        return OBSSettingsRename::sceneRenamed(actionUUID, settings, oldName, newName, isScene);
    });
}

void OBSKeyActions::onInputRenamed(const QString &oldName, const QString &newName)
{
    rename([&](const QString &actionUUID, QJsonObject &settings) {
        return OBSSettingsRename::inputRenamed(actionUUID, settings, oldName, newName);
    });
}

void OBSKeyActions::rename(const std::function<bool(const QString &, QJsonObject &)> &rule)
{
    SettingsChanges changes;
    {
        QMutexLocker lock(&obsActionsMutex);
        for (OBSActionInfo &entry : obsActions) {
            if (rule(entry.actionUUID, entry.settings))
                changes.append({entry.context, entry.settings});
        }
    }
    for (const auto &change : std::as_const(changes))
        emit sigSetSettings(change.first, change.second);
}

void OBSKeyActions::sendSourceToggle(const QJsonObject &settings)
{
    const QString scene = settings.value("scene").toString();
    const OBSSceneItem item = m_scenes->sceneItem(scene, settings.value("sourceId").toString());
    // A member of a group is addressed through its group.
    const QString target = item.groupName().isEmpty() ? scene : item.groupName();
    m_client->setSceneItemEnabled(target, item.sceneItemId(), !item.sceneItemEnabled());
}

void OBSKeyActions::sendScreenshot()
{
    if (recordDirectory.isEmpty())
        recordDirectory = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    m_client->saveSourceScreenshot(m_scenes->currentProgramSceneName(), "png",
                                   screenshotPath(recordDirectory, QDateTime::currentDateTime()), -1, -1, -1);
}

void OBSKeyActions::onConnectStateChanged(bool isConnected)
{
    StateChanges changes;
    {
        QMutexLocker lock(&obsActionsMutex);
        obsConnected = isConnected;
        if (isConnected)
            return;
        for (const char *name : toggleNames)
            changes += statesOf(actionUUID(name), false);
    }
    emitStates(changes);
}

OBSKeyActions::StateChanges OBSKeyActions::statesOf(const QString &actionUUID, bool on) const
{
    StateChanges changes;
    for (const OBSActionInfo &entry : obsActions) {
        if (entry.actionUUID == actionUUID)
            changes.append({entry.context, stateFor(on)});
    }
    return changes;
}

void OBSKeyActions::emitStates(const StateChanges &changes)
{
    for (const auto &[context, state] : changes)
        emit sigSetState(context, state);
}

void OBSKeyActions::report(const char *name, bool on, const std::function<void()> &store)
{
    StateChanges changes;
    {
        QMutexLocker lock(&obsActionsMutex);
        store();
        changes = statesOf(actionUUID(name), on);
    }
    emitStates(changes);
}

void OBSKeyActions::onGetVersion(const QString &, OBSVersion version)
{
    obsVersion = version;
}

void OBSKeyActions::onGetRecordDirectory(const QString &, const QString &directory)
{
    recordDirectory = directory;
}

void OBSKeyActions::onGetStreamStatus(const QString &, OBSOutputStatus status)
{
    report("stream", status.outputActive(), [&] { streamStatus = status; });
}

void OBSKeyActions::onGetRecordStatus(const QString &, OBSOutputStatus status)
{
    report("record", status.outputActive(), [&] { recordStatus = status; });
}

void OBSKeyActions::onGetReplayBufferStatus(const QString &, bool outputActive)
{
    replayBufferActive = outputActive;
}

void OBSKeyActions::onGetVirtualCamStatus(const QString &, bool outputActive)
{
    report("virtualcamera", outputActive, [&] { virtualCamActive = outputActive; });
}

void OBSKeyActions::onGetStudioModeEnabled(const QString &, bool studioModeEnabled)
{
    report("studiomode", studioModeEnabled, [&] { studioModeActive = studioModeEnabled; });
}

void OBSKeyActions::onOBSStreamStateChanged(bool isStreaming)
{
    report("stream", isStreaming, [&] { streamStatus.setOutputActive(isStreaming); });
}

void OBSKeyActions::onOBSRecordStateChanged(bool isRecording)
{
    report("record", isRecording, [&] { recordStatus.setOutputActive(isRecording); });
}

void OBSKeyActions::onOBSPauseStateChanged(bool isPaused)
{
    recordStatus.setOutputPaused(isPaused);
}

void OBSKeyActions::onOBSReplayBufferStateChanged(bool isReplaying)
{
    replayBufferActive = isReplaying;
}

void OBSKeyActions::onOBSVirtualcamStateChanged(bool isVirtualcamStarted)
{
    report("virtualcamera", isVirtualcamStarted, [&] { virtualCamActive = isVirtualcamStarted; });
}

void OBSKeyActions::onOBSStudioModeStateChanged(bool isStudioMode)
{
    report("studiomode", isStudioMode, [&] { studioModeActive = isStudioMode; });
}
