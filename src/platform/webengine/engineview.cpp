#include "engineview.h"

#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

static_assert(WebEnginePage::DialogDisposition == QWebEngineNewWindowRequest::InNewDialog,
              "the dialog disposition is the engine's");

EngineView::EngineView(QWebEngineProfile *profile)
{
    auto *page = new QWebEnginePage(profile, this);
    setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, &EngineView::onLoadingChanged);
    connect(page, &QWebEnginePage::newWindowRequested, this, &EngineView::onNewWindowRequested);
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (m_client)
            m_client->pageCloseRequested();
    });
}

EngineView::~EngineView()
{
    // The page must go before the channel it talks through.
    delete page();
}

EngineView *EngineView::ofPage(QWebEnginePage *page)
{
    return qobject_cast<EngineView *>(QWebEngineView::forPage(page));
}

WebEnginePageClient *EngineView::client() const
{
    return m_client;
}

QWidget *EngineView::widget()
{
    return this;
}

void EngineView::setClient(WebEnginePageClient *client)
{
    m_client = client;
}

void EngineView::setUp(const WebEnginePageSetup &setup)
{
    QWebEngineSettings *settings = page()->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, setup.javascript);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, setup.javascriptAccessClipboard);
    // Pages may write the clipboard, never read it: it can hold a copied password.
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, setup.localPageReadsWeb);
    page()->setBackgroundColor(setup.backgroundColor);

    if (!setup.bridge)
        return;
    if (!m_channel)
        m_channel = new QWebChannel(this);
    m_channel->registerObject(setup.bridgeName, setup.bridge);
    QWebEngineScript bridge;
    bridge.setName(QStringLiteral("CallBridge"));
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(false);
    bridge.setSourceCode(setup.bridgeScript);
    page()->scripts().insert(bridge);
    page()->setWebChannel(m_channel);
}

void EngineView::load(const QUrl &url)
{
    page()->load(url);
}

void EngineView::setHtml(const QString &html)
{
    page()->setHtml(html);
}

void EngineView::reload()
{
    page()->triggerAction(QWebEnginePage::Reload);
}

void EngineView::stop()
{
    page()->triggerAction(QWebEnginePage::Stop);
}

void EngineView::runJavaScript(const QString &code, const std::function<void(const QVariant &)> &done)
{
    if (done)
        page()->runJavaScript(code, done);
    else
        page()->runJavaScript(code);
}

void EngineView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (!m_client)
        return;
    WebEngineLoad load;
    load.canGoBack = history()->canGoBack();
    load.canGoForward = history()->canGoForward();
    load.url = info.url();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        load.status = WebEngineLoad::Started;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        load.status = WebEngineLoad::Succeeded;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        load.status = WebEngineLoad::Failed;
        load.httpError = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        load.errorCode = info.errorCode();
        load.errorString = info.errorString();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        load.status = WebEngineLoad::Stopped;
        break;
    }
    m_client->pageLoadChanged(load);
}

void EngineView::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // The page's name for the window is only known inside the new page (window.name).
    auto *opened = new EngineView(page()->profile());
    request.openIn(opened->page());
    const QUrl url = request.requestedUrl();
    const int disposition = int(request.destination());
    const QRect rect = request.requestedGeometry();
    // Gone with its opener unless a view took it over.
    connect(this, &QObject::destroyed, opened, [opened] {
        if (!opened->m_client)
            delete opened;
    });
    QPointer<EngineView> self(this);
    QPointer<EngineView> pending(opened);
    opened->page()->runJavaScript(QStringLiteral("window.name"), [self, pending, url, disposition, rect](const QVariant &name) {
        if (!pending)
            return;
        if (!self || !self->m_client) {
            delete pending;
            return;
        }
        self->m_client->pageOpensWindow(pending, url, name.toString(), disposition, rect);
    });
}
