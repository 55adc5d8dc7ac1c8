#include "plugindata.h"

#include "jsonwholenumber.h"

#include <QJsonArray>

namespace {

void readText(const QJsonObject &object, const char *key, QString &field)
{
    if (object.contains(QLatin1String(key)))
        field = object.value(QLatin1String(key)).toString();
}

void readFlag(const QJsonObject &object, const char *key, bool &field)
{
    if (object.contains(QLatin1String(key)))
        field = object.value(QLatin1String(key)).toBool(false);
}

QStringList textList(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list.append(value.toString());
    return list;
}
}

PluginData::PluginData(const QJsonObject &manifest)
{
    if (manifest.contains(QLatin1String("Actions"))) {
        const QJsonArray actions = manifest.value(QLatin1String("Actions")).toArray();
        for (const QJsonValue &entry : actions)
            Actions.append(ActionData(entry.toObject()));
    }

    readText(manifest, "Author", Author);
    readText(manifest, "Category", Category);
    readText(manifest, "CategoryIcon", CategoryIcon);
    readText(manifest, "CodePath", CodePath);
    readText(manifest, "CodePathMac", CodePathMac);
    readText(manifest, "CodePathWin", CodePathWin);
    readText(manifest, "Description", Description);
    readText(manifest, "Icon", Icon);
    readText(manifest, "Name", Name);

    if (manifest.contains(QLatin1String("Profiles"))) {
        const QJsonObject profiles = manifest.value(QLatin1String("Profiles")).toObject();
        readText(profiles, "Name", Profiles.Name);
        readText(profiles, "DeviceType", Profiles.DeviceType);
        readFlag(profiles, "Readonly", Profiles.Readonly);
        readFlag(profiles, "DontAutoSwitchWhenInstalled", Profiles.DontAutoSwitchWhenInstalled);
    }

    readText(manifest, "PropertyInspectorPath", PropertyInspectorPath);

    if (manifest.contains(QLatin1String("DefaultWindowSize"))) {
        const QJsonArray size = manifest.value(QLatin1String("DefaultWindowSize")).toArray();
        if (size.size() == 2) {
            DefaultWindowSize.width = jsonWholeNumber(size.at(0));
            DefaultWindowSize.height = jsonWholeNumber(size.at(1));
        }
    }

    readText(manifest, "URL", URL);
    readText(manifest, "Version", Version);
    if (manifest.contains(QLatin1String("SDKVersion")))
        SDKVersion = jsonWholeNumber(manifest.value(QLatin1String("SDKVersion")));

    if (manifest.contains(QLatin1String("OS"))) {
        const QJsonArray systems = manifest.value(QLatin1String("OS")).toArray();
        for (const QJsonValue &entry : systems) {
            const QJsonObject system = entry.toObject();
            OSInfo info;
            readText(system, "Platform", info.Platform);
            readText(system, "MinimumVersion", info.MinimumVersion);
            OS.append(info);
        }
    }

    if (manifest.contains(QLatin1String("Software")))
        readText(manifest.value(QLatin1String("Software")).toObject(), "MinimumVersion", Software.MinimumVersion);

    if (manifest.contains(QLatin1String("ApplicationsToMonitor"))) {
        const QJsonObject applications = manifest.value(QLatin1String("ApplicationsToMonitor")).toObject();
        if (applications.contains(QLatin1String("mac")))
            ApplicationsToMonitor.mac = textList(applications.value(QLatin1String("mac")).toArray());
        if (applications.contains(QLatin1String("windows")))
            ApplicationsToMonitor.windows = textList(applications.value(QLatin1String("windows")).toArray());
    }

    readFlag(manifest, "PrivateAPI", PrivateAPI);
}
