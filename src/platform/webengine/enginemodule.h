#pragma once

#include "webenginemodule.h"

#include <QObject>

class QWebEngineDownloadRequest;
class QWebEngineProfile;

// The web engine of the process: the plugin folder scheme, the one profile every page uses, and the
// downloads of that profile handed to the view of their page.
class EngineModule : public QObject, public WebEngineModule
{
    Q_OBJECT
public:
    void start(const WebEngineStart &start) override;
    WebEnginePage *createPage() override;

private:
    static void routeDownload(QWebEngineDownloadRequest *request);

    QWebEngineProfile *m_profile = nullptr;
};
