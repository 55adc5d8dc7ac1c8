#include "hotkeycapture.h"

#include "builtinactiondefaults.h"
#include "hook.h"
#include "hotkeykeyvaluehandler.h"
#include "hotkeykeynames.h"
#include "hotkeyselectbutton.h"
#include "inspectorform.h"
#include "inspectortext.h"
#include "listenhotkeyinputbutton.h"
#include "ovactioncanvaslabel.h"

#include <QJsonArray>

namespace {
const QString superHotkeyUuid = QStringLiteral("com.verrow.orvane.system.super.hotkey");
constexpr unsigned int ignoredCode = 179;

struct Modifier
{
    const char *name;  // display name
    const char *field; // entry field
    unsigned int code; // key code that flips it
};
// In display order.
constexpr Modifier modifiers[] = {{"L-Command", "KeyCmd", 55},    {"R-Command", "RKeyCmd", 54},
                                  {"L-Control", "KeyCtrl", 59},   {"R-Control", "RKeyCtrl", 62},
                                  {"L-Option", "KeyOption", 58},  {"R-Option", "RKeyOption", 61},
                                  {"L-Shift", "KeyShift", 56},    {"R-Shift", "RKeyShift", 60}};

// The entry field a menu modifier name sets; empty for other names.
QString menuModifierField(const QString &name)
{
    static const QHash<QString, QString> fields{
        {"L-Win", "KeyCmd"},        {"L-Command", "KeyCmd"},     {"R-Win", "RKeyCmd"},   {"R-Command", "RKeyCmd"},
        {"L-Ctrl", "KeyCtrl"},      {"L-Control", "KeyCtrl"},    {"R-Ctrl", "RKeyCtrl"}, {"R-Control", "RKeyCtrl"},
        {"L-Alt", "KeyOption"},     {"L-Option", "KeyOption"},   {"R-Alt", "RKeyOption"}, {"R-Option", "RKeyOption"},
        {"L-Shift", "KeyShift"},    {"R-Shift", "RKeyShift"}};
    return fields.value(name);
}

QString waitingText() { return InspectorText::text("WatchingForKeyInput", "正在观察按键输入..."); }
QString assignText() { return InspectorText::text("GetHotkeyToolTips", "点击通过键盘输入进行分配"); }

// The three entries of the stored hotkey, empty ones where it has none.
QJsonArray workingEntries(const QJsonObject &settings, const QJsonObject &missing)
{
    QJsonArray entries{missing, missing, missing};
    const QJsonArray stored = settings.value(QStringLiteral("Hotkeys")).toArray();
    for (int i = 0; i < 3 && i < stored.size(); ++i)
        entries.replace(i, stored.at(i));
    return entries;
}
}

HotkeyCapture::HotkeyCapture(InspectorFormHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    if (Hook *hook = Hook::instance()) {
        connect(hook, &Hook::sendKeyDownValue, this, &HotkeyCapture::getKeyDownValue);
        connect(hook, &Hook::sendFlagsValue, this, [this](int code) { getKeyDownValue(static_cast<unsigned int>(code)); });
    }
}

void HotkeyCapture::addRow(ListenHotKeyInputButton *field, HotkeySelectButton *picker, int keyEntry, int knobEntry)
{
    m_rows.append({field, picker, keyEntry, knobEntry});
    connect(field, &QPushButton::clicked, this, [this, field] { listenForKeyInput(*rowOf(field)); });
    connect(field, &ListenHotKeyInputButton::listenHotKeyFocusOut, this, [this, field] { listenForHotKeyFocusOut(field); });
    connect(picker, &HotkeySelectButton::selectHotKeyList, this,
            [this, picker](const QList<QString> &keys) { getHotKeyList(*rowOf(picker), keys); });
}

const HotkeyCapture::Row *HotkeyCapture::rowOf(const QObject *widget) const
{
    for (const Row &row : m_rows) {
        if (row.field == widget || row.picker == widget)
            return &row;
    }
    return nullptr;
}

int HotkeyCapture::entryOf(const Row &row, OVActionCanvasLabel *key) const
{
    return key->getController() == QLatin1String("Knob") ? row.knobEntry : row.keyEntry;
}

void HotkeyCapture::showEntry(ListenHotKeyInputButton *field, OVActionCanvasLabel *key) const
{
    const Row *row = rowOf(field);
    const QStringList names = row ? key->getHotkeyActionDisplayString(entryOf(*row, key)) : QStringList();
    field->setDisplayText(names.isEmpty() ? assignText() : HotkeyKeyNames::shown(names).join(' '));
}

void HotkeyCapture::listenForKeyInput(const Row &row)
{
    m_current = row.field;
    row.field->setFocus();
    row.field->setDisplayText(waitingText());
    if (Hook *hook = Hook::instance())
        hook->enableKeyboardHook();
    if (OVActionCanvasLabel *key = m_host->editedKey())
        key->resetHotkeyActionSettings(entryOf(row, key));
}

void HotkeyCapture::listenForHotKeyFocusOut(ListenHotKeyInputButton *field)
{
    if (field->toolTip() == waitingText())
        field->setDisplayText(assignText());
    if (field == m_current)
        stop();
}

void HotkeyCapture::stop()
{
    m_current = nullptr;
    if (Hook *hook = Hook::instance())
        hook->disableHook();
}

void HotkeyCapture::getKeyDownValue(unsigned int code)
{
    if (code == ignoredCode)
        return;
    HotkeyKeyValueHandler *keys = HotkeyKeyValueHandler::instance();
    OVActionCanvasLabel *key = m_host->editedKey();
    QStringList names;
    bool keyTaken = false;
    if (key) {
        if (key->getActionUUID() == superHotkeyUuid && keys->isFunctionsKey(static_cast<unsigned short>(code)))
            return;
        const Row *row = m_current ? rowOf(m_current) : nullptr;
        const int index = row ? entryOf(*row, key) : 0;
        QJsonObject settings = key->getSettings(-2);
        QJsonArray entries = workingEntries(settings, BuiltInActionDefaults::defaultHotkeyEntry(-1));
        QJsonObject entry = entries.at(index).toObject();
        for (const Modifier &modifier : modifiers)
            entry.insert(modifier.field, key->getHotkeyActionModifierKey(modifier.field, index));
        keyTaken = true;
        for (const Modifier &modifier : modifiers) {
            if (modifier.code == code) {
                entry.insert(modifier.field, !entry.value(modifier.field).toBool());
                keyTaken = false;
            }
        }
        if (keyTaken)
            entry.insert(QStringLiteral("VKeyCode"), static_cast<int>(code));
        entries.replace(index, entry);
        settings.insert(QStringLiteral("Coalesce"), true);
        settings.insert(QStringLiteral("Hotkeys"), entries);
        key->setSettings(settings);
        for (const Modifier &modifier : modifiers) {
            if (entry.value(modifier.field).toBool())
                names.append(QString::fromLatin1(modifier.name));
        }
        const int stored = key->getHotkeyActionCode(QStringLiteral("VKeyCode"), index);
        if (stored != -1) {
            const QString name = keys->getKey(static_cast<unsigned short>(stored));
            if (!name.isEmpty())
                names.append(name);
        }
    }
    if (m_current)
        m_current->setDisplayText(names.isEmpty() ? waitingText() : HotkeyKeyNames::shown(names).join(' '));
    if (Hook *hook = Hook::instance()) {
        hook->disableMouseHook();
        if (keyTaken)
            hook->disableHook();
    }
}

void HotkeyCapture::getHotKeyList(const Row &row, const QList<QString> &keyList)
{
    const QString text = keyList.join('+');
    OVActionCanvasLabel *key = m_host->editedKey();
    if (text.isEmpty() || !key)
        return;
    const int code = HotkeyKeyValueHandler::instance()->getValue_Show(keyList.last());
    if (key->getActionUUID() == superHotkeyUuid && HotkeyKeyValueHandler::instance()->isFunctionsKey(static_cast<unsigned short>(code)))
        return;
    const int index = entryOf(row, key);
    // The field and the key's title read the names the user knows; the entry keeps the table's.
    const QString shownText = HotkeyKeyNames::shown(keyList).join('+');
    row.field->setDisplayText(shownText);
    QJsonObject chosen = BuiltInActionDefaults::defaultHotkeyEntry(-1);
    for (int i = 0; i + 1 < keyList.size(); ++i) {
        const QString field = menuModifierField(keyList.at(i));
        if (!field.isEmpty())
            chosen.insert(field, true);
    }
    chosen.insert(QStringLiteral("VKeyCode"), code);
    chosen.insert(QStringLiteral("VKeyCodes"), QJsonArray{code});
    QJsonObject settings = key->getSettings(-2);
    // Entries the hotkey lacks are empty: no entry holds modifiers without a key.
    QJsonArray entries = workingEntries(settings, BuiltInActionDefaults::defaultHotkeyEntry(-1));
    const QJsonObject current = entries.at(index).toObject();
    bool same = current.value(QStringLiteral("VKeyCode")).toInt(-1) == code;
    for (const Modifier &modifier : modifiers)
        same = same && current.value(modifier.field).toBool() == chosen.value(modifier.field).toBool();
    if (same)
        return;
    entries.replace(index, chosen);
    settings.insert(QStringLiteral("Coalesce"), true);
    settings.insert(QStringLiteral("Hotkeys"), entries);
    key->setSettings(settings);
    m_host->titleChangedByForm(key, shownText);
}
