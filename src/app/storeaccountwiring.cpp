/*
 * Builds the store window and the account object and ties them to the rest of the program.
 * Downloads from both report into the same two lists and the same button, while finished packages
 * go on to the main window, the action library or a bundle installer, whose outcome is told to the
 * account. Links from outside enter through runDeepLink(), which picks the account operation from
 * a table. The store belongs to this object and the account to the main window, so the account is
 * held through a guarded pointer and checked before late use.
 */
#include "storeaccountwiring.h"

#include "activationmessage.h"
#include "applog.h"
#include "bundleinstall.h"
#include "bundlereport.h"
#include "notificationpanelswiring.h"
#include "orvane.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovdebugger.h"
#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "ovnotificationwidget.h"
#include "ovsetting.h"
#include "ovstore.h"
#include "ovtoolbarrightwidget.h"
#include "ovtoolbarwidget.h"
#include "ovuser.h"
#include "ovwebsocketserver.h"
#include "utilities.h"

#include <QPixmap>
#include <QWebSocket>

namespace {
// The account events of a link; each row's two names are synonyms.
struct DeepLinkEvent
{
    const char *names[2];
    // All operations share this signature, so a new link event needs only a new row in the table
    // below.
    void (OVUser::*operation)(const QString &token, const QString &productID);
    bool logged; // a plugin: one more line in the debug log
};
// Searched from the top by runDeepLink(), and the first row with a matching name wins. "login" is
// not listed, since it takes no product and is handled before the search.
const DeepLinkEvent deepLinkEvents[] = {
    {{"getOrvanePlugin", "downloadOrvanePlugin"}, &OVUser::onGetPlugin, true},
    {{"getGruvelPlugin", "downloadGruvelPlugin"}, &OVUser::onGetGruvelPlugin, true},
    {{"getOrvaneIcon", "downloadOrvaneIcon"}, &OVUser::onGetIconPack, false},
    {{"getGruvelIcon", "downloadGruvelIcon"}, &OVUser::onGetGruvelIconPack, false},
    {{"getOrvaneScene", "downloadOrvaneScene"}, &OVUser::onGetScene, false},
    {{"getGruvelScene", "downloadGruvelScene"}, &OVUser::onGetGruvelScene, false},
    {{"getOrvaneNumberKeycap", "downloadOrvaneNumberKeycap"}, &OVUser::onGetNumberKeycap, false},
    {{"getGruvelKeycapSkin", "downloadGruvelKeycapSkin"}, &OVUser::onGetSibrowKeycap, false},
    {{"getOrvaneAnimatedBackground", "downloadOrvaneAnimatedBackground"}, &OVUser::onGetAnimatedBackground, false},
    {{"getOrvaneBundle", "downloadOrvaneBundle"}, &OVUser::onGetOVbundle, false},
};
}

StoreAccountWiring::StoreAccountWiring(Orvane *window, OVDebugger *debugger, OVActionTreeWidget *library,
                                       OVActionCanvasWidget *canvas)
    : QObject(window)
    , m_debugger(debugger)
{
    // The order is fixed: connectPanels() uses both m_store and m_user, which the two calls before
    // it create.
    connectStore(window, debugger, library);
    connectUser(window, debugger, library, canvas);
    connectPanels(window);
}

StoreAccountWiring::~StoreAccountWiring()
{
    // The account is a child of the main window, not of this object, so it may already be gone.
    if (m_user)
        m_user->cancelAllDownloads();
    // The store window was created without a parent, so it has to be deleted here.
    delete m_store;
    OVWebsocketServer::release();
}

OVStore *StoreAccountWiring::store() const
{
    return m_store;
}

OVUser *StoreAccountWiring::user() const
{
    // Null once the main window has deleted the account.
    return m_user;
}

void StoreAccountWiring::connectStore(Orvane *window, OVDebugger *debugger, OVActionTreeWidget *library)
{
    qCInfo(lcApp) << "initWidget _ OVStore start ";
    // Without a parent the store is a top-level window of its own; it stays hidden after the
    // wiring.
    m_store = new OVStore;
    m_store->setObjectName(QStringLiteral("OVStore"));
    connect(m_store, &OVStore::sigPrintLog, debugger, &OVDebugger::onPrintLog);
    connect(m_store, &OVStore::sigShowOrvane, window, &Orvane::showOrvane);
    connect(m_store, &OVStore::sigLoadPlugin, window, &Orvane::loadPlugin);
    connect(m_store, &OVStore::sigUninstallPlugin, window, &Orvane::uninstallPlugin);
    connect(m_store, &OVStore::sigLoadIconPack, window, &Orvane::loadIconPack);
    connect(m_store, &OVStore::sigUninstallIconPack, window, &Orvane::uninstallIconPack);
    connect(m_store, &OVStore::sigUninstallScenes, window, &Orvane::uninstallScenes);
    connect(m_store, &OVStore::sigShowRedownloadedPlugin, library, &OVActionTreeWidget::requestShowPlugin);
    connect(m_store, &OVStore::sigHideRedownloadedPlugin, library, &OVActionTreeWidget::requestHidePlugin);
    m_store->hide();
}

void StoreAccountWiring::connectUser(Orvane *window, OVDebugger *debugger, OVActionTreeWidget *library,
                                     OVActionCanvasWidget *canvas)
{
    m_user = new OVUser(window);
    connect(m_user, &OVUser::sigLoadPlugin, window, &Orvane::loadPlugin);
    connect(m_user, &OVUser::sigUpdatePlugin, window, &Orvane::updatePlugin);
    connect(m_user, &OVUser::sigLoadIconPack, window, &Orvane::loadIconPack);
    connect(m_user, &OVUser::sigUpdateIconPack, window, &Orvane::updateIconPack);
    // The lambdas below can run long after this method returns, so they hold guarded pointers and
    // test them.
    const QPointer<OVActionTreeWidget> guardedLibrary(library);
    const QPointer<OVUser> user(m_user);
    // A downloaded theme installs through the library, which tells how its import ended.
    connect(library, &OVActionTreeWidget::sigPackageImportEnded, m_user, &OVUser::productInstallEnded);
    // The direct connection runs the import inside the emit, so the account has the package handed
    // over when its emit returns. A missing library or a refused import is reported as ended right
    // away; an accepted one is reported later, through the connection above.
    connect(
        m_user, &OVUser::sigLoadThemePlugin, m_user,
        [guardedLibrary, user](const QString &path, bool removePackage) {
            if (!guardedLibrary || !guardedLibrary->importThemePlugins(path, removePackage))
                user->productInstallEnded(path, QStringLiteral("not a theme package"));
        },
        Qt::DirectConnection);
    connect(m_user, &OVUser::sigPrintLog, debugger, &OVDebugger::onPrintLog);
    // A downloaded bundle installs part by part; once the last part has ended its file goes and the
    // account is told how it ended, naming each part as the user knows it and why one did not go in.
    const QPointer<OVDebugger> log(debugger);
    // The window is the context object, so an installation under way can finish even if the
    // account has gone. In that case the path stands in for the product's name, and nobody is told
    // the outcome.
    connect(m_user, &OVUser::sigInstallBundle, window, [window, user, guardedLibrary, log](const QString &path) {
        // A part's question names it inside the product the user asked for.
        auto *install = new BundleInstall(path, user ? user->handedOnName(path) : path, guardedLibrary, window);
        connect(install, &BundleInstall::partStarted, window, [log](const QString &file) {
            if (log)
                log->onPrintLog("--------- bundle item  " + file);
        });
        // The package file is deleted first, whether or not the account still exists. With three
        // parts, two installed and one failed gives the "in part" report; three installed ends
        // with empty failures, and none installed ends with the failures as the reason.
        connect(install, &BundleInstall::ended, window, [user, path](const BundleReport &report) {
            Utilities::deleteFile(path);
            if (!user)
                return;
            if (report.installedCount() > 0 && !report.failures().isEmpty())
                user->productInstalledInPart(path, report.inPart());
            else
                user->productInstallEnded(path, report.failures());
        });
        // A refused bundle reports its reason in place of a part-by-part outcome, and its file is
        // deleted just the same.
        connect(install, &BundleInstall::refused, window, [user, path](const QString &reason) {
            Utilities::deleteFile(path);
            if (user)
                user->productInstallEnded(path, reason);
        });
        // Started only after the three connections, so that a signal raised during start() is not
        // missed.
        install->start();
    });
    const QPointer<OVActionCanvasWidget> guardedCanvas(canvas);
    // Raises the canvas's own signal, so whatever listens to the canvas hears of the new pack
    // without knowing the account.
    connect(m_user, &OVUser::sigAddKeyPadPack, window, [guardedCanvas](const QString &keypad, const QString &name) {
        if (guardedCanvas)
            emit guardedCanvas->sigAddKeyPadPack(keypad, name);
    });
    // The settings window is fetched from the main window at each signal instead of being captured
    // here, so the one current at that moment gets the skin.
    connect(m_user, &OVUser::sigAddKeycapSkin, window, [window](const QString &folder, const QString &name) {
        emit window->settingWindow()->sigAddKeycapSkin(folder, name);
    });
    OVToolbarRightWidget *toolbar = window->toolbarRightWidget();
    toolbar->addUserButton(m_user);
    // One login token goes to both toolbars. The destructor releases this shared server.
    OVWebsocketServer *tokens = OVWebsocketServer::instance();
    qCInfo(lcApp) << "OVWebsocketServer - end";
    connect(tokens, &OVWebsocketServer::sigGetUserToken, toolbar, &OVToolbarRightWidget::onGetUserToken);
    connect(tokens, &OVWebsocketServer::sigGetUserToken, window->toolbarWidget(), &OVToolbarWidget::onGetUserToken);
}

void StoreAccountWiring::connectPanels(Orvane *window)
{
    NotificationPanelsWiring *panels = window->notificationPanels();
    OVNotificationWidget *notifications = panels->notificationPanel();
    OVDownloadProgressWidget *downloads = panels->downloadPanel();
    // The store's page stands over the main window: notices shown while the user is at it come in it.
    panels->showBannersOver(m_store);
    // Serves both notification signals, which are therefore shown alike. An empty picture path
    // gives a null pixmap instead of an attempt to load a file with no name.
    const auto toast = [panels](const QString &title, const QString &text, const QString &picture, int time) {
        panels->toast(title, text, picture.isEmpty() ? QPixmap() : QPixmap(picture), time);
    };
    connect(m_user, &OVUser::sigCreateTmpNotification, panels, toast);
    connect(m_user, &OVUser::sigCreateNotification, panels, toast);
    // Each download is listed twice, in the notification panel and in the download panel, so
    // creation, progress and end must reach both lists.
    connect(m_user, &OVUser::sigCreateDownloadItem, notifications, &OVNotificationWidget::addDownloadItem);
    connect(m_user, &OVUser::sigCreateDownloadItem, downloads, &OVDownloadProgressWidget::addDownloadItem);
    connect(m_user, &OVUser::sigUpdateDownloadProgress, notifications, &OVNotificationWidget::updateDownloadProgress);
    connect(m_user, &OVUser::sigUpdateDownloadProgress, downloads, &OVDownloadProgressWidget::updateDownloadProgress);
    OVDownloadButton *button = OVDownloadButton::sharedButton();
    connect(m_user, &OVUser::sigUpdateDownloadProgress, button, &OVDownloadButton::updateDownloadProgress);
    // The button and the lists close an item on different signals: sigDownloadFinished takes it
    // off the button, sigDownloadItemEnded ends it in the two lists.
    connect(m_user, &OVUser::sigDownloadFinished, button, &OVDownloadButton::removeDownloadItem);
    connect(m_user, &OVUser::sigDownloadItemEnded, downloads, &OVDownloadProgressWidget::endDownloadItem);
    connect(m_user, &OVUser::sigDownloadItemEnded, notifications, &OVNotificationWidget::endDownloadItem);
    // A cancel from either list goes to the account here and to the store further down, so each of
    // them also receives cancels for downloads the other one started.
    connect(downloads, &OVDownloadProgressWidget::sigCancelDownload, m_user, &OVUser::onCancelDownload);
    connect(notifications, &OVNotificationWidget::sigCancelDownload, m_user, &OVUser::onCancelDownload);
    // The store page's downloads go into the same list and button.
    connect(m_store, &OVStore::sigCreateDownloadItem, downloads, &OVDownloadProgressWidget::addDownloadItem);
    connect(m_store, &OVStore::sigCreateDownloadItem, notifications, &OVNotificationWidget::addDownloadItem);
    connect(m_store, &OVStore::sigUpdateDownloadProgress, downloads, &OVDownloadProgressWidget::updateDownloadProgress);
    connect(m_store, &OVStore::sigUpdateDownloadProgress, notifications, &OVNotificationWidget::updateDownloadProgress);
    connect(m_store, &OVStore::sigUpdateDownloadProgress, button, &OVDownloadButton::updateDownloadProgress);
    connect(m_store, &OVStore::sigDownloadFinished, button, &OVDownloadButton::removeDownloadItem);
    connect(m_store, &OVStore::sigDownloadItemEnded, downloads, &OVDownloadProgressWidget::endDownloadItem);
    connect(m_store, &OVStore::sigDownloadItemEnded, notifications, &OVNotificationWidget::endDownloadItem);
    connect(downloads, &OVDownloadProgressWidget::sigCancelDownload, m_store, &OVStore::onCancelDownload);
    connect(notifications, &OVNotificationWidget::sigCancelDownload, m_store, &OVStore::onCancelDownload);
    connect(m_user, &OVUser::sigLoadingMessageNotification, notifications,
            &OVNotificationWidget::loadingMessageNotification);
    connect(m_user, &OVUser::sigUpdateNotificationButtonState, window->toolbarRightWidget(),
            &OVToolbarRightWidget::updateNotificationButtonState);
}

void StoreAccountWiring::showStoreWindow(const QString &section)
{
    // Only a window already on screen is brought forward. The page is loaded in both cases, and a
    // hidden window is not shown by this method itself.
    if (m_store->isVisible()) {
        m_store->activateWindow();
        m_store->raise();
    }
    m_store->loadStore(section);
}

void StoreAccountWiring::reloadShownStore()
{
    // A hidden store is left alone, which saves loading a page nobody sees.
    if (m_store->isVisible())
        m_store->reloadStore();
}

void StoreAccountWiring::closeStoreWindow()
{
    // Downloads of both sources are stopped before the web view is released and the window closed.
    // The store object itself stays until the destructor.
    m_store->cancelDownloads();
    if (m_user)
        m_user->cancelAllDownloads();
    m_store->releaseWebView();
    m_store->close();
}

void StoreAccountWiring::runDeepLink(const ActivationMessage &message)
{
    // Without an account there is nothing to run the event, and the link is dropped.
    if (!m_user)
        return;
    if (message.event == QLatin1String("login")) {
        m_user->signInFromLink(message.token);
        return;
    }
    // For "downloadOrvaneIcon" the first two rows are passed over, the second name of the third
    // row matches, onGetIconPack() gets the token and product, and the method returns without a
    // log line. An event that matches no row is ignored silently.
    for (const DeepLinkEvent &row : deepLinkEvents) {
        if (message.event != QLatin1String(row.names[0]) && message.event != QLatin1String(row.names[1]))
            continue;
        (m_user.data()->*row.operation)(message.token, message.productID);
        if (row.logged && m_debugger)
            m_debugger->onPrintLog(QStringLiteral("---------55555555555555"));
        return;
    }
}
