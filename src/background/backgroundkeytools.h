#pragma once

#include "keybackgroundtools.h"

// The background windows a key opens: the motion-effect library, the screen-region capture tool and
// the doors of the key's device background.
class BackgroundKeyTools : public KeyBackgroundTools
{
public:
    void openMotionEffectsLibrary(OVActionCanvasLabel *key) override;
    void openCaptureTool(QWidget *deviceView, OVDevice *device, bool keyArea) override;
    bool openBackgroundLibrary(OVActionCanvasLabel *key, int area) override;
    bool openBackgroundEditor(OVActionCanvasLabel *key, int area) override;
    bool openScreenSelection(OVActionCanvasLabel *key, bool record, bool keyArea) override;
    bool resetBackground(OVActionCanvasLabel *key, int clearDelayMs, bool removeInteractive) override;
};
