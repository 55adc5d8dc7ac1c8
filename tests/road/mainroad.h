#pragma once

#include <QString>

// What the main-road test and benchmark set up in a fresh home: the road plugin installed in the
// data folder, and a profile whose key holds the plugin's action.
namespace MainRoad {
inline const QString pluginFolder = QStringLiteral("com.verrow.test.road.ovPlugin");
inline const QString actionUUID = QStringLiteral("com.verrow.test.road.action");

// Copies tests/tools/roadplugin.js with its manifest into <appData>/plugins.
bool installPlugin(const QString &appData);
// Makes the model's current profile hold the plugin's action on the key at location; its context.
QString placeAction(const QString &model, const QString &serialNumber, int location);
}
