#include "configfile.h"
#include "languageutilities.h"
#include "utilities.h"

#include <atomic>

namespace {
std::atomic_int timeGradientChangeCount{0};

QString actionStateGroup(const QString &deviceUUID)
{
    return QString("%1/%2/ActionState").arg(deviceUUID, LanguageUtilities::instance()->languageString);
}

// "\" and "/" separate keys in the settings file, so action names carry them as words.
QString escapedActionName(QString name)
{
    return name.replace("\\", "{BACKSLASH}").replace("/", "{SLASH}");
}

QString actionName(QString key)
{
    return key.replace("{BACKSLASH}", "\\").replace("{SLASH}", "/");
}

QString deviceKey(const QString &deviceUUID, const QString &serialNumber, const char *name)
{
    return deviceUUID + serialNumber + "/" + name;
}

QString slideSwitchKey(const QString &serialNumber)
{
    return "QeltraYabbet+" + serialNumber + "+/SlideSwitchMode";
}
}

void Utilities::saveCurrentActionState(const QString &deviceUUID, const ActionStateMap &states)
{
    QVariantMap values;
    for (auto group = states.cbegin(); group != states.cend(); ++group) {
        for (auto action = group->cbegin(); action != group->cend(); ++action)
            values.insert(group.key() + "/" + escapedActionName(action.key()), action.value());
    }
    ConfigFile::setGroupValues(actionStateGroup(deviceUUID), values);
}

Utilities::ActionStateMap Utilities::loadCurrentActionState(const QString &deviceUUID)
{
    ActionStateMap states;
    const QVariantMap values = ConfigFile::groupValues(actionStateGroup(deviceUUID));
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        // "group/action"; keys at the top belong to no group, and deeper keys hold no action of
        // their first group.
        const QStringList parts = value.key().split(QLatin1Char('/'));
        if (parts.size() < 2)
            continue;
        QMap<QString, int> &actions = states[parts.first()];
        if (parts.size() == 2)
            actions.insert(actionName(parts.last()), value->toInt());
    }
    return states;
}

bool Utilities::isTouchBarMode(const QString &deviceUUID, const QString &serialNumber)
{
    return ConfigFile::value(deviceKey(deviceUUID, serialNumber, "enableTouchBarMode"), false).toBool();
}

void Utilities::setTouchBarMode(const QString &deviceUUID, const QString &serialNumber, bool enable)
{
    ConfigFile::setGroupValues(QString(), {{deviceKey(deviceUUID, serialNumber, "enableTouchBarMode"), enable},
                                           {"QeltraYabbet/enableTouchBarMode", false}});
}

bool Utilities::getTimeGradient(const QString &deviceUUID, const QString &serialNumber)
{
    return ConfigFile::value(deviceKey(deviceUUID, serialNumber, "TimeGradient"), false).toBool();
}

void Utilities::setTimeGradient(const QString &deviceUUID, const QString &serialNumber, bool enable)
{
    ConfigFile::setValue(deviceKey(deviceUUID, serialNumber, "TimeGradient"), enable);
    ++timeGradientChangeCount;
}

int Utilities::timeGradientChanges() { return timeGradientChangeCount.load(); }

bool Utilities::isFirstConnection(const QString &deviceUUID, const QString &serialNumber)
{
    return ConfigFile::value(deviceKey(deviceUUID, serialNumber, "FirstConnection"), true).toBool();
}

void Utilities::setFirstConnection(const QString &deviceUUID, const QString &serialNumber, bool first)
{
    ConfigFile::setValue(deviceKey(deviceUUID, serialNumber, "FirstConnection"), first);
}

int Utilities::getSensitivityValue(const QString &deviceUUID, const QString &serialNumber)
{
    return ConfigFile::value(deviceKey(deviceUUID, serialNumber, "SensitivityValue"), 0).toInt();
}

void Utilities::setSensitivityValue(const QString &deviceUUID, const QString &serialNumber, int value)
{
    ConfigFile::setValue(deviceKey(deviceUUID, serialNumber, "SensitivityValue"), value);
}

int Utilities::getSlideSwitchMode(const QString &serialNumber)
{
    return ConfigFile::value(slideSwitchKey(serialNumber), 0).toInt();
}

void Utilities::setSlideSwitchMode(int mode, const QString &serialNumber)
{
    ConfigFile::setValue(slideSwitchKey(serialNumber), mode);
}

int Utilities::getSkinCap()
{
    return ConfigFile::value("SkinCap/index", 0).toInt();
}

void Utilities::saveSkinCap(int index)
{
    ConfigFile::setValue("SkinCap/index", index);
}

bool Utilities::loadScreenDeviceState(const QString &)
{
    return ConfigFile::value("ScreenDeviceState/ScreenDeviceState", false).toBool();
}

void Utilities::saveScreenDeviceState(const QString &, bool stayLit)
{
    ConfigFile::setValue("ScreenDeviceState/ScreenDeviceState", stayLit);
}
