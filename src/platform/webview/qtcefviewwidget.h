#pragma once

#include "qcefview.h"
#include "qtcefdownloadmanager.h"

#include <QPointer>
#include <QRecursiveMutex>
#include <QTimer>

class QScreen;
class QWindow;

// The program's web view: reloads a page whose load began before the browser existed, keeps a
// mask that follows its size, opens the windows a page asks for and files the page's downloads.
class QtCefViewWidget : public QCefView
{
    Q_OBJECT
public:
    QtCefViewWidget(const QString &url, const QCefSetting *setting, QWidget *parent = nullptr);
    ~QtCefViewWidget() override;

    // The settings of a program page: this background, scripts on, with clipboard access.
    static QCefSetting pageSetting(const QColor &background);
    // Clears the early-load flag whenever the page reports that it is loading or starts a load.
    void clearEarlyLoadFlagOnLoad();

    QPointer<QtCefDownloadManager> getCefDownloadManager() const;
    void setLoadStateChangedBeforeCefBrowserCreated(bool changed);
    bool isLoadStateChangedBeforeCefBrowserCreated();
    void updateMask();

    // The data sub-folder a download with this suggested name belongs in.
    static QString downloadFolderName(const QString &suggestedName);
    // Where a download with this suggested name is filed; empty when the name has no usable file name.
    static QString downloadTargetPath(const QString &suggestedName);

public slots:
    void onScreenChanged(QScreen *screen);
    void onNativeBrowserWindowCreated(QWindow *window);

protected:
    void resizeEvent(QResizeEvent *event) override;
    QCefView *onNewBrowser(qint64 sourceFrameId, const QString &url, const QString &name, int targetDisposition,
                           QRect rect, QCefSetting settings) override;
    bool onNewPopup(qint64 sourceFrameId, const QString &targetUrl, QString &targetFrameName, int targetDisposition,
                    QRect rect, QCefSetting &settings, bool &disableJavascriptAccess) override;
    void onNewDownloadItem(const QSharedPointer<QCefDownloadItem> &item, const QString &suggestedName) override;
    void onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem> &item) override;

private:
    void onLoadStartedEarly();

    QPointer<QWindow> m_nativeBrowserWindow;
    QPointer<QtCefDownloadManager> m_downloadManager;
    QRecursiveMutex m_lock;
    bool m_loadStateChangedBeforeCreated = false;
    bool m_browserCreated = false;
    QTimer m_reloadTimer;
};
