#include "ovactioncanvaslabel.h"

#include "keydata.h"

// Typed getters of the built-in actions' Settings: the addressed action's, or the key's own where
// the getter says so. Absent or mistyped keys read as their defaults.

QString OVActionCanvasLabel::getWebActionUrl() const { return m_data->addressedString("path"); }
bool OVActionCanvasLabel::getWebActionIsOpenInBrowser() const { return m_data->addressedBool("openInBrowser", true); }
QString OVActionCanvasLabel::getOpenActionUrl() const { return m_data->addressedString("path"); }
QString OVActionCanvasLabel::getOpenActionArguments() const { return m_data->addressedString("appArguments"); }
QString OVActionCanvasLabel::getCloseActionUrl() const { return m_data->addressedString("path"); }
bool OVActionCanvasLabel::getTextActionIsSendingEnter() const { return m_data->addressedBool("isSendingEnter", false); }
bool OVActionCanvasLabel::getTextActionUseCopyAndPaste() const
{
    return m_data->addressedBool("useCopyAndPaste", true);
}

int OVActionCanvasLabel::getMouseEventActionEventIndex() const { return m_data->addressedInt("mouseEventIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionButtonIndex() const { return m_data->addressedInt("mouseButtonIndex", -1); }
int OVActionCanvasLabel::getMouseRadioButtonIndex() const { return m_data->addressedInt("mouseRadioButtonIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionXCoordinate() const { return m_data->addressedInt("xCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionYCoordinate() const { return m_data->addressedInt("yCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionDestXCoordinate() const
{
    return m_data->addressedInt("xCoordinateDest", -1);
}
int OVActionCanvasLabel::getMouseEventActionDestYCoordinate() const
{
    return m_data->addressedInt("yCoordinateDest", -1);
}
int OVActionCanvasLabel::getMouseEventActionAmountOfWheelMovement() const
{
    return m_data->addressedInt("amountOfWheelMovement", 0);
}
int OVActionCanvasLabel::getMouseEventActionOpenModifier() const { return m_data->addressedInt("openModifier", 0); }

int OVActionCanvasLabel::getmultiactionCycleIndex() const { return m_data->ownInt("enablingCycle", 0); }
int OVActionCanvasLabel::getmultiactionCycleNumberIndex() const { return m_data->ownInt("cycleNumber", 0); }
int OVActionCanvasLabel::getmultiactionCycleDelayIndex() const { return m_data->ownInt("cycleDelay", 0); }
// The routine multi-action's cycle mode: "cycleMode" of the key's own settings, 0 when unset.
int OVActionCanvasLabel::getmultiactionCycleModeIndex() const { return m_data->ownInt("cycleMode", 0); }
int OVActionCanvasLabel::getKnobOperatingGroupActionIndex() const { return m_data->ownInt("Index", 0); }
QString OVActionCanvasLabel::getYouTubeChatMessage() const { return m_data->addressedString("chatmessage"); }
QString OVActionCanvasLabel::getSoundboardActionFileUrl() const { return m_data->addressedString("path"); }
