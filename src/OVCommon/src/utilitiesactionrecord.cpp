/*
 * Converts an action between its JSON record and ActionData, using the same key names in both
 * directions. Neither direction reports an error: a key absent from the JSON leaves the matching
 * string, array or object empty.
 */
#include "utilities.h"

#include "jsonwholenumber.h"

ActionData Utilities::QJsonObjectToActionData(const QJsonObject &object)
{
    ActionData action;
    action.ActionID = object.value(QLatin1String("ActionID")).toString();
    action.Actions = object.value(QLatin1String("Actions")).toArray();
    action.Name = object.value(QLatin1String("Name")).toString();
    action.Settings = object.value(QLatin1String("Settings")).toObject();
    action.State = jsonWholeNumber(object.value(QLatin1String("State")));
    action.States = object.value(QLatin1String("States")).toArray();
    action.Controller = object.value(QLatin1String("Controller")).toString();
    action.UUID = object.value(QLatin1String("UUID")).toString();
    action.SoftwareSettings = object.value(QLatin1String("SoftwareSettings")).toObject();
    return action;
}

QJsonObject Utilities::getActionDataObject(const ActionData &action)
{
    QJsonObject object;
    object.insert(QLatin1String("ActionID"), action.ActionID);
    // The nested list is written just for UUIDs that isMultiActionFamily accepts, whereas reading
    // takes it for whatever UUID the record has. An ordinary action holding nested entries
    // therefore loses them on a trip through JSON.
    if (ActionData::isMultiActionFamily(action.UUID))
        object.insert(QLatin1String("Actions"), action.Actions);
    object.insert(QLatin1String("Name"), action.Name);
    object.insert(QLatin1String("Settings"), action.Settings);
    object.insert(QLatin1String("State"), action.State);
    object.insert(QLatin1String("States"), action.States);
    object.insert(QLatin1String("Controller"), action.Controller);
    object.insert(QLatin1String("UUID"), action.UUID);
    object.insert(QLatin1String("SoftwareSettings"), action.SoftwareSettings);
    return object;
}
