#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "builtinactiondefaults.h"
#include "hotkeykeyvaluehandler.h"
#include "keyhotkeys.h"

// Hotkeys stored in Settings: entries, key code lists, display names. The presses are the hotkey
// part's (keyhotkeys.cpp).

namespace {
// Modifier fields in pressing order, with the table symbol of each.
const std::pair<const char *, const char *> pressOrder[] = {
    {"KeyCmd", "⌘"},   {"RKeyCmd", "R⌘"},   {"KeyCtrl", "⌃"},   {"RKeyCtrl", "R⌃"},
    {"KeyShift", "⇧"}, {"RKeyShift", "R⇧"}, {"KeyOption", "⌥"}, {"RKeyOption", "R⌥"}};

// Modifier fields in display order, with their display names.
const std::pair<const char *, const char *> displayOrder[] = {
    {"KeyCmd", "L-Command"},    {"RKeyCmd", "R-Command"}, {"KeyCtrl", "L-Control"}, {"RKeyCtrl", "R-Control"},
    {"KeyOption", "L-Option"}, {"RKeyOption", "R-Option"}, {"KeyShift", "L-Shift"}, {"RKeyShift", "R-Shift"}};

bool isPresetFamily(const QString &uuid)
{
    return uuid.startsWith(QLatin1String("com.verrow.orvane.hotkey"))
           || uuid.startsWith(QLatin1String("com.calvex.orvane.knob.hotkey"))
           || uuid.startsWith(QLatin1String("com.verrow.orvane.super.hotkey"));
}

QJsonValue entryField(const QJsonObject &settings, const QString &field, int index)
{
    if (!settings.value("Coalesce").toBool(false))
        return settings.value(field);
    const QJsonArray hotkeys = settings.value("Hotkeys").toArray();
    if (index < 0 || index >= hotkeys.size())
        return QJsonValue();
    return hotkeys.at(index).toObject().value(field);
}

int entryCode(const QJsonObject &settings, const QString &field, int index)
{
    const QJsonValue value = entryField(settings, field, index);
    return ActionSettingValue::intValue(QJsonObject{{"v", value}}, "v", -1);
}

QList<unsigned short> keyCodeList(const QJsonObject &settings, int index, bool macModifiers, bool macKey)
{
    QList<unsigned short> codes;
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    const QString suffix = macModifiers ? QStringLiteral("_Mac") : QString();
    for (const auto &[field, symbol] : pressOrder) {
        if (entryField(settings, QLatin1String(field) + suffix, index).toBool(false))
            codes.append(table->getValue_Show(QString::fromUtf8(symbol)));
    }
    const int key = entryCode(settings, macKey ? QStringLiteral("VKeyCode_Mac") : QStringLiteral("VKeyCode"), index);
    if (key != -1)
        codes.append(static_cast<unsigned short>(key));
    return codes;
}
}

bool OVActionCanvasLabel::getHotkeyActionModifierKey(const QString &field, int index) const
{
    return entryField(getSettings(-2), field, index).toBool(false);
}

int OVActionCanvasLabel::getHotkeyActionCode(const QString &field, int index) const
{
    return entryCode(getSettings(-2), field, index);
}

bool OVActionCanvasLabel::getMultiactionItemHotkeyActionModifierKey(const QJsonObject &settings, const QString &field,
                                                                    int index)
{
    return entryField(settings, field, index).toBool(false);
}

int OVActionCanvasLabel::getMultiactionItemHotkeyActionCode(const QJsonObject &settings, const QString &field,
                                                            int index)
{
    return entryCode(settings, field, index);
}

int OVActionCanvasLabel::getHotkeyActionKeyModifiers() const
{
    const QString field = isPresetFamily(actionData.UUID) ? QStringLiteral("KeyModifiers_Mac")
                                                          : QStringLiteral("KeyModifiers");
    return ActionSettingValue::intValue(getSettings(-2), field, 65536);
}

QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(int index) const
{
    const QString &uuid = actionData.UUID;
    const bool quick = uuid.startsWith(QLatin1String("com.calvex.orvane.knob.quick.hotkey"));
    return keyCodeList(getSettings(-2), index, isPresetFamily(uuid) || quick, isPresetFamily(uuid));
}

QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(const QString &identifier,
                                                                 const QJsonObject &settings, int index)
{
    return keyCodeList(settings, index, isPresetFamily(identifier), isPresetFamily(identifier));
}

QStringList OVActionCanvasLabel::getHotkeyActionDisplayString(int index) const
{
    const bool preset = isPresetFamily(actionData.UUID);
    const QJsonObject settings = getSettings(-2);
    const QString suffix = preset ? QStringLiteral("_Mac") : QString();
    const int entry = preset ? 0 : index;
    QStringList names;
    for (const auto &[field, name] : displayOrder) {
        if (entryField(settings, QLatin1String(field) + suffix, entry).toBool(false))
            names.append(QLatin1String(name));
    }
    const int key = entryCode(settings, "VKeyCode" + suffix, entry);
    if (key == -1)
        return names;
    const QString keyName = HotkeyKeyValueHandler::instance()->getKey(static_cast<unsigned char>(key));
    if (!keyName.isEmpty())
        names.append(keyName);
    return names;
}

void OVActionCanvasLabel::resetHotkeyActionSettings(int index)
{
    QJsonObject settings = getSettings(-2);
    settings.insert("Coalesce", true);
    QJsonObject empty = BuiltInActionDefaults::defaultHotkeyEntry(-1);
    QJsonArray hotkeys{empty, empty, empty};
    if (getController() == QLatin1String("Knob")
        || actionData.UUID == QLatin1String("com.verrow.orvane.system.hotkeySwitch")) {
        const QJsonArray existing = settings.value("Hotkeys").toArray();
        for (int i = 0; i < existing.size() && i < 3; ++i)
            hotkeys.replace(i, existing.at(i));
        if (index >= 0 && index < 3)
            hotkeys.replace(index, empty);
    }
    settings.insert("Hotkeys", hotkeys);
    setSettings(settings);
}

bool OVActionCanvasLabel::isMacModifier(long long code)
{
    return code == 54 || code == 55 || code == 56 || code == 58 || code == 59 || code == 60 || code == 61
           || code == 62;
}

// Releases the keys a long-press hotkey started from the interface holds down.
void OVActionCanvasLabel::releaseLatchedHotkey() { m_hotkeys->releaseLatched(); }
