/*
 * Lets a caller work with OBS Studio without blocking: calls return at once and results come back
 * as signals. The caller sets the host and port, and the password if the server wants one,
 * connects, and waits for sigHelloFinished before sending requests. An answer signal carries the
 * request's id as its first argument, so several requests can be under way together. The request
 * methods are generated from a table by macros, and the slots and senders share the connection
 * state in the private fields.
 */
#pragma once

#include "obsinput.h"
#include "obsoutputstatus.h"
#include "obsscenes.h"
#include "obssceneitem.h"
#include "obstransition.h"
#include "obstransitionsettings.h"
#include "obsversion.h"

#include <QAbstractSocket>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QWebSocket;

namespace OBSWebSocketOpCode {
// The values are the "op" numbers on the wire, so they must not be renumbered. Hello, Identified,
// Event, RequestResponse and RequestBatchResponse come from the server; the others go to it. The
// unscoped enum converts to int, which lets onTextMessage switch on the received number.
enum OBSWebSocketOpCode {
    Hello = 0,
    Identify = 1,
    Identified = 2,
    Reidentify = 3,
    Event = 5,
    Request = 6,
    RequestResponse = 7,
    RequestBatch = 8,
    RequestBatchResponse = 9,
};
}

// The obs-websocket 5 client: server settings, connection and handshake, one call per request,
// and OBS's events and answers as signals.
class OBSWebSocketClient : public QObject
{
    Q_OBJECT
public:
    // Makes no socket yet; host and port must be set before connecting.
    explicit OBSWebSocketClient(QObject *parent = nullptr);
    ~OBSWebSocketClient() override;

    void setWebSocketServerHost(const QString &host);
    QString getWebSocketServerHost() const;
    void setWebSocketServerPort(unsigned short port);
    unsigned short getWebSocketServerPort() const;
    // Kept in memory only; sent (hashed) only when the server asks for authentication.
    void setWebSocketServerPassword(const QString &password);
    QString getWebSocketServerPassword() const;

    // True as soon as the socket is open, so also during the handshake; false while no socket
    // exists.
    bool isConnected() const;
    // Only starts the attempt; the outcome arrives through signals. A refused start (no host, port
    // 0, already connecting or connected) is just logged.
    void connectToOBSStudioWebSocketServer();
    // Aborts at once; a caller that wants to stay disconnected switches reconnection off first.
    void disconnectFromOBSStudioWebSocketServer();
    // Off by default. Switching it on opens nothing by itself; it lets the timer started by a
    // disconnect do so.
    void enableReconnect(bool enable);
    // The delay before a lost connection is opened again (5000 ms).
    void setReconnectInterval(int milliseconds);

    // A fresh random id, usable as requestId to tell answers apart.
    static QString createMessageUUID();
    // Returns requestId when the message was sent, an empty text when it was not.
    QString sendRequest(OBSWebSocketOpCode::OBSWebSocketOpCode opCode, const QString &requestType,
                        const QJsonObject &requestData, const QString &requestId);
    // The short form for opcode Request.
    QString sendRequest(const QString &requestType, const QJsonObject &requestData, const QString &requestId);

    // The request calls (obsrequesttable.h); each returns what sendRequest returned.
#define OBS_PARAM(type, key, rule) type
// Each table line gives a method, a request type and its fields as bracketed triples, and these
// macros turn it into a declaration. OBS_PARAM f1 takes the triple's own brackets as its argument
// list and keeps the type: a made-up field (int, "n", r) leaves int. The digit in the macro name
// is the number of fields.
#define OBS_REQUEST0(method, type) QString method(const QString &requestId = QString());
#define OBS_REQUEST1(method, type, f1) QString method(OBS_PARAM f1, const QString &requestId = QString());
// Made-up fields (int, "a", r) and (bool, "b", r) give the parameters int, bool and the optional
// requestId.
#define OBS_REQUEST2(method, type, f1, f2) \
    QString method(OBS_PARAM f1, OBS_PARAM f2, const QString &requestId = QString());
#define OBS_REQUEST3(method, type, f1, f2, f3) \
    QString method(OBS_PARAM f1, OBS_PARAM f2, OBS_PARAM f3, const QString &requestId = QString());
#define OBS_REQUEST4(method, type, f1, f2, f3, f4) \
    QString method(OBS_PARAM f1, OBS_PARAM f2, OBS_PARAM f3, OBS_PARAM f4, const QString &requestId = QString());
#define OBS_REQUEST5(method, type, f1, f2, f3, f4, f5)                                                 \
    QString method(OBS_PARAM f1, OBS_PARAM f2, OBS_PARAM f3, OBS_PARAM f4, OBS_PARAM f5,               \
                   const QString &requestId = QString());
#define OBS_REQUEST6(method, type, f1, f2, f3, f4, f5, f6)                                             \
    QString method(OBS_PARAM f1, OBS_PARAM f2, OBS_PARAM f3, OBS_PARAM f4, OBS_PARAM f5, OBS_PARAM f6, \
                   const QString &requestId = QString());
#include "obsrequesttable.h"
#undef OBS_REQUEST0
#undef OBS_REQUEST1
#undef OBS_REQUEST2
#undef OBS_REQUEST3
#undef OBS_REQUEST4
#undef OBS_REQUEST5
#undef OBS_REQUEST6
#undef OBS_PARAM
    // Sends "inputVolumeDb" when inDb, else "inputVolumeMul"; never both.
    QString setInputVolume(const QString &inputName, float volume, bool inDb, const QString &requestId = QString());

signals:
    // True comes when the socket opens, before the handshake. Requests have to wait for
    // sigHelloFinished, since the server closes the connection of a client that sends them
    // unidentified.
    void sigConnectStateChanged(bool isConnected);
    // The text is already translated and can be shown to the user.
    void sigError(const QString &errorString);
    void sigHelloFinished();
    // A request OBS refused; its answer is not decoded.
    void sigRequestFailed(const QString &requestId, const QString &requestType, int code, const QString &comment);

    // Events
    void sigExitStarted();
    void sigCurrentSceneCollectionChanging(const QString &sceneCollection);
    void sigCurrentSceneCollectionChanged(const QString &sceneCollection);
    void sigSceneCollectionListChanged(const QList<QString> &sceneCollections);
    void sigSceneCreated(bool isGroup, const QString &sceneName);
    void sigSceneRemoved(bool isGroup, const QString &sceneName);
    // The old name comes first here but second in sigInputNameChanged. Both are strings, so a slot
    // with them swapped still compiles.
    void sigSceneNameChanged(const QString &oldSceneName, const QString &sceneName);
    void sigCurrentProgramSceneChanged(const QString &sceneName);
    void sigCurrenePreviewSceneChanged(const QString &sceneName);
    void sigSceneListChanged(const QJsonArray &scenes);
    void sigInputCreated(OBSInput input);
    void sigInputRemoved(const QString &inputName);
    void sigInputNameChanged(const QString &inputName, const QString &oldInputName);
    void sigInputMuteStateChanged(bool inputMuted, const QString &inputName);
    // Decibels come before the multiplier; both are doubles, so a swap goes unnoticed by the
    // compiler.
    void sigInputVolumeChanged(const QString &inputName, double inputVolumeDb, double inputVolumeMul);
    void sigInputAudioSyncOffsetChanged(int inputAudioSyncOffset, const QString &inputName);
    void sigInputAudioTracksChanged(const QJsonObject &inputAudioTracks, const QString &inputName);
    void sigInputAudioMonitorTypeChanged(const QString &inputName, const QString &monitorType);
    void sigOBSStreamStateChanged(bool isStreaming);
    void sigOBSRecordStateChanged(bool isRecording);
    void sigOBSPauseStateChanged(bool isPaused);
    void sigOBSReplayBufferStateChanged(bool isReplaying);
    void sigOBSVirtualcamStateChanged(bool isVirtualcamStarted);
    void sigSceneItemCreated(int sceneItemId, int sceneItemIndex, const QString &sceneName, const QString &sourceName);
    void sigSceneItemRemoved(int sceneItemId, const QString &sceneName, const QString &sourceName);
    void sigSceneItemListReindexed(QList<OBSSceneItem> sceneItemList, const QString &sceneName);
    // The state comes before the id here, while sigSceneItemLockStateChanged has the id first.
    // bool and int convert to each other, so a mix-up compiles.
    void sigSceneItemEnableStateChanged(bool sceneItemEnabled, int sceneItemId, const QString &sceneName);
    void sigSceneItemLockStateChanged(int sceneItemId, bool sceneItemLocked, const QString &sceneName);
    void sigSceneItemSelected(int sceneItemId, const QString &sceneName);
    void sigMediaInputPlaybackStarted(const QString &inputName);
    void sigMediaInputPlaybackEnded(const QString &inputName);
    void sigMediaInputActionTriggered(const QString &inputName, const QString &mediaAction);
    void sigOBSStudioModeStateChanged(bool isStudioMode);
    void sigScreenshotSaved(const QString &savedScreenshotPath);

    // Answers
    void sigGetVersion(const QString &requestId, OBSVersion obsVersion);
    void sigGetRecordDirectory(const QString &requestId, const QString &recordDirectory);
    // Stream and record status share one record type, so the signal alone tells which output is
    // meant.
    void sigGetStreamStatus(const QString &requestId, OBSOutputStatus obsOutputStatus);
    void sigGetRecordStatus(const QString &requestId, OBSOutputStatus obsOutputStatus);
    void sigGetReplayBufferStatus(const QString &requestId, bool outputActive);
    void sigGetVirtualCamStatus(const QString &requestId, bool outputActive);
    void sigGetStudioModeEnabled(const QString &requestId, bool studioModeEnabled);
    void sigGetSceneCollectionList(const QString &requestId, const QString &currentSceneCollectionName,
                                   const QList<QString> &sceneCollections);
    void sigGetSceneList(const QString &requestId, OBSScenes obsScene);
    void sigGetSceneItemList(const QString &requestId, QList<OBSSceneItem> sceneItemList);
    void sigGetGroupSceneItemList(const QString &requestId, QList<OBSSceneItem> groupSceneItemList);
    void sigGetInputList(const QString &requestId, QList<OBSInput> inputList);
    void sigGetInputMute(const QString &requestId, bool inputMuted);
    void sigGetGroupList(const QString &requestId, const QList<QString> &groupList);
    void sigGetInputKindList(const QString &requestId, const QList<QString> &inputKindList);
    void sigGetTransitionKindList(const QString &requestId, const QList<QString> &transitionKindList);
    void sigGetSceneTransitionList(const QString &requestId, OBSTransition obsTransition);
    void sigGetCurrentSceneTransition(const QString &requestId, OBSTransitionSettings obsTransitionSettings);

private slots:
    void onConnectStateChanged(QAbstractSocket::SocketState state);
    void onConnected();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void onTextMessage(const QString &message);
    void onBinaryMessage(const QByteArray &message);

private:
    void handleHello(const QJsonObject &hello);
    void handleEvents(const QJsonObject &event);
    void emitOutputState(const QString &eventType, const QString &outputState);
    void handleRequestResponse(const QString &message);
    // Also logs an error when it returns false.
    bool canSend() const;
    // Makes the socket on first use and returns the same one afterwards. Methods that must not
    // create it test m_webSocket instead.
    QWebSocket *socket();

    // Null until the first connection attempt; owned by this object.
    QWebSocket *m_webSocket = nullptr;
    QString m_serverHost;
    // 0 means not set.
    unsigned short m_serverPort = 0;
    QString m_serverPassword;
    // Stays -1 until an Identified message is handled.
    int m_negotiatedRpcVersion = -1;
    bool m_reconnectEnabled = false;
    // Set first in the destructor, so that no reconnect starts during destruction.
    bool m_destroying = false;
    // Read when a connection ends; a later change does not affect a timer already running.
    int m_reconnectInterval = 5000;
};
