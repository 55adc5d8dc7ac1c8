#pragma once

#include <QString>

// A model's default background video for a new device: recorded only for a device whose group in
// the main settings file is still empty, so nothing the user chose is replaced.
namespace DefaultBackgrounds {
void applyIfUnset(const QString &videoPath, const QString &model, const QString &serialNumber);
}
