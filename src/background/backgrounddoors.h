#pragma once

#include <functional>
#include <optional>

class BackgroundHost;
class OVDeviceBackGroundDisplayWidget;
class OVFrostelBackGroundStyle;
class QWidget;

// The doors to a device's background that the layer's menu, the key's menu and the card strip's menu
// share: the libraries, the editor on a local file, the screen-region tools and the full reset. The
// host is the device view; everything runs on the GUI thread.
namespace BackgroundDoors {
// The host's one editor: the old one goes (deleteLater, not closed), a new one for the host's device
// is made application-modal and kept; null once the device is gone.
OVFrostelBackGroundStyle *replaceEditor(BackgroundHost *host);
OVFrostelBackGroundStyle *editorOf(BackgroundHost *host);

// The library of the host's model (the dynamic and interactive one for the Pestow group); its pick
// shows the editor with the file, or starts an interactive background after clearForInteractive.
// area: the editor's area, none to keep its own.
void openLibrary(BackgroundHost *host, std::optional<int> area, const std::function<void()> &clearForInteractive);
// The editor shown on area, where the user picks a local file.
void openFileEditor(BackgroundHost *host, std::optional<int> area);
// The screen-region selection window, for a screenshot or a recording of the key or knob area.
void openSelection(BackgroundHost *host, bool record, bool keyArea);
// The full reset: playback stopped, the keys' and strip's pictures and the record's files removed, the
// Pestow group's layer emptied, and the device cleared after clearDelayMs.
void fullReset(BackgroundHost *host, int clearDelayMs);
// The message of a door that finds no device or view.
void showMissingDevice(QWidget *parent);
}
