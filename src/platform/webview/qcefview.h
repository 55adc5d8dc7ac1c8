#pragma once

#include "qcefdownloaditem.h"
#include "qcefquery.h"
#include "qcefsetting.h"
#include "webenginepage.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QVariant>
#include <QWidget>

class QCefBridge;
class QWindow;

// A widget showing one web page: navigation, scripts, load signals, the page's bridge object,
// windows the page opens and downloads it starts. The page is the web engine module's; without the
// module the view stays empty.
class QCefView : public QWidget, private WebEnginePageClient
{
    Q_OBJECT
public:
    // The identifier of a page's main frame; scripts always run there.
    static constexpr qint64 MainFrameID = 0;

    QCefView(const QString &url, const QCefSetting *setting, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~QCefView() override;

    int getBrowserId() const;
    void navigateToString(const QString &content);
    void navigateToUrl(const QString &url);
    void browserReload();
    void browserStopLoad();
    bool browserIsLoading() const;
    bool executeJavascript(qint64 frameId, const QString &code, const QString &url);
    // Runs the code and reports its value through reportJavascriptResult with the context.
    bool executeJavascriptWithResult(qint64 frameId, const QString &code, const QString &url, const QString &context);
    // Answers an open query of the page; false when the query is not open.
    bool responseQCefQuery(const QCefQuery &query);
    // Script dialogs are shown modally when they open, so none is ever pending.
    void clearJSDialogMap();
    void setAllowDrag(bool allow);
    bool allowDrag() const;
    // The log text of a loadError: its six values, then what the caller adds about its view.
    static QString loadErrorText(int browserId, qint64 frameId, bool isMainFrame, int errorCode,
                                 const QString &errorMsg, const QString &failedUrl, const QString &about);
    // The engine's own widget inside the view; null when the engine could not be loaded.
    QWidget *engineWidget() const;

signals:
    void loadingStateChanged(const int &browserId, bool isLoading, bool canGoBack, bool canGoForward);
    void loadStart(const int &browserId, const qint64 &frameId, bool isMainFrame, int transitionType);
    void loadEnd(const int &browserId, const qint64 &frameId, bool isMainFrame, int httpStatusCode);
    void loadError(const int &browserId, const qint64 &frameId, bool isMainFrame, int errorCode,
                   const QString &errorMsg, const QString &failedUrl);
    void loadStartBeforeCefBrowserCreate();
    void loadingStateChangedBeforeCefBrowserCreate();
    void sigCefBrowserCreated();
    void nativeBrowserCreated(QWindow *window);
    void invokeMethod(const int &browserId, const qint64 &frameId, const QString &method,
                      const QList<QVariant> &arguments);
    void cefQueryRequest(const int &browserId, const qint64 &frameId, const QCefQuery &query);
    void reportJavascriptResult(const int &browserId, const qint64 &frameId, const QString &context,
                                const QVariant &result);

protected:
    // A page asked for a new browser window; returns the view to show it in, or null to refuse.
    virtual QCefView *onNewBrowser(qint64 sourceFrameId, const QString &url, const QString &name,
                                   int targetDisposition, QRect rect, QCefSetting settings);
    // A page opened a pop-up; false lets the view open it as a top-level window titled name.
    virtual bool onNewPopup(qint64 sourceFrameId, const QString &targetUrl, QString &targetFrameName,
                            int targetDisposition, QRect rect, QCefSetting &settings, bool &disableJavascriptAccess);
    // A page started a download; it is cancelled unless started here.
    virtual void onNewDownloadItem(const QSharedPointer<QCefDownloadItem> &item, const QString &suggestedName);
    virtual void onUpdateDownloadItem(const QSharedPointer<QCefDownloadItem> &item);
    // The page called window.close(); true when handled.
    virtual bool onRequestCloseFromWeb();

    void showEvent(QShowEvent *event) override;

private:
    void attachPage(WebEnginePage *page);
    void pageLoadChanged(const WebEngineLoad &load) override;
    void pageOpensWindow(WebEnginePage *newPage, const QUrl &url, const QString &name, int disposition,
                         QRect rect) override;
    void pageCloseRequested() override;
    void pageDownloadRequested(WebEngineDownload *download) override;
    void onQueryReceived(int pageQueryId, const QString &request);

    int m_browserId = 0;
    QCefSetting m_setting;
    WebEnginePage *m_page = nullptr; // its widget is the view's child
    QCefBridge *m_bridge = nullptr;
    QHash<qint64, int> m_openQueries; // query id -> the page's own id
    QHash<int, QSharedPointer<QCefDownloadItem>> m_downloads;
    bool m_loading = false;
    bool m_allowDrag = true;
    bool m_nativeReported = false;
};
