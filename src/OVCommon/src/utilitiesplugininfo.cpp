#include "utilities.h"

#include "builtinfonttable.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSysInfo>

namespace {
// The plugin identifier from a plugin folder name or path: a short text as it is, a longer one less
// its ".ovPlugin" or ".gruvelPlugin" ending (matched in any case); false when it has neither.
bool pluginUuid(const QString &plugin, QString &uuid)
{
    if (plugin.size() < 10) {
        uuid = plugin;
        return true;
    }
    const QString lower = plugin.toLower();
    for (const QString &suffix : {QStringLiteral("ovplugin"), QStringLiteral("gruvelplugin")}) {
        if (lower.endsWith(suffix)) {
            uuid = plugin.left(plugin.size() - suffix.size() - 1);
            return true;
        }
    }
    return false;
}

QJsonObject applicationObject(const QString &edition, const QJsonObject &manifest)
{
    const QString productType = QSysInfo::productType();
    QString version = manifest.value(QLatin1String("Software")).toObject().value(QLatin1String("MinimumVersion")).toString();
    if (version.isEmpty())
        version = Utilities::getSoftwareVersion();
    return QJsonObject{
        {"font", Utilities::getSoftwareDefaultFontFamily()},
        {"language", Utilities::getTranslatedFileName(edition)},
        {"platform", productType == QLatin1String("macos") ? QStringLiteral("mac") : productType},
        {"platformVersion", QSysInfo::kernelVersion()},
        {"version", version},
    };
}
}

QJsonObject Utilities::prepareInfo(const QString &edition, const QString &plugin, const QJsonObject &manifest,
                                   const QList<std::pair<QString, QString>> &devices)
{
    QJsonArray deviceList;
    for (const auto &device : devices)
        deviceList.append(getDeviceInfo(device.first, device.second));

    QJsonObject pluginObject;
    QString uuid;
    if (pluginUuid(plugin, uuid))
        pluginObject.insert(QLatin1String("uuid"), uuid);
    pluginObject.insert(QLatin1String("version"), manifest.value(QLatin1String("Version")).toString());

    return QJsonObject{
        {"application", applicationObject(edition, manifest)},
        {"colors",
         QJsonObject{
             {"buttonMouseOverBackgroundColor", "#464646FF"},
             {"buttonPressedBackgroundColor", "#303030FF"},
             {"buttonPressedBorderColor", "#646464FF"},
             {"buttonPressedTextColor", "#969696FF"},
             {"highlightColor", "#0078FFFF"},
         }},
        {"devicePixelRatio", 1},
        {"devices", deviceList},
        {"plugin", pluginObject},
        // The program's own font under its plugin-facing name, as a file of this machine.
        {"fonts", QJsonArray{QJsonObject{{"Vivude", BuiltInFontTable::defaultFile(edition)}}}},
    };
}

QJsonObject Utilities::prepareInfo(const QString &edition, const QString &pluginFolder,
                                   const QList<std::pair<QString, QString>> &devices)
{
    if (!QFileInfo::exists(pluginFolder))
        return {};
    return prepareInfo(edition, pluginFolder, getManifestJsonData(pluginFolder), devices);
}

quint16 Utilities::getsARandomServerPort()
{
    for (;;) {
        const uint value = getRandomString(4, 5, false, false, false).toUInt();
        if (value >= 1024 && value <= 65535)
            return quint16(value);
    }
}
