/*
 * Reads hotkeys out of action settings as codes, modifiers and display names. Calls through
 * m_hotkeys work for this key, while those made on KeyHotkeys itself work from the settings passed
 * in, as multi-action items need. The index is handed on unchecked.
 */
#include "ovactioncanvaslabel.h"

#include "keyhotkeys.h"

bool OVActionCanvasLabel::getHotkeyActionModifierKey(const QString &field, int index) const
{
    return m_hotkeys->modifierKey(field, index);
}

int OVActionCanvasLabel::getHotkeyActionCode(const QString &field, int index) const
{
    return m_hotkeys->code(field, index);
}

// The item's settings must be passed in, because the call does not go through m_hotkeys and so
// cannot see this key's own.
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

// Same name as the overload above, but identifier and settings come from the caller, so it also
// serves an action that is not the key's own.
QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(const QString &identifier,
                                                                 const QJsonObject &settings, int index)
{
    return KeyHotkeys::values(identifier, settings, index);
}

QStringList OVActionCanvasLabel::getHotkeyActionDisplayString(int index) const
{
    return m_hotkeys->displayNames(index);
}

// Resets the hotkey with this index, not the whole action.
void OVActionCanvasLabel::resetHotkeyActionSettings(int index) { m_hotkeys->resetSettings(index); }

bool OVActionCanvasLabel::isMacModifier(long long code) { return KeyHotkeys::isMacModifier(code); }

// Releases the keys a long-press hotkey started from the interface holds down.
void OVActionCanvasLabel::releaseLatchedHotkey() { m_hotkeys->releaseLatched(); }
