#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;
class WebEngineDownload;
class WebEnginePage;

// How a load of a page's main frame went, with the page's history at that moment.
struct WebEngineLoad
{
    enum Status { Started, Succeeded, Failed, Stopped };
    Status status = Started;
    bool httpError = false; // failed with an HTTP status (errorCode), not a network error
    int errorCode = 0;
    QString errorString;
    QUrl url;
    bool canGoBack = false;
    bool canGoForward = false;
};

// What a page set up for a view gets: its settings and the bridge object its scripts reach.
struct WebEnginePageSetup
{
    bool javascript = true;
    bool javascriptAccessClipboard = false;
    bool localPageReadsWeb = false; // a page from a local file may load web addresses
    QColor backgroundColor = Qt::white;
    QString bridgeName;
    QObject *bridge = nullptr;
    QString bridgeScript; // runs at document creation in the main frame
};

// What a page tells the view it is shown in.
class WebEnginePageClient
{
public:
    virtual void pageLoadChanged(const WebEngineLoad &load) = 0;
    // The page opened a window; the client owns newPage from here on.
    virtual void pageOpensWindow(WebEnginePage *newPage, const QUrl &url, const QString &name, int disposition,
                                 QRect rect) = 0;
    virtual void pageCloseRequested() = 0;
    // The page started a download; the download lives until the engine finishes with it.
    virtual void pageDownloadRequested(WebEngineDownload *download) = 0;

protected:
    ~WebEnginePageClient() = default;
};

// One web page with the engine's widget showing it, made by the web engine module.
class WebEnginePage
{
public:
    // The disposition of a window opened as a dialog (a pop-up).
    static constexpr int DialogDisposition = 2;

    virtual ~WebEnginePage() = default;

    virtual QWidget *widget() = 0;
    virtual void setClient(WebEnginePageClient *client) = 0;
    virtual void setUp(const WebEnginePageSetup &setup) = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual void runJavaScript(const QString &code, const std::function<void(const QVariant &)> &done) = 0;
};
