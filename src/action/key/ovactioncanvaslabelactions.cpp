#include "ovactioncanvaslabel.h"

#include "keydevicecommands.h"
#include "keyhotkeys.h"
#include "keyknob.h"
#include "keymultiaction.h"
#include "keypluginevents.h"
#include "keypluginpictures.h"
#include "keypress.h"
#include "keypressevents.h"
#include "keytextentry.h"
#include "keytriggerslots.h"
#include "keywheel.h"
#include "textpaste.h"

void OVActionCanvasLabel::announceAppearance() { m_pluginEvents->announceAppearance(); }
void OVActionCanvasLabel::refreshPluginFlags() { m_pluginEvents->refreshPluginFlags(); }
void OVActionCanvasLabel::willAppear() { m_pluginEvents->willAppear(); }
void OVActionCanvasLabel::willDisappear() { m_pluginEvents->willDisappear(); }
void OVActionCanvasLabel::pluginDeleteAction() { m_pluginEvents->deleteAction(); }
void OVActionCanvasLabel::titleParametersDidChange() { m_pluginEvents->titleParametersDidChange(); }

void OVActionCanvasLabel::willAppearMultiActionItems(const QList<QString> &uuids)
{
    m_pluginEvents->willAppearItems(uuids);
}

void OVActionCanvasLabel::willDisappearMultiActionItems(const QList<QString> &uuids)
{
    m_pluginEvents->willDisappearItems(uuids);
}

void OVActionCanvasLabel::titleParametersDidChangeMultiActionItems(const QList<QString> &uuids)
{
    m_pluginEvents->titleParametersDidChangeItems(uuids);
}

void OVActionCanvasLabel::propertyInspectorDidAppear() { m_pluginEvents->propertyInspectorDidAppear(); }
void OVActionCanvasLabel::propertyInspectorDidDisappear() { m_pluginEvents->propertyInspectorDidDisappear(); }
void OVActionCanvasLabel::sendToPlugin(const QString &message) { m_pluginEvents->sendToPlugin(message); }

void OVActionCanvasLabel::sendToPropertyInspector(const QString &message)
{
    m_pluginEvents->sendToPropertyInspector(message);
}

void OVActionCanvasLabel::sendToDevice(const QString &text) { m_pluginEvents->sendToDevice(text); }
void OVActionCanvasLabel::sendToDevice(const QByteArray &bytes) { m_pluginEvents->sendToDevice(bytes); }

void OVActionCanvasLabel::thePluginHaveBeenRemoved(bool removed, bool notify)
{
    m_pluginEvents->pluginRemoved(removed, notify);
}

bool OVActionCanvasLabel::getHotkeyActionModifierKey(const QString &field, int index) const
{
    return m_hotkeys->modifierKey(field, index);
}

int OVActionCanvasLabel::getHotkeyActionCode(const QString &field, int index) const
{
    return m_hotkeys->code(field, index);
}

bool OVActionCanvasLabel::getMultiactionItemHotkeyActionModifierKey(const QJsonObject &settings, const QString &field,
                                                                    int index)
{
    return KeyHotkeys::entryModifierKey(settings, field, index);
}

int OVActionCanvasLabel::getMultiactionItemHotkeyActionCode(const QJsonObject &settings, const QString &field,
                                                            int index)
{
    return KeyHotkeys::entryCode(settings, field, index);
}

int OVActionCanvasLabel::getHotkeyActionKeyModifiers() const { return m_hotkeys->keyModifiers(); }

QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(int index) const { return m_hotkeys->values(index); }

QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(const QString &identifier,
                                                                 const QJsonObject &settings, int index)
{
    return KeyHotkeys::values(identifier, settings, index);
}

QStringList OVActionCanvasLabel::getHotkeyActionDisplayString(int index) const
{
    return m_hotkeys->displayNames(index);
}

void OVActionCanvasLabel::resetHotkeyActionSettings(int index) { m_hotkeys->resetSettings(index); }

bool OVActionCanvasLabel::isMacModifier(long long code) { return KeyHotkeys::isMacModifier(code); }

// Releases the keys a long-press hotkey started from the interface holds down.
void OVActionCanvasLabel::releaseLatchedHotkey() { m_hotkeys->releaseLatched(); }

// Command packets to the key's device are KeyDeviceCommands'.

QObject *OVActionCanvasLabel::deviceView() const { return m_deviceCommands->deviceView(); }

void OVActionCanvasLabel::sendKeyboardDownCommand(QList<std::pair<unsigned char, bool>> keys)
{
    m_deviceCommands->keyboardDown(keys);
}

void OVActionCanvasLabel::sendKeyboardUpCommand(QList<std::pair<unsigned char, bool>>)
{
    m_deviceCommands->keyboardUp();
}

void OVActionCanvasLabel::sendVolumeControlActionCommand(unsigned char code) { m_deviceCommands->volumeKey(code); }

void OVActionCanvasLabel::UpDateSibrowProDevData() { m_deviceCommands->requestDeviceInfo(); }

void OVActionCanvasLabel::SendChangeWincMacMode(bool windows) { m_deviceCommands->sendLayout(windows); }

void OVActionCanvasLabel::ChangeWincMac() { m_deviceCommands->flipLayout(); }

void OVActionCanvasLabel::LEDModeChange() { m_deviceCommands->nextLightMode(); }

void OVActionCanvasLabel::SendLEDLight(int value) { m_deviceCommands->sendLightBrightness(value); }

void OVActionCanvasLabel::SendLEDSpeed(int value) { m_deviceCommands->sendLightSpeed(value); }

int OVActionCanvasLabel::GetLEDModeSpeedMax(int) { return KeyDeviceCommands::lightSpeedMax; }

void OVActionCanvasLabel::LEDLightADD() { m_deviceCommands->stepLightBrightness(1); }

void OVActionCanvasLabel::LEDLightSUB() { m_deviceCommands->stepLightBrightness(-1); }

void OVActionCanvasLabel::SendLEDSpeedADD() { m_deviceCommands->stepLightSpeed(1); }

void OVActionCanvasLabel::SendLEDSpeedSUB() { m_deviceCommands->stepLightSpeed(-1); }

void OVActionCanvasLabel::addLampControlCommand_SETLB(const QList<unsigned char> &values)
{
    m_deviceCommands->sendLampValues(values);
}

// Routine, toggle and carousel keys: forwarded to the key's multi-action part.

MultiActionRunner &OVActionCanvasLabel::runner() { return m_multiAction->runner(); }

void OVActionCanvasLabel::startPerformMultiAction(int index) { m_multiAction->start(index); }

bool OVActionCanvasLabel::stopMultiThreadControlList() { return m_multiAction->stopOldest(); }

bool OVActionCanvasLabel::clearMultiThreadControlList() { return m_multiAction->stopAll(); }

void OVActionCanvasLabel::stopPerformMultiAction() { m_multiAction->stopAll(); }

void OVActionCanvasLabel::multiActionPress(bool click) { m_multiAction->press(click); }

void OVActionCanvasLabel::multiActionRelease() { m_multiAction->release(); }

void OVActionCanvasLabel::updateMultiActionThisSendImage() { tryToStartMotionGraphMovie(); }

// Key press, release and click (keypress.cpp, the knob in keyknob.cpp), and the plugin events of
// every action without a built-in row (keypressevents.cpp).

void OVActionCanvasLabel::performActionKeyDown() { m_press->press(); }

void OVActionCanvasLabel::performActionKeyUp() { m_press->release(); }

void OVActionCanvasLabel::performAction(bool press, bool release, int delayMs, QString identifier, int itemIndex)
{
    m_press->click(press, release, delayMs, identifier, itemIndex);
}

void OVActionCanvasLabel::performActionKnob(KnobActionType type, bool pressed, QString actionUUID)
{
    if (m_pluginPictures->knobLabelIsMask() || !m_press->knobMayRun())
        return;
    m_knob->take(type, pressed, actionUUID);
}

bool OVActionCanvasLabel::GetIsOnKeyDown() const { return m_press->isKeyDown(); }

void OVActionCanvasLabel::keyDown() { m_pressEvents->keyDown(); }

void OVActionCanvasLabel::keyUp() { m_pressEvents->keyUp(); }

void OVActionCanvasLabel::dialDown() { m_pressEvents->dialDown(); }

void OVActionCanvasLabel::dialUp() { m_pressEvents->dialUp(); }

void OVActionCanvasLabel::dialRotate(int ticks, bool pressed) { m_pressEvents->dialRotate(ticks, pressed); }

void OVActionCanvasLabel::TouchTap(int x, int y, int row, bool hold) { m_pressEvents->touchTap(x, y, row, hold); }

void OVActionCanvasLabel::keyDownCord() { m_pressEvents->cord(true); }

void OVActionCanvasLabel::keyUpCord() { m_pressEvents->cord(false); }

void OVActionCanvasLabel::sendDeviceCoordinates(QPoint point, bool left) { m_pressEvents->deviceCoordinates(point, left); }

// Stops the hold repeat of a brightness or volume key.
void OVActionCanvasLabel::stopHoldRepeat() { m_press->stopHoldRepeat(); }

// Knob events (keyknob.cpp).

// The knob operating group's own executor of one knob event, from the stored items.
void OVActionCanvasLabel::handleKnobOperatingGroupAction(KnobActionType type) { m_knob->runOperatingGroup(type); }

void OVActionCanvasLabel::sendRotationImage(KnobActionType type) { m_knob->sendRotationImage(type); }

// The action wheel and trigger (keywheel.cpp), and the item pictures their faces are made of.

void OVActionCanvasLabel::paintImages() { m_wheel->paint(); }

void OVActionCanvasLabel::playImages(int direction, bool finished) { m_wheel->play(direction, finished); }

// The 176 x 112 faces of the action wheel at rest and of the action trigger; null without items.
QImage OVActionCanvasLabel::getActionWheelImage(bool) { return m_wheel->wheelFace(); }

QImage OVActionCanvasLabel::getActionTriggerImage(bool) { return m_wheel->triggerFace(); }

void OVActionCanvasLabel::setTriggerSlotIndex(int index) { m_triggerSlots->setIndex(index); }

int OVActionCanvasLabel::getTriggerSlotIndex() const { return m_triggerSlots->index(); }

void OVActionCanvasLabel::addTriggerSlotKey(OVActionCanvasLabel *slotKey) { m_triggerSlots->add(slotKey); }

int OVActionCanvasLabel::triggerSlotKeyCount() const { return m_triggerSlots->count(); }

// Text entry of the text and password actions (keytextentry.cpp).

void OVActionCanvasLabel::onSendString(const QString &text, bool sendEnter) { m_text->type(text, sendEnter); }

// Enters the text through the clipboard and the paste shortcut, then Return when asked, once the
// window took the text (TextPaste).
void OVActionCanvasLabel::onCopyPasteTextData(const QString &text, bool sendEnter)
{
    TextPaste::instance().paste(text, sendEnter, false);
}

QString OVActionCanvasLabel::getTextActionText() const { return m_text->text(); }

// Profile-rotation actions and items (keypress.cpp).

void OVActionCanvasLabel::switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs)
{
    m_press->switchProfile(settings, skipShownPage, delayMs);
}
