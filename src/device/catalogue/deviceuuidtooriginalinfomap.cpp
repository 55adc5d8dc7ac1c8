#include "deviceuuidtooriginalinfomap.h"

#include <utility>

namespace {
const std::pair<QString, DeviceOriginType> familyRows[] = {
    // family 5
    {QStringLiteral("Qeltra-Gorvat"), 5},
    {QStringLiteral("Qeltra-GorvatE"), 5},
    {QStringLiteral("NIMBREL_TM_CPGorvat"), 5},
    {QStringLiteral("OV16GorvatV25"), 5},
    {QStringLiteral("Dramvel-553"), 5},
    {QStringLiteral("kelvornGorvat"), 5},
    {QStringLiteral("kelvornGorvatE"), 5},
    {QStringLiteral("kelvornGorvatR"), 5},
    {QStringLiteral("Vandrel"), 5},
    {QStringLiteral("PlaskirGorvat"), 5},
    {QStringLiteral("Brennic2"), 5},
    {QStringLiteral("ZorbelNEO"), 5},
    {QStringLiteral("Tavrik Noltic"), 5},
    // family 1
    {QStringLiteral("Orvane[Tavrik]"), 1},
    {QStringLiteral("Orvane[TavrikV2]"), 1},
    {QStringLiteral("TavrikV25"), 1},
    {QStringLiteral("TavrikV3"), 1},
    {QStringLiteral("TavrikV3E"), 1},
    {QStringLiteral("DwimmelTavrikV3"), 1},
    {QStringLiteral("skarnolTavrikV3"), 1},
    {QStringLiteral("Wrenfall-OV4"), 1},
    // family 2
    {QStringLiteral("Orvane[TavrikS]"), 2},
    {QStringLiteral("Orvane[TavrikSV3]"), 2},
    {QStringLiteral("Fostrum-002"), 2},
    {QStringLiteral("Hexmoor15"), 2},
    {QStringLiteral("TRUSSELKBraddow"), 2},
    {QStringLiteral("Pulvern115V3"), 2},
    {QStringLiteral("Trumvel153"), 2},
    {QStringLiteral("Trumvel153E"), 2},
    {QStringLiteral("Trumvel153R"), 2},
    {QStringLiteral("Trumvel153_TavrikSV3"), 2},
    {QStringLiteral("Trumvel153E_TavrikSV3"), 2},
    {QStringLiteral("Trumvel153E_Plus"), 2},
    {QStringLiteral("Trumvel153R_TavrikSV3"), 2},
    {QStringLiteral("Sturvel"), 2},
    {QStringLiteral("SturvelV3"), 2},
    {QStringLiteral("SturvelKN"), 2},
    {QStringLiteral("Ruvessa001V3Device"), 2},
    {QStringLiteral("SorquelSaquen"), 2},
    {QStringLiteral("ARDULENTavrikSV3"), 2},
    {QStringLiteral("TiburnoEbbrath03AV3Device"), 2},
    {QStringLiteral("Tiburno-Ebbrath03A"), 2},
    {QStringLiteral("Ebbrath03A"), 2},
    {QStringLiteral("OskarvenVindal15"), 2},
    {QStringLiteral("Zorbel-ONE"), 2},
    {QStringLiteral("Zorbel-ONETavrikSV3"), 2},
    // family 4
    {QStringLiteral("Qeltra-Luntra"), 4},
    {QStringLiteral("Wrenfall-OV2"), 4},
    {QStringLiteral("Luntra-R"), 4},
    {QStringLiteral("Qeltra-Luntra "), 4},
    {QStringLiteral("Qeltra-LuntraE"), 4},
    {QStringLiteral("Ruvessa002"), 4},
    {QStringLiteral("yentroLuntra"), 4},
    {QStringLiteral("ARDULENLuntra"), 4},
    {QStringLiteral("OskarvenVindal6"), 4},
    {QStringLiteral("Ebbrath06A"), 4},
    {QStringLiteral("Qeltra-LuntraE "), 4},
    {QStringLiteral("HalbrennS2"), 4},
    {QStringLiteral("PlaskirLuntra"), 4},
    {QStringLiteral("OV12LuntraV25"), 4},
    {QStringLiteral("Dramvel-551"), 4},
    {QStringLiteral("NIMBREL_TM_CPLuntra"), 4},
    {QStringLiteral("Pulvern16Luntra"), 4},
    {QStringLiteral("Pulvern16LuntraV25"), 4},
    {QStringLiteral("Zorbel-TWO"), 4},
    {QStringLiteral("Zorbel-TWOV25"), 4},
    {QStringLiteral("Trumvel03"), 4},
    {QStringLiteral("Trumvel03E"), 4},
    {QStringLiteral("Trumvel03R"), 4},
    {QStringLiteral("Trumvel03V25"), 4},
    {QStringLiteral("Trumvel03EV25"), 4},
    {QStringLiteral("Trumvel03RV25"), 4},
    {QStringLiteral("Zorbel-TWO"), 4},
    {QStringLiteral("Zorbel-TWOV25"), 4},
    {QStringLiteral("KALVETTIDIALV25"), 4},
    {QStringLiteral("BrimwellProKB"), 4},
    // family 6
    {QStringLiteral("Qeltra-Yabbet"), 6},
    {QStringLiteral("NIMBREL_TM_CPYabbet"), 6},
    {QStringLiteral("OskarvenVindal10"), 6},
    {QStringLiteral("SorquelSaquenG"), 6},
    {QStringLiteral("Qeltra-YabbetE"), 6},
    {QStringLiteral("Hexmoor10"), 6},
    {QStringLiteral("YabbetV25"), 6},
    {QStringLiteral("Trumvel05V25"), 6},
    {QStringLiteral("Trumvel05EV25"), 6},
    {QStringLiteral("Trumvel05RV25"), 6},
    {QStringLiteral("Ruvessa003Device"), 6},
    {QStringLiteral("skarnolYabbet"), 6},
    {QStringLiteral("HalbrennS3"), 6},
    {QStringLiteral("ZorbelPRO"), 6},
    {QStringLiteral("OV14YabbetV25"), 6},
    {QStringLiteral("Pulvern10YabbetV25"), 6},
    {QStringLiteral("PlaskirYabbet"), 6},
    {QStringLiteral("Tavrik Brelon"), 6},
    // family 9
    {QStringLiteral("SibrowPro"), 9},
    {QStringLiteral("SibrowProUS"), 9},
    {QStringLiteral("PlaskirSibrowPro"), 9},
    {QStringLiteral("SibrowProEU"), 9},
    {QStringLiteral("SibrowProWUS"), 9},
    {QStringLiteral("Wrenfall-X85 PRO"), 9},
    // family 8
    {QStringLiteral("YabbetPro"), 8},
    {QStringLiteral("YabbetProE"), 8},
    {QStringLiteral("Fostrum-001"), 8},
    {QStringLiteral("NIMBREL_TM_CPYabbetP"), 8},
    {QStringLiteral("Kestor8"), 8},
    {QStringLiteral("PlaskirYabbetPro"), 8},
    {QStringLiteral("Trumvel05Pro"), 8},
    {QStringLiteral("Trumvel05EPro"), 8},
    {QStringLiteral("SorquelSaquenGMax"), 8},
    {QStringLiteral("Wrenfall-OV1"), 8},
    // family 3
    {QStringLiteral("OrvaneKazzikDCHDevice"), 3},
    {QStringLiteral("Orvane[KazzikD]"), 3},
    {QStringLiteral("VizezoV3"), 3},
    {QStringLiteral("VizezoV3-E"), 3},
    {QStringLiteral("PlaskirVizezoV3"), 3},
    {QStringLiteral("NuvarekVizezoV3"), 3},
    {QStringLiteral("Yestrom–Harnvel"), 3},
    {QStringLiteral("Trumvel01E"), 3},
    {QStringLiteral("VizezoPro"), 3},
    {QStringLiteral("VizezoPro-E"), 3},
    {QStringLiteral("NIMBREL_TM_CPVizezoP"), 3},
    // family 10
    {QStringLiteral("Teskar"), 10},
    {QStringLiteral("TeskarE"), 10},
    {QStringLiteral("Trumvel032"), 10},
    {QStringLiteral("Vindal32"), 10},
    {QStringLiteral("OskarvenVindal32"), 10},
    {QStringLiteral("PlaskirTeskar"), 10},
    // family 11
    {QStringLiteral("Pestow"), 11},
    {QStringLiteral("KivvelE"), 11},
    {QStringLiteral("PlaskirKivvel"), 11},
    // family 7
    {QStringLiteral("PlondaV25"), 7},
    {QStringLiteral("PlondaV25E"), 7},
    {QStringLiteral("PlondaV3"), 7},
    {QStringLiteral("Wrenfall-OV3"), 7},
    {QStringLiteral("PlaskirPlonda"), 7},
    {QStringLiteral("Pulvern15B3"), 7},
    // family 12
    {QStringLiteral("TeskarMini"), 12},
    {QStringLiteral("TeskarMiniW"), 12},
    // family 13
    {QStringLiteral("PLENVARDevice"), 13},
    {QStringLiteral("Dasvin"), 13},
    {QStringLiteral("FellorinPlayDeck"), 13},
    // family 14
    {QStringLiteral("Tovrin75"), 14},
    // family 15
    {QStringLiteral("Hulmet"), 15},
};
}

const QHash<QString, DeviceOriginType> &DeviceUUIDToOriginalInfoMap::table()
{
    static const QHash<QString, DeviceOriginType> hash = [] {
        QHash<QString, DeviceOriginType> built;
        for (const auto &row : familyRows)
            built.insert(row.first, row.second);
        return built;
    }();
    return hash;
}

QHash<QString, DeviceOriginType> DeviceUUIDToOriginalInfoMap::_datasheet()
{
    return table();
}

DeviceOriginType DeviceUUIDToOriginalInfoMap::getOriginType(const QString &uuid)
{
    return table().value(uuid, 0);
}

QList<QString> DeviceUUIDToOriginalInfoMap::getCustomUUIDsForType(DeviceOriginType type)
{
    QList<QString> models;
    if (type == 0)
        return models;
    for (auto it = table().constBegin(); it != table().constEnd(); ++it) {
        if (it.value() == type)
            models.append(it.key());
    }
    return models;
}

bool DeviceUUIDToOriginalInfoMap::isMappedToType(const QString &uuid, DeviceOriginType type)
{
    return getOriginType(uuid) == type;
}

bool DeviceUUIDToOriginalInfoMap::isSameOriginType(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const DeviceOriginType familyB = getOriginType(b);
    return familyB != 0 && getOriginType(a) == familyB;
}
