#include "webengineloader.h"

#include "pluginfolderscheme.h"
#include "qcefcontext.h"
#include "webenginemodule.h"
#include "webviewlog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLibrary>

namespace {
QStringList s_searchFolders;
// The platforms' choices of OpenGL, each unless the user made it: none on X, none offscreen.
const char *const noOpenGlVariables[][2] = {{"QT_XCB_GL_INTEGRATION", "none"}, {"QT_QPA_OFFSCREEN_NO_GLX", "1"}};
QList<QByteArray> s_variablesSet;
bool s_tried = false;
WebEngineModule *s_module = nullptr;

WebEngineModule *loadModule()
{
    QStringList reasons;
    for (const QString &folder : WebEngineLoader::searchFolders()) {
        const QString path = folder + QLatin1Char('/') + WebEngineLoader::moduleFileName();
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the engine's threads and static state live until the process ends.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        const auto entry = reinterpret_cast<WebEngineModuleEntry>(library.resolve(ORVANE_WEBENGINE_ENTRY));
        if (!entry) {
            reasons << library.errorString();
            continue;
        }
        if (WebEngineModule *module = entry())
            return module;
        reasons << path + QStringLiteral(": no engine");
    }
    qCCritical(lcWebView).noquote() << "Web pages cannot be shown: the web engine module" << WebEngineLoader::moduleFileName()
                          << "could not be loaded from" << WebEngineLoader::searchFolders().join(QStringLiteral(", "))
                          << (reasons.isEmpty() ? QStringLiteral("(not found)") : reasons.join(QStringLiteral("; ")));
    return nullptr;
}
}

WebEngineModule *WebEngineLoader::module()
{
    if (s_tried)
        return s_module;
    s_tried = true;
    // The engine starts on the application's shared OpenGL context, set up only when the attribute
    // is set before the application is made; without it loading the engine would crash.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        qCCritical(lcWebView).noquote() << "Web pages cannot be shown: the application was made without shared OpenGL contexts.";
        return nullptr;
    }
    QCefContext::prepareEnvironment();
    s_module = loadModule();
    if (!s_module)
        return nullptr;
    WebEngineStart start;
    if (const QCefContext *context = QCefContext::instance()) {
        start.cachePath = context->cefConfig()->cachePath();
        start.userAgent = context->cefConfig()->userAgent();
    }
    start.pluginSchemeName = PluginFolderScheme::schemeName();
    start.pluginFolder = &PluginFolderScheme::folderOf;
    s_module->start(start);
    return s_module;
}

WebEnginePage *WebEngineLoader::createPage()
{
    WebEngineModule *engine = module();
    return engine ? engine->createPage() : nullptr;
}

bool WebEngineLoader::isLoaded()
{
    return s_module;
}

QStringList WebEngineLoader::searchFolders()
{
    if (!s_searchFolders.isEmpty())
        return s_searchFolders;
    const QString program = QCoreApplication::applicationDirPath();
    return {program, program + QStringLiteral("/../lib/orvane")};
}

void WebEngineLoader::setSearchFolders(const QStringList &folders)
{
    s_searchFolders = folders;
}

void WebEngineLoader::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    for (const auto &[name, value] : noOpenGlVariables) {
        if (qEnvironmentVariableIsSet(name))
            continue;
        qputenv(name, value);
        s_variablesSet << name;
    }
}

void WebEngineLoader::applicationMade()
{
    for (const QByteArray &name : std::as_const(s_variablesSet))
        qunsetenv(name.constData());
    s_variablesSet.clear();
}

QString WebEngineLoader::moduleFileName()
{
    return QStringLiteral("orvane-webengine.so");
}
