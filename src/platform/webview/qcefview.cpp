#include "qcefview.h"

#include "qcefbridge.h"
#include "qcefcontext.h"
#include "pluginfolderscheme.h"

#include <QPointer>
#include <QSet>
#include <QShowEvent>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWindow>

namespace {
int s_nextBrowserId = 1;
qint64 s_nextQueryId = 1;
// The page a window opened by another page arrives in; the next view made takes it over.
QWebEnginePage *s_pageToAdopt = nullptr;
}

QCefView::QCefView(const QString &url, const QCefSetting *setting, QWidget *parent, Qt::WindowFlags flags)
    : QWebEngineView(parent)
    , m_browserId(s_nextBrowserId++)
{
    if (flags)
        setWindowFlags(flags);
    if (setting)
        m_setting = *setting;
    QCefContext::prepareEnvironment();

    QWebEngineProfile *profile = QCefContext::profile();
    static QSet<QWebEngineProfile *> routedProfiles;
    if (!routedProfiles.contains(profile)) {
        routedProfiles.insert(profile);
        connect(profile, &QObject::destroyed, [profile] { routedProfiles.remove(profile); });
        connect(profile, &QWebEngineProfile::downloadRequested, profile, &QCefView::routeDownload);
        PluginFolderScheme::installOn(profile);
    }

    m_bridge = new QCefBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QCefContext::bridgeObjectName(), m_bridge);
    connect(m_bridge, &QCefBridge::methodInvoked, this, [this](const QString &method, const QVariantList &arguments) {
        emit invokeMethod(m_browserId, MainFrameID, method, arguments);
    });
    connect(m_bridge, &QCefBridge::queryReceived, this, &QCefView::onQueryReceived);

    QWebEnginePage *adopted = s_pageToAdopt;
    s_pageToAdopt = nullptr;
    attachPage(adopted ? adopted : new QWebEnginePage(profile, this));

    // The page exists as soon as the view does; loads start after this.
    QMetaObject::invokeMethod(this, &QCefView::sigCefBrowserCreated, Qt::QueuedConnection);
    if (!adopted && !url.isEmpty())
        navigateToUrl(url);
}

QString QCefView::loadErrorText(int browserId, qint64 frameId, bool isMainFrame, int errorCode,
                                const QString &errorMsg, const QString &failedUrl, const QString &about)
{
    return QStringLiteral("QCefView::loadError, browserId = %1, frameId = %2, isMainFrame = %3, errorCode = %4, "
                          "errorMsg = %5, failedUrl = %6, %7")
        .arg(browserId)
        .arg(frameId)
        .arg(isMainFrame ? 1 : 0)
        .arg(errorCode)
        .arg(errorMsg, failedUrl, about);
}

QCefView::~QCefView()
{
    m_downloads.clear();
    // The page must go before the view's channel and bridge.
    delete page();
}

void QCefView::attachPage(QWebEnginePage *newPage)
{
    newPage->setParent(this);
    setPage(newPage);
    QWebEngineSettings *settings = newPage->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, m_setting.javascript());
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, m_setting.javascriptAccessClipboard());
    // Pages may write the clipboard, never read it: it can hold a copied password.
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    newPage->setBackgroundColor(m_setting.backgroundColor());

    QWebEngineScript bridge;
    bridge.setName(QStringLiteral("CallBridge"));
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(false);
    bridge.setSourceCode(QCefBridge::pageScript(QCefContext::bridgeObjectName()));
    newPage->scripts().insert(bridge);
    newPage->setWebChannel(m_channel);

    connect(newPage, &QWebEnginePage::loadingChanged, this, &QCefView::onLoadingChanged);
    connect(newPage, &QWebEnginePage::newWindowRequested, this, &QCefView::onNewWindowRequested);
    connect(newPage, &QWebEnginePage::windowCloseRequested, this, [this] { onRequestCloseFromWeb(); });
}

int QCefView::getBrowserId() const
{
    return m_browserId;
}

void QCefView::navigateToString(const QString &content)
{
    page()->setHtml(content);
}

void QCefView::navigateToUrl(const QString &url)
{
    page()->load(QUrl::fromUserInput(url));
}

void QCefView::browserReload()
{
    page()->triggerAction(QWebEnginePage::Reload);
}

void QCefView::browserStopLoad()
{
    page()->triggerAction(QWebEnginePage::Stop);
}

bool QCefView::browserIsLoading() const
{
    return m_loading;
}

bool QCefView::executeJavascript(qint64, const QString &code, const QString &)
{
    if (code.isEmpty())
        return false;
    page()->runJavaScript(code);
    return true;
}

bool QCefView::executeJavascriptWithResult(qint64 frameId, const QString &code, const QString &, const QString &context)
{
    if (code.isEmpty())
        return false;
    QPointer<QCefView> self(this);
    page()->runJavaScript(code, [self, frameId, context](const QVariant &result) {
        if (self)
            emit self->reportJavascriptResult(self->m_browserId, frameId, context, result);
    });
    return true;
}

bool QCefView::responseQCefQuery(const QCefQuery &query)
{
    const auto open = m_openQueries.find(query.id());
    if (open == m_openQueries.end())
        return false;
    const int pageQueryId = open.value();
    m_openQueries.erase(open);
    emit m_bridge->queryAnswered(pageQueryId, query.result(), query.response(), query.error());
    return true;
}

void QCefView::clearJSDialogMap()
{
}

void QCefView::setAllowDrag(bool allow)
{
    m_allowDrag = allow;
}

bool QCefView::allowDrag() const
{
    return m_allowDrag;
}

QCefView *QCefView::onNewBrowser(qint64, const QString &url, const QString &name, int, QRect rect, QCefSetting settings)
{
    auto *view = new QCefView(url, &settings, nullptr);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(name);
    if (rect.width() > 0 && rect.height() > 0)
        view->resize(rect.size());
    view->show();
    return view;
}

bool QCefView::onNewPopup(qint64, const QString &, QString &, int, QRect, QCefSetting &, bool &)
{
    return false;
}

void QCefView::onNewDownloadItem(const QSharedPointer<QCefDownloadItem> &, const QString &)
{
}

void QCefView::onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem> &)
{
}

bool QCefView::onRequestCloseFromWeb()
{
    if (!isWindow())
        return false;
    close();
    return true;
}

void QCefView::showEvent(QShowEvent *event)
{
    QWebEngineView::showEvent(event);
    if (!m_nativeReported && window()->windowHandle()) {
        m_nativeReported = true;
        emit nativeBrowserCreated(window()->windowHandle());
    }
}

void QCefView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    const bool canGoBack = history()->canGoBack();
    const bool canGoForward = history()->canGoForward();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        m_openQueries.clear();
        emit loadingStateChanged(m_browserId, true, canGoBack, canGoForward);
        emit loadStart(m_browserId, MainFrameID, true, 0);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        emit loadEnd(m_browserId, MainFrameID, true, 200);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            emit loadEnd(m_browserId, MainFrameID, true, info.errorCode());
        else
            emit loadError(m_browserId, MainFrameID, true, info.errorCode(), info.errorString(), info.url().toString());
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        break;
    }
    emit loadingStateChanged(m_browserId, false, canGoBack, canGoForward);
}

void QCefView::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // The page's name for the window is only known inside the new page (window.name).
    auto *newPage = new QWebEnginePage(page()->profile(), this);
    request.openIn(newPage);
    const QUrl url = request.requestedUrl();
    const int disposition = int(request.destination());
    const QRect rect = request.requestedGeometry();
    QPointer<QCefView> self(this);
    QPointer<QWebEnginePage> pending(newPage);
    newPage->runJavaScript(QStringLiteral("window.name"), [self, pending, url, disposition, rect](const QVariant &name) {
        if (!pending)
            return;
        if (!self) {
            delete pending;
            return;
        }
        self->openRequestedWindow(pending, url, name.toString(), disposition, rect);
    });
}

void QCefView::openRequestedWindow(QWebEnginePage *newPage, const QUrl &url, const QString &name, int disposition,
                                   QRect rect)
{
    QCefSetting settings = m_setting;
    s_pageToAdopt = newPage;
    if (disposition == QWebEngineNewWindowRequest::InNewDialog) {
        QString title = name;
        bool disableJavascriptAccess = false;
        if (!onNewPopup(MainFrameID, url.toString(), title, disposition, rect, settings, disableJavascriptAccess)) {
            auto *popup = new QCefView(QString(), &settings, nullptr);
            popup->setAttribute(Qt::WA_DeleteOnClose);
            popup->setWindowTitle(title);
            popup->setWindowIcon(windowIcon());
            if (rect.width() > 0 && rect.height() > 0)
                popup->resize(rect.size());
            popup->show();
        }
    } else {
        onNewBrowser(MainFrameID, url.toString(), name, disposition, rect, settings);
    }
    if (s_pageToAdopt == newPage) {
        // Refused: nobody took the page over.
        s_pageToAdopt = nullptr;
        delete newPage;
    }
}

void QCefView::onQueryReceived(int pageQueryId, const QString &request)
{
    const qint64 id = s_nextQueryId++;
    m_openQueries.insert(id, pageQueryId);
    emit cefQueryRequest(m_browserId, MainFrameID, QCefQuery(id, request));
}

void QCefView::routeDownload(QWebEngineDownloadRequest *request)
{
    auto *view = qobject_cast<QCefView *>(QWebEngineView::forPage(request->page()));
    if (!view) {
        qWarning().noquote() << "Download" << request->url().toString() << "refused: no view for its page.";
        request->cancel();
        return;
    }
    view->onDownloadRequested(request);
}

void QCefView::onDownloadRequested(QWebEngineDownloadRequest *request)
{
    QSharedPointer<QCefDownloadItem> item(new QCefDownloadItem(request));
    const QString suggestedName = request->suggestedFileName();
    onNewDownloadItem(item, suggestedName);
    if (!item->isStarted()) {
        request->cancel();
        return;
    }
    m_downloads.insert(item->id(), item);
    QWeakPointer<QCefDownloadItem> weak(item);
    connect(item.data(), &QCefDownloadItem::updated, this, [this, weak] {
        const QSharedPointer<QCefDownloadItem> current = weak.toStrongRef();
        if (!current)
            return;
        onUpdateDownloadItem(current);
        if (current->isComplete() || current->isCanceled())
            m_downloads.remove(current->id());
    });
}
