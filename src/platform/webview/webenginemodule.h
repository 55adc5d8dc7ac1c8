#pragma once

#include <QString>

#include <functional>

class WebEnginePage;

// What the web engine needs to start: the profile's folders and agent, and where plugin folders are.
struct WebEngineStart
{
    QString cachePath; // empty: the engine's default profile
    QString userAgent;
    QByteArray pluginSchemeName;
    // The canonical plugin folder an origin id of the plugin folder scheme stands for; empty if none.
    std::function<QString(const QString &originId)> pluginFolder;
};

// The web engine, in a module of its own that is loaded with the first web view.
class WebEngineModule
{
public:
    virtual ~WebEngineModule() = default;

    // Starts the engine; once, before the first page.
    virtual void start(const WebEngineStart &start) = 0;
    virtual WebEnginePage *createPage() = 0;
};

// The module's one exported function: the module's engine, made at the first call.
#define ORVANE_WEBENGINE_ENTRY "orvaneWebEngineModule"
using WebEngineModuleEntry = WebEngineModule *(*)();
