#pragma once

#include "devicedatasheet.h"

#include <QString>

// The rotations a device's key pictures are encoded with, as the settings window stores them: read
// again only after the settings folder changed, so a picture sent costs no file read. Thread-safe.
namespace KeyOrientation {
KeyImagePreferences of(const QString &model, const QString &serialNumber);
// The preferences as one number, for remembering what a payload was encoded with.
qint64 packed(const KeyImagePreferences &preferences);
}
