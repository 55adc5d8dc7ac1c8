#pragma once

#include <QJsonObject>

class OVActionCanvasLabel;

// The profile store's one-entry record of the Settings last edited in the inspector, which the device
// view applies when it reloads the key's page.
namespace EditedSettingsRecord {
// Replaces the record with the key's coordinates, page, device, action and settings.
void remember(OVActionCanvasLabel *key, const QJsonObject &settings);
// Replaces the page record with the page-goto key's coordinates and its 0-based page.
void rememberPage(OVActionCanvasLabel *key, int pageIndex);
}
