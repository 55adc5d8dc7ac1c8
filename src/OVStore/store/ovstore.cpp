#include "ovstore.h"

#include "custommessagebox.h"
#include "languageutilities.h"
#include "programfolders.h"
#include "qtcefviewwidget.h"
#include "storelog.h"
#include "storepageserver.h"
#include "windowplacement.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr quint16 storePort = 56018;

// 128 random bits as hexadecimal text, new for every run.
QString newPageToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

QString storePageAddress()
{
    const QString path =
        QFileInfo(ProgramFolders::data() + QStringLiteral("/store/page/index.html"))
            .absoluteFilePath();
    return QUrl::fromLocalFile(path).toString();
}
}

OVStore::OVStore(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(1080, 720);
    setWindowTitle(LanguageUtilities::instance()->getTranslation(QStringLiteral("Store"), QStringLiteral("商店")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_server = new StorePageServer(newPageToken(), this);
    connect(m_server, &StorePageServer::messageReceived, this, &OVStore::onMessageReceived);
    startListen(storePort);
}

OVStore::~OVStore()
{
    m_destroying = true;
    m_server->stop();
    cancelDownloads();
    releaseWebView();
}

bool OVStore::startListen(quint16 port)
{
    if (m_destroying)
        return false;
    return m_server->startListen(port);
}

quint16 OVStore::getServerPort() const
{
    return m_server->port();
}

QString OVStore::pageToken() const
{
    return m_server->token();
}

QtCefViewWidget *OVStore::webView() const
{
    return m_webView;
}

void OVStore::loadStore(const QString &section)
{
    releaseWebView();
    m_section = section;
    QCefSetting setting = QtCefViewWidget::pageSetting(QColor(26, 26, 26));
    // The shipped page shows the catalogue and pictures the store's address serves.
    setting.setLocalPageReadsWeb(true);
    auto *view = new QtCefViewWidget(QString(), &setting, this);
    m_webView = view;
    view->setObjectName(QStringLiteral("OVStoreWebView"));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    layout()->addWidget(view);
    connectWebView(view);
    view->navigateToUrl(storePageAddress());
}

void OVStore::connectWebView(QtCefViewWidget *view)
{
    connect(view, &QCefView::loadStart, this, [this, view] {
        view->setLoadStateChangedBeforeCefBrowserCreated(false);
        if (m_reloading) {
            m_reloading = false;
            return;
        }
        if (!isVisible())
            WindowPlacement::fitIntoScreen(this);
        show();
        activateWindow();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        raise();
    });
    connect(view, &QCefView::loadingStateChanged, this, [view](int, bool loading, bool, bool) {
        if (loading)
            view->setLoadStateChangedBeforeCefBrowserCreated(false);
    });
    connect(view, &QCefView::loadEnd, this, [this, view](int, qint64 frameId, bool, int) {
        const QString script = QStringLiteral("connectSocket('%1', '%2')").arg(getServerPort()).arg(pageToken());
        view->executeJavascript(frameId, QString(script).replace(QStringLiteral("\\"), QStringLiteral("\\\\")),
                                QString());
    });
    connect(view, &QCefView::loadError, this,
            [this](int browserId, qint64 frameId, bool isMainFrame, int errorCode, const QString &errorMsg,
                   const QString &failedUrl) {
                qCCritical(lcStore).noquote()
                    << QCefView::loadErrorText(browserId, frameId, isMainFrame, errorCode, errorMsg, failedUrl,
                                               m_webView ? QStringLiteral("StoreWebView is not null")
                                                         : QStringLiteral("StoreWebView is null"));
                // Shown once the view's signal has returned.
                QTimer::singleShot(0, this, [] {
                    LanguageUtilities *language = LanguageUtilities::instance();
                    CustomMessageBox::showError(language, nullptr,
                                                language->getTranslation(QStringLiteral("Error"), QStringLiteral("错误")),
                                                language->getTranslation(QStringLiteral("StoreLoadingFailure"),
                                                                         QStringLiteral("商店加载失败！")));
                });
            });
    connect(view, &QCefView::cefQueryRequest, this, [view](int, qint64, QCefQuery query) {
        query.setResponseResult(true, query.request().toUpper(), 0);
        view->responseQCefQuery(query);
    });
    if (QtCefDownloadManager *downloads = view->getCefDownloadManager())
        connect(downloads, &QtCefDownloadManager::sigItemDownloadComplete, this, &OVStore::onBrowserDownloadComplete);
}

void OVStore::reloadStore()
{
    m_reloading = true;
    loadStore(m_section);
}

void OVStore::releaseWebView()
{
    QtCefViewWidget *view = m_webView;
    if (!view)
        return;
    view->clearJSDialogMap();
    view->disconnect(this);
    if (QtCefDownloadManager *downloads = view->getCefDownloadManager())
        downloads->disconnect(this);
    if (view->browserIsLoading())
        view->browserStopLoad();
    view->close();
    delete view;
    m_webView = nullptr;
}

void OVStore::sendMessage(const QJsonObject &message)
{
    m_server->send(message);
}
