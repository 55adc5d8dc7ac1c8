/*
 * Turns a plugin manifest into a record, section by section, testing for each key so that member
 * defaults stand where one is absent. Nested objects are unpacked with the same readField calls as
 * the top level, and entries under "Actions" are handed to ActionData.
 */
#include "plugindata.h"

#include "jsonfield.h"
#include "jsonwholenumber.h"

#include <QJsonArray>

namespace {

// Keeps the length and order of the array: an entry that is not a string becomes an empty one, so
// ["a", 3] gives "a" and "".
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
        // An entry that is not an object reads as an empty one and still adds an action with
        // default values.
        for (const QJsonValue &entry : actions)
            Actions.append(ActionData(entry.toObject()));
    }

    readField(manifest, "Author", Author);
    readField(manifest, "Category", Category);
    readField(manifest, "CategoryIcon", CategoryIcon);
    readField(manifest, "CodePath", CodePath);
    readField(manifest, "CodePathMac", CodePathMac);
    readField(manifest, "CodePathWin", CodePathWin);
    readField(manifest, "Description", Description);
    readField(manifest, "Icon", Icon);
    readField(manifest, "Name", Name);

    if (manifest.contains(QLatin1String("Profiles"))) {
        const QJsonObject profiles = manifest.value(QLatin1String("Profiles")).toObject();
        readField(profiles, "Name", Profiles.Name);
        readField(profiles, "DeviceType", Profiles.DeviceType);
        readField(profiles, "Readonly", Profiles.Readonly);
        readField(profiles, "DontAutoSwitchWhenInstalled", Profiles.DontAutoSwitchWhenInstalled);
    }

    readField(manifest, "PropertyInspectorPath", PropertyInspectorPath);

    if (manifest.contains(QLatin1String("DefaultWindowSize"))) {
        const QJsonArray size = manifest.value(QLatin1String("DefaultWindowSize")).toArray();
        // Only a pair is taken: [800, 600] gives 800 by 600, while [800] keeps 500 by 560.
        if (size.size() == 2) {
            DefaultWindowSize.width = jsonWholeNumber(size.at(0));
            DefaultWindowSize.height = jsonWholeNumber(size.at(1));
        }
    }

    readField(manifest, "URL", URL);
    readField(manifest, "Version", Version);
    // The key is tested first because jsonWholeNumber gives 0 for an absent value, which would
    // replace the default 2.
    if (manifest.contains(QLatin1String("SDKVersion")))
        SDKVersion = jsonWholeNumber(manifest.value(QLatin1String("SDKVersion")));

    if (manifest.contains(QLatin1String("OS"))) {
        const QJsonArray systems = manifest.value(QLatin1String("OS")).toArray();
        // Adds one record per entry in manifest order, even when an entry has neither key.
        for (const QJsonValue &entry : systems) {
            const QJsonObject system = entry.toObject();
            OSInfo info;
            readField(system, "Platform", info.Platform);
            readField(system, "MinimumVersion", info.MinimumVersion);
            OS.append(info);
        }
    }

    // A value that is not an object reads as an empty one, so the minimum version stays empty.
    if (manifest.contains(QLatin1String("Software")))
        readField(manifest.value(QLatin1String("Software")).toObject(), "MinimumVersion", Software.MinimumVersion);

    if (manifest.contains(QLatin1String("ApplicationsToMonitor"))) {
        const QJsonObject applications = manifest.value(QLatin1String("ApplicationsToMonitor")).toObject();
        // The two lists are tested apart, so a manifest naming one system leaves the other's list
        // empty.
        if (applications.contains(QLatin1String("mac")))
            ApplicationsToMonitor.mac = textList(applications.value(QLatin1String("mac")).toArray());
        if (applications.contains(QLatin1String("windows")))
            ApplicationsToMonitor.windows = textList(applications.value(QLatin1String("windows")).toArray());
    }

    readField(manifest, "PrivateAPI", PrivateAPI);
}
