/*
 * Builds action records along one chain: the JSON constructor delegates to the default one, which
 * delegates to the full one. The defaults are therefore complete before any key is read, and
 * readField replaces only those whose key is present. The type test at the end works on the UUID
 * alone and needs no record.
 */
#include "actiondata.h"

#include "jsonfield.h"

ActionData::ActionData()
    : ActionData(-1, -1, {}, {}, {}, {}, {}, 0, {}, {}, true, false, {}, {}, false, true, true)
{
}

// With only "Name" and "SupportedInMultiActions" given, just those two change and UserTitleEnabled
// stays true. A present key of another type still overwrites: text under "States" leaves an empty
// array.
ActionData::ActionData(const QJsonObject &description)
    : ActionData()
{
    readField(description, "coordinates", coordinates);
    readField(description, "ActionID", ActionID);
    readField(description, "Actions", Actions);
    readField(description, "Icon", Icon);
    readField(description, "Name", Name);
    readField(description, "Settings", Settings);
    readField(description, "SoftwareSettings", SoftwareSettings);
    readField(description, "PropertyInspectorPath", PropertyInspectorPath);
    readField(description, "States", States);
    readField(description, "Controllers", Controllers);
    readField(description, "Controller", Controller);
    readField(description, "SupportedInMultiActions", SupportedInMultiActions);
    readField(description, "OnlySupportedInMultiActions", OnlySupportedInMultiActions);
    readField(description, "Tooltip", Tooltip);
    readField(description, "UUID", UUID);
    readField(description, "DisableCaching", DisableCaching);
    readField(description, "VisibleInActionsList", VisibleInActionsList);
    readField(description, "UserTitleEnabled", UserTitleEnabled);
    readField(description, "setTitleString", setTitleString);
    readField(description, "setImageString", setImageString);
}

// Column comes before row in the text, so column 2, row 1 gives "2,1". Settings, SoftwareSettings,
// Controller and the title and image strings are not parameters and keep their member defaults.
ActionData::ActionData(int column, int row, const QString &ActionID, const QJsonArray &Actions, const QString &Icon,
                       const QString &Name, const QString &PropertyInspectorPath, int State, const QJsonArray &States,
                       const QJsonArray &Controllers, bool SupportedInMultiActions, bool OnlySupportedInMultiActions,
                       const QString &Tooltip, const QString &UUID, bool DisableCaching, bool VisibleInActionsList,
                       bool UserTitleEnabled)
    : coordinates(QStringLiteral("%1,%2").arg(column).arg(row))
    , ActionID(ActionID)
    , Actions(Actions)
    , Icon(Icon)
    , Name(Name)
    , PropertyInspectorPath(PropertyInspectorPath)
    , State(State)
    , States(States)
    , Controllers(Controllers)
    , SupportedInMultiActions(SupportedInMultiActions)
    , OnlySupportedInMultiActions(OnlySupportedInMultiActions)
    , Tooltip(Tooltip)
    , UUID(UUID)
    , DisableCaching(DisableCaching)
    , VisibleInActionsList(VisibleInActionsList)
    , UserTitleEnabled(UserTitleEnabled)
{
}

// Listed types must match in full, while for "touchbar" the beginning is enough. Both tests
// respect case.
bool ActionData::isMultiActionFamily(const QString &uuid)
{
    // Built once, at the first call, and shared by later ones.
    static const QStringList family = {
        QStringLiteral("com.verrow.orvane.multiactions.routine"),
        QStringLiteral("com.verrow.orvane.multiactions.random"),
        QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup"),
        QStringLiteral("com.verrow.orvane.multiactions.toggle"),
        QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger"),
        QStringLiteral("com.verrow.orvane.multiactions.ActionWheel"),
        QStringLiteral("cardList"),
        QStringLiteral("com.verrow.orvane.multiactions.LunBo"),
    };
    return family.contains(uuid) || uuid.startsWith(QLatin1String("touchbar"));
}
