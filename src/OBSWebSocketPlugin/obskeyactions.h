#pragma once

#include "obsactioninfo.h"
#include "obsoutputstatus.h"
#include "obsversion.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class OBSScenes;
class QDateTime;
class OBSWebSocketClient;

// Runs the OBS keys: registers them as they appear, sends their request when pressed, and keeps the
// four toggle keys (record, stream, virtual camera, studio mode) showing what OBS reports.
class OBSKeyActions : public QObject
{
    Q_OBJECT
public:
    // The scenes give a source key its scene item; both outlive this object.
    OBSKeyActions(OBSWebSocketClient *client, const OBSScenes *scenes, QObject *parent = nullptr);

    static bool isOBSAction(const QString &actionUUID);
    static QString actionUUID(const char *name);
    // "Screenshot yyyy-MM-dd hh-mm-ss-zzz.png" in the folder, with native separators.
    static QString screenshotPath(const QString &folder, const QDateTime &time);

    QList<OBSActionInfo> actions() const;
    // Rewrites the registered settings of a key (a selection in the form, a rename in OBS).
    void updateSettings(const QString &actionUUID, const QString &context, const QJsonObject &settings);

public slots:
    void willAppear(const QString &actionUUID, const QString &context, const QJsonObject &settings);
    void willDisappear(const QString &actionUUID, const QString &context);
    void keyDown(const QString &actionUUID, const QJsonObject &settings, bool isInMultiactions);
    void keyUp(const QString &actionUUID, const QJsonObject &settings, bool isInMultiactions);
    // Disconnected: every toggle key shows off; the last OBS state is kept.
    void onConnectStateChanged(bool isConnected);
    // OBS renamed a scene, group or input: every registered key naming it takes the new name.
    void onSceneRenamed(const QString &oldName, const QString &newName, bool isScene);
    void onInputRenamed(const QString &oldName, const QString &newName);

signals:
    void sigSetState(const QString &context, int state);
    void sigSetSettings(const QString &context, const QJsonObject &settings);

private slots:
    void onGetVersion(const QString &requestId, OBSVersion obsVersion);
    void onGetRecordDirectory(const QString &requestId, const QString &recordDirectory);
    void onGetStreamStatus(const QString &requestId, OBSOutputStatus obsOutputStatus);
    void onGetRecordStatus(const QString &requestId, OBSOutputStatus obsOutputStatus);
    void onGetReplayBufferStatus(const QString &requestId, bool outputActive);
    void onGetVirtualCamStatus(const QString &requestId, bool outputActive);
    void onGetStudioModeEnabled(const QString &requestId, bool studioModeEnabled);
    void onOBSStreamStateChanged(bool isStreaming);
    void onOBSRecordStateChanged(bool isRecording);
    void onOBSPauseStateChanged(bool isPaused);
    void onOBSReplayBufferStateChanged(bool isReplaying);
    void onOBSVirtualcamStateChanged(bool isVirtualcamStarted);
    void onOBSStudioModeStateChanged(bool isStudioMode);

private:
    using StateChanges = QList<QPair<QString, int>>;
    // The on/off state OBS last reported for a toggle action; false for the other actions.
    bool isOn(const QString &actionUUID) const;
    // The (context, state) of every registered key of the action; called with the mutex held.
    StateChanges statesOf(const QString &actionUUID, bool on) const;
    // Emitted after the mutex is released, so a receiver may call back into the slots.
    void emitStates(const StateChanges &changes);
    // Stores what OBS reported under the mutex, then shows it on every key of the action.
    void report(const char *name, bool on, const std::function<void()> &store);
    using SettingsChanges = QList<QPair<QString, QJsonObject>>;
    // Rewrites the registered settings with the rule under the mutex, then hands on the changed ones.
    void rename(const std::function<bool(const QString &actionUUID, QJsonObject &settings)> &rule);
    void sendSourceToggle(const QJsonObject &settings);
    void sendScreenshot();

    OBSWebSocketClient *m_client;
    const OBSScenes *m_scenes;
    mutable QMutex obsActionsMutex;
    QList<OBSActionInfo> obsActions;
    bool obsConnected = false;

    OBSVersion obsVersion;
    QString recordDirectory;
    OBSOutputStatus streamStatus;
    OBSOutputStatus recordStatus;
    bool replayBufferActive = false;
    bool virtualCamActive = false;
    bool studioModeActive = false;
};
