#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"

// Typed getters of the built-in actions' Settings: the addressed action's, or the key's own where
// the getter says so. Absent or mistyped keys read as their defaults.

QString OVActionCanvasLabel::getWebActionUrl() const { return ActionSettingValue::stringValue(getSettings(-2), "path"); }
bool OVActionCanvasLabel::getWebActionIsOpenInBrowser() const { return ActionSettingValue::boolValue(getSettings(-2), "openInBrowser", true); }
QString OVActionCanvasLabel::getOpenActionUrl() const { return ActionSettingValue::stringValue(getSettings(-2), "path"); }
QString OVActionCanvasLabel::getOpenActionArguments() const { return ActionSettingValue::stringValue(getSettings(-2), "appArguments"); }
QString OVActionCanvasLabel::getCloseActionUrl() const { return ActionSettingValue::stringValue(getSettings(-2), "path"); }
bool OVActionCanvasLabel::getTextActionIsSendingEnter() const { return ActionSettingValue::boolValue(getSettings(-2), "isSendingEnter", false); }
bool OVActionCanvasLabel::getTextActionUseCopyAndPaste() const { return ActionSettingValue::boolValue(getSettings(-2), "useCopyAndPaste", true); }

int OVActionCanvasLabel::getMouseEventActionEventIndex() const { return ActionSettingValue::intValue(getSettings(-2), "mouseEventIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionButtonIndex() const { return ActionSettingValue::intValue(getSettings(-2), "mouseButtonIndex", -1); }
int OVActionCanvasLabel::getMouseRadioButtonIndex() const { return ActionSettingValue::intValue(getSettings(-2), "mouseRadioButtonIndex", -1); }
int OVActionCanvasLabel::getMouseEventActionXCoordinate() const { return ActionSettingValue::intValue(getSettings(-2), "xCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionYCoordinate() const { return ActionSettingValue::intValue(getSettings(-2), "yCoordinate", -1); }
int OVActionCanvasLabel::getMouseEventActionDestXCoordinate() const { return ActionSettingValue::intValue(getSettings(-2), "xCoordinateDest", -1); }
int OVActionCanvasLabel::getMouseEventActionDestYCoordinate() const { return ActionSettingValue::intValue(getSettings(-2), "yCoordinateDest", -1); }
int OVActionCanvasLabel::getMouseEventActionAmountOfWheelMovement() const
{
    return ActionSettingValue::intValue(getSettings(-2), "amountOfWheelMovement", 0);
}
int OVActionCanvasLabel::getMouseEventActionOpenModifier() const { return ActionSettingValue::intValue(getSettings(-2), "openModifier", 0); }

int OVActionCanvasLabel::getmultiactionCycleIndex() const { return ActionSettingValue::intValue(actionData.Settings, "enablingCycle", 0); }
int OVActionCanvasLabel::getmultiactionCycleNumberIndex() const { return ActionSettingValue::intValue(actionData.Settings, "cycleNumber", 0); }
int OVActionCanvasLabel::getmultiactionCycleDelayIndex() const { return ActionSettingValue::intValue(actionData.Settings, "cycleDelay", 0); }
// The routine multi-action's cycle mode: "cycleMode" of the key's own settings, 0 when unset.
int OVActionCanvasLabel::getmultiactionCycleModeIndex() const { return ActionSettingValue::intValue(actionData.Settings, "cycleMode", 0); }
int OVActionCanvasLabel::getKnobOperatingGroupActionIndex() const { return ActionSettingValue::intValue(actionData.Settings, "Index", 0); }
QString OVActionCanvasLabel::getYouTubeChatMessage() const { return ActionSettingValue::stringValue(getSettings(-2), "chatmessage"); }

QString OVActionCanvasLabel::getSoundboardActionFileUrl() const
{
    return ActionSettingValue::stringValue(getSettings(-2), "path");
}
