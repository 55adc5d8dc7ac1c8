#include "obswebsocketclient.h"

#include "obsjson.h"

#include <QHash>
#include <QSet>
#include <functional>

using namespace OBSJson;

namespace {
using EventEmitter = std::function<void(OBSWebSocketClient *, const QJsonObject &)>;

// The events that become signals, by event type.
const QHash<QString, EventEmitter> &eventEmitters()
{
    using C = OBSWebSocketClient;
    static const QHash<QString, EventEmitter> emitters{
        {"ExitStarted", [](C *c, const QJsonObject &) { emit c->sigExitStarted(); }},
        {"CurrentSceneCollectionChanging",
         [](C *c, const QJsonObject &d) { emit c->sigCurrentSceneCollectionChanging(text(d, "sceneCollectionName")); }},
        {"CurrentSceneCollectionChanged",
         [](C *c, const QJsonObject &d) { emit c->sigCurrentSceneCollectionChanged(text(d, "sceneCollectionName")); }},
        {"SceneCollectionListChanged",
         [](C *c, const QJsonObject &d) { emit c->sigSceneCollectionListChanged(textList(d, "sceneCollections")); }},
        {"SceneCreated",
         [](C *c, const QJsonObject &d) { emit c->sigSceneCreated(boolean(d, "isGroup"), text(d, "sceneName")); }},
        {"SceneRemoved",
         [](C *c, const QJsonObject &d) { emit c->sigSceneRemoved(boolean(d, "isGroup"), text(d, "sceneName")); }},
        {"SceneNameChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneNameChanged(text(d, "oldSceneName"), text(d, "sceneName"));
         }},
        {"CurrentProgramSceneChanged",
         [](C *c, const QJsonObject &d) { emit c->sigCurrentProgramSceneChanged(text(d, "sceneName")); }},
        {"CurrentPreviewSceneChanged",
         [](C *c, const QJsonObject &d) { emit c->sigCurrenePreviewSceneChanged(text(d, "sceneName")); }},
        {"SceneListChanged", [](C *c, const QJsonObject &d) { emit c->sigSceneListChanged(array(d, "scenes")); }},
        {"InputCreated", [](C *c, const QJsonObject &d) { emit c->sigInputCreated(OBSInput(d)); }},
        {"InputRemoved", [](C *c, const QJsonObject &d) { emit c->sigInputRemoved(text(d, "inputName")); }},
        {"InputNameChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigInputNameChanged(text(d, "inputName"), text(d, "oldInputName"));
         }},
        {"InputMuteStateChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigInputMuteStateChanged(boolean(d, "inputMuted"), text(d, "inputName"));
         }},
        {"InputVolumeChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigInputVolumeChanged(text(d, "inputName"), real(d, "inputVolumeDb"), real(d, "inputVolumeMul"));
         }},
        {"InputAudioSyncOffsetChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigInputAudioSyncOffsetChanged(integer(d, "inputAudioSyncOffset"), text(d, "inputName"));
         }},
        {"InputAudioTracksChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigInputAudioTracksChanged(object(d, "inputAudioTracks"), text(d, "inputName"));
         }},
        {"InputAudioMonitorTypeChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigInputAudioMonitorTypeChanged(text(d, "inputName"), text(d, "monitorType"));
         }},
        {"SceneItemCreated",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneItemCreated(integer(d, "sceneItemId"), integer(d, "sceneItemIndex"), text(d, "sceneName"),
                                         text(d, "sourceName"));
         }},
        {"SceneItemRemoved",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneItemRemoved(integer(d, "sceneItemId"), text(d, "sceneName"), text(d, "sourceName"));
         }},
        {"SceneItemListReindexed",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneItemListReindexed(OBSSceneItem::listFrom(array(d, "sceneItems")), text(d, "sceneName"));
         }},
        {"SceneItemEnableStateChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneItemEnableStateChanged(boolean(d, "sceneItemEnabled"), integer(d, "sceneItemId"),
                                                    text(d, "sceneName"));
         }},
        {"SceneItemLockStateChanged",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneItemLockStateChanged(integer(d, "sceneItemId"), boolean(d, "sceneItemLocked"),
                                                  text(d, "sceneName"));
         }},
        {"SceneItemSelected",
         [](C *c, const QJsonObject &d) {
             emit c->sigSceneItemSelected(integer(d, "sceneItemId"), text(d, "sceneName"));
         }},
        {"MediaInputPlaybackStarted",
         [](C *c, const QJsonObject &d) { emit c->sigMediaInputPlaybackStarted(text(d, "inputName")); }},
        {"MediaInputPlaybackEnded",
         [](C *c, const QJsonObject &d) { emit c->sigMediaInputPlaybackEnded(text(d, "inputName")); }},
        {"MediaInputActionTriggered",
         [](C *c, const QJsonObject &d) {
             emit c->sigMediaInputActionTriggered(text(d, "inputName"), text(d, "mediaAction"));
         }},
        {"StudioModeStateChanged",
         [](C *c, const QJsonObject &d) { emit c->sigOBSStudioModeStateChanged(boolean(d, "studioModeEnabled")); }},
        {"ScreenshotSaved",
         [](C *c, const QJsonObject &d) { emit c->sigScreenshotSaved(text(d, "savedScreenshotPath")); }},
    };
    return emitters;
}

const QSet<QString> &outputEvents()
{
    static const QSet<QString> events{"StreamStateChanged", "RecordStateChanged", "ReplayBufferStateChanged",
                                      "VirtualcamStateChanged"};
    return events;
}
}

void OBSWebSocketClient::handleEvents(const QJsonObject &event)
{
    const QString eventType = text(event, QStringLiteral("eventType"));
    const QJsonObject data = object(event, QStringLiteral("eventData"));
    if (outputEvents().contains(eventType)) {
        emitOutputState(eventType, text(data, QStringLiteral("outputState")));
        return;
    }
    const auto emitter = eventEmitters().constFind(eventType);
    if (emitter != eventEmitters().constEnd())
        (*emitter)(this, data);
}

void OBSWebSocketClient::emitOutputState(const QString &eventType, const QString &outputState)
{
    const bool started = outputState == QLatin1String("OBS_WEBSOCKET_OUTPUT_STARTED");
    const bool stopped = outputState == QLatin1String("OBS_WEBSOCKET_OUTPUT_STOPPED");
    if (eventType == QLatin1String("StreamStateChanged")) {
        if (started || outputState == QLatin1String("OBS_WEBSOCKET_OUTPUT_RECONNECTED"))
            emit sigOBSStreamStateChanged(true);
        else if (stopped)
            emit sigOBSStreamStateChanged(false);
    } else if (eventType == QLatin1String("RecordStateChanged")) {
        if (started) {
            emit sigOBSRecordStateChanged(true);
        } else if (stopped) {
            emit sigOBSRecordStateChanged(false);
            emit sigOBSPauseStateChanged(false);
        } else if (outputState == QLatin1String("OBS_WEBSOCKET_OUTPUT_PAUSED")) {
            emit sigOBSPauseStateChanged(true);
        } else if (outputState == QLatin1String("OBS_WEBSOCKET_OUTPUT_RESUMED")) {
            emit sigOBSPauseStateChanged(false);
        }
    } else if (started || stopped) {
        if (eventType == QLatin1String("ReplayBufferStateChanged"))
            emit sigOBSReplayBufferStateChanged(started);
        else
            emit sigOBSVirtualcamStateChanged(started);
    }
}
