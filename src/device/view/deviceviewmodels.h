#pragma once

#include <QString>

// The model lists that decide how a device view talks to its device.
namespace DeviceViewModels {
// Needs key-display mode before key images (and is asked before single key images are sent).
bool isModeCheck(const QString &model);
// Keyboards whose screen is cleared only outside web mode.
bool isKeyboard(const QString &model);
// Only the first six keys are sent.
bool isSixKey(const QString &model);
// The screen is refreshed after every whole-display send.
bool isAlwaysRefresh(const QString &model);
// Put to sleep and woken by command packets.
bool isSleepWake(const QString &model);
// Keyboards whose reports carry the exchange with their embedded web page.
bool isWebReportKeyboard(const QString &model);
// Keyboards whose records leave two bytes of every packet free.
bool isPacketSubtract(const QString &model);
// Magnetic keys that are calibrated.
bool isMagneticKeys(const QString &model);
// Screens that report touch coordinates and turn their picture left or right.
bool isVizezoV3(const QString &model);
}
