#pragma once

#include <QString>

#include <functional>

// The default key-grid background video of a new hardware-family-8 device: the backgrounds
// subsystem registers how a video is applied to a device; until it does, nothing is applied.
namespace DefaultBackgroundVideo {
using Apply = std::function<void(const QString &videoPath, const QString &model, const QString &serialNumber)>;

void setApply(const Apply &apply);
void apply(const QString &videoPath, const QString &model, const QString &serialNumber);
}
