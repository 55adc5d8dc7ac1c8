#pragma once

#include "packageimport.h"
#include "pluginnewmarks.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <memory>

struct ActionData;
struct PluginData;
class ActionLibraryHost;
class LibraryPrompts;
class OVActionCanvasLabel;
class OVActionTreeWidgetItemDelegate;
class OVSearchWidget;
class QLabel;
class QMimeData;

// The action library: the fixed-width list beside the canvas of every action that can be put on a
// key, in built-in, plugin and theme categories, filtered by device, controller tab, editing mode
// and search text; actions are dragged or double-clicked onto keys from here, and plugins are shown,
// hidden, updated, uninstalled and imported here. Members are written in files by share.
class OVActionTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    using ActionStateMap = QMap<QString, QMap<QString, int>>;

    OVActionTreeWidget(QWidget *parent, OVSearchWidget *searchWidget);
    ~OVActionTreeWidget() override;

    // The window that holds the library; null leaves double-click adds and state updates undone.
    void setHost(ActionLibraryHost *host);
    // Null restores the real message boxes.
    void setPrompts(std::shared_ptr<LibraryPrompts> prompts);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Built-in categories (ovactiontreewidgetbuiltin.cpp).
    void loadPrivatePlugins();
    bool loadPrivatePluginActions(QTreeWidgetItem *categoryRow, QHash<QString, QJsonObject> &manifests,
                                  const QString &pluginsFolder, const QString &folderName);
    // User plugins and themes (ovactiontreewidgetplugins.cpp).
    void loadThirdPartyPlugins();
    void loadThemePlugins();
    bool loadThirdPartyPluginActions(const QJsonObject &manifest, const QString &pluginsFolder,
                                     const QString &folderName);
    bool loadThemePluginActions(const QJsonObject &manifest, const QString &themesFolder, const QString &folderName);

    // The display filter (ovactiontreewidgetfilter.cpp).
    QJsonArray updatePluginsDisplay(const QString &deviceModel);
    // Whether a row of the plugin lists the model: the library offers its actions for that device.
    bool offersPlugin(const QString &pluginFolder, const QString &model) const;
    ActionStateMap traverseAllItemsNonRecursive();
    // Names (ovactiontreewidgetnames.cpp).
    QStringList GetNameFromUUID(const QString &pluginName);

    // Tutorials (ovactiontreewidgettutorials.cpp): a category row keeps its plugin's description.
    void applyPluginTutorialToTopItem(QTreeWidgetItem *item, const QJsonObject &pluginData);
    // Whether the description says "SupportTutorial".
    static bool actionSupportsTutorial(const QJsonObject &action);
    bool treeItemSupportsTutorial(const QTreeWidgetItem *item) const;
    // The 20 x 20 button at the row's right end, further left when the row shows a new mark.
    static QRect actionTutorialButtonRect(const QRect &itemRect, bool hasNewPluginBlueDot);
    // The first of "Tutorial", "TutorialURL" and "TutorialUrl" that is set; empty when none is.
    QString tutorialUrlForAction(const QJsonObject &action) const;
    QString tutorialUrlForPlugin(const QJsonObject &pluginData) const;
    // The edition's own tutorial page, where it has one.
    void openTutorialFallback(const QString &name);
    // Opens the row's tutorial, or the edition's page when the row names no address.
    void openItemTutorial(QTreeWidgetItem *item);
    // The tutorial button of a shown row, where the delegate draws it.
    QRect tutorialButtonRect(const QTreeWidgetItem *item);
    // The maker's tutorial site (a setting), without a closing "/".
    static QString tutorialSite();

    // Multi-action editing modes.
    void onMulticationsSetup(OVActionCanvasLabel *key);
    void onNormalSetup();
    void setOnConfigActionRing(bool configuring);

    // Mouse side (ovactiontreewidgetmouse.cpp, ovactiontreewidgetadd.cpp).
    void AddAction(ActionData action);
    void showRightClickMenu(QTreeWidgetItem *item, const QPoint &globalPosition);
    // What a drag of the row carries: "ovAction" with the row's action, manifest, folder and plugin
    // name as properties; "ovTheme" with the theme's as well for a theme row.
    static QMimeData *dragPayload(const QTreeWidgetItem *row);
    // Asks before uninstalling; on OK drops the plugin's "new" marks and announces the choice.
    void displayConfirmationUninstallPluginWindow(const PluginData &plugin);

    // Package import (ovactiontreewidgetimport.cpp): unpacked on a worker, installed when it finishes.
    bool importThirdPartyPlugins(const QString &packagePath);
    bool importThemePlugins(const QString &packagePath, bool removePackage);
    // A package file handed to the program from outside: installed only after the user confirms;
    // shownPath, when given, is the file the questions name (the package being a copy of it).
    bool importOpenedPackage(const QString &packagePath, const QString &shownPath = QString());
    // The question about a package handed over from outside, put before anything of it is written,
    // from what the package says it holds: empty when the user agreed, and agreed then holds the
    // content the package must unpack to; else "declined" or why it is not installed. shownPath is
    // the file the question names, note a sentence it adds about that file.
    QString askAboutPackage(PackageImport::Kind kind, const PackageImport::Description &description,
                            const QString &shownPath, const QString &note, PackageImport::Content *agreed);
    // Installs the copy of a package the user agreed to, without asking again, when it unpacks to the
    // content agreed to; ends with sigPackageImportEnded like the other imports.
    bool importAgreedPackage(const QString &packagePath, PackageImport::Kind kind, const PackageImport::Content &agreed,
                             const QString &shownPath);

    // State the row painter and the visibility switch share.
    ActionStateMap actionStateMap;
    QString lastClickedName;
    QPoint lastClickPosition;
    PluginNewMarks &newMarks() { return m_newMarks; }
    // Whether the row shows the blue dot of a new action (or its category the "NEW" badge).
    bool showsNewMark(const QTreeWidgetItem *item);
    QString getCurrentController() const { return currentController; }
    // The built-in plugins folder: <executable folder>/../Resources/plugins.
    static QString builtInPluginsFolder();
    // The user themes folder: <AppData>/Theme.
    static QString themesFolder();

signals:
    void sigUpdateOrvaneStoreDownloadedData(const QString &module, const QString &pluginName);
    void sigInstallPlugin(const QString &ovPluginName, const QString &ovPluginPath);
    void sigClickUninstallPlugin(const QString &ovPluginName, const QString &ovPluginPath);
    void sigUninstallPlugin(const QString &ovPluginName, const QString &ovPluginPath, bool deleteKey = true);
    void sigPluginDragResult(bool isSuccess);
    void sigUpdateMyself();
    // A package import that had started has ended: installed when failure is empty, else why not.
    void sigPackageImportEnded(const QString &packagePath, const QString &failure);
    // A package was unpacked and read: name is the one its manifest gives, the one the user is asked about.
    void sigPackageRead(const QString &packagePath, const QString &name);

public slots:
    void onUpdateMyself();
    void updatePluginShow(const QString &pluginName, const QString &pluginDir);
    QJsonArray setCurrentController(const QString &controller);
    void onCancelSearch();
    void onSearchContentChanged(const QString &searchContent);
    void loadPlugin(const QString &ovPluginName, const QString &ovPluginPath);
    // Show, hide, update and uninstall (ovactiontreewidgetmanage.cpp).
    void requestUninstallPlugin(const QString &ovPluginName, const QString &ovPluginPath);
    void requestShowPlugin(const QString &ovPluginName, const QString &ovPluginPath);
    void requestHidePlugin(const QString &ovPluginName, const QString &ovPluginPath);
    void requestUpdatePlugin(const QString &ovPluginName, const QString &ovPluginPath);
    void onUpdateActionList(const QString &pluginName, const QString &pluginPath, bool isEnable);
    static bool pluginSupportsTutorial(const QJsonObject &pluginData);

private:
    enum class Scan { Hide, ShowOrUpdate };
    // A category row appended at the top level.
    QTreeWidgetItem *addCategoryRow(const QString &icon, const QString &name, const QStringList &models);
    // An action row of a plugin, not yet placed.
    QTreeWidgetItem *makeActionRow(const QJsonObject &action, const QJsonObject &manifest, const QString &pluginsFolder,
                                   const QString &folderName, const QString &translationFile,
                                   const QStringList &models) const;
    // Whether the action passes the controller tab and the editing mode.
    bool isListed(const QJsonObject &action) const;
    static bool isPluginFolderName(const QString &name);
    static bool isCustomCategory(const QTreeWidgetItem *category);
    static bool belongsTo(const QTreeWidgetItem *row, const QString &pluginName, const QString &pluginPath);
    static bool isListable(const QJsonObject &action);
    static bool hasListableAction(const QJsonObject &manifest);
    // The user plugin's manifest when it offers an action to list; empty otherwise.
    QJsonObject listableManifest(const QString &pluginName) const;
    QTreeWidgetItem *scanPlugin(const QString &pluginName, const QString &pluginPath, Scan scan);
    bool hasAnyRow(const QString &pluginName, const QString &pluginPath) const;
    // Refilters for the current device, then announces the plugin.
    void refreshAndAnnounce(const QString &pluginName, const QString &pluginPath);
    void rebuildPluginRows(QTreeWidgetItem *category, const QString &pluginName, const QString &pluginPath,
                           const QJsonObject &manifest);
    void setCodeFileExecutable(const QJsonObject &manifest, const QString &pluginsFolder, const QString &folderName);
    // Takes the plugin's rows out, and its category when that is its own or left empty; false when
    // it had none. Built-in rows are told by their folder and never taken.
    bool takePluginRows(const QString &pluginName, const QString &pluginPath);
    bool startImport(int kind, const QString &packagePath, bool ask, bool removePackage,
                     const QString &shownPath = QString(), const std::optional<PackageImport::Content> &agreed = {});
    // Why a plugin package is dropped before any question (not newer than the installed copy); empty
    // when it goes on.
    static QString pluginRefusal(const PackageImport::Content &content);
    // The question before a plugin or theme is installed; true when the user agreed.
    bool confirmPlugin(const PackageImport::Content &content, const QString &shownPath, const QString &note);
    bool confirmTheme(const PackageImport::Content &content, const QString &shownPath, const QString &note);
    void installPluginPackage(PackageImport *import, const PackageImport::Content &content, bool ask);
    void installThemePackage(PackageImport *import, const PackageImport::Content &content, bool ask,
                             bool removePackage);
    // Moves the installed copy aside and the new one in; the old copy is back in place on failure.
    static bool swapFolders(const QString &installed, const QString &incoming, const QString &aside);
    void failImport(PackageImport *import, const QString &reason, bool ask);
    // Mouse handling steps.
    void onViewportPress(QMouseEvent *event, bool doubleClick);
    void startDrag();
    void clearPress();
    // The refusal of page and profile navigation where there is only one page or profile.
    void tellOnePage();
    // The key that took the action; null when none did.
    OVActionCanvasLabel *placeOnKeys(const QList<OVActionCanvasLabel *> &keys, const ActionData &action, const QWidget *view,
                                     bool *refused);
    OVSearchWidget *searchWidget = nullptr;
    ActionLibraryHost *m_host = nullptr;
    std::shared_ptr<LibraryPrompts> m_prompts;
    QStringList modelGroupA, modelGroupB, modelGroupC, modelGroupD, modelGroupE;
    QStringList allModels;
    bool privatePluginsLoaded = false;
    OVActionTreeWidgetItemDelegate *itemDelegate = nullptr;
    QString searchText;
    QString currentController;
    bool multiActionEditing = false;
    bool configuringActionRing = false;
    QString multiActionController;
    QPointer<QLabel> searchFailureNotice;
    PluginNewMarks m_newMarks;
    // Press state of the viewport.
    bool pressed = false;
    QPoint pressPosition;
    QPersistentModelIndex pressedIndex;
    QRect pressedRect;
};
