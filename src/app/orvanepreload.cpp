// The hidden page the window loads once it is up, so that the first real page opens warm.
#include "applog.h"
#include "orvane.h"

#include "customsoftwareinfofetcher.h"
#include "loadingstaterecovery.h"
#include "ovcoreconfiguration.h"
#include "programfolders.h"
#include "qtcefviewwidget.h"
#include "utilities.h"

#include <QDebug>
#include <QUrl>

void Orvane::createPreloadWebView()
{
    Utilities::updateLoadingState(LoadingStateRecovery::PreloadingWebView);
    qCInfo(lcApp) << "Load preload html - begin";
    const QString page =
        ProgramFolders::data() + QStringLiteral("/CoreConfiguration/preload_dummy.html");
    const QCefSetting setting = QtCefViewWidget::pageSetting(
        QColor(CustomSoftwareInfoFetcher::webPageBackground(OVCoreConfiguration::getSoftwareUUID())));
    m_preloadView = new QtCefViewWidget(QUrl::fromLocalFile(page).toString(), &setting, nullptr);
    m_preloadView->setObjectName("OVPreloadWebView");
    m_preloadView->hide();
    m_preloadView->clearEarlyLoadFlagOnLoad();
    qCInfo(lcApp) << "Load preload html - end";
    Utilities::updateLoadingErrorInfo(QString());
    Utilities::updateLoadingState(LoadingStateRecovery::Finished);
}

void Orvane::releasePreloadWebView()
{
    if (!m_preloadView)
        return;
    m_preloadView->clearJSDialogMap();
    m_preloadView->disconnect();
    if (m_preloadView->browserIsLoading())
        m_preloadView->browserStopLoad();
    m_preloadView->close();
    delete m_preloadView;
}
