#include "actiondata.h"

ActionData::ActionData()
    : ActionData(-1, -1, {}, {}, {}, {}, {}, 0, {}, {}, true, false, {}, {}, false, true, true)
{
}

ActionData::ActionData(const QJsonObject &description)
    : ActionData()
{
    const auto text = [&description](const char *key, QString &field) {
        if (description.contains(QLatin1String(key)))
            field = description.value(QLatin1String(key)).toString();
    };
    const auto array = [&description](const char *key, QJsonArray &field) {
        if (description.contains(QLatin1String(key)))
            field = description.value(QLatin1String(key)).toArray();
    };
    const auto object = [&description](const char *key, QJsonObject &field) {
        if (description.contains(QLatin1String(key)))
            field = description.value(QLatin1String(key)).toObject();
    };
    const auto flag = [&description](const char *key, bool &field) {
        if (description.contains(QLatin1String(key)))
            field = description.value(QLatin1String(key)).toBool(false);
    };

    text("coordinates", coordinates);
    text("ActionID", ActionID);
    array("Actions", Actions);
    text("Icon", Icon);
    text("Name", Name);
    object("Settings", Settings);
    object("SoftwareSettings", SoftwareSettings);
    text("PropertyInspectorPath", PropertyInspectorPath);
    array("States", States);
    array("Controllers", Controllers);
    text("Controller", Controller);
    flag("SupportedInMultiActions", SupportedInMultiActions);
    flag("OnlySupportedInMultiActions", OnlySupportedInMultiActions);
    text("Tooltip", Tooltip);
    text("UUID", UUID);
    flag("DisableCaching", DisableCaching);
    flag("VisibleInActionsList", VisibleInActionsList);
    flag("UserTitleEnabled", UserTitleEnabled);
    text("setTitleString", setTitleString);
    text("setImageString", setImageString);
}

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

bool ActionData::isMultiActionFamily(const QString &uuid)
{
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
