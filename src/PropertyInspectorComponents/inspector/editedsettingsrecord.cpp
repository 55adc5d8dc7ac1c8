#include "editedsettingsrecord.h"

#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"

void EditedSettingsRecord::remember(OVActionCanvasLabel *key, const QJsonObject &settings)
{
    OVProfileManager *store = OVProfileManager::instance();
    if (!store || !key)
        return;
    const ActionData action = key->getActionData();
    RememberedKeyValue value{key->getCurrentProfilePath(), key->getThisSerialNumber(), action.UUID, settings, 0};
    store->inspectorSettingsByKey = {{action.coordinates, value}};
}

void EditedSettingsRecord::rememberPage(OVActionCanvasLabel *key, int pageIndex)
{
    OVProfileManager *store = OVProfileManager::instance();
    if (!store || !key)
        return;
    const ActionData action = key->getActionData();
    RememberedKeyValue value{key->getCurrentProfilePath(), key->getThisSerialNumber(), action.UUID, QJsonObject(), pageIndex};
    store->inspectorPageIndexByKey = {{action.coordinates, value}};
}
