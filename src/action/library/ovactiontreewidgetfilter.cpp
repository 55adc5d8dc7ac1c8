// The display filter of the action library, the rebuild of a restarted plugin's rows and the
// default action-state map.
#include "ovactiontreewidget.h"

#include "actiondata.h"
#include "actionlibrarymodels.h"
#include "actiontreeroles.h"
#include "controllerrule.h"
#include "librarytext.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovstorecachehandler.h"
#include "utilities.h"

#include <QDir>
#include <QLabel>
#include <QSet>

using namespace ActionTreeRoles;

namespace {
const QSet<QString> &gorvatGroup()
{
    static const QStringList models = ActionLibraryModels::list(ActionLibraryModels::List::GorvatGroup);
    static const QSet<QString> set(models.begin(), models.end());
    return set;
}

const QSet<QString> &sibrowProFamily()
{
    static const QStringList models = ActionLibraryModels::list(ActionLibraryModels::List::SibrowProFamily);
    static const QSet<QString> set(models.begin(), models.end());
    return set;
}

void setShown(QTreeWidgetItem *row, bool shown)
{
    row->setHidden(!shown);
    row->setData(0, FilteredOutRole, !shown);
}
}

bool OVActionTreeWidget::isListed(const QJsonObject &object) const
{
    const ActionData action(object);
    if (!ControllerRule::accepts(action.Controllers, currentController))
        return false;
    if (multiActionEditing)
        return action.OnlySupportedInMultiActions || action.SupportedInMultiActions;
    return !action.OnlySupportedInMultiActions;
}

bool OVActionTreeWidget::offersPlugin(const QString &pluginFolder, const QString &model) const
{
    const QStringList hiddenCategories = {LibraryText::translated("LED", "LED"),
                                          LibraryText::translated("OBS Studio", "OBS Studio")};
    const bool sibrow = sibrowProFamily().contains(model);
    for (int c = 0; c < topLevelItemCount(); ++c) {
        const QTreeWidgetItem *category = topLevelItem(c);
        // The display filter hides these categories from the family whatever their rows list.
        if (sibrow && hiddenCategories.contains(category->data(0, DisplayNameRole).toString()))
            continue;
        for (int r = 0; r < category->childCount(); ++r) {
            const QTreeWidgetItem *row = category->child(r);
            if (row->data(0, PluginNameRole).toString() == pluginFolder
                && row->data(0, SupportedModelsRole).toStringList().contains(model))
                return true;
        }
    }
    return false;
}

QJsonArray OVActionTreeWidget::updatePluginsDisplay(const QString &deviceModel)
{
    const QString userPlugins = QDir::toNativeSeparators(Utilities::getOrvanePluginsPath());
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString ledName = LibraryText::translated("LED", "LED");
    const QString obsName = LibraryText::translated("OBS Studio", "OBS Studio");
    QJsonArray result;
    QSet<QString> noted;
    bool anyCategoryShown = false;

    for (int c = 0; c < topLevelItemCount(); ++c) {
        QTreeWidgetItem *category = topLevelItem(c);
        const bool custom = isCustomCategory(category);
        bool hasShown = false;
        for (int r = 0; r < category->childCount(); ++r) {
            QTreeWidgetItem *row = category->child(r);
            const ActionData action(row->data(0, ActionJsonRole).toJsonObject());
            const QStringList models = row->data(0, SupportedModelsRole).toStringList();
            bool shown = action.VisibleInActionsList;
            if (shown)
                shown = models.contains(deviceModel)
                    || (models.isEmpty()
                        && QDir::toNativeSeparators(row->data(0, PluginDirRole).toString()) == userPlugins);
            if (shown)
                shown = ControllerRule::accepts(action.Controllers, currentController);
            if (shown && !custom && currentController == QLatin1String("Card"))
                shown = Utilities::isDeviceSupportCard(deviceModel, row->data(0, ActionJsonRole).toJsonObject());
            if (shown && multiActionEditing) {
                if (action.UUID == QLatin1String("com.verrow.orvane.system.hotkeySwitch")
                    || (!custom && action.UUID == QLatin1String("com.verrow.orvane.page.change")))
                    shown = false;
                else if (!multiActionController.isEmpty() && !ControllerRule::accepts(action.Controllers, multiActionController))
                    shown = false;
                else
                    shown = action.OnlySupportedInMultiActions || action.SupportedInMultiActions;
            } else if (shown) {
                if (action.OnlySupportedInMultiActions)
                    shown = false;
                else if (!custom && currentController == QLatin1String("Knob") && models.contains(deviceModel)
                         && gorvatGroup().contains(deviceModel)
                         && row->data(0, PluginNameRole).toString()
                             == QLatin1String("com.verrow.orvane.profile.rotate.ovPlugin"))
                    shown = false;
            }
            setShown(row, shown);
            if (!shown)
                continue;
            hasShown = true;
            const QString pluginName = row->data(0, PluginNameRole).toString();
            if (!noted.contains(pluginName)) {
                noted.insert(pluginName);
                result.append(QJsonObject{{"pluginName", pluginName},
                                          {"pluginPath", row->data(0, PluginDirRole).toString()}});
            }
        }

        const QString categoryName = category->data(0, DisplayNameRole).toString();
        if (!searchText.isEmpty() && hasShown) {
            static const QStringList unnamed = {"Custom", "Network", "Touchbar", "Plain text"};
            const bool categoryMatches = categoryName.contains(searchText)
                && !(edition == QLatin1String("TindrowCR") && unnamed.contains(categoryName));
            bool kept = categoryMatches;
            for (int r = 0; r < category->childCount(); ++r) {
                QTreeWidgetItem *row = category->child(r);
                if (row->isHidden())
                    continue;
                if (categoryMatches || row->data(0, DisplayNameRole).toString().contains(searchText))
                    kept = true;
                else
                    setShown(row, false);
            }
            hasShown = kept;
            if (kept && !category->isExpanded()) {
                category->setExpanded(true);
                category->setData(0, ActionJsonRole, true);
                viewport()->update();
            }
        }
        if (sibrowProFamily().contains(deviceModel) && (categoryName == ledName || categoryName == obsName)) {
            for (int r = 0; r < category->childCount(); ++r)
                category->child(r)->setHidden(true);
            hasShown = false;
        }
        setShown(category, hasShown);
        if (configuringActionRing && category->childCount() > 0
            && ActionData(category->child(category->childCount() - 1)->data(0, ActionJsonRole).toJsonObject()).UUID
                == QLatin1String("com.verrow.orvane.actionRing"))
            category->setHidden(true);
        anyCategoryShown = anyCategoryShown || !category->isHidden();
    }

    if (!searchFailureNotice) {
        searchFailureNotice = new QLabel(this);
        searchFailureNotice->move(0, 0);
    }
    searchFailureNotice->setFixedWidth(width());
    searchFailureNotice->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(165, 45, 45); font-size: 16px; }"));
    searchFailureNotice->setAlignment(Qt::AlignCenter);
    searchFailureNotice->setWordWrap(false);
    searchFailureNotice->setMinimumHeight(0);
    searchFailureNotice->setMaximumHeight(QWIDGETSIZE_MAX);
    searchFailureNotice->hide();
    if (edition != QLatin1String("Zorbel-ONE") && !anyCategoryShown && !searchText.isEmpty()) {
        searchFailureNotice->setText(LibraryText::translated("SearchFailureWarning", "您正在使用搜索\n没有找到匹配的应用"));
        searchFailureNotice->adjustSize();
        searchFailureNotice->setFixedWidth(width());
        searchFailureNotice->show();
        searchFailureNotice->raise();
    } else if (!anyCategoryShown && searchText.isEmpty()) {
        // A tab without an action for the device says so rather than staying blank.
        searchFailureNotice->setStyleSheet(QStringLiteral("QLabel { color: rgb(150, 150, 150); font-size: 13px; }"));
        searchFailureNotice->setWordWrap(true);
        // The card tab also says where cards come from.
        searchFailureNotice->setText(currentController == QLatin1String("Card")
                                         ? LibraryText::translated("NoCardAction", "暂无卡片：卡片来自提供卡片的插件，可在商店中安装。")
                                         : LibraryText::translated("NoActionForController", "此控件暂无可用的操作"));
        searchFailureNotice->setFixedWidth(width());
        searchFailureNotice->setFixedHeight(searchFailureNotice->heightForWidth(width()) + 24);
        searchFailureNotice->show();
        searchFailureNotice->raise();
    }
    return result;
}

// Rebuilds only the restarted plugin's rows; the other plugins of a shared category keep theirs.
void OVActionTreeWidget::updatePluginShow(const QString &pluginName, const QString &pluginDir)
{
    if (!isPluginFolderName(pluginName))
        return;
    QTreeWidgetItem *category = scanPlugin(pluginName, pluginDir, Scan::ShowOrUpdate);
    if (!category)
        return;
    const QJsonObject manifest = listableManifest(pluginName);
    if (manifest.isEmpty())
        return;
    rebuildPluginRows(category, pluginName, pluginDir, manifest);
    updatePluginsDisplay(Utilities::getCurrentDevice());
}

OVActionTreeWidget::ActionStateMap OVActionTreeWidget::traverseAllItemsNonRecursive()
{
    ActionStateMap states;
    auto addPlugin = [&states](const QString &folder, const QJsonObject &manifest) {
        QMap<QString, int> actions;
        for (const QJsonValue &value : manifest.value("Actions").toArray())
            actions.insert(value.toObject().value("UUID").toString(), 0);
        states.insert(folder, actions);
    };
    if (OVPluginManager *plugins = OVPluginManager::instance()) {
        const QHash<QString, QJsonObject> builtIn = plugins->getPrivatePluginsData();
        for (auto it = builtIn.constBegin(); it != builtIn.constEnd(); ++it)
            addPlugin(it.key(), it.value());
        for (const auto &entry : plugins->getThirdPartyPluginsData()) {
            if (isPluginFolderName(entry.first) && !entry.second.isEmpty())
                addPlugin(entry.first, entry.second);
        }
    }
    for (int c = 0; c < topLevelItemCount(); ++c) {
        const QTreeWidgetItem *category = topLevelItem(c);
        if (category->isHidden())
            continue;
        QMap<QString, int> plugins;
        for (int r = 0; r < category->childCount(); ++r)
            plugins.insert(category->child(r)->data(0, PluginNameRole).toString(), 0);
        states.insert(category->data(0, DisplayNameRole).toString(), plugins);
    }
    return states;
}
