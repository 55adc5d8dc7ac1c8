#pragma once

#include "inspectorform.h"

#include <QPointer>
#include <QRecursiveMutex>

class QtCefViewWidget;
class QVBoxLayout;

// A plugin action's own settings page in a web view; once loaded, the page is told how to register
// with the plugin server as the key's inspector.
class PluginPageForm : public InspectorForm
{
    Q_OBJECT
public:
    PluginPageForm(InspectorFormHost *host, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;
    // Loads the page into a new view in place of the old one.
    void loadPropertyInspectorHtml(const QString &url, const QString &name);
    // Disconnects the view, stops it and deletes it later; no page afterwards.
    void releasePropertyInspectorWebView();

signals:
    // Which page was loaded, or that the action has none, for the debug log window.
    void sigPrintLog(const QString &text);

private:
    void connectPage(qint64 frameId);

    QVBoxLayout *m_pageLayout;
    QPointer<QtCefViewWidget> m_view;
    QRecursiveMutex m_lock;
};
