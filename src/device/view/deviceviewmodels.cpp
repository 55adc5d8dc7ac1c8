#include "deviceviewmodels.h"

#include "devicedatasheet.h"
#include "modelgrouptable.h"
#include "modelidentifiers.h"

// One table per list, as a model may stand in several lists.

bool DeviceViewModels::isModeCheck(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
                 "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                 ModelIdentifiers::yestromHarnvel, "Trumvel01E", "QuandrelD3", "Pulvern12P8", "Korvain-5539",
                 "Orvane[QuibelD]", "Noltic"}}},
                                       {{0, 13}});
    return table.contains(model);
}

bool DeviceViewModels::isKeyboard(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "SibrowPro", ModelIdentifiers::wrenfallX85Pro, "SibrowProUS", "PlaskirSibrowPro", "SibrowProEU",
                 "SibrowProWUS"}}});
    return table.contains(model);
}

bool DeviceViewModels::isSixKey(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "SibrowPro", ModelIdentifiers::wrenfallX85Pro, "SibrowProUS", "PlaskirSibrowPro", "SibrowProEU",
                 "SibrowProWUS", "Qeltra-Luntra ", "HalbrennS2", "OV12LuntraV25", "PlaskirLuntra",
                 "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra",
                 "Qeltra-Luntra", "OskarvenVindal6", "Ruvessa002", "yentroLuntra", "Wrenfall-OV2",
                 "ARDULENLuntra", "Ebbrath06A", "Qeltra-LuntraE"}}});
    return table.contains(model);
}

bool DeviceViewModels::isAlwaysRefresh(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "Orvane[TavrikV2]", "TavrikV25", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra",
                 "OV12LuntraV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "TeskarMini", "TeskarMiniW",
                 "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlondaV25E",
                 "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "TavrikV3E", "PlaskirTavrikV3",
                 "NuvarekTavrikV3", "Teskar", "OskarvenVindal32", "TeskarE", "Trumvel032", "Vindal32",
                 "BrimwellPro", "Dramvel-550", "HalbrennVision02", "Farnholt", "Kestor6", "Kestor6-Pro",
                 "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O", "Qeltra-Luntra",
                 "OskarvenVindal6", "Luntra-R", "Pomdrel", "Ruvessa002", "yentroLuntra", "Wrenfall-OV2",
                 "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra",
                 "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWOV25", "Zorbel-TWO",
                 "Qeltra-LuntraE", "Bemarro61", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25",
                 "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Pom-drel", "Qeltra-Yabbet",
                 "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
                 "skarnolYabbet", "SorquelSaquenGMax", "Wrenfall-OV1", "Kestor8", "PlaskirYabbetPro",
                 "NIMBREL_TM_CPYabbetP", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "PlaskirYabbet",
                 "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25",
                 "Pulvern10YabbetV25", "OV14YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device",
                 "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Brennic2",
                 "ZorbelNEO", "Vandrel", "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
                 "kelvornGorvatR", "kelvornGorvatE", "PlaskirGorvat", "Varnisk", "Qeltra-Zorpin",
                 "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
                 "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                 ModelIdentifiers::yestromHarnvel, "Trumvel01E", "QuandrelD3", "Pulvern12P8", "Korvain-5539",
                 "Orvane[QuibelD]", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", "Hexmoor15", "Tovrin75",
                 "OskarvenVindal15", ModelIdentifiers::trusselkBraddow, "SorquelSaquen", "ARDULENTavrikSV3",
                 "Pulvern115V3",
                 "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3",
                 "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device",
                 "Ruvessa001V3Device", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "SibrowProUS",
                 ModelIdentifiers::wrenfallX85Pro, "SibrowProWUS", "SibrowPro", "Morskal_1V3", "HalbrennTavriksV3",
                 "Qeltra-Orbelk-KeyPad", "Noltic"}}},
                                       {{0, 8}, {0, 10}, {0, 13}});
    return table.contains(model);
}

bool DeviceViewModels::isSleepWake(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "SibrowPro", "SibrowProUS", "PlaskirSibrowPro", "SibrowProEU", "SibrowProWUS",
                 ModelIdentifiers::wrenfallX85Pro, "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "VizezoV3", "VizezoV3-E",
                 "NuvarekVizezoV3", ModelIdentifiers::yestromHarnvel, "Trumvel01E", "VizezoPro", "VizezoPro-E",
                 "QuandrelD3", "PLENVARDevice", "Dasvin", "FellorinPlayDeck"}}});
    return table.contains(model);
}

bool DeviceViewModels::isWebReportKeyboard(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "SibrowPro", "SibrowProUS", ModelIdentifiers::wrenfallX85Pro, "SibrowProWUS", "SibrowProEU",
                 "Tovrin75",
                 "PlaskirSibrowPro"}}});
    return table.contains(model);
}

bool DeviceViewModels::isPacketSubtract(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "SibrowPro", "SibrowProUS", "PlaskirSibrowPro", "SibrowProWUS", "Tovrin75",
                 ModelIdentifiers::wrenfallX85Pro, "SibrowProEU"}}});
    return table.contains(model);
}

bool DeviceViewModels::isMagneticKeys(const QString &model)
{
    constexpr int magneticKeyFamily = 11;
    return DeviceDatasheet::getOriginType(model) == magneticKeyFamily;
}

bool DeviceViewModels::isVizezoV3(const QString &model)
{
    static const ModelGroupTable table({{0, {
                 "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3",
                 "NuvarekVizezoV3", ModelIdentifiers::yestromHarnvel, "Trumvel01E"}}});
    return table.contains(model);
}
