#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"

// The key grid, columns by rows, that plugins are told for each model.

namespace {
enum PluginGridGroup {
    FiveByThree,
    EightByFour,
    EightByFourFamily,
    SixByThreeFamily,
    SixByThree,
    FourByThree,
    TwoByThree,
    SingleKey,
    ThreeByFive,
    FourByThreeFamily,
    ThreeByTwo,
    ThreeByFour,
};

// The first group, in the order above, that names a model or its hardware family gives its grid.
const ModelGroupTable &pluginGridGroups()
{
    static const ModelGroupTable table(
        {
            {FiveByThree, {
                "Orvane[Tavrik]", "Tiburno-Ebbrath01", "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4",
                "skarnolTavrikV3", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25",
                "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "TavrikV3E",
                "PlaskirTavrikV3", "NuvarekTavrikV3", "BrimwellPro", "Dramvel-550", "HalbrennVision02", "Farnholt",
                "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O",
                "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
                "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001",
                "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3",
                "ZorbelPRO", "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
                "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device", "Varnisk",
                "Orvane[Pelkon]", "SKELVAN", "Morskal",
            }},
            {EightByFour, {
                "TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32", "Teskar",
            }},
            {SixByThree, {
                "SturvelKN", "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15", "SorquelSaquen",
                "ARDULENTavrikSV3", "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3",
                "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device",
                "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "Morskal-1", "BrimwellProV2", "Korvain-554",
                "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3",
                "HalbrennTavriksV3", "Sturvel", "HalbrennVision01", "Tiburno-Ebbrath03A", "Trumvel153",
                "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15",
                "MorlendTavrikS-ARA", "Qeltra-Zorpin", "Lunkett-2",
            }},
            {FourByThree, {
                "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY", "Wilmesk",
                "Hadrost", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
                "PlaskirSibrowPro", "Luvanter", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25",
                "Ruvessa002", "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
                "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWO",
                "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25",
                "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Bemarro61", "Orvane[KazzikD]",
                "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
                "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", "Yestrom–Harnvel", "Trumvel01E",
                "QuandrelD3", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]", "Noltic",
            }},
            {TwoByThree, {"Pom-drel"}},
            {SingleKey, {
                "Orvane[Drunel]", "Falbrin_HOME", "Orvane-Vaskro",
            }},
            {ThreeByFive, {
                "Orvane[Moskiv]", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
                "MorlendMoskiv_Yardell",
            }},
            {ThreeByTwo, {"TeskarMini", "TeskarMiniW"}},
            {ThreeByFour, {"Qeltra-Orbelk-KeyPad"}},
        },
        {{EightByFourFamily, 10}, {SixByThreeFamily, 2}, {FourByThreeFamily, 13}});
    return table;
}

QSize gridOf(int group)
{
    switch (group) {
    case FiveByThree:
        return QSize(5, 3);
    case EightByFour:
    case EightByFourFamily:
        return QSize(8, 4);
    case SixByThreeFamily:
    case SixByThree:
        return QSize(6, 3);
    case FourByThree:
    case FourByThreeFamily:
        return QSize(4, 3);
    case TwoByThree:
        return QSize(2, 3);
    case ThreeByFive:
        return QSize(3, 5);
    case ThreeByTwo:
        return QSize(3, 2);
    case ThreeByFour:
        return QSize(3, 4);
    default:
        return QSize(1, 1);
    }
}
}

QSize DeviceDatasheet::getPluginGridSize(const QString &model)
{
    return gridOf(pluginGridGroups().groupOf(model));
}

ModelTables pluginGridModelTables()
{
    return {{QStringLiteral("plugin grids"), pluginGridGroups().models()}};
}
