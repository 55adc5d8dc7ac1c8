#include "sibrowprowebwidget.h"

#include "deviceshowwidgetlog.h"
#include "keyboardwebbundle.h"
#include "ovcoreconfiguration.h"
#include "ovpluginserver.h"
#include "qcefsetting.h"
#include "qtcefviewwidget.h"

#include <QPainter>
#include <QStyleOption>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
QColor pageBackground()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    if (edition == QLatin1String("VENDROSK_DECK"))
        return QColor(QStringLiteral("#2c2d31"));
    if (edition == QLatin1String("Cavrindo"))
        return QColor(QStringLiteral("#000000"));
    return QColor(QStringLiteral("#2D2D2D"));
}
}

SibrowproWebWidget::SibrowproWebWidget(const QString &deviceUUID, const QString &serialNumber, QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("  background-color: #232323;"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    updateWebFile();
    init(deviceUUID, serialNumber);
}

SibrowproWebWidget::~SibrowproWebWidget() = default;

void SibrowproWebWidget::updateWebFile()
{
    KeyboardWebBundle::install();
    KeyboardWebBundle *bundle = KeyboardWebBundle::instance();
    connect(bundle, &KeyboardWebBundle::bundleReplaced, this, &SibrowproWebWidget::reloadPage, Qt::UniqueConnection);
    bundle->checkForUpdate();
}

void SibrowproWebWidget::init(const QString &deviceUUID, const QString &serialNumber)
{
    QCefSetting settings;
    settings.setBackgroundColor(pageBackground());
    settings.setJavascript(true);
    settings.setJavascriptAccessClipboard(true);

    QUrl page = QUrl::fromLocalFile(KeyboardWebBundle::pageFile());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("serialNumber"), serialNumber);
    query.addQueryItem(QStringLiteral("deviceUUID"), deviceUUID);
    page.setQuery(query);
    // The program's own device page: the plugin server's port and this run's token let it reach its device.
    m_pageUrl = OVPluginServer::instance()->devicePageUrl(page);

    m_webView = new QtCefViewWidget(m_pageUrl.toString(QUrl::FullyEncoded), &settings, this);
    QtCefViewWidget *view = m_webView;
    connect(view, &QCefView::cefQueryRequest, this, [this](const int &, const qint64 &, const QCefQuery &query) {
        QCefQuery answer = query;
        answer.setResponseResult(true, query.request().toUpper(), 0);
        if (m_webView)
            m_webView->responseQCefQuery(answer);
    });
    connect(view, &QCefView::loadingStateChanged, this, [this](const int &, bool isLoading, bool, bool) {
        if (isLoading && m_webView)
            m_webView->setLoadStateChangedBeforeCefBrowserCreated(false);
    });
    connect(view, &QCefView::loadStart, this, [this](const int &, const qint64 &, bool, int) {
        if (m_webView)
            m_webView->setLoadStateChangedBeforeCefBrowserCreated(false);
    });
    connect(view, &QCefView::loadError, this,
            [this](const int &browserId, const qint64 &frameId, bool isMainFrame, int errorCode, const QString &errorMsg,
                   const QString &failedUrl) {
                qCCritical(lcDeviceShowWidget).noquote()
                    << QCefView::loadErrorText(browserId, frameId, isMainFrame, errorCode, errorMsg, failedUrl,
                                               m_webView ? QStringLiteral("StoreWebView is not null")
                                                         : QStringLiteral("StoreWebView is null"));
            });
    view->setMinimumHeight(175);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    m_layout->addWidget(view);
}

QUrl SibrowproWebWidget::pageUrl() const { return m_pageUrl; }
QtCefViewWidget *SibrowproWebWidget::webView() const { return m_webView.data(); }

void SibrowproWebWidget::reloadPage()
{
    // The page keeps its address: it still knows its device and may still reach it.
    if (m_webView)
        m_webView->navigateToUrl(m_pageUrl.toString(QUrl::FullyEncoded));
}

void SibrowproWebWidget::show() { QWidget::show(); }
void SibrowproWebWidget::hideWidget() { QWidget::hide(); }

void SibrowproWebWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void SibrowproWebWidget::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
