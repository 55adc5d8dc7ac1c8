// Action names by plugin folder.
#include "ovactiontreewidget.h"

#include "actiontreeroles.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "utilities.h"

#include <QJsonArray>

using namespace ActionTreeRoles;

namespace {
void appendNames(QStringList *names, const QJsonObject &manifest, const QString &translationFile)
{
    for (const QJsonValue &value : manifest.value("Actions").toArray()) {
        const QJsonObject action = value.toObject();
        QString name =
            Utilities::getActionTranslatedText(translationFile, action.value("UUID").toString(), QStringLiteral("Name"));
        if (name.isEmpty())
            name = action.value("Name").toString();
        names->append(name);
    }
}
}

QStringList OVActionTreeWidget::GetNameFromUUID(const QString &pluginName)
{
    QStringList names;
    OVPluginManager *plugins = OVPluginManager::instance();
    if (!plugins)
        return names;
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QHash<QString, QJsonObject> builtIn = plugins->getPrivatePluginsData();
    const auto found = builtIn.constFind(pluginName);
    if (found != builtIn.constEnd())
        appendNames(&names, found.value(),
                    Utilities::getTranslatedFilePath(edition, builtInPluginsFolder(), pluginName));
    for (const auto &entry : plugins->getThirdPartyPluginsData()) {
        if (isPluginFolderName(entry.first) && !entry.second.isEmpty() && entry.first == pluginName)
            appendNames(&names, entry.second,
                        Utilities::getTranslatedFilePath(edition, Utilities::getOrvanePluginsPath(), pluginName));
    }
    return names;
}
