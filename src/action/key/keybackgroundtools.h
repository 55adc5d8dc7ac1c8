#pragma once

class OVActionCanvasLabel;
class OVDevice;
class QWidget;

// The background windows a key opens, registered by the application at start-up (nothing opens before).
class KeyBackgroundTools
{
public:
    virtual ~KeyBackgroundTools() = default;
    // The motion-effect library, whose pick reaches the key's onMotionGraphSetSelected.
    virtual void openMotionEffectsLibrary(OVActionCanvasLabel *key) = 0;
    // The screen-region capture tool of the device view and its device, for the key area or the
    // knob area.
    virtual void openCaptureTool(QWidget *deviceView, OVDevice *device, bool keyArea) = 0;
    // The background doors of the key's device (the key's background menu). Each is false, opening
    // nothing, when the key has no live device with a device view. area: 0 the key area, 1 the knob
    // area, -1 the editor's own choice.
    virtual bool openBackgroundLibrary(OVActionCanvasLabel *key, int area) = 0;
    virtual bool openBackgroundEditor(OVActionCanvasLabel *key, int area) = 0;
    virtual bool openScreenSelection(OVActionCanvasLabel *key, bool record, bool keyArea) = 0;
    // The full reset of the device's background; the device is cleared after clearDelayMs.
    // removeInteractive also ends a Pestow device's interactive background.
    virtual bool resetBackground(OVActionCanvasLabel *key, int clearDelayMs, bool removeInteractive) = 0;

    // The registered tools (not owned); null until one is installed.
    static KeyBackgroundTools *current();
    static void install(KeyBackgroundTools *tools);
};
