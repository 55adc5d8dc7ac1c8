#include "pluginpageform.h"

#include "customsoftwareinfofetcher.h"
#include "inspectorconnectline.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginpagefile.h"
#include "programfolders.h"
#include "qtcefviewwidget.h"
#include "utilities.h"

#include <QDir>
#include <QIcon>
#include <QVBoxLayout>

PluginPageForm::PluginPageForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_pageLayout(qobject_cast<QVBoxLayout *>(layout()))
{
    setObjectName(QStringLiteral("pluginPageForm"));
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageLayout->setAlignment(Qt::AlignTop);
}

void PluginPageForm::fill(OVActionCanvasLabel *key)
{
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!key || !plugins)
        return;
    const QString uuid = key->getActionUUID();
    const QString folder = plugins->findPluginPathByUUID(uuid);
    const QString page = PluginPageFile::path(folder, Utilities::getManifestJsonData(folder), uuid);
    if (page.isEmpty()) {
        emit sigPrintLog(QStringLiteral("No property inspector page for ") + uuid);
        return;
    }
    emit sigPrintLog(QStringLiteral("Property inspector page of ") + uuid + QStringLiteral(": ") + page);
    loadPropertyInspectorHtml(PluginPageFile::url(folder, page), QStringLiteral("OVPI-") + uuid);
}

void PluginPageForm::loadPropertyInspectorHtml(const QString &url, const QString &)
{
    releasePropertyInspectorWebView();
    const QMutexLocker locker(&m_lock);
    const QString icon =
        QDir::toNativeSeparators(ProgramFolders::beside() + "/" + OVCoreConfiguration::getSoftwareIcon());
    const QCefSetting setting = QtCefViewWidget::pageSetting(
        QColor(CustomSoftwareInfoFetcher::webPageBackground(OVCoreConfiguration::getSoftwareUUID())));
    m_view = new QtCefViewWidget(url, &setting, this);
    m_view->setProperty("newPopupIcon", QIcon(icon));
    m_view->setProperty("newPopupTitle", OVCoreConfiguration::getSoftwareName());
    m_view->setObjectName(QStringLiteral("PropertyInspectorWebView"));
    m_view->setMinimumHeight(175);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_pageLayout->addWidget(m_view);
    m_view->clearEarlyLoadFlagOnLoad();
    QtCefViewWidget *view = m_view;
    // Only the page itself is told how to register, never a frame inside it.
    connect(view, &QCefView::loadEnd, this, [this](int, qint64 frameId, bool mainFrame, int) {
        if (mainFrame)
            connectPage(frameId);
    });
}

void PluginPageForm::releasePropertyInspectorWebView()
{
    const QMutexLocker locker(&m_lock);
    if (!m_view)
        return;
    m_view->clearJSDialogMap();
    m_view->disconnect();
    disconnect(m_view, nullptr, this, nullptr);
    m_view->browserStopLoad();
    m_view->close();
    m_pageLayout->removeWidget(m_view);
    m_view->hide();
    // Deleted once its own pending events are done.
    m_view->deleteLater();
    m_view = nullptr;
}

void PluginPageForm::connectPage(qint64 frameId)
{
    show();
    raise();
    OVActionCanvasLabel *key = editedKey();
    OVPluginManager *plugins = OVPluginManager::instance();
    OVPluginServer *server = OVPluginServer::instance();
    if (!m_view || !key || !plugins || !server)
        return;
    const QString uuid = key->getActionUUID();
    const QString context = plugins->issuePropertyInspectorUUID();
    const QString folder = plugins->findPluginPathByUUID(uuid);
    const QJsonObject registration = Utilities::prepareInfo(OVCoreConfiguration::getSoftwareUUID(), folder,
                                                            OVCoreConfiguration::getDeviceUUIDandSerialNumber());
    const QString line = InspectorConnectLine::compose(
        InspectorConnectLine::functionName(uuid, Utilities::getManifestJsonData(folder)), server->getServerPort(),
        context, registration, InspectorConnectLine::actionInformation(key));
    key->setPropertyInspectorContext(context);
    m_view->executeJavascript(frameId, line, QString());
    key->window()->activateWindow();
    key->setFocus(Qt::OtherFocusReason);
}
