#include "qtcefviewwidget.h"

#include "webviewlog.h"

#include <QDir>
#include <QMutexLocker>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QWindow>

QtCefViewWidget::QtCefViewWidget(const QString &url, const QCefSetting *setting, QWidget *parent)
    : QCefView(url, setting, parent)
    , m_downloadManager(new QtCefDownloadManager)
{
    m_reloadTimer.setTimerType(Qt::PreciseTimer);
    m_reloadTimer.setInterval(1000);
    setAcceptDrops(false);
    setAllowDrag(false);

    connect(&m_reloadTimer, &QTimer::timeout, this, [this] {
        m_reloadTimer.stop();
        browserReload();
    });
    connect(this, &QCefView::loadingStateChangedBeforeCefBrowserCreate, this, &QtCefViewWidget::onLoadStartedEarly);
    connect(this, &QCefView::loadStartBeforeCefBrowserCreate, this, &QtCefViewWidget::onLoadStartedEarly);
    connect(this, &QCefView::nativeBrowserCreated, this, &QtCefViewWidget::onNativeBrowserWindowCreated);
    connect(this, &QCefView::sigCefBrowserCreated, this, [this] {
        m_browserCreated = true;
        if (isLoadStateChangedBeforeCefBrowserCreated())
            m_reloadTimer.start();
    });
    connect(this, &QCefView::loadEnd, this, [this] {
        m_reloadTimer.stop();
        m_browserCreated = false;
    });
}

QtCefViewWidget::~QtCefViewWidget()
{
    m_reloadTimer.stop();
    delete m_downloadManager;
}

QCefSetting QtCefViewWidget::pageSetting(const QColor &background)
{
    QCefSetting setting;
    setting.setBackgroundColor(background);
    setting.setJavascript(true);
    setting.setJavascriptAccessClipboard(true);
    return setting;
}

void QtCefViewWidget::clearEarlyLoadFlagOnLoad()
{
    connect(this, &QCefView::loadingStateChanged, this, [this](int, bool loading, bool, bool) {
        if (loading)
            setLoadStateChangedBeforeCefBrowserCreated(false);
    });
    connect(this, &QCefView::loadStart, this, [this] { setLoadStateChangedBeforeCefBrowserCreated(false); });
}

QPointer<QtCefDownloadManager> QtCefViewWidget::getCefDownloadManager() const
{
    return m_downloadManager;
}

void QtCefViewWidget::setLoadStateChangedBeforeCefBrowserCreated(bool changed)
{
    QMutexLocker locker(&m_lock);
    m_loadStateChangedBeforeCreated = changed;
}

bool QtCefViewWidget::isLoadStateChangedBeforeCefBrowserCreated()
{
    QMutexLocker locker(&m_lock);
    return m_loadStateChangedBeforeCreated;
}

void QtCefViewWidget::onLoadStartedEarly()
{
    setLoadStateChangedBeforeCefBrowserCreated(true);
    if (m_browserCreated) {
        m_browserCreated = false;
        m_reloadTimer.start();
    }
}

void QtCefViewWidget::updateMask()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), 1.0, 1.0, Qt::AbsoluteSize);
    setMask(QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill));
}

void QtCefViewWidget::onScreenChanged(QScreen *)
{
    if (m_nativeBrowserWindow)
        updateMask();
}

void QtCefViewWidget::onNativeBrowserWindowCreated(QWindow *window)
{
    m_nativeBrowserWindow = window;
    if (!window)
        return;
    if (QWindow *topLevel = this->window()->windowHandle())
        connect(topLevel, &QWindow::screenChanged, this, &QtCefViewWidget::onScreenChanged, Qt::UniqueConnection);
    updateMask();
}

void QtCefViewWidget::resizeEvent(QResizeEvent *event)
{
    updateMask();
    QCefView::resizeEvent(event);
}

QCefView *QtCefViewWidget::onNewBrowser(qint64, const QString &url, const QString &name, int, QRect rect,
                                        QCefSetting settings)
{
    auto *view = new QCefView(url, &settings, nullptr);
    view->setWindowIcon(windowIcon());
    view->setWindowTitle(name.isEmpty() ? windowTitle() : name);
    view->setAttribute(Qt::WA_DeleteOnClose);
    // A page that names no size gets a window the size of its opener.
    view->resize(rect.isEmpty() ? size() : rect.size());
    view->show();
    return view;
}

bool QtCefViewWidget::onNewPopup(qint64, const QString &, QString &targetFrameName, int, QRect, QCefSetting &, bool &)
{
    targetFrameName = property("newPopupTitle").toString();
    if (targetFrameName.isEmpty())
        targetFrameName = windowTitle();
    return false;
}

QString QtCefViewWidget::downloadFolderName(const QString &suggestedName)
{
    if (suggestedName.endsWith(QLatin1String(".zip"))) {
        const QString base = suggestedName.chopped(4);
        if (base.endsWith(QLatin1String(".ovPlugin")))
            return QStringLiteral("plugins");
        if (base.endsWith(QLatin1String(".ovIconPack")))
            return QStringLiteral("icons");
        if (base.endsWith(QLatin1String(".ovProfile")))
            return QStringLiteral("profiles");
        return QStringLiteral("downloads");
    }
    if (suggestedName.endsWith(QLatin1String(".mp3")) || suggestedName.endsWith(QLatin1String(".mp4")))
        return QStringLiteral("audio");
    return QStringLiteral("downloads");
}

QString QtCefViewWidget::downloadTargetPath(const QString &suggestedName)
{
    // A page names the file, never the folder.
    const QString fileName = suggestedName.section(QLatin1Char('/'), -1);
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QString();
    // The program's data folder, asked of Qt: the platform layer links none of our targets.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::toNativeSeparators(dataFolder + QLatin1Char('/') + downloadFolderName(fileName) + QLatin1Char('/')
                                    + fileName);
}

void QtCefViewWidget::onNewDownloadItem(const QSharedPointer<QCefDownloadItem> &item, const QString &suggestedName)
{
    const QString target = downloadTargetPath(suggestedName);
    if (target.isEmpty()) {
        qCWarning(lcWebView).noquote() << "Download refused: no file name in" << suggestedName;
        return;
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcWebView).noquote() << "Download refused: cannot create" << folder;
        return;
    }
    if (m_downloadManager)
        m_downloadManager->addNewDownloadItem(item, target);
}

void QtCefViewWidget::onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem> &item)
{
    if (m_downloadManager)
        m_downloadManager->updateDownloadItem(item);
}
