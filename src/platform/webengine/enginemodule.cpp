#include "enginemodule.h"

#include "enginedownload.h"
#include "engineview.h"
#include "pluginfolderschemehandler.h"
#include "webenginelog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQuickWindow>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

void EngineModule::start(const WebEngineStart &start)
{
    if (m_profile)
        return;
    // The engine runs without a GPU: its pages are drawn in software, before the first view and
    // before the engine reads the choice, so a shown page needs no OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Schemes must be known before the engine's first profile.
    PluginFolderSchemeHandler::registerScheme(start.pluginSchemeName);
    if (!start.cachePath.isEmpty()) {
        m_profile = new QWebEngineProfile(QStringLiteral("Orvane"), this);
        m_profile->setCachePath(start.cachePath);
        m_profile->setPersistentStoragePath(start.cachePath + QStringLiteral("/Storage"));
    } else {
        m_profile = QWebEngineProfile::defaultProfile();
    }
    if (!start.userAgent.isEmpty())
        m_profile->setHttpUserAgent(start.userAgent);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &EngineModule::routeDownload);
    PluginFolderSchemeHandler::installOn(m_profile, start.pluginSchemeName, start.pluginFolder);
}

WebEnginePage *EngineModule::createPage()
{
    return m_profile ? new EngineView(m_profile) : nullptr;
}

void EngineModule::routeDownload(QWebEngineDownloadRequest *request)
{
    EngineView *view = EngineView::ofPage(request->page());
    if (!view || !view->client()) {
        qCWarning(lcWebEngine).noquote() << "Download" << request->url().toString() << "refused: no view for its page.";
        request->cancel();
        return;
    }
    view->client()->pageDownloadRequested(new EngineDownload(request));
}

extern "C" Q_DECL_EXPORT WebEngineModule *orvaneWebEngineModule()
{
    // Made once; its profile goes with the application, before the engine's own teardown.
    static EngineModule *engine = [] {
        auto *module = new EngineModule;
        module->setParent(QCoreApplication::instance());
        return module;
    }();
    return engine;
}
