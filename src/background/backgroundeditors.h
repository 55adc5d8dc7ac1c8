#pragma once

#include <QString>

#include <optional>

class BackgroundHost;
class OVDevice;

// The device background editor as the device view reaches it: the editor window opened over a
// host's device with a file, and a default background applied without a window.
namespace BackgroundEditors {
// Replaces the host's open editor by a new one for device, loaded with path; isTop the area for the
// file, or empty for the editor's own choice.
void openEditor(BackgroundHost *host, OVDevice *device, const QString &path, std::optional<bool> isTop);
// Records path (a whole-screen default background) for the device of model and serial number;
// nothing is sent: the next hand-over does.
void applyDefaultFile(const QString &path, const QString &model, const QString &serialNumber);
}
