#include "ovactioncanvaslabel.h"

#include "keydevicecommands.h"
#include "keyhotkeys.h"
#include "keymultiaction.h"
#include "keypluginevents.h"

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

void OVActionCanvasLabel::sendCommandPacket(const QByteArray &packet) { m_deviceCommands->send(packet); }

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

void OVActionCanvasLabel::fillMultiActionItemIDs() { m_multiAction->fillItemIDs(); }

void OVActionCanvasLabel::multiActionPress(bool click) { m_multiAction->press(click); }

bool OVActionCanvasLabel::storeToggleStep(int index) { return m_multiAction->storeToggleStep(index); }

void OVActionCanvasLabel::multiActionRelease() { m_multiAction->release(); }

void OVActionCanvasLabel::runMultiActionItem(const QJsonObject &item, int position)
{
    m_multiAction->runItem(item, position);
}

void OVActionCanvasLabel::sendMultiActionPluginEvent(const QJsonObject &item, bool down)
{
    m_multiAction->sendPluginEvent(item, down);
}

void OVActionCanvasLabel::updateMultiActionThisSendImage() { tryToStartMotionGraphMovie(); }
