#include "builtinactiondefaults.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace {
const QString identifierPrefix = QStringLiteral("com.verrow.orvane.");

QJsonArray threeDefaultHotkeys()
{
    const QJsonObject entry = BuiltInActionDefaults::defaultHotkeyEntry(-1);
    return QJsonArray{entry, entry, entry};
}

// Identifier (without the prefix) to its default Settings.
const QHash<QString, QJsonObject> &defaultsTable()
{
    static const QHash<QString, QJsonObject> table = [] {
        const QJsonObject hotkey{{"Coalesce", true}, {"Hotkeys", threeDefaultHotkeys()}, {"hotkeyRadioButtonIndex", -1}};
        const QJsonObject text{{"isSendingEnter", false}, {"pastedText", ""}};
        const QJsonObject index{{"Index", -1}};
        const QJsonObject actionIdx{{"actionIdx", 0}};
        return QHash<QString, QJsonObject>{
            {"profile.rotate", {{"DeviceUUID", ""}, {"ProfileUUID", ""}}},
            {"page.goto", {{"PageIndex", 1}}},
            {"device.brightness", actionIdx},
            {"system.website", {{"openInBrowser", true}, {"path", ""}}},
            {"multiactions.routine", {{"enablingCycle", 0}, {"cycleNumber", 1}, {"cycleDelay", 100}, {"cycleMode", 0}}},
            {"system.hotkey", hotkey},
            {"system.super.hotkey", hotkey},
            {"hardware.system.hotkey", hotkey},
            {"system.hotkeySwitch", {{"Coalesce", true}, {"Index", 0}, {"Hotkeys", threeDefaultHotkeys()}}},
            {"system.KnobOperatingGroup", index},
            {"multiactions.toggle", index},
            {"multiactions.ActionWheel", index},
            {"system.open", {{"path", ""}}},
            {"system.text", text},
            {"hardware.system.text", text},
            {"system.password", text},
            {"hardware.system.password", text},
            {"system.multimedia", actionIdx},
            {"system.volume", actionIdx},
            {"soundboard.playaudio",
             {{"actionType", 0}, {"fadeType", 0}, {"fadeDuration", 1}, {"outputType", ""}, {"path", ""}, {"volume", 50}}},
            {"obsstudio.scene", {{"sceneCollection", ""}, {"scene", ""}}},
            {"obsstudio.source",
             {{"sceneCollection", ""}, {"sceneId", ""}, {"sceneItemId", ""}, {"sourceId", ""}, {"groupSourceId", ""}}},
            {"obsstudio.mixeraudio", {{"sceneCollection", ""}, {"mixerSourceId", ""}}},
            {"vmix.shortcut", {{"shortcutIdx", 0}}},
            {"youtube.chatmessage", {{"chatmessage", ""}}},
        };
    }();
    return table;
}

// An int from a legacy font size: a non-empty text is read as a decimal number (0 when it is none).
int legacyFontSize(const QJsonValue &value)
{
    if (value.isString() && !value.toString().isEmpty()) {
        bool ok = false;
        const int size = value.toString().toInt(&ok, 10);
        return ok ? size : 0;
    }
    const double number = value.toDouble(0);
    return value.isDouble() && number == double(int(number)) ? int(number) : 0;
}
}

bool BuiltInActionDefaults::settingsFor(const QString &uuid, QJsonObject *settings)
{
    if (!uuid.startsWith(identifierPrefix))
        return false;
    const auto found = defaultsTable().constFind(uuid.mid(identifierPrefix.size()));
    if (found == defaultsTable().constEnd())
        return false;
    *settings = found.value();
    return true;
}

QJsonObject BuiltInActionDefaults::defaultHotkeyEntry(int keyCode)
{
    return QJsonObject{{"KeyCmd", false},     {"KeyCtrl", false},     {"KeyOption", false},  {"KeyShift", false},
                       {"RKeyCmd", false},    {"RKeyCtrl", false},    {"RKeyOption", false}, {"RKeyShift", false},
                       {"KeyModifiers", 65536}, {"NativeCode", -1},   {"QTKeyCode", -1},     {"VKeyCode", keyCode},
                       {"VKeyCodes", keyCode == -1 ? QJsonArray() : QJsonArray{keyCode}}};
}

QJsonObject BuiltInActionDefaults::renameLegacyStateKeys(const QJsonValue &value)
{
    QJsonObject state = value.toObject();
    const auto rename = [&state](const char *from, const char *to, const QJsonValue &converted) {
        state.remove(from);
        state.insert(to, converted);
    };
    if (state.contains("TitleShow"))
        rename("TitleShow", "ShowTitle", state.value("TitleShow").toBool(false));
    if (state.contains("FFamily"))
        rename("FFamily", "FontFamily", state.value("FFamily").toString());
    if (state.contains("FStyle"))
        rename("FStyle", "FontStyle", state.value("FStyle").toString());
    if (state.contains("FSize"))
        rename("FSize", "FontSize", legacyFontSize(state.value("FSize")));
    if (state.contains("FUnderline"))
        rename("FUnderline", "FontUnderline", state.value("FUnderline").toBool(false));
    return state;
}

QString BuiltInActionDefaults::knobStateImage(const QString &model, const QString &controller, const QString &uuid)
{
    static const QSet<QString> knobImageModels{
        "Qeltra-Yabbet",  "Tavrik Brelon",     "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
        "skarnolYabbet",  "PlaskirYabbet",     "ZorbelPRO",           "YabbetV25",        "Trumvel05EV25",
        "Trumvel05V25",   "Trumvel05RV25",     "Pulvern10YabbetV25",  "OV14YabbetV25",    "Ruvessa003Device",
        "Hexmoor10",      "Qeltra-YabbetE"};
    if (controller != QLatin1String("Knob") || !knobImageModels.contains(model))
        return QString();
    if (uuid == identifierPrefix + "quickcontrol.microphone")
        return QStringLiteral("Images/Yabbet_micUnmuteDefaultAction.png");
    if (uuid == identifierPrefix + "system.hotkey")
        return QStringLiteral("Images/Yabbet_btn_custom_trigger_hotkey");
    return QString();
}
