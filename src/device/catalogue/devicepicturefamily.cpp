#include "devicepicturefamily.h"

#include "devicedatasheet.h"
#include "modelgrouptable.h"
#include "modelidentifiers.h"

namespace {
const ModelGroupTable &families()
{
    using F = DevicePictureFamily::Family;
    static const ModelGroupTable table(
        {{F::Tavrik,
          {"Orvane[Tavrik]", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "DwimmelTavrikV3",
           "HalbrennVision02_TavrikV3", "Dramvel550V3", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3",
           "Tiburno-Ebbrath01", "Orvane[TavrikV2]", "TavrikV25", "BrimwellPro", "Dramvel-550", "HalbrennVision02",
           "Farnholt", "Kestor6", "Kestor6D", "Kestor6-Pro", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O",
           "Orvane[Pelkon]", "SKELVAN", "Morskal"}},
         {F::Teskar, {"Teskar", "OskarvenVindal32", "Vindal32", "Trumvel032"}},
         {F::Plonda, {"PlondaV25", "PlaskirPlonda", "Pulvern15B3", "PlondaV25E", "PlondaV3", "Wrenfall-OV3"}},
         {F::TavrikS,
          {"Orvane[TavrikS]", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", ModelIdentifiers::trusselkBraddow,
           "Hexmoor15",
           "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3", "Trumvel153_TavrikSV3",
           "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device",
           "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554",
           "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "HalbrennTavriksV3", "Sturvel",
           "HalbrennVision01", "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115",
           "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15", "MorlendTavrikS-ARA"}},
         {F::Pestow, {"Pestow", "KivvelE", "PlaskirKivvel"}},
         {F::Morskal1, {"Morskal-1", "Morskal_1V3"}},
         {F::Lunkett2, {"Lunkett-2"}},
         {F::Pomdrel, {"Pomdrel"}},
         {F::Luntra,
          {"Qeltra-Luntra", "OskarvenVindal6", "Luntra-R", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra",
           "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "Wrenfall-OV2", "ARDULENLuntra", "KALVETTIDIALV25",
           "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra",
           "Pulvern16LuntraV25", "Zorbel-TWOV25", "Zorbel-TWO", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E",
           "Trumvel03R", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB"}},
         {F::PomDashDrel, {"Pom-drel"}},
         {F::Yabbet,
          {"Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
           "skarnolYabbet", "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetPro", "YabbetProE", "Fostrum-001",
           "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3",
           "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25",
           "Pulvern10YabbetV25", "OV14YabbetV25", "Ruvessa003Device", "Hexmoor10", "Qeltra-YabbetE"}},
         {F::SibrowKeyboard,
          {"SibrowPro", "SibrowProUS", ModelIdentifiers::wrenfallX85Pro, "SibrowProWUS", "SibrowProEU",
           "PlaskirSibrowPro"}},
         {F::Varnisk, {"Varnisk"}},
         {F::Zorpin, {"Qeltra-Zorpin"}},
         {F::Moskiv,
          {"Orvane[Moskiv]", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
           "MorlendMoskiv_Yardell"}},
         {F::Gorvat,
          {"Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Vandrel", "Brennic2",
           "ZorbelNEO", "OV16GorvatV25", "PlaskirGorvat", "kelvornGorvatE", "kelvornGorvatR", "NIMBREL_TM_CPGorvat",
           "Qeltra-GorvatE"}},
         {F::Vizezo,
          {"Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
           "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", ModelIdentifiers::yestromHarnvel, "Trumvel01E",
           "QuandrelD3", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]", "Noltic"}},
         {F::VemlostKeyboard, {"VEMLOST"}},
         {F::TeskarMini, {"TeskarMini", "TeskarMiniW"}},
         {F::OrbelkDialpod, {"Qeltra-Orbelk-Dialpod"}},
         {F::OrbelkKeyPad, {"Qeltra-Orbelk-KeyPad"}},
         {F::Hulmet, {"Hulmet"}},
         {F::Tovrin75, {"Tovrin75"}},
         {F::VirtualOrvane, {"VirtualOrvane"}}},
        // Hardware families 10 and 13 draw the Teskar and Dasvin pictures unless an earlier list names them.
        {{F::Teskar, 10}, {F::Dasvin, 13}});
    return table;
}
}

DevicePictureFamily::Family DevicePictureFamily::of(const QString &model, const QString &storedModel)
{
    int family = families().groupOf(model);
    if (storedModel == QLatin1String("TeskarE") && (family == ModelGroupTable::noGroup || family > Teskar))
        family = Teskar;
    return family == ModelGroupTable::noGroup ? None : Family(family);
}

QSize DevicePictureFamily::keyGrid(const QString &model)
{
    return keyGrid(of(model, model), model);
}

QSize DevicePictureFamily::keyGrid(Family family, const QString &model)
{
    switch (family) {
    case Tavrik: case Plonda: case TavrikS: case Pestow: case Morskal1: return QSize(5, 3);
    case Teskar: return QSize(8, 4);
    case Lunkett2: case Moskiv: case Gorvat: return QSize(3, 5);
    case Pomdrel: case PomDashDrel: return QSize(2, 3);
    case Luntra: return QSize(3, isThreeRowLuntra(model) ? 3 : 2);
    case Yabbet: case Varnisk: return QSize(5, 2);
    case Vizezo: case Zorpin: return QSize(4, 3);
    case Dasvin: return QSize(3, 4);
    case TeskarMini: return QSize(3, 2);
    default: return QSize();
    }
}

bool DevicePictureFamily::isThreeRowLuntra(const QString &model)
{
    static const ModelGroupTable table({{0,
                                         {"Qeltra-Luntra", "OskarvenVindal6", "Qeltra-LuntraE", "Qeltra-LuntraE ",
                                          "NIMBREL_TM_CPLuntra", "PlaskirLuntra", "Trumvel03EV25", "Trumvel03RV25",
                                          "Trumvel03V25", "OV12LuntraV25", "HalbrennS2", "Qeltra-Luntra ",
                                          "Ruvessa002", "yentroLuntra", "Wrenfall-OV2", "ARDULENLuntra",
                                          "Ebbrath06A"}}});
    return table.contains(model);
}

bool DevicePictureFamily::isGorvat(const QString &model)
{
    return families().groupOf(model) == Gorvat;
}

bool DevicePictureFamily::isPlonda(const QString &model)
{
    return families().groupOf(model) == Plonda;
}

bool DevicePictureFamily::isTeskar(const QString &model)
{
    return of(model, model) == Teskar || DeviceDatasheet::getOriginType(model) == 10;
}

QStringList DevicePictureFamily::namedModels()
{
    return families().models();
}
