#pragma once

#include "plugincode.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <utility>

class LanguageUtilities;
class FolderWatch;

// Knows every plugin: the manifests of the built-in and user plugins, and the run-time table of
// started plugins and connected property inspectors with its look-ups.
class OVPluginManager : public QObject
{
    Q_OBJECT
public:
    static OVPluginManager *instance(LanguageUtilities *languageUtilities = nullptr, QObject *parent = nullptr);
    static void release();
    static bool isInstancePointerRelease();

    void setSoftwareUUID(const QString &uuid);
    void setSoftwareCategory(const QString &category);
    QString getPluginCategory(const QString &folderName, const QString &parentFolder) const;
    QString getActionCategory(const QString &actionUUID) const;

    // Manifest lists: the built-in plugins by folder name, the user plugins in start order. Filing a
    // folder name again replaces its manifest.
    void addPrivatePlugin(const QString &folderName, const QJsonObject &manifest);
    void addUserPlugin(const QString &folderName, const QJsonObject &manifest);

    // Discovery: the built-in manifests, then the user plugins (each started), then the themes; each
    // folder is scanned at the first call only.
    QHash<QString, QJsonObject> getPrivatePluginsData();
    QList<QPair<QString, QJsonObject>> getThirdPartyPluginsData();
    QList<QPair<QString, QJsonObject>> getThemePluginsData();
    QPair<QString, QJsonObject> loadThemePlugin(const QString &themePath);

    // Starts the user plugin in the folder (stopping what already runs from it); the folder name and
    // manifest, or an empty pair when the manifest cannot be read.
    QPair<QString, QJsonObject> loadPlugin(const QString &pluginPath);
    void LoadPrivatePlugin(const QString &pluginPath);
    // While held, user plugin processes are made and filed, and only the first startingAtOnce of
    // them start; the release starts the others in the order they were asked for. Built-in plugins
    // start at once.
    void holdProcessStarts(int startingAtOnce = 0);
    void startHeldProcesses();
    static bool isSoftwareVersionMeetRequirements(const QString &minimumVersion);
    static bool isSystemVersionMeetRequirements(const QString &minimumVersion);

    // Stop and restart.
    bool removePluginCode(const QString &fileName);
    void onUninstallPlugin(const QString &fileName, const QString &parentFolder);
    void restartPlugin(const QString &pluginUUID);
    void closeJsPlugins();
    void reloadJSPlugins(bool woken);
    void changeReststartPluginProgressLoadedState();

    QString findPluginPathByUUID(const QString &actionUUID) const;
    // The connection (maybe closed) of the started plugin that declares the action; remembered by
    // action while the manifests stay and the plugin's entry keeps that connection.
    QPointer<QWebSocket> actionSocket(const QString &actionUUID) const;
    QJsonObject findActionDataFromPluginByUUID(const QString &actionUUID) const;
    QJsonObject getPrivatePluginData(const QString &folderName) const;
    QJsonObject getThirdPartyPluginData(const QString &folderName) const;
    static QStringList getApplicationToMonitorByPluginPath(const QString &pluginPath);
    QStringList getApplicationToMonitorByActionUUID(const QString &actionUUID) const;
    // True when the action's plugin is not available for the device model.
    static bool isPluginRemoved(const QString &modelId, const QString &actionUUID);
    // A count that moves whenever the manifests change or the manager comes or goes: while it and
    // FolderWatch::anyGeneration stay, every answer of isPluginRemoved stays.
    static quint64 manifestGeneration();

    // The plugin table.
    QString getPluginUUID() const;
    QStringList getAllRegisterUUID() const;
    bool setPluginWebSocket(const QString &uuid, QPointer<QWebSocket> socket);
    bool setPluginCode(const QString &uuid, const PluginCode &entry);
    PluginCode getPluginCode(const QString &uuid) const;
    PluginCode getPluginCode(const QString &fileName, const QString &folder) const;
    PluginCode getPluginCode(QPointer<QtCefViewWidget> view) const;
    PluginCode getPluginCode(QPointer<QProcess> process) const;
    PluginCode getPluginCode(int index) const;
    PluginCode getPluginCode(QPointer<QWebSocket> socket) const;
    QHash<QString, PluginCode> getAllPluginCode() const;
    bool updatePluginCodeSocket(QPointer<QWebSocket> oldSocket, QPointer<QWebSocket> replacement);
    bool removePluginCode(QPointer<QWebSocket> socket);

    // Property inspector pages may register only under a UUID handed out here.
    QString issuePropertyInspectorUUID();
    bool isIssuedPropertyInspectorUUID(const QString &uuid) const;

signals:
    void updatePluginShow(const QString &folderName, const QString &parentFolder);
    // A started plugin's connection closed while the program runs: the plugin is to be restarted.
    void sigPluginNeedsRestart(const QString &pluginUUID);

private:
    enum class StartKind { User, Private, Restart };

    OVPluginManager(LanguageUtilities *languageUtilities, QObject *parent);
    ~OVPluginManager() override;

    // First manifest action with this UUID: the plugin folder and the action entry.
    bool findAction(const QString &actionUUID, QString *folder, QJsonObject *action) const;
    // The manifest lists changed: the action index is built again at the next look-up.
    void forgetActionIndex();
    static void freeEntry(const PluginCode &entry);
    void loadPrivatePlugins();
    void loadThirdPartyPlugins();
    // Steps from the code path on: launch values, the entry and the process or page.
    void startPlugin(const QString &pluginPath, const QString &folderName, const QJsonObject &manifest,
                     StartKind kind, int restartCount = 0, bool pendingWakeUp = false);
    QtCefViewWidget *startPage(const QString &pluginPath, const QString &codePath, const QString &folderName,
                               const QJsonObject &manifest, const QString &uuid, const QString &info, StartKind kind);
    QProcess *startProcess(const QString &pluginPath, const QString &codePath, const QString &folderName,
                           const QJsonObject &manifest, const QStringList &launchArguments, StartKind kind);
    static void logUnmetVersions(const QString &folderName, const QJsonObject &manifest);
    // The entry whose code runs from inside the folder; end() when none. Under releaseMutex.
    QHash<QString, PluginCode>::const_iterator entryUnder(const QString &fileName, const QString &folder) const;
    // Takes every entry whose code runs from inside the folder out of the table and stops it.
    int stopEntriesUnder(const QString &folder);
    void onProcessError(QPointer<QProcess> process, QProcess::ProcessError error);
    static void logStartFailure(QProcess *process);
    void markStopped(const QString &uuid);
    // Changes a number each time the manifests, the plugins folder or the store cache folder change:
    // one read of the folders' change queue, no path worked out.
    quint64 availabilityGeneration();
    bool isPluginRemovedNow(const QString &modelId, const QString &actionUUID);

    static OVPluginManager *instancePointer;
    static bool instancePointerRelease;
    static QRecursiveMutex releaseMutex;

    LanguageUtilities *languageUtilities = nullptr;
    QString softwareUUID;
    QString softwareCategory;
    bool isStopping = false;
    QString privatePluginsPath;
    QHash<QString, QJsonObject> privatePlugins;
    QString userPluginsPath;
    QList<QPair<QString, QJsonObject>> userPlugins;
    QList<QPair<QString, QJsonObject>> themePlugins;
    bool privatePluginsLoaded = false;
    bool userPluginsLoaded = false;
    bool themePluginsLoaded = false;
    bool processStartsHeld = false;
    // While held: how many more user processes start at once.
    int startsLeftWhileHeld = 0;
    QList<QPointer<QProcess>> heldProcesses;
    QSet<QString> queuedRestarts;
    QHash<QString, PluginCode> pluginCodes;
    struct ActionSocket
    {
        quint64 manifests = 0;
        QString entry; // the key of the entry in pluginCodes
        QPointer<QWebSocket> socket;
    };
    mutable QHash<QString, ActionSocket> actionSockets; // by action UUID, under releaseMutex
    QSet<QString> issuedInspectorUUIDs;
    // The plugins folder and the store cache folder of the data folder, watched from the first ask.
    std::unique_ptr<FolderWatch> availabilityWatch;
    QMutex availabilityWatchMutex;
    // Every manifest action by UUID, as the walk of the two lists finds it first.
    struct ActionPlace
    {
        QString folder;
        QJsonObject action;
    };
    mutable QMutex actionIndexMutex;
    mutable QHash<QString, ActionPlace> actionIndex;
    mutable bool actionIndexValid = false;
    static std::atomic<quint64> manifestChanges; // changed under actionIndexMutex, or by the manager's coming and going
    // isPluginRemoved's answers by model and action, kept while the availability generation stays.
    QMutex removedMutex;
    quint64 removedGeneration = 0;
    QHash<std::pair<QString, QString>, bool> removedAnswers; // by model and action UUID
};
