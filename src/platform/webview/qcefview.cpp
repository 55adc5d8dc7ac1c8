/*
 * Wraps one engine page in a widget and translates between the two sides. Calls on the view are
 * forwarded to m_page, while the page reports loads, new windows, close requests and downloads
 * through the page* methods, which become signals or overridable on* hooks. Bridge queries get a
 * process-wide id and wait in m_openQueries for an answer. A window opened by a page is handed to
 * the next view constructed through s_pageToAdopt, so that variable must be set just before a view
 * is made and cleared right after.
 */
#include "qcefview.h"

#include "qcefbridge.h"
#include "qcefcontext.h"
#include "webenginedownload.h"
#include "webengineloader.h"

#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace {
int s_nextBrowserId = 1;
// Shared by all views, so an id open in one view is never found in another's m_openQueries.
qint64 s_nextQueryId = 1;
// The page a window opened by another page arrives in; the next view made takes it over.
WebEnginePage *s_pageToAdopt = nullptr;
}

QCefView::QCefView(const QString &url, const QCefSetting *setting, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent)
    , m_browserId(s_nextBrowserId++)
{
    if (flags)
        setWindowFlags(flags);
    if (setting)
        m_setting = *setting;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Made before attachPage, which hands the bridge to the page during its set-up.
    m_bridge = new QCefBridge(this);
    connect(m_bridge, &QCefBridge::methodInvoked, this, [this](const QString &method, const QVariantList &arguments) {
        emit invokeMethod(m_browserId, MainFrameID, method, arguments);
    });
    connect(m_bridge, &QCefBridge::queryReceived, this, &QCefView::onQueryReceived);

    WebEnginePage *adopted = s_pageToAdopt;
    // Cleared at once: a further view must not take the same page, and pageOpensWindow reads the
    // cleared pointer as a sign that the page has an owner.
    s_pageToAdopt = nullptr;
    // createPage() may give null; the view then stays empty and the methods that use m_page check
    // for it.
    if (WebEnginePage *page = adopted ? adopted : WebEngineLoader::createPage())
        attachPage(page);

    // The page exists as soon as the view does; loads start after this.
    QMetaObject::invokeMethod(this, &QCefView::sigCefBrowserCreated, Qt::QueuedConnection);
    // An adopted page is left to its own navigation, so the address passed along by onNewBrowser
    // is not loaded a second time.
    if (!adopted && !url.isEmpty())
        navigateToUrl(url);
}

QString QCefView::loadErrorText(int browserId, qint64 frameId, bool isMainFrame, int errorCode,
                                const QString &errorMsg, const QString &failedUrl, const QString &about)
{
    // The three texts go into one arg() call, which replaces their markers in a single pass.
    // Chained calls would take a "%20" inside a failed address for a place marker.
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
    // Items held only here are destroyed now, which cancels their running downloads while the page
    // still exists.
    m_downloads.clear();
    // The page must go before the view's bridge.
    delete m_page;
}

QWidget *QCefView::engineWidget() const
{
    return m_page ? m_page->widget() : nullptr;
}

void QCefView::attachPage(WebEnginePage *page)
{
    // Applies the view's copied settings, and builds the bridge script from the same name the
    // bridge is registered under. The page is set up before the view becomes its client and its
    // widget is shown.
    m_page = page;
    WebEnginePageSetup setup;
    setup.javascript = m_setting.javascript();
    setup.javascriptAccessClipboard = m_setting.javascriptAccessClipboard();
    setup.localPageReadsWeb = m_setting.localPageReadsWeb();
    setup.backgroundColor = m_setting.backgroundColor();
    setup.bridgeName = QCefContext::bridgeObjectName();
    setup.bridge = m_bridge;
    setup.bridgeScript = QCefBridge::pageScript(setup.bridgeName);
    page->setUp(setup);
    page->setClient(this);
    layout()->addWidget(page->widget());
    // Keyboard focus given to the view goes on to the page's widget.
    setFocusProxy(page->widget());
}

int QCefView::getBrowserId() const
{
    return m_browserId;
}

void QCefView::navigateToString(const QString &content)
{
    if (m_page)
        m_page->setHtml(content);
}

void QCefView::navigateToUrl(const QString &url)
{
    // Accepts what a user might type: "example.com" becomes an http address and "/tmp/a.html" a
    // file address.
    if (m_page)
        m_page->load(QUrl::fromUserInput(url));
}

void QCefView::browserReload()
{
    if (m_page)
        m_page->reload();
}

void QCefView::browserStopLoad()
{
    if (m_page)
        m_page->stop();
}

bool QCefView::browserIsLoading() const
{
    return m_loading;
}

bool QCefView::executeJavascript(qint64, const QString &code, const QString &)
{
    if (code.isEmpty() || !m_page)
        return false;
    // The empty callback discards the value; returning true means that the code was handed to the
    // page, not that it ran without error.
    m_page->runJavaScript(code, {});
    return true;
}

bool QCefView::executeJavascriptWithResult(qint64 frameId, const QString &code, const QString &, const QString &context)
{
    if (code.isEmpty() || !m_page)
        return false;
    // The result can arrive after the view is gone, so the callback holds a guarded pointer. The
    // frame id and context are only echoed back for the caller to match up.
    QPointer<QCefView> self(this);
    m_page->runJavaScript(code, [self, frameId, context](const QVariant &result) {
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
    // Removed before the answer goes out, so a query is answered once: if id 3 stands for page
    // query 5, the first call emits queryAnswered with 5 and a second returns false.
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
    // The constructor takes over the waiting page here. An override that returns without
    // constructing a QCefView refuses the window, and pageOpensWindow then deletes the page.
    auto *view = new QCefView(url, &settings, nullptr);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(name);
    // Only the size of the rectangle is used; an empty one keeps the default size.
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
    // A view embedded in another widget is not the page's to close; only a top-level one is.
    if (!isWindow())
        return false;
    close();
    return true;
}

void QCefView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWidget *engine = engineWidget()) {
        // What callers set on the view holds for the engine's widget inside it.
        engine->setContextMenuPolicy(contextMenuPolicy());
        engine->setAcceptDrops(acceptDrops());
    }
    // The native window handle may not exist when the view is constructed, so it is looked up on
    // showing and reported once, not on each later show.
    if (!m_nativeReported && window()->windowHandle()) {
        m_nativeReported = true;
        emit nativeBrowserCreated(window()->windowHandle());
    }
}

void QCefView::pageLoadChanged(const WebEngineLoad &load)
{
    switch (load.status) {
    case WebEngineLoad::Started:
        m_loading = true;
        // Queries of the page being left can no longer be answered; a late responseQCefQuery
        // returns false.
        m_openQueries.clear();
        emit loadingStateChanged(m_browserId, true, load.canGoBack, load.canGoForward);
        emit loadStart(m_browserId, MainFrameID, true, 0);
        return;
    case WebEngineLoad::Succeeded:
        m_loading = false;
        // Success is reported as 200 whatever the address; the load report's own code is used only
        // for failures.
        emit loadEnd(m_browserId, MainFrameID, true, 200);
        break;
    case WebEngineLoad::Failed:
        m_loading = false;
        // An HTTP error such as 404 still ends in loadEnd, with 404 as the status; other failures
        // emit loadError instead.
        if (load.httpError)
            emit loadEnd(m_browserId, MainFrameID, true, load.errorCode);
        else
            emit loadError(m_browserId, MainFrameID, true, load.errorCode, load.errorString, load.url.toString());
        break;
    case WebEngineLoad::Stopped:
        // A stopped load emits neither loadEnd nor loadError, just the loading state below.
        m_loading = false;
        break;
    }
    emit loadingStateChanged(m_browserId, false, load.canGoBack, load.canGoForward);
}

void QCefView::pageOpensWindow(WebEnginePage *newPage, const QUrl &url, const QString &name, int disposition,
                               QRect rect)
{
    // A copy, so a hook that edits the settings affects the new window and not this view.
    QCefSetting settings = m_setting;
    // Has to be set before either hook runs, because the view that takes the page over may be
    // constructed inside it.
    s_pageToAdopt = newPage;
    if (disposition == WebEnginePage::DialogDisposition) {
        QString title = name;
        bool disableJavascriptAccess = false;
        // The hook may change title and settings before returning false, and the pop-up made here
        // then uses the changed values.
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

void QCefView::pageCloseRequested()
{
    onRequestCloseFromWeb();
}

void QCefView::onQueryReceived(int pageQueryId, const QString &request)
{
    const qint64 id = s_nextQueryId++;
    // Recorded before the signal, since a directly connected slot may answer while it is still
    // being emitted.
    m_openQueries.insert(id, pageQueryId);
    emit cefQueryRequest(m_browserId, MainFrameID, QCefQuery(id, request));
}

void QCefView::pageDownloadRequested(WebEngineDownload *download)
{
    QSharedPointer<QCefDownloadItem> item(new QCefDownloadItem(download));
    const QString suggestedName = download->suggestedFileName();
    onNewDownloadItem(item, suggestedName);
    // The hook has to call start() before it returns; holding on to the item for later is not
    // enough.
    if (!item->isStarted()) {
        download->cancel();
        return;
    }
    m_downloads.insert(item->id(), item);
    // The connection belongs to the item, so capturing a strong pointer would make the item keep
    // itself alive. During the item's destruction the weak pointer yields null and the update is
    // skipped.
    QWeakPointer<QCefDownloadItem> weak(item);
    connect(item.data(), &QCefDownloadItem::updated, this, [this, weak] {
        const QSharedPointer<QCefDownloadItem> current = weak.toStrongRef();
        if (!current)
            return;
        onUpdateDownloadItem(current);
        // A finished item leaves the map, while current keeps it alive until this call ends.
        if (current->isComplete() || current->isCanceled())
            m_downloads.remove(current->id());
    });
}
