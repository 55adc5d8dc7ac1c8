#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"

// HID usage page, usage, report identifier and packet size per model.

namespace {
constexpr int vendorUsagePage = 0xFFA0;

const ModelGroupTable &reportIdTable()
{
    // group 0: report identifier 4, group 1: report identifier 0
    static const ModelGroupTable table(
        {
            {0, {
                "Pomdrel", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
                "Tovrin75", "PlaskirSibrowPro",
            }},
            {1, {
                "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Qeltra-Yabbet", "Tavrik Brelon",
                "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG", "skarnolYabbet", "YabbetPro",
                "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP",
                "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3",
                "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25",
                "Trumvel05RV25", "Pulvern10YabbetV25", "OV14YabbetV25", "Qeltra-YabbetE", "Hexmoor10",
                "Ruvessa003Device", "Luntra-R", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra",
                "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "KALVETTIDIALV25", "Ebbrath06A",
                "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551", "Qeltra-LuntraE", "Trumvel03",
                "Trumvel03E", "Trumvel03R", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWOV25",
                "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Zorbel-TWO",
                "Pom-drel", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", "TRUSSELKBraddow",
                "Hexmoor15", "OskarvenVindal15", "SorquelSaquen", "Pulvern115V3", "Pestow", "KivvelE",
                "PlaskirKivvel", "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
                "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ebbrath03A", "Ruvessa001V3Device",
                "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3", "HalbrennTavriksV3",
                "ARDULENLuntra", "ARDULENTavrikSV3", "Kestor6-Pro", "Kestor6D", "Dramvel550V3", "TavrikV3",
                "Wrenfall-OV4", "skarnolTavrikV3", "TeskarMini", "OskarvenVindal32", "Teskar", "TeskarE",
                "Trumvel032", "Vindal32", "HalbrennVision02_TavrikV3", "TavrikV25", "DwimmelTavrikV3",
                "TavrikV3E", "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat",
                "HalbrennS1", "Brennic2", "PlaskirTavrikV3", "NuvarekTavrikV3", "ZorbelNEO", "Vandrel",
                "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR",
                "kelvornGorvatE", "PlaskirGorvat", "Pulvern15B3", "PlondaV25E", "PlondaV3", "Wrenfall-OV3",
                "PlaskirPlonda", "PlondaV25", "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3",
                "VizezoV3-E", "VizezoPro", "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3",
                "NuvarekVizezoV3", "Yestrom–Harnvel", "Trumvel01E", "QuandrelD3",
            }},
        },
        {{1, 10}, {1, 13}});
    return table;
}

const ModelGroupTable &packetSizeTable()
{
    // group 0: 64 bytes, group 1: 512 bytes, group 2: 1024 bytes
    static const ModelGroupTable table(
        {
            {0, {
                "Orvane[Tavrik]", "Tiburno-Ebbrath01", "Orvane[Pelkon]", "Orvane-Vaskro",
            }},
            {1, {
                "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3",
                "TeskarMini", "TeskarMiniW", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3",
                "Dramvel550V3", "PlondaV25", "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3",
                "PlaskirPlonda", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "Teskar",
                "OskarvenVindal32", "TeskarE", "Trumvel032", "Vindal32", "BrimwellPro", "Dramvel-550",
                "HalbrennVision02", "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35",
                "MorlendTavrik-ARA", "MorlendTavrik_O", "Orvane[TavrikS]", "Hulmet", "Orvane[TavrikSV3]",
                "Fostrum-002", "SturvelKN", "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15",
                "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel",
                "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
                "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A",
                "TavrikS-R", "Morskal-1", "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Ebbrath02A",
                "Korvain-554", "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3",
                "Morskal_1V3", "HalbrennTavriksV3", "Sturvel", "HalbrennVision01", "Tiburno-Ebbrath03A",
                "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15",
                "Gastrel_Kestor15", "MorlendTavrikS-ARA", "Qeltra-Zorpin", "Qeltra-Yabbet",
                "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
                "skarnolYabbet", "YabbetPro", "Fostrum-001", "SorquelSaquenGMax", "Wrenfall-OV1",
                "YabbetProE", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro",
                "Trumvel05EPro", "HalbrennS3", "ZorbelPRO", "PlaskirYabbet", "YabbetV25", "OV14YabbetV25",
                "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25", "Pulvern10YabbetV25", "Hexmoor10",
                "Qeltra-YabbetE", "Ruvessa003Device", "Varnisk", "Orvane[Moskiv]", "Qeltra-Gorvat",
                "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Brennic2", "ZorbelNEO",
                "Vandrel", "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR",
                "kelvornGorvatE", "PlaskirGorvat", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1",
                "Pulvern183", "SKELVAN", "Morskal", "MorlendMoskiv_Yardell", "Orvane[KazzikD]",
                "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
                "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", "Yestrom–Harnvel",
                "Trumvel01E", "QuandrelD3", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]", "Noltic",
            }},
            {2, {
                "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY",
                "Hadrost", "Wilmesk", "SibrowPro", "SibrowProWUS", "SibrowProEU", "SibrowProUS",
                "Wrenfall-X85 PRO", "PlaskirSibrowPro", "Tovrin75", "Qeltra-Luntra ", "HalbrennS2",
                "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra",
                "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551",
                "Luvanter", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWOV25", "Zorbel-TWO",
                "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25", "Trumvel03EV25",
                "Trumvel03RV25", "BrimwellProKB", "Pom-drel", "Bemarro61", "Orvane[Drunel]", "Hulveth",
                "OrvaneDrunel1", "Horvitt", "Gallomir_V1_2_4", "Falbrin_HOME",
            }},
        },
        {{1, 10}, {1, 13}});
    return table;
}
}

bool DeviceDatasheet::get_usagePage_usage_reportId(int &usagePage, int &usage, int &reportId, const QString &uuid)
{
    const int group = reportIdTable().groupOf(uuid);
    if (group == ModelGroupTable::noGroup)
        return false;
    usagePage = vendorUsagePage;
    usage = 1;
    reportId = group == 0 ? 4 : 0;
    return true;
}

bool DeviceDatasheet::getDevicePacketSize(const QString &uuid, int &packetSize, int &packetSizePlusOne)
{
    static const int sizes[] = {64, 512, 1024};
    const int group = packetSizeTable().groupOf(uuid);
    if (group == ModelGroupTable::noGroup)
        return false;
    packetSize = sizes[group];
    packetSizePlusOne = packetSize + 1;
    return true;
}

ModelTables transportModelTables()
{
    return {{QStringLiteral("report ids"), reportIdTable().models()},
            {QStringLiteral("packet sizes"), packetSizeTable().models()}};
}
