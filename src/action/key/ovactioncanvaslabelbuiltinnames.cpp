#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "keypointer.h"

// The names of the fixed pictures of the built-in actions, as this key's device, controller, settings
// and grey test choose them.

BuiltinImageKey OVActionCanvasLabel::builtinImageKey() const
{
    return BuiltinImageKey{getCurrentDeviceUUID(), getController() == QLatin1String("Knob"), isReturnGrey()};
}

// Whether the built-in picture is drawn grey: the key on another page than the main one, at a
// grey coordinate, in a state marked "isGrey".
bool OVActionCanvasLabel::isReturnGrey() const
{
    if (getCurrentProfileName() == getCurrentMainProfileName())
        return false;
    if (!m_pointer->isGreyCoordinate(actionData.coordinates))
        return false;
    const int state = actionData.State;
    if (state < 0 || state >= actionData.States.size())
        return false;
    return actionData.States.at(state).toObject().value("isGrey").toBool(false);
}

QString OVActionCanvasLabel::getMultimediaActionImage(int actionIndex) const
{
    return BuiltinImageNames::multimedia(actionIndex, builtinImageKey());
}

// Index picks the settings as
// getSettings does; each name follows the key's device, controller and grey test.
int OVActionCanvasLabel::getDeviceBrightnessActionIndex(int index) const
{
    return getMultimediaActionIndex(index);
}

QString OVActionCanvasLabel::getDeviceBrightnessActionImage(int actionIndex) const
{
    return BuiltinImageNames::deviceBrightness(actionIndex, builtinImageKey());
}

QString OVActionCanvasLabel::getSystemvolumeActionImage() const
{
    return BuiltinImageNames::systemVolume(builtinImageKey());
}

QString OVActionCanvasLabel::getDevicePageChangeActionImage() const
{
    return BuiltinImageNames::pageChange(getCurrentPags(), builtinImageKey());
}

QString OVActionCanvasLabel::getSwitchProfileActionImage(int index) const
{
    return BuiltinImageNames::switchProfile(getSettings(index).value("ProfileUUID").toString(), builtinImageKey());
}
