#include "ovactiontouchbarwidget.h"

#include "deviceshowwidgetlog.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "utilities.h"

#include <QJsonDocument>

// The strip's container entry in the profile: written whole from the items, and read back into
// new items.

namespace {
constexpr int defaultItemHeight = 66;
// Scroll steps come in bursts while a finger slides: the entry is written once the burst ends.
constexpr int scrollSaveDelayMs = 400;
}

void OVActionTouchBarWidget::saveTouchbarData()
{
    scrollSave.stop();
    if (secondaryMenuOpen || currentProfileName.isEmpty() || currentProfilePath.isEmpty())
        return;
    touchbarAction.Actions = QJsonArray();
    touchbarAction.coordinates = storageKeyName;
    QJsonArray items;
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (!item || !item->touchbarItem || item == returnItem)
            continue;
        const QString slot = storageKeyName + QStringLiteral("Subitems,") + QString::number(items.size());
        item->setProfileStorageCoordinates(slot);
        item->setTouchbarItemOrder(int(items.size()));
        items.append(Utilities::getActionDataObject(item->getActionData()));
    }
    touchbarAction.Actions = items;
    touchbarAction.UUID = storageKeyName;
    // Gathering shifts the row for a while; the entry keeps the user's own offset.
    touchbarAction.Settings.insert(QStringLiteral("widgetCurrX"), gatheringOpen ? savedWidgetCurrX : widgetCurrX);
    OVProfileManager::instance()->onInsertAction(currentProfileName, currentProfilePath, touchbarAction);
}

void OVActionTouchBarWidget::scheduleSave()
{
    if (!scrollSave.isActive()) {
        scrollSave.setSingleShot(true);
        scrollSave.setInterval(scrollSaveDelayMs);
        connect(&scrollSave, &QTimer::timeout, this, &OVActionTouchBarWidget::saveTouchbarData, Qt::UniqueConnection);
    }
    scrollSave.start();
}

void OVActionTouchBarWidget::flushPendingSave()
{
    if (scrollSave.isActive())
        saveTouchbarData();
}

void OVActionTouchBarWidget::updateData()
{
    qCInfo(lcDeviceShowWidget).noquote() << "updateData" << "1";
    if (currentProfileName.isEmpty() || currentProfilePath.isEmpty())
        return;
    flushPendingSave();
    const ProfileData profile = OVProfileManager::instance()->getProfileData(currentProfileName, currentProfilePath);
    if (profile.manifest.isEmpty() || !profile.manifest.isObject()) {
        qCCritical(lcDeviceShowWidget).noquote() << "updateData" << QStringLiteral("the profile data is empty");
        return;
    }
    // A menu or gathering ends before its items go: nothing refers to them afterwards.
    endModes();
    emit sigShowAddActionTipsWidget();
    dropItems();

    touchbarAction = ActionData();
    for (const ActionData &action : profile.getActionDataList()) {
        if (action.coordinates == storageKeyName) {
            touchbarAction = action;
            break;
        }
    }
    widgetCurrX = touchbarAction.Settings.value(QLatin1String("widgetCurrX")).toInt(0);
    for (int i = 0; i < touchbarAction.Actions.size(); ++i) {
        const ActionData stored(touchbarAction.Actions.at(i).toObject());
        const int height = stored.Settings.value(QLatin1String("touchbarHeight")).toInt(defaultItemHeight);
        OVActionCanvasLabel *item = createItem(storedItemWidth(stored.Settings) / 2, height / 2);
        giveProfileNames(item);
        installAction(item, stored, storageKeyName + QStringLiteral("Subitems"), i);
        item->setProfileStorageCoordinates(storageKeyName + QStringLiteral("Subitems,") + QString::number(i));
        labels.append(item);
        item->installEventFilter(this);
        item->changeToReleaseStyles();
        wireItem(item);
        item->show();
    }
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        item->updateThisPixmap();
        // As the keys of a page do, the items tell their plugins they appeared.
        if (item->haveAction())
            item->willAppear();
    }
    pictureChanged(true);
}
