/*
 * Passes questions about the names of built-in pictures to m_builtinNames and returns the answers
 * unchanged, so each call asks afresh. getDeviceBrightnessActionIndex turns one index into an
 * action index, while getDeviceBrightnessActionImage takes the action index itself; the volume and
 * page names need no index.
 */
#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "keybuiltinnames.h"

BuiltinImageKey OVActionCanvasLabel::builtinImageKey() const { return m_builtinNames->imageKey(); }

bool OVActionCanvasLabel::isReturnGrey() const { return m_builtinNames->drawnGrey(); }

QString OVActionCanvasLabel::getMultimediaActionImage(int actionIndex) const
{
    return m_builtinNames->multimedia(actionIndex);
}

int OVActionCanvasLabel::getDeviceBrightnessActionIndex(int index) const { return m_builtinNames->actionIndex(index); }

QString OVActionCanvasLabel::getDeviceBrightnessActionImage(int actionIndex) const
{
    return m_builtinNames->deviceBrightness(actionIndex);
}

QString OVActionCanvasLabel::getSystemvolumeActionImage() const { return m_builtinNames->systemVolume(); }

QString OVActionCanvasLabel::getDevicePageChangeActionImage() const { return m_builtinNames->pageChange(); }

QString OVActionCanvasLabel::getSwitchProfileActionImage(int index) const { return m_builtinNames->switchProfile(index); }
