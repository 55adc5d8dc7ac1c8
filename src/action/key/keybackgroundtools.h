#pragma once

class OVActionCanvasLabel;
class OVDevice;
class QWidget;

// The background windows a key opens, which live above the key: the application registers them at
// start-up; until then the commands open nothing.
class KeyBackgroundTools
{
public:
    virtual ~KeyBackgroundTools() = default;
    // The motion-effect library, whose pick reaches the key's onMotionGraphSetSelected.
    virtual void openMotionEffectsLibrary(OVActionCanvasLabel *key) = 0;
    // The screen-region capture tool of the device view and its device, for the key area or the
    // knob area.
    virtual void openCaptureTool(QWidget *deviceView, OVDevice *device, bool keyArea) = 0;

    // The registered tools (not owned); null until one is installed.
    static KeyBackgroundTools *current();
    static void install(KeyBackgroundTools *tools);
};
