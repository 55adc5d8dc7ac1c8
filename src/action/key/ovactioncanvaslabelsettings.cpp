#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"

// Typed getters of the built-in actions' Settings: the addressed action's, or the key's own where
// the getter says so.

using namespace ActionSettingValue;

QString OVActionCanvasLabel::getWebActionUrl() const { return stringValue(getSettings(-2), "path"); }
bool OVActionCanvasLabel::getWebActionIsOpenInBrowser() const { return boolValue(getSettings(-2), "openInBrowser", true); }
QString OVActionCanvasLabel::getOpenActionUrl() const { return stringValue(getSettings(-2), "path"); }
QString OVActionCanvasLabel::getOpenActionArguments() const { return stringValue(getSettings(-2), "appArguments"); }
QString OVActionCanvasLabel::getCloseActionUrl() const { return stringValue(getSettings(-2), "path"); }
bool OVActionCanvasLabel::getTextActionIsSendingEnter() const { return boolValue(getSettings(-2), "isSendingEnter", false); }
bool OVActionCanvasLabel::getTextActionUseCopyAndPaste() const { return boolValue(getSettings(-2), "useCopyAndPaste", true); }

int OVActionCanvasLabel::getMouseEventActionEventIndex() const { return intValue(getSettings(-2), "mouseEventIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionButtonIndex() const { return intValue(getSettings(-2), "mouseButtonIndex", -1); }
int OVActionCanvasLabel::getMouseRadioButtonIndex() const { return intValue(getSettings(-2), "mouseRadioButtonIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionXCoordinate() const { return intValue(getSettings(-2), "xCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionYCoordinate() const { return intValue(getSettings(-2), "yCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionDestXCoordinate() const { return intValue(getSettings(-2), "xCoordinateDest", -1); }
int OVActionCanvasLabel::getMouseEventActionDestYCoordinate() const { return intValue(getSettings(-2), "yCoordinateDest", -1); }
int OVActionCanvasLabel::getMouseEventActionAmountOfWheelMovement() const
{
    return intValue(getSettings(-2), "amountOfWheelMovement", 0);
}
int OVActionCanvasLabel::getMouseEventActionOpenModifier() const { return intValue(getSettings(-2), "openModifier", 0); }

int OVActionCanvasLabel::getmultiactionCycleIndex() const { return intValue(actionData.Settings, "enablingCycle", 0); }
int OVActionCanvasLabel::getmultiactionCycleNumberIndex() const { return intValue(actionData.Settings, "cycleNumber", 0); }
int OVActionCanvasLabel::getmultiactionCycleDelayIndex() const { return intValue(actionData.Settings, "cycleDelay", 0); }
int OVActionCanvasLabel::getmultiactionCycleModeIndex() const { return intValue(actionData.Settings, "cycleMode", 0); }
int OVActionCanvasLabel::getKnobOperatingGroupActionIndex() const { return intValue(actionData.Settings, "Index", 0); }
QString OVActionCanvasLabel::getYouTubeChatMessage() const { return stringValue(getSettings(-2), "chatmessage"); }
