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
