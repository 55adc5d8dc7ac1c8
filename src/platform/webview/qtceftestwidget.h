/*
 * Declares a window that holds at most one current web view and serves as the receiver of its
 * signals. The slots mirror the parameter lists of the QCefView signals, so a change to one of
 * those signals has to be repeated here for the connections to compile.
 */
#pragma once

#include "qtcefviewwidget.h"

#include <QPointer>
#include <QWidget>

// A diagnostic window hosting one web view; shows the page's bridge calls, queries and script results.
class QtCefTestWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtCefTestWidget(QWidget *parent = nullptr);

    // Can be called again: the previous view is scheduled for deletion and a new one takes its
    // place.
    void createCefViewWidget(const QString &url);

public slots:
    void onInvokeMethod(const int &browserId, const qint64 &frameId, const QString &method,
                        const QList<QVariant> &arguments);
    void onQCefQueryRequest(const int &browserId, const qint64 &frameId, const QCefQuery &query);
    void onJavascriptResult(const int &browserId, const qint64 &frameId, const QString &context, const QVariant &result);
    void onLoadStart(const int &browserId, const qint64 &frameId, bool isMainFrame, int transitionType);
    void onLoadEnd(const int &browserId, const qint64 &frameId, bool isMainFrame, int httpStatusCode);
    void onLoadError(const int &browserId, const qint64 &frameId, bool isMainFrame, int errorCode,
                     const QString &errorMsg, const QString &failedUrl);
    void onLoadingStateChanged(const int &browserId, bool isLoading, bool canGoBack, bool canGoForward);

private:
    // The view is a child of this window; the guarded pointer turns null when it is destroyed, so
    // test it before use.
    QPointer<QtCefViewWidget> m_view;
};
