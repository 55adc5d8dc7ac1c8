#include "devicecataloguelog.h"
#include "devicedatasheet.h"

#include "configfile.h"
#include "currentdevice.h"
#include "datafolders.h"
#include "modelnametable.h"
#include "modeltables.h"

#include <QHash>
#include <QtDebug>

// Each device's current profile, kept in the main settings file under a settings prefix per model.

namespace {
const QHash<QString, QString> &settingsPrefixes()
{
    static const QHash<QString, QString> prefixes = modelNameTable(
        // Stored under their own identifier.
        {
            "Ebbrath03A", "TavrikV25", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "TavrikV3",
            "Wrenfall-OV4", "PlaskirTeskar", "Teskar", "OskarvenVindal32", "Trumvel032", "Vindal32",
            "PlondaV25", "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda",
            "Dramvel550V3", "BrimwellPro", "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D",
            "Bemarro35", "MorlendTavrik_O", "Hulmet", "Fostrum-002", "SturvelKN", "Tovrin75",
            "Hexmoor15", "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3",
            "KivvelE", "PlaskirKivvel", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "TavrikS-R",
            "Morskal-1", "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "Ebbrath02A",
            "SturvelV3", "HalbrennTavriksV3", "Sturvel", "Trumvel153", "Trumvel153E", "Trumvel153R",
            "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25",
            "Pulvern115", "Gwendral", "BRAZZEL_Kestor15", "Luvanter", "Wrenfall-OV2",
            "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY", "Hadrost", "Wilmesk", "SibrowPro",
            "SibrowProEU", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "PlaskirSibrowPro",
            "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "KALVETTIDIALV25",
            "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25",
            "Zorbel-TWO", "Zorbel-TWOV25", "Pom-drel", "Tavrik Brelon", "NIMBREL_TM_CPYabbet",
            "OskarvenVindal10", "YabbetPro", "Wrenfall-OV1", "YabbetProE", "Fostrum-001",
            "NIMBREL_TM_CPYabbetP", "Kestor8", "HalbrennS3", "ZorbelPRO", "PlaskirYabbet", "YabbetV25",
            "OV14YabbetV25", "Hexmoor10", "Varnisk", "Bemarro61", "Hulveth", "OrvaneDrunel1",
            "Horvitt", "Gallomir_V1_2_4", "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553",
            "kelvornGorvat", "HalbrennS1", "Brennic2", "ZorbelNEO", "Vandrel", "OV16GorvatV25",
            "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR", "kelvornGorvatE",
            "PlaskirGorvat", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183", "SKELVAN", "Morskal",
            "MorlendMoskiv_Yardell", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
            "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", "Trumvel01E",
            "QuandrelD3", "Dasvin", "PLENVARDevice", "FellorinPlayDeck", "Pulvern12P8", "Korvain-5539",
            "VEMLOST", "DwimmelTavrikV3", "Qeltra-Orbelk-Dialpod", "Qeltra-Orbelk-KeyPad",
            "VirtualOrvane",
        },
        // Some prefixes end in a blank, which belongs to them.
        {
            {"BrimwellProKB", "Brimwell Pro-KB"},
            {"Dramvel-550", "Dramvel550"},
            {"ARDULENLuntra", "Dravon-60Wrenfall"},
            {"Falbrin_HOME", "Falbrin HOME"},
            {"HalbrennVision01", "HalbrennV1"},
            {"HalbrennVision02", "HalbrennV2"},
            {"HalbrennVision02_TavrikV3", "HalbrennV2 "},
            {"Gastrel_Kestor15", "Kestor15"},
            {"Pestow", "Kivvel"},
            {"TeskarMini", "Mini"},
            {"TeskarMiniW", "MiniW"},
            {"MorlendTavrik-ARA", "MorlendTavrik_ARA"},
            {"MorlendTavrikS-ARA", "MorlendTavrikS_ARA"},
            {"Morskal_1V3", "Morskal-1 V3"},
            {"Orvane[Drunel]", "OrvaneDrunel"},
            {"Orvane[KazzikD]", "OrvaneKazzikD"},
            {"Orvane[Moskiv]", "OrvaneMoskiv"},
            {"orvaneMoskiv", "OrvaneMoskiv1"},
            {"Noltic", "OrvaneNoltic"},
            {"Orvane[Pelkon]", "OrvanePelkon"},
            {"Orvane[QuibelD]", "OrvaneQuibelD"},
            {"Orvane[Tavrik]", "OrvaneTavrik"},
            {"Orvane[TavrikS]", "OrvaneTavrikS"},
            {"Orvane[TavrikSV3]", "OrvaneTavrikSV3"},
            {"Orvane[TavrikV2]", "OrvaneTavrikV2"},
            {"Tiburno-Ebbrath01", "OrvaneTiburnoEbbrath01"},
            {"Orvane-Vaskro", "OrvaneVaskro"},
            {"PlaskirYabbetPro", "Plaskir Yabbet Pro"},
            {"PlaskirTavrikSV3", "Plaskir_TavrikSV3"},
            {"Pulvern10YabbetV25", "Pulvern10Yabbet"},
            {"Qeltra-Luntra", "Qeltra Luntra"},
            {"Qeltra-LuntraE", "Qeltra Luntra E"},
            {"Qeltra-LuntraE ", "Qeltra Luntra EV25"},
            {"Qeltra-Luntra ", "Qeltra LuntraV25"},
            {"Qeltra-Yabbet", "Qeltra Yabbet"},
            {"SorquelSaquenG", "Qeltra Yabbet"},
            {"Qeltra-YabbetE", "Qeltra YabbetE"},
            {"Qeltra-Zorpin", "Qeltra Zorpin"},
            {"Ruvessa003Device", "Ruvessa003"},
            {"SorquelSaquenGMax", "Saquen G Max"},
            {"skarnolTavrikV3", "skarnol TavrikV3"},
            {"skarnolYabbet", "skarnol Yabbet"},
            {"TeskarE", "Teskar E"},
            {"Ebbrath06A", "Tiburno-Ebbrath06A"},
            {"Tiburno-Ebbrath03A", "TiburnoEbbrath03A"},
            {"Trumvel05V25", "Trumvel05"},
            {"Trumvel05Pro", "Trumvel05 Pro"},
            {"Trumvel05EV25", "Trumvel05E"},
            {"Trumvel05EPro", "Trumvel05E Pro"},
            {"Trumvel05RV25", "Trumvel05R"},
            {"Trumvel153_TavrikSV3", "Trumvel153 "},
            {"Trumvel153E_TavrikSV3", "Trumvel153E "},
            {"Trumvel153E_Plus", "Trumvel153E Plus"},
            {"Trumvel153R_TavrikSV3", "Trumvel153R "},
            {"TRUSSELKBraddow", "TRUSSELKBrellow"},
            {"yentroLuntra", "yentro"},
            {"Yestrom–Harnvel", "Yestrom-Harnvel"},
            {"Zorbel-ONE", "Zorbel_ONE"},
            {"Zorbel-ONETavrikSV3", "Zorbel_ONETavrikSV3"},
        });
    return prefixes;
}

// A serial number holding "/" or "\\" would otherwise open other settings groups.
QString entryNameFor(const QString &prefix, QString serialNumber)
{
    serialNumber.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
    return prefix + serialNumber;
}

QString configGroup(const QString &entryName)
{
    return entryName + QLatin1String("DeviceConfig");
}
}

bool DeviceDatasheet::getDeviceConfig(const QString &uuid, QString &profileName, QString &profilePath,
                                      QString serialNumber)
{
    const auto prefix = settingsPrefixes().constFind(uuid);
    if (prefix == settingsPrefixes().cend())
        return false;
    const QString entryName = entryNameFor(prefix.value(), serialNumber);
    const QVariantMap values = ConfigFile::groupValues(configGroup(entryName));
    profileName = values.value(QStringLiteral("ovProfileName"), QString()).toString();
    profilePath = values.value(QStringLiteral("ovProfilePath"), QString()).toString();
    return true;
}

bool DeviceDatasheet::saveDeviceConfig(const QString &uuid, const QString &profileName, const QString &profilePath,
                                       QString serialNumber, QString profileMarker)
{
    const auto prefix = settingsPrefixes().constFind(uuid);
    if (prefix == settingsPrefixes().cend())
        return false;
    if (uuid == CurrentDevice::device()
        && (serialNumber.isEmpty() || profileMarker == QLatin1String("OrvaneProfileTest")))
        serialNumber = CurrentDevice::currentSerialNumber();

    const QString entryName = entryNameFor(prefix.value(), serialNumber);
    const QVariantMap values = {
        {QStringLiteral("DeviceUUID"), uuid},
        {QStringLiteral("ovProfileName"), profileName},
        {QStringLiteral("ovProfilePath"), profilePath},
    };
    if (!ConfigFile::setGroupValues(configGroup(entryName), values)) {
        qCWarning(lcDeviceCatalogue) << "Cannot store the current profile of" << uuid << "in" << DataFolders::configFile();
        return false;
    }
    return true;
}

ModelTables deviceConfigModelTables()
{
    return {{QStringLiteral("settings prefixes"), settingsPrefixes().keys()}};
}
