#pragma once

#include "keybackgroundtools.h"

// The background windows a key opens: the motion-effect library and the screen-region capture tool.
class BackgroundKeyTools : public KeyBackgroundTools
{
public:
    void openMotionEffectsLibrary(OVActionCanvasLabel *key) override;
    void openCaptureTool(QWidget *deviceView, OVDevice *device, bool keyArea) override;
};
