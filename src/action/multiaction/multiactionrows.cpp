#include "multiactionrows.h"

#include "actiondata.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "plugindata.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>

namespace {
// Element "State" of states when it is an index of them; empty otherwise.
QJsonObject currentState(const QJsonArray &states, int state)
{
    if (state < 0 || state >= states.size())
        return QJsonObject();
    return states.at(state).toObject();
}

QString firstNonEmpty(const QString &preferred, const QString &fallback)
{
    return preferred.isEmpty() ? fallback : preferred;
}

QString category(const QString &actionType, const QString &pluginFolder)
{
    return Utilities::getActionCategory(actionType, pluginFolder, OVCoreConfiguration::getCategory(),
                                        OVCoreConfiguration::getSoftwareUUID());
}

QString colon()
{
    return LanguageUtilities::instance()->colon();
}

OVPluginManager *plugins()
{
    return OVPluginManager::instance();
}
}

MultiActionRowText MultiActionRowText::forStoredItem(const QJsonObject &item, const QString &model)
{
    const QString type = item.value("UUID").toString();
    const QJsonObject state = currentState(item.value("States").toArray(), item.value("State").toInt());
    const QString folder = plugins()->findPluginPathByUUID(type);
    const QJsonObject definition = plugins()->findActionDataFromPluginByUUID(type);
    const QString image = firstNonEmpty(state.value("MultiActionImage").toString(), definition.value("Icon").toString());
    const QString name = firstNonEmpty(state.value("Name").toString(), item.value("Name").toString());
    MultiActionRowText row;
    row.title = state.value("Title").toString();
    if (OVPluginManager::isPluginRemoved(model, type)) {
        row.iconPath = QStringLiteral(":/images/question_icon.png");
        row.heading = QStringLiteral("%1%2%3")
                          .arg(LanguageUtilities::instance()->getTranslation("Custom", QStringLiteral("自定义")), colon(), name);
        return row;
    }
    row.iconPath = QDir::toNativeSeparators(folder + "/" + image);
    row.heading = category(type, folder) + colon() + name;
    return row;
}

MultiActionRowText MultiActionRowText::forAddedAction(const PluginData &plugin, const ActionData &action)
{
    const QJsonObject state = currentState(action.States, action.State);
    const QString folder = plugin.pluginDirPath + "/" + plugin.pluginFolderName;
    MultiActionRowText row;
    row.iconPath = folder + "/" + firstNonEmpty(state.value("MultiActionImage").toString(), action.Icon);
    row.heading = firstNonEmpty(plugin.Category, category(action.UUID, folder)) + colon()
                  + firstNonEmpty(state.value("Name").toString(), action.Name);
    return row;
}

MultiActionRowText MultiActionRowText::forPastedItem(const QJsonObject &item)
{
    const QString type = item.value("UUID").toString();
    const ActionData definition(plugins()->findActionDataFromPluginByUUID(type));
    const QJsonObject state = currentState(definition.States, item.value("State").toInt());
    const QString folder = plugins()->findPluginPathByUUID(type);
    MultiActionRowText row;
    row.iconPath = folder + "/" + firstNonEmpty(state.value("MultiActionImage").toString(), definition.Icon);
    row.heading = category(type, folder) + colon() + firstNonEmpty(state.value("Name").toString(), definition.Name);
    row.title = stateTitle(item);
    return row;
}

QString MultiActionRowText::stateTitle(const QJsonObject &item)
{
    return currentState(item.value("States").toArray(), item.value("State").toInt()).value("Title").toString();
}
