// Plugin and theme packages: staged and checked by PackageImport, then swapped in by rename so that
// a failure keeps the installed copy; a replace is no uninstall (no store mark, no key deletion).
#include "actionlibrarylog.h"
#include "ovactiontreewidget.h"

#include "actionlibraryhost.h"
#include "actiontreeroles.h"
#include "encryptjson.h"
#include "librarytext.h"
#include "libraryprompts.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

using namespace ActionTreeRoles;

namespace {
bool isPluginPackage(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.toLower() == QLatin1String("ovplugin") || suffix == QLatin1String("OVPlugin")
        || path.endsWith(QLatin1String(".ovplugin.zip"), Qt::CaseInsensitive)
        || suffix.toLower() == QLatin1String("gruvelplugin") || suffix == QLatin1String("vendroskdeckPlugin");
}

bool isThemePackage(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.toLower() == QLatin1String("ovtheme") || suffix == QLatin1String("OVTheme");
}
}

bool OVActionTreeWidget::importThirdPartyPlugins(const QString &packagePath)
{
    return startImport(int(PackageImport::Kind::Plugin), packagePath, false, false);
}

bool OVActionTreeWidget::importThemePlugins(const QString &packagePath, bool removePackage)
{
    return startImport(int(PackageImport::Kind::Theme), packagePath, false, removePackage);
}

bool OVActionTreeWidget::importOpenedPackage(const QString &packagePath, const QString &shownPath)
{
    const auto kind = isThemePackage(packagePath) ? PackageImport::Kind::Theme : PackageImport::Kind::Plugin;
    return startImport(int(kind), packagePath, true, false, shownPath);
}

QString OVActionTreeWidget::askAboutPackage(PackageImport::Kind kind, const PackageImport::Description &description,
                                            const QString &shownPath, const QString &note, PackageImport::Content *agreed)
{
    if (!description.error.isEmpty())
        return description.error;
    PackageImport::Content content;
    content.name = description.name;
    content.manifest = EncryptJson::manifestFromBytes(description.enciphered, description.plain);
    if (kind == PackageImport::Kind::Plugin) {
        const QString refusal = pluginRefusal(content);
        if (!refusal.isEmpty()) {
            qCInfo(lcActionLibrary).noquote() << "Package dropped before its question:" << shownPath << refusal;
            return refusal;
        }
    }
    const bool yes = kind == PackageImport::Kind::Plugin ? confirmPlugin(content, shownPath, note)
                                                         : confirmTheme(content, shownPath, note);
    if (!yes)
        return QStringLiteral("declined");
    *agreed = content;
    return QString();
}

bool OVActionTreeWidget::importAgreedPackage(const QString &packagePath, PackageImport::Kind kind,
                                             const PackageImport::Content &agreed, const QString &shownPath)
{
    return startImport(int(kind), packagePath, true, false, shownPath, agreed);
}

bool OVActionTreeWidget::startImport(int kind, const QString &packagePath, bool ask, bool removePackage,
                                     const QString &shownPath, const std::optional<PackageImport::Content> &agreed)
{
    if (packagePath.isEmpty()) {
        qCCritical(lcActionLibrary) << "the path of the plugin to import is empty";
        return false;
    }
    const auto which = PackageImport::Kind(kind);
    const bool accepted = which == PackageImport::Kind::Plugin ? isPluginPackage(packagePath) : isThemePackage(packagePath);
    if (!QFileInfo(packagePath).isFile() || !accepted)
        return false;
    const QString destination =
        which == PackageImport::Kind::Plugin ? QDir::toNativeSeparators(Utilities::getOrvanePluginsPath()) : themesFolder();
    auto *import = new PackageImport(which, packagePath, destination, this);
    import->setShownPath(shownPath);
    if (agreed)
        import->setAgreed(*agreed);
    connect(import, &PackageImport::failed, this, [this, import, ask](const QString &reason) {
        failImport(import, reason, ask);
    });
    connect(import, &PackageImport::unpacked, this,
            [this, import, which, ask, removePackage](const PackageImport::Content &content) {
                emit sigPackageRead(import->packagePath(), content.manifest.value("Name").toString());
                if (which == PackageImport::Kind::Plugin)
                    installPluginPackage(import, content, ask);
                else
                    installThemePackage(import, content, ask, removePackage);
            });
    if (!import->start()) {
        failImport(import, QStringLiteral("the package could not be staged"), ask);
        return false;
    }
    return true;
}

void OVActionTreeWidget::failImport(PackageImport *import, const QString &reason, bool ask)
{
    qCWarning(lcActionLibrary).noquote() << "Package not installed:" << import->packagePath() << reason;
    if (ask)
        m_prompts->tell(LibraryText::translated("ImportFailedTitle", "Import failed"),
                        QFileInfo(import->shownPath()).fileName() + QStringLiteral(": ") + reason);
    emit sigPackageImportEnded(import->packagePath(), reason);
    import->deleteLater();
}

bool OVActionTreeWidget::swapFolders(const QString &installed, const QString &incoming, const QString &aside)
{
    return PackageImport::swapFolders(installed, incoming, aside);
}

QString OVActionTreeWidget::pluginRefusal(const PackageImport::Content &content)
{
    const QString target = QDir::toNativeSeparators(Utilities::getOrvanePluginsPath()) + '/' + content.name;
    const QString installedVersion = Utilities::getManifestJsonData(target).value("Version").toString();
    const QString packageVersion = content.manifest.value("Version").toString();
    if (!installedVersion.isEmpty() && !Utilities::haveNewVersion(installedVersion, packageVersion))
        return QStringLiteral("not newer than the installed plugin");
    return QString();
}

bool OVActionTreeWidget::confirmPlugin(const PackageImport::Content &content, const QString &shownPath,
                                       const QString &note)
{
    const auto field = [](const QJsonObject &manifest, const char *key) { return manifest.value(key).toString(); };
    const QJsonObject &incoming = content.manifest;
    const QJsonObject installed = Utilities::getManifestJsonData(
        QDir::toNativeSeparators(Utilities::getOrvanePluginsPath()) + '/' + content.name);
    QString title = LibraryText::translated("ImportPluginTitle", "Install Plugin");
    QString text = LibraryText::translated("ImportPluginInfo", "Install the plugin “%1” by %2, version %3, from %4?")
                       .arg(field(incoming, "Name"), field(incoming, "Author"), field(incoming, "Version"), shownPath);
    if (!installed.isEmpty()) {
        // The package takes over the installed plugin's folder, and with it its keys and settings.
        const QStringList replaced{field(installed, "Name"), field(installed, "Author"), field(installed, "Version")};
        if (replaced.at(0) == field(incoming, "Name") && replaced.at(1) == field(incoming, "Author")) {
            text += ' '
                    + LibraryText::translated("ReplacesPluginInfo", "It replaces the installed “%1” by %2, version %3.")
                          .arg(replaced.at(0), replaced.at(1), replaced.at(2));
        } else {
            title = LibraryText::translated("ReplaceOtherPluginTitle", "Replace Another Plugin");
            text = LibraryText::translated("ReplaceOtherPluginInfo",
                                           "The plugin “%1” by %2, version %3, from %4, would replace another plugin: "
                                           "“%5” by %6, version %7, installed in the same folder. Its code would run "
                                           "with that plugin's keys and settings. Replace it?")
                       .arg(field(incoming, "Name"), field(incoming, "Author"), field(incoming, "Version"), shownPath,
                            replaced.at(0), replaced.at(1), replaced.at(2));
        }
    }
    if (!note.isEmpty())
        text += '\n' + note;
    qCInfo(lcActionLibrary).noquote() << "Asking before a plugin is installed:" << title << "|" << text;
    return m_prompts->confirm(title, text);
}

bool OVActionTreeWidget::confirmTheme(const PackageImport::Content &content, const QString &shownPath,
                                      const QString &note)
{
    QString text = LibraryText::translated("ImportThemeInfo", "Install the theme “%1” from %2?")
                       .arg(content.manifest.value("Name").toString(), shownPath);
    if (!note.isEmpty())
        text += '\n' + note;
    return m_prompts->confirm(LibraryText::translated("ImportThemeTitle", "Install Theme"), text);
}

void OVActionTreeWidget::installPluginPackage(PackageImport *import, const PackageImport::Content &content, bool ask)
{
    const QString pluginsFolder = QDir::toNativeSeparators(Utilities::getOrvanePluginsPath());
    const QString target = pluginsFolder + '/' + content.name;
    const QString refusal = pluginRefusal(content);
    if (!refusal.isEmpty()) {
        qCInfo(lcActionLibrary).noquote() << "Package dropped:" << content.name << content.manifest.value("Version").toString()
                                          << refusal;
        emit sigPackageImportEnded(import->packagePath(), refusal);
        import->deleteLater();
        return;
    }
    if (ask && !import->agreed() && !confirmPlugin(content, import->shownPath(), QString())) {
        emit sigPackageImportEnded(import->packagePath(), QStringLiteral("declined"));
        import->deleteLater();
        return;
    }
    OVPluginManager *plugins = OVPluginManager::instance();
    const bool wasInstalled = QFileInfo::exists(target);
    if (wasInstalled && plugins)
        plugins->onUninstallPlugin(content.name, pluginsFolder);
    if (!swapFolders(target, content.folder, import->stagingFolder() + QStringLiteral("/previous"))) {
        if (wasInstalled)
            loadPlugin(content.name, pluginsFolder);
        failImport(import, QStringLiteral("the plugin folder could not be replaced"), ask);
        return;
    }
    takePluginRows(content.name, pluginsFolder);
    if (plugins) {
        const QPair<QString, QJsonObject> loaded = plugins->loadPlugin(target);
        if (loaded.first.contains(content.name) && !loaded.second.isEmpty())
            loadThirdPartyPluginActions(loaded.second, pluginsFolder, loaded.first);
    }
    updatePluginsDisplay(Utilities::getCurrentDevice());
    if (m_host)
        m_host->displayAngleChanged();
    emit sigPackageImportEnded(import->packagePath(), QString());
    import->deleteLater();
}

void OVActionTreeWidget::installThemePackage(PackageImport *import, const PackageImport::Content &content, bool ask,
                                             bool removePackage)
{
    if (ask && !import->agreed() && !confirmTheme(content, import->shownPath(), QString())) {
        emit sigPackageImportEnded(import->packagePath(), QStringLiteral("declined"));
        import->deleteLater();
        return;
    }
    const QString folder = themesFolder();
    const QString target = folder + '/' + content.name;
    if (!swapFolders(target, content.folder, import->stagingFolder() + QStringLiteral("/previous"))) {
        failImport(import, QStringLiteral("the theme folder could not be replaced"), ask);
        return;
    }
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *row = topLevelItem(i);
        if (row->data(0, ThemeModelRole).toString() == QLatin1String("Tovrin75")
            && row->data(0, PluginNameRole).toString() == content.name)
            delete takeTopLevelItem(i);
    }
    if (OVPluginManager *plugins = OVPluginManager::instance()) {
        const QPair<QString, QJsonObject> loaded = plugins->loadThemePlugin(target);
        if (loaded.first.contains(content.name) && !loaded.second.isEmpty())
            loadThemePluginActions(loaded.second, folder, loaded.first);
    }
    if (removePackage && QFileInfo(import->packagePath()).isFile() && !QFile::remove(import->packagePath()))
        qCWarning(lcActionLibrary) << "Could not remove the theme package" << import->packagePath();
    emit sigPackageImportEnded(import->packagePath(), QString());
    import->deleteLater();
}
