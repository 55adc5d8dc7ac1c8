// The Plugins page's drop area: a ".ovPlugin" folder or ".ovPlugin.zip" archive dragged from a file
// manager installs as a plugin of the current device.
#include "ovsetting.h"
#include "settingswindowlog.h"

#include "ovpluginmanager.h"
#include "ovstorecachehandler.h"
#include "packageimport.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {
// Name and kind must agree, and case counts: a folder "a.ovPlugin" or a file "a.ovPlugin.zip"
// passes, a plain file "a.ovPlugin" does not.
bool isPluginPackage(const QFileInfo &file)
{
    return (file.isDir() && file.fileName().endsWith(QLatin1String(".ovPlugin")))
           || (file.isFile() && file.fileName().endsWith(QLatin1String(".ovPlugin.zip")));
}

// The first local plugin folder or archive the drag carries; empty when it carries none.
QString draggedPlugin(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && isPluginPackage(file))
            return file.absoluteFilePath();
    }
    return {};
}
}

void OVSetting::setPluginDropEnabled(bool enabled)
{
    m_pluginDropEnabled = enabled;
}

bool OVSetting::pluginDropEvent(QEvent *event)
{
    // False leaves the event to the page's normal handling; true below means it was dealt with,
    // even when the drag is refused.
    if (!m_pluginDropEnabled)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves the
    // three types let through above.
    auto *drop = static_cast<QDropEvent *>(event);
    QString path = draggedPlugin(drop->mimeData());
    // Some sources hand their data over while the drag enters only: the drop is the entered one.
    if (type == QEvent::DragEnter)
        m_draggedPlugin = path;
    else if (path.isEmpty() && type == QEvent::Drop)
        path = m_draggedPlugin;
    // Refused and still consumed, so the page does not get to accept a drag without a plugin.
    if (path.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        m_draggedPlugin.clear();
        importPlugin(path);
    }
    return true;
}

// True means the import has started, not that the plugin is installed: the outcome comes later
// through failed or unpacked.
bool OVSetting::importPlugin(const QString &path)
{
    if (!isPluginPackage(QFileInfo(path)))
        return false;
    const QString plugins = QDir::toNativeSeparators(Utilities::getOrvanePluginsPath());
    auto *import = new PackageImport(PackageImport::Kind::Plugin, path, plugins, this);
    connect(import, &PackageImport::failed, this, [import](const QString &reason) {
        qCWarning(lcSettingsWindow).noquote() << "Plugin not installed:" << import->packagePath() << reason;
        import->deleteLater();
    });
    connect(import, &PackageImport::unpacked, this, [this, import, plugins](const PackageImport::Content &content) {
        const QString target = plugins + '/' + content.name;
        OVPluginManager *manager = OVPluginManager::instance();
        // Must be read before the swap, after which the target exists for a new plugin too.
        const bool replaced = QFileInfo::exists(target);
        // The running plugin is unloaded before its folder is exchanged.
        if (replaced && manager)
            manager->onUninstallPlugin(content.name, plugins);
        const bool moved = PackageImport::swapFolders(target, content.folder, import->stagingFolder() + "/previous");
        // Comes before the check of moved, so a plugin unloaded above is loaded again even when
        // the swap failed.
        if (replaced && manager)
            manager->loadPlugin(target);
        if (!moved) {
            qCWarning(lcSettingsWindow).noquote() << "Plugin not installed: the plugin folder could not be replaced:" << content.name;
            import->deleteLater();
            return;
        }
        // Reached after a successful swap only, so a failed one leaves no install record and
        // announces nothing.
        OVStoreCacheHandler::updateStoreCacheData(QStringLiteral("plugins"), QString(), content.name, target, QString(),
                                                  QStringLiteral("install"));
        emit sigLoadPlugin(content.name, plugins);
        import->deleteLater();
    });
    // Started after both connections, so a result reported during start() is not missed. When it
    // returns false the object is deleted here.
    if (!import->start()) {
        qCWarning(lcSettingsWindow).noquote() << "Plugin not installed, it cannot be staged:" << path;
        delete import;
        return false;
    }
    return true;
}
