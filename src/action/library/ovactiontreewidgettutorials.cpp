// Tutorials of actions and plugins: which rows have one, where it is, and the row's button that
// opens it.
#include "ovactiontreewidget.h"

#include "actiontreeroles.h"
#include "configfile.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QJsonObject>
#include <QTreeWidgetItem>

using namespace ActionTreeRoles;

namespace {
constexpr int buttonSide = 20;

QString firstUrl(const QJsonObject &description)
{
    for (const char *key : {"Tutorial", "TutorialURL", "TutorialUrl"}) {
        const QString url = description.value(QLatin1String(key)).toString();
        if (!url.isEmpty())
            return url;
    }
    return QString();
}
}

QString OVActionTreeWidget::tutorialSite()
{
    QString site =
        ConfigFile::value("Services/TutorialsSiteUrl", QStringLiteral("https://tutorials.orvane.invalid/")).toString();
    while (site.endsWith('/'))
        site.chop(1);
    return site;
}

bool OVActionTreeWidget::actionSupportsTutorial(const QJsonObject &action)
{
    return action.value("SupportTutorial").toBool(false);
}

bool OVActionTreeWidget::pluginSupportsTutorial(const QJsonObject &pluginData)
{
    return pluginData.value("SupportTutorial").toBool(false);
}

void OVActionTreeWidget::applyPluginTutorialToTopItem(QTreeWidgetItem *item, const QJsonObject &pluginData)
{
    if (!item || !item->data(0, CategoryRowRole).toBool())
        return;
    if (pluginSupportsTutorial(pluginData))
        item->setData(0, TutorialRole, pluginData);
}

bool OVActionTreeWidget::treeItemSupportsTutorial(const QTreeWidgetItem *item) const
{
    if (!item)
        return false;
    if (item->data(0, CategoryRowRole).toBool())
        return pluginSupportsTutorial(item->data(0, TutorialRole).toJsonObject());
    return actionSupportsTutorial(item->data(0, ActionJsonRole).toJsonObject());
}

QRect OVActionTreeWidget::actionTutorialButtonRect(const QRect &itemRect, bool hasNewPluginBlueDot)
{
    const int cy = (itemRect.top() + itemRect.bottom()) / 2;
    return QRect(itemRect.right() - (hasNewPluginBlueDot ? 68 : 48), cy - buttonSide / 2, buttonSide, buttonSide);
}

QString OVActionTreeWidget::tutorialUrlForAction(const QJsonObject &action) const
{
    return firstUrl(action);
}

QString OVActionTreeWidget::tutorialUrlForPlugin(const QJsonObject &pluginData) const
{
    return firstUrl(pluginData);
}

void OVActionTreeWidget::openTutorialFallback(const QString &)
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    if (edition == QLatin1String("Hulveth"))
        Utilities::openWebUrl(tutorialSite() + QStringLiteral("/VideoTutorial/"));
    else if (edition == QLatin1String("PRENWICK") && !OVCoreConfiguration::getSoftwareUrl().isEmpty())
        Utilities::openWebUrl(OVCoreConfiguration::getSoftwareUrl());
}

void OVActionTreeWidget::openItemTutorial(QTreeWidgetItem *item)
{
    if (!treeItemSupportsTutorial(item))
        return;
    QString url;
    if (item->data(0, CategoryRowRole).toBool()) {
        url = tutorialUrlForPlugin(item->data(0, TutorialRole).toJsonObject());
        if (url.isEmpty())
            openTutorialFallback(item->data(0, PluginNameRole).toString());
    } else {
        const QJsonObject action = item->data(0, ActionJsonRole).toJsonObject();
        url = tutorialUrlForAction(action);
        if (url.isEmpty())
            openTutorialFallback(action.value("UUID").toString());
    }
    if (!url.isEmpty())
        Utilities::openWebUrl(url);
}

bool OVActionTreeWidget::showsNewMark(const QTreeWidgetItem *item)
{
    const QString folder = item->data(0, PluginNameRole).toString();
    if (item->parent())
        return m_newMarks.isNew(folder, item->data(0, ActionJsonRole).toJsonObject().value("UUID").toString());
    if (!item->data(0, OwnCategoryRole).toBool())
        return false;
    for (int r = 0; r < item->childCount(); ++r) {
        const QTreeWidgetItem *child = item->child(r);
        if (!child->data(0, FilteredOutRole).toBool()
            && m_newMarks.isNew(folder, child->data(0, ActionJsonRole).toJsonObject().value("UUID").toString()))
            return true;
    }
    return false;
}

QRect OVActionTreeWidget::tutorialButtonRect(const QTreeWidgetItem *item)
{
    return actionTutorialButtonRect(visualItemRect(item), showsNewMark(item));
}
