#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"

// Pixel size of the images that each model shows on its keys, knobs and information areas.

namespace {
const ModelGroupTable &sizeGroups()
{
    static const ModelGroupTable table(
        {
            {1, {"Orvane[Tavrik]", "Orvane[Pelkon]"}},
            {2, {
                "Qeltra-YabbetE", "Hexmoor10", "SorquelSaquenG", "skarnolYabbet", "Ruvessa003Device",
                "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "YabbetPro",
                "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP",
                "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO",
                "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
                "Trumvel05RV25", "Pulvern10YabbetV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3",
                "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "TavrikV25", "Dramvel550V3",
                "PlaskirTavrikV3", "NuvarekTavrikV3", "TavrikV3E", "Kestor6D", "Kestor6-Pro",
            }},
            {3, {"Tovrin75"}},
            {4, {
                "PlondaV25", "PlondaV3", "Wrenfall-OV3", "TeskarMini", "TeskarMiniW", "PlaskirPlonda",
                "Pulvern15B3", "PlondaV25E", "Trumvel03V25", "Wrenfall-OV2", "Pulvern16LuntraV25",
                "Zorbel-TWOV25", "Trumvel03EV25", "Trumvel03RV25", "Pomdrel", "KESSELBY", "Wilmesk",
                "Hadrost", "SibrowProWUS", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProEU",
                "PlaskirSibrowPro", "Qeltra-Luntra ", "OskarvenVindal6", "HalbrennS2", "PlaskirLuntra",
                "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25",
                "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551", "Luvanter",
            }},
            {5, {
                "Varnisk", "Orvane[TavrikV2]", "Kestor6", "Tiburno-Ebbrath01", "BrimwellPro",
                "Dramvel-550", "HalbrennVision02", "MorlendTavrik_O", "MorlendTavrik-ARA", "Farnholt",
                "SKELVAN", "Morskal", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
            }},
            {6, {
                "Bemarro35", "Qeltra-Luntra", "Luntra-R", "Zorbel-TWO", "Qeltra-LuntraE", "Trumvel03",
                "Trumvel03E", "Trumvel03R", "Pulvern16Luntra", "BrimwellProKB", "Pom-drel",
            }},
            {7, {
                "Orvane[TavrikS]", "Ebbrath03A", "TavrikS-R", "Morskal-1", "Lunkett-2", "KALVETTI-STREAM",
                "BrimwellProV2", "Korvain-554", "Ebbrath02A", "Zorbel-ONE", "Sturvel", "HalbrennVision01",
                "MorlendTavrikS-ARA", "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E", "Trumvel153R",
                "Pulvern115", "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15", "Qeltra-Zorpin",
                "Orvane[Moskiv]", "orvaneMoskiv", "MorlendMoskiv_Yardell",
            }},
            {8, {"Morskal_1V3"}},
            {9, {
                "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", "TRUSSELKBraddow", "Hexmoor15",
                "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3",
                "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Zorbel-ONETavrikSV3",
                "PlaskirTavrikSV3", "SturvelV3", "HalbrennTavriksV3", "Trumvel153_TavrikSV3",
                "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "Pestow", "KivvelE",
                "PlaskirKivvel", "Qeltra-Orbelk-KeyPad",
            }},
            {10, {
                "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Vandrel",
                "Brennic2", "OV16GorvatV25", "PlaskirGorvat", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
                "kelvornGorvatR", "kelvornGorvatE", "ZorbelNEO",
            }},
            {11, {"Bemarro61", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]"}},
            {12, {"Trumvel032", "TeskarE", "Vindal32", "OskarvenVindal32", "Teskar"}},
            {13, {"Noltic"}},
            {14, {
                "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
                "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                "Yestrom–Harnvel", "Trumvel01E", "QuandrelD3",
            }},
            {15, {"Hulmet"}},
        },
        {{12, 13}, {12, 10}});
    return table;
}

QSize square(int side)
{
    return QSize(side, side);
}
}

QSize DeviceDatasheet::getDeviceSize(const QString &uuid, const QString &controller, QSize size, int flag,
                                     bool largeIcon, bool newVizezoFirmware)
{
    const bool keypad = controller == QLatin1String("Keypad");
    const bool information = controller == QLatin1String("Information");

    switch (sizeGroups().groupOf(uuid)) {
    case 1:
        return square(largeIcon ? 126 : 100);
    case 2:
        if (controller == QLatin1String("Knob"))
            return QSize(176, 112);
        return keypad && flag != 0 ? size * 2 : square(112);
    case 3:
        return QSize(size.width() == 186 ? 560 : size.width() * 3, size.height() * 3);
    case 4:
        return square(64);
    case 5:
        return square(100);
    case 6:
        return square(60);
    case 7:
        return square(information ? 80 : 85);
    case 8:
        return square(information ? 80 : 96);
    case 10:
        return square(size == QSize(36, 36) ? 80 : 96);
    case 11:
        return square(70);
    case 12:
        return square(80);
    case 13:
        return square(74);
    case 14:
        return square(newVizezoFirmware ? 64 : 70);
    case 15:
        return keypad && flag != 0 ? size * 3 : square(96);
    default:
        return square(96);
    }
}

ModelTables imageSizeModelTables()
{
    return {{QStringLiteral("key image sizes"), sizeGroups().models()}};
}
