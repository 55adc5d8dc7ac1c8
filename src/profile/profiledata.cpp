#include "profiledata.h"

#include "jsonfield.h"
#include "jsonwholenumber.h"

#include <QJsonObject>

ProfileData::ProfileData(const QString &profileName, const QString &profilePath, const QString &manifestPath,
                         const QJsonDocument &manifest, const QString &DeviceModel, const QString &DeviceUUID,
                         const QString &DeviceSerialNumber, const QString &Name, const QString &Version,
                         const QString &ThemeBackground, const QString &ThemeBackgroundCover,
                         int ThemeBackgroundRotateAngle)
    : profileName(profileName)
    , profilePath(profilePath)
    , manifestPath(manifestPath)
    , manifest(manifest)
    , DeviceModel(DeviceModel)
    , DeviceUUID(DeviceUUID)
    , DeviceSerialNumber(DeviceSerialNumber)
    , Name(Name)
    , Version(Version)
    , ThemeBackground(ThemeBackground)
    , ThemeBackgroundCover(ThemeBackgroundCover)
    , ThemeBackgroundRotateAngle(ThemeBackgroundRotateAngle)
{
}

QList<ActionData> ProfileData::getActionDataList() const
{
    QList<ActionData> list;
    if (!manifest.isObject())
        return list;
    const QJsonObject actions = manifest.object().value(QLatin1String("Actions")).toObject();
    list.reserve(actions.size());
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it) {
        const QJsonObject record = it.value().toObject();
        if (record.isEmpty())
            continue;
        ActionData action;
        action.coordinates = it.key();
        readField(record, "ActionID", action.ActionID);
        readField(record, "Actions", action.Actions);
        readField(record, "Name", action.Name);
        readField(record, "Settings", action.Settings);
        readField(record, "SoftwareSettings", action.SoftwareSettings);
        if (record.contains(QLatin1String("State")))
            action.State = jsonWholeNumber(record.value(QLatin1String("State")));
        readField(record, "States", action.States);
        readField(record, "UUID", action.UUID);
        readField(record, "Controller", action.Controller);
        readField(record, "setTitleString", action.setTitleString);
        readField(record, "setImageString", action.setImageString);
        list.append(action);
    }
    return list;
}
