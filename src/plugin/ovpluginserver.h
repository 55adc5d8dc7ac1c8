#pragma once

#include "devicepagetoken.h"
#include "keyeventtext.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSize>
#include <QString>
#include <QWebSocket>
#include <QWebSocketServer>

class QTcpServer;

#include <functional>
#include <memory>

class QWebSocketCorsAuthenticator;
class ConnectionInbox;
class PluginConnectionGate;
class PluginDownloads;
class PluginLogLimit;
class AudioCapturer;
class AudioLevelReducer;
class ScreenCapturer;
class SimpleSpectrumAnalyzer;

// The plugin protocol: a WebSocket server on 127.0.0.1 to which plugins, property inspectors and
// device web pages connect; turns their commands into signals and sends them every event.
class OVPluginServer : public QObject
{
    Q_OBJECT
public:
    // The identifier plugins know a device by, from its model identifier and serial number.
    static QString deviceId(const QString &modelId, const QString &serialNumber);
    static constexpr quint16 defaultPort = 18618;

    // The first call listens on defaultPort, or on the port named by ORVANE_PLUGIN_PORT when set.
    static OVPluginServer *instance();
    static void release();

    OVPluginServer(QObject *parent, quint16 port);
    ~OVPluginServer() override;

    bool startListen(quint16 port);
    quint16 getServerPort() const;
    // Until released, a connection waits before its handshake: the program holds them while the
    // receivers of a registration are still being made.
    void holdConnections();
    void releaseConnections();
    void setIsSleeping(bool sleeping);

    // Save-file chooser for "downUrlFile" with a dialog and "webSaveJson" (caption, proposed path,
    // filter, then what to do with the chosen path, empty when none): a file dialog that does not
    // block the server unless replaced.
    using ChosenFile = std::function<void(const QString &)>;
    using SaveFileChooser = std::function<void(const QString &, const QString &, const QString &, ChosenFile)>;
    void setSaveFileChooser(SaveFileChooser chooser);

    // The program's own device web pages: the token their first message must carry before they
    // may use "webConnectDevice" and "webSendToDevice", and a page's address that hands it over.
    QString devicePageToken() const;
    QUrl devicePageUrl(const QUrl &page) const;

    // Relays between a key's plugin and its property inspector.
    void sendToPlugin(const QString &actionUUID, const QString &context, const QString &message);
    void sendToPropertyInspector(const QString &inspectorUUID, const QString &context, const QString &message);

    // Key, dial and touch events.
    void keyDown(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
                 const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
                 const QString &serialNumber);
    void keyUp(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
               const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
               const QString &serialNumber);
    void keyDown(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
                 const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
                 const QString &serialNumber, QPoint point, bool left);
    void keyUp(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
               const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
               const QString &serialNumber, QPoint point, bool left);
    void dialDown(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
                  const QJsonObject &settings, int column, int row, const QString &serialNumber);
    void dialUp(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
                const QJsonObject &settings, int column, int row, const QString &serialNumber);
    void dialRotate(const QString &actionUUID, const QString &context, const QString &modelId,
                    const QJsonObject &settings, int column, int row, int ticks, bool pressed,
                    const QString &serialNumber);
    void sendDeviceCoordinates(const QString &actionUUID, const QString &context, const QString &modelId,
                               const QString &controller, const QJsonObject &settings, int column, int row, int state,
                               bool isInMultiAction, const QString &serialNumber, QPoint point, bool left);
    void TouchTap(const QString &actionUUID, const QString &context, const QString &modelId, const QString &controller,
                  const QJsonObject &settings, int column, int row, int tapX, int tapY, const QString &serialNumber,
                  bool hold, const QJsonObject &resources);
    void KeyboardAreaEvent(const QString &actionUUID, const QString &context, const QString &modelId,
                           const QString &controller, const QJsonObject &settings, int column, int row, int state,
                           bool isInMultiAction, const QString &serialNumber, int area);
    void keyDownCord(const QString &modelId, const QString &controller, const QJsonObject &settings, int x, int y,
                     QSize size, bool isInMultiAction, const QString &serialNumber);
    void keyUpCord(const QString &modelId, const QString &controller, const QJsonObject &settings, int x, int y,
                   QSize size, bool isInMultiAction, const QString &serialNumber);
    bool getPluginActionUUIDIsConnected(QString actionUUID);

    // Appearance and inspector events.
    void willAppear(const QString &actionUUID, const QString &context, const QString &modelId,
                    const QJsonObject &settings, int column, int row, const QString &controller, int state,
                    bool isInMultiAction, const QString &serialNumber);
    void willDisappear(const QString &actionUUID, const QString &context, const QString &modelId,
                       const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
                       const QString &controller, const QString &serialNumber);
    void deleteAction(const QString &actionUUID, const QString &context, const QString &modelId,
                      const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
                      const QString &controller, const QString &serialNumber);
    void titleParametersDidChange(const QString &actionUUID, const QString &context, const QString &modelId,
                                  const QJsonObject &settings, int column, int row, int state, const QString &title,
                                  const QString &fontFamily, int fontSize, bool italic, bool bold, bool underline,
                                  bool showTitle, const QString &titleAlignment, const QString &titleColor,
                                  const QString &controller, const QString &serialNumber);
    void propertyInspectorDidAppear(const QString &actionUUID, const QString &context, const QString &modelId,
                                    const QString &serialNumber);
    void propertyInspectorDidDisappear(const QString &actionUUID, const QString &context, const QString &modelId,
                                       const QString &serialNumber);

    // Device, application and wake events.
    void deviceDidConnect(const QString &modelId, const QString &displayName, const QString &serialNumber);
    void deviceDidConnect(int vendorId, int productId, const QString &serialNumber);
    void deviceDidConnect(const QString &uuid, const QString &modelId, const QString &displayName,
                          const QString &serialNumber);
    void deviceDidConnect(const QString &uuid, int vendorId, int productId, const QString &serialNumber);
    void deviceDidDisconnect(const QString &modelId, const QString &serialNumber);
    void deviceDidDisconnect(int vendorId, int productId, const QString &serialNumber);
    void applicationDidLaunch(const QString &application);
    void applicationDidLaunch(const QString &uuid, const QString &application);
    void applicationDidTerminate(const QString &application);
    void applicationDidTerminate(const QString &uuid, const QString &application);
    void systemDidWakeUp();
    void systemDidWakeUp(const QString &uuid);

    // Settings events and global broadcasts.
    void didReceiveSettings(const QString &receiverKey, const QString &actionUUID, const QString &context,
                            const QString &modelId, const QJsonObject &settings, int column, int row, int state,
                            bool isInMultiAction, const QString &controller, const QString &serialNumber);
    void didReceiveGlobalSettings(const QString &key, const QJsonObject &settings);
    void sendGlobalEvent(const QString &event, const QString &device, const QString &deviceInfo);

    // Device backgrounds, screen savers and the lock screen.
    bool appendBackgroundDeviceSocket(const QString &actionUUID, const QString &modelId, const QString &serialNumber);
    void stopBackGround(const QString &modelId, const QString &serialNumber, const QString &source);
    void stopBackGroundScreenSaver(const QString &modelId, const QString &serialNumber, const QString &source);
    void stopWebSocketBackGround(const QString &device, QPointer<QWebSocket> socket);
    void lockScreen(const QString &modelId, const QString &serialNumber);
    void unLockScreen(const QString &modelId, const QString &serialNumber);
    void unRegistrationScreenSaverEvent(const QString &device);
    void unRegistrationScreenSaverEvent(const QString &modelId, const QString &serialNumber);

    // Host requests: screenshots for registered connections, the signed-in user's information.
    void onGetScreenCapture(QPointer<QWebSocket> socket, const QByteArray &image);
    void onGetScreenCapture(QPointer<QWebSocket> socket, const QString &message);
    // Every registered plugin, or the asking one; both ask the AI service without blocking.
    void sendUserInfo();
    void sendUserInfo(QPointer<QWebSocket> socket);
    void sendUserInfo(QPointer<QWebSocket> socket, const QString &accessToken, int expiresIn);
    // Messages to a keyboard-type device's web page. pid and vid of -1 keep the remembered id.
    void onKeyBoardDeviceConnect(int pid, int vid, QWebSocket *socket);
    void onDeviceSendToWeb(const QByteArray &data, QPointer<QWebSocket> socket);
    void onDeviceSendToWeb(const QByteArray &data);
    void sendChangeWebPage(QWebSocket *socket, int page);
    void onGetSystemAudioVolume(QPointer<QWebSocket> socket, double left, double right);
    void onGetSystemAudioVolume(QPointer<QWebSocket> socket, const QString &message);
    void onSpectrumDataUpdated(const QList<float> &Lspectrum, const QList<float> &Rspectrum, float sampleRate,
                               int fftSize);

    // Who sent the command whose signal is being emitted. Outside a connection's command (an
    // internal caller) fromConnection is false.
    struct CommandSender
    {
        bool fromConnection = false;
        QString uuid; // the registered plugin or inspector UUID, empty when not registered
        bool inspector = false;
        QString pluginFolder; // a plugin's folder
    };
    CommandSender commandSender() const;
    // Whether the command being handled may write one more line into the log: always for the
    // program's own calls, within its sender's rate limit for a connection's.
    bool admitsSenderLine();
    // The same for a line a plugin causes outside its commands (its error output), the plugin named
    // by its folder; true while no server exists.
    static bool admitsPluginLine(const QString &pluginFolderName);

public slots:
    void handleNewConnection();
    void onSocketDisconnected(QPointer<QWebSocket> socket);
    void onBinaryMessageReceived(QPointer<QWebSocket> socket, const QByteArray &message);
    void onTextMessageReceived(QPointer<QWebSocket> socket, const QString &message);

signals:
    void sigRegisterPlugin(QString context);
    void sigRegisterPropertyInspector(QString context);
    void sigSetTitle(QString context, QString title, int target, int state);
    void sigSetImage(QString context, QString image, int target, int state);
    void sigShowAcTop(QString context, QString image);
    void sigExitAcTop(QString context);
    void sigShowAlert(QString context);
    void sigShowOk(QString context);
    void sigGetSettings(QString context);
    void sigSetSettings(QString context, QJsonObject payload);
    void sigGetGlobalSettings(QString context);
    void sigSetGlobalSettings(QString context, QJsonObject payload);
    void sigSetState(QString context, int state);
    void sigSwitchToProfile(QString context, QString action, QString device, QString profile);
    void sigSendToPropertyInspector(QString context, QString message, QString action);
    void sigSendToPlugin(QString context, QString message, QString action, QJsonObject payload);
    void sigSendToDevice(QString context, QString action, QJsonObject payload);
    void sigWebSendToDevice(QString context, QString action, QJsonObject payload, QPointer<QWebSocket> websocket);
    void sigWebConnectDevice(QPointer<QWebSocket> websocket, QString deviceUUID, QString serialNumber);
    void sigPrintLog(QString message);
    void sigGetDetectedSensorsData(QString message);
    void sigSwitchFolderProfile(QString context, QString action, QString device, QJsonObject setting);
    void sigSwitchFromFolderProfile(QString context, QString action, QString device);
    void sigTouchbarTofolder(QString context, QString action, QString device, QJsonArray actions);
    void sigTouchbarFormfolder(QString context, QString action, QString device);
    void sigTouchbarEnterGatheringEvent(QString context, QString action, QString device);
    void sigSetBackGround(QString device, QString image, bool clearIcon = false);
    void sigStopBackGround(QString device, bool clearIcon = false, bool needActivatedInteractiveBackground = false);
    void sigSetRGB(QString context, QString action, QJsonObject payload);
    void sigRegisterWebRequiredCommand(QString cmd, QPointer<QWebSocket> tmpWebSocket);
    void sigPluginTriggerKey(QString context, QString action, QJsonObject payload);

private:
    struct Command; // one parsed command, see ovpluginservercommands.cpp
    struct CommandRow;
    struct ScreenSaverRegistration
    {
        QPointer<QWebSocket> socket;
        QString action;
        QString context;
    };

    static const QHash<QString, CommandRow> &commandTable();
    static bool isRegisteredConnection(const QPointer<QWebSocket> &socket);
    // The first message of a connection that carries the page token makes it a device page.
    void noteFirstMessage(const QPointer<QWebSocket> &socket, const QJsonObject &object);
    // Whether the connection is a device page; logs a refusal of the command once per connection.
    bool isDevicePage(const QPointer<QWebSocket> &socket, const QString &event) const;
    // Listens on the loopback port and logs the port listened on; false when it is taken.
    bool listenOn(quint16 port);
    void onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator);

    // The send rule's last step: one compact JSON text frame to a reachable socket.
    static void sendJson(const QPointer<QWebSocket> &socket, const QJsonObject &message);
    // The same with the text already written out in UTF-8.
    static void sendText(const QPointer<QWebSocket> &socket, const QByteArray &utf8);
    // The socket of the plugin that declares the action.
    static QPointer<QWebSocket> pluginSocketForAction(const QString &actionUUID);
    // That socket while it is reachable and the manager lives; null otherwise.
    static QPointer<QWebSocket> reachableActionSocket(const QString &actionUUID);
    QJsonObject actionMessage(const QString &event, const QString &actionUUID, const QString &context,
                              const QString &modelId, const QString &serialNumber) const;
    // The per-action send: the plugin that declares the action gets event, action, context, device,
    // and the payload and "mouse" when not empty.
    void sendActionEvent(const QString &event, const QString &actionUUID, const QString &context,
                         const QString &modelId, const QString &serialNumber, const QJsonObject &payload,
                         const QJsonObject &mouse = QJsonObject());
    QJsonObject keyPayload(const QString &actionUUID, const QString &controller, const QJsonObject &settings,
                           int column, int row, int state, bool isInMultiAction) const;
    // keyDown and keyUp: the per-action send with the key payload, its text kept for the next press.
    void sendKeyEvent(const QString &event, const QString &actionUUID, const QString &context, const QString &modelId,
                      const QString &controller, const QJsonObject &settings, int column, int row, int state,
                      bool isInMultiAction, const QString &serialNumber);
    static QJsonObject appearancePayload(const QJsonObject &settings, int column, int row, const QString &controller,
                                         int state, bool isInMultiAction);
    static QJsonObject cordMessage(const QString &event, const QString &modelId, const QString &serialNumber, int x,
                                   int y, QSize size);
    static QJsonObject deviceConnectMessage(QJsonObject deviceInfo);
    void sendToUUID(const QString &uuid, const QJsonObject &message);
    void broadcast(const QJsonObject &message, bool includeInspectors);
    void sendToBackgroundSockets(const QJsonObject &message);
    int userDesiredState(const QString &actionUUID) const;
    void relay(const QPointer<QWebSocket> &target, const QString &context, const QString &message);

    // Command handlers (ovpluginservercommands.cpp).
    void registerConnection(const Command &command, bool inspector);
    void onWebConnectDevice(const Command &command);
    // "logMessage" and "setText": the debug log window, and a line of the log file naming the sender
    // (a few a second per sender).
    void onLogMessage(const Command &command);
    // "openUrl": an http or https address to the system's browser; a refusal, and an address no
    // browser opened, are told within the sender's rate limit.
    void onOpenUrl(const Command &command);
    // The name the log gives the sender of the command being handled: its plugin folder, else its
    // UUID.
    QString senderLogName() const;
    void onDownUrlFile(const Command &command);
    void onWebSaveJson(const Command &command);
    void onCaptureRequest(const Command &command);
    void onKeyBoardDeviceLanguage(const QString &language, QPointer<QWebSocket> socket);

    // Host requests (ovpluginserverhostrequests.cpp).
    void onScreenCaptured(const QByteArray &image);
    void onAudioLevels(double left, double right);
    // The send rule for a web page: under the server lock, to a live connection.
    void sendToWebPage(const QPointer<QWebSocket> &socket, const QJsonObject &message);
    // Sends a finished answer to the connection when it has registered.
    static void sendToRegistered(const QPointer<QWebSocket> &socket, const QString &message);
    // Exchanges the user's login token for the AI service's access token (primary, then fallback).
    void requestAccessToken(std::function<void(const QString &, int)> answer);

    // Background and screen-saver rules (ovpluginserverbackground.cpp).
    void onSetBackground(const QPointer<QWebSocket> &socket, const QString &device, const QString &image,
                         bool clearIcon);
    void onStopBackground(const QPointer<QWebSocket> &socket, const QString &device, bool clearIcon);
    void onRegistrationScreenSaverEvent(const QPointer<QWebSocket> &socket, const QString &action,
                                        const QString &context, const QString &device);

    QWebSocketServer *webSocketServer = nullptr;
    QTcpServer *tcpServer = nullptr;
    PluginConnectionGate *connectionGate = nullptr;
    ConnectionInbox *inbox = nullptr;
    PluginDownloads *downloads = nullptr;
    std::unique_ptr<PluginLogLimit> logLimit;
    DevicePageToken pageToken;
    quint16 serverPort = defaultPort;
    bool isSleeping = false;
    bool isReleasing = false;
    QRecursiveMutex serverMutex;
    KeyEventText keyEventTexts; // under serverMutex
    ScreenCapturer *screenCapturer = nullptr;
    AudioCapturer *audioCapturer = nullptr;
    SimpleSpectrumAnalyzer *spectrumAnalyzer = nullptr; // only in the edition with audio levels
    std::unique_ptr<AudioLevelReducer> levelReducer;
    bool audioCaptureRunning = false;
    QList<QPointer<QWebSocket>> screenshotRequestSockets;
    QList<QPointer<QWebSocket>> volumeRequestSockets;
    QPointer<QWebSocket> webConnectSocket;
    int keyBoardDevicePid = -1;
    int keyBoardDeviceVid = -1;
    QMap<QString, QPointer<QWebSocket>> backgroundDeviceSockets;
    QList<QPointer<QWebSocket>> backgroundSockets;
    QList<QPointer<QWebSocket>> stoppedBackgroundSockets;
    QPointer<QWebSocket> releasedBackgroundSocket;
    QMap<QString, ScreenSaverRegistration> screenSaverRegistrations;
    SaveFileChooser saveFileChooser;
    CommandSender currentSender;

    static OVPluginServer *instancePointer;
};
