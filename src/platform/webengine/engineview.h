#pragma once

#include "webenginepage.h"

#include <QPointer>
#include <QWebEngineView>

class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;

// The engine's widget and page behind one web view.
class EngineView : public QWebEngineView, public WebEnginePage
{
    Q_OBJECT
public:
    explicit EngineView(QWebEngineProfile *profile);
    ~EngineView() override;

    static EngineView *ofPage(QWebEnginePage *page);
    WebEnginePageClient *client() const;

    QWidget *widget() override;
    void setClient(WebEnginePageClient *client) override;
    void setUp(const WebEnginePageSetup &setup) override;
    void load(const QUrl &url) override;
    void setHtml(const QString &html) override;
    void reload() override;
    void stop() override;
    void runJavaScript(const QString &code, const std::function<void(const QVariant &)> &done) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);

    WebEnginePageClient *m_client = nullptr;
    QWebChannel *m_channel = nullptr;
};
