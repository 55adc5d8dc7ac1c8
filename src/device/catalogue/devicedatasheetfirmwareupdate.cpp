#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"
#include "modelnametable.h"

#include <QHash>

// Models the firmware update tool handles, and the names it knows them by.

namespace {
const QHash<QString, QString> &updateToolNames()
{
    static const QHash<QString, QString> names = modelNameTable(
        // Known to the tool under their own identifier.
        {
            "Qeltra-Yabbet", "NIMBREL_TM_CPYabbet", "skarnolYabbet", "HalbrennS3", "VizezoV3",
            "VizezoV3-E", "VizezoPro", "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3",
            "NuvarekVizezoV3", "Trumvel01E", "Trumvel153", "Trumvel153E", "Trumvel153R",
            "Pulvern16Luntra", "Pulvern12P8", "Bemarro61", "Trumvel815", "HalbrennS2",
            "NIMBREL_TM_CPLuntra", "Morskal", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3",
            "TeskarMini", "TeskarMiniW", "DwimmelTavrikV3", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
            "kelvornGorvatR", "kelvornGorvatE", "TavrikV25", "Qeltra-Gorvat", "Dramvel-553",
            "kelvornGorvat", "HalbrennS1", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3",
            "Wrenfall-X85 PRO", "SibrowProEU", "PlaskirSibrowPro", "Fostrum-002", "Hexmoor15",
            "PlaskirTavrikSV3", "SturvelV3", "PlaskirLuntra", "Pulvern115V3", "Wrenfall-OV1",
            "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "Trumvel05Pro", "Trumvel05EPro",
            "Teskar", "Trumvel032", "Vindal32", "PlaskirTeskar",
        },
        {
            {"SorquelSaquenG", "SorquelHubYabbet"},
            {"Qeltra-YabbetE", "Qeltra-Yabbet E"},
            {"Orvane[TavrikS]", "USB_TavrikS"},
            {"Yestrom–Harnvel", "Yestrom-Harnvel"},
            {"Orvane[KazzikD]", "KazzikD"},
            {"Orvane[QuibelD]", "QuibelD"},
            {"Qeltra-Zorpin", "MorlendTavrikZorpin"},
            {"Orvane[Moskiv]", "MorlendMoskiv"},
            {"OrvaneDrunel1", "Drunel1"},
            {"Orvane[Drunel]", "Drunel"},
            {"Qeltra-Luntra ", "Qeltra-LuntraV25"},
            {"Qeltra-LuntraE ", "Qeltra-LuntraV25E"},
            {"Morskal-1", "Morskal_1"},
            {"TavrikV3E", "TavrikV3EN"},
            {"PlondaV25", "Plonda"},
            {"Zorbel-TWO", "Zorbel_TWO"},
            {"PlaskirGorvat", "Plaskir_Gorvat"},
            {"Vandrel", "PRENWICK"},
            {"OV16GorvatV25", "OV16"},
            {"QuandrelD3", "KazzikD_D3"},
            {"PlaskirPlonda", "Plaskir_Plonda"},
            {"PlondaV25E", "PlondaE"},
            {"SibrowProUS", "SibrowPro"},
            {"SibrowProWUS", "SibrowProW"},
            {"SibrowPro", "SibrowProZH"},
            {"Orvane[TavrikSV3]", "TavrikSV3"},
            {"TRUSSELKBraddow", "TRUSSELKBrellow"},
            {"OskarvenVindal15", "Vindal15"},
            {"SorquelSaquen", "SorquelHubTavrikSV3"},
            {"ARDULENTavrikSV3", "Dravon-90Wrenfall"},
            {"YabbetPro", "Qeltra-YabbetPro"},
            {"SorquelSaquenGMax", "SorquelHubYabbetPro"},
            {"YabbetProE", "Qeltra-YabbetProE"},
            {"PlaskirYabbetPro", "Plaskir_YabbetPro"},
            {"PlaskirYabbet", "Plaskir_Yabbet"},
            {"TeskarE", "Teskar E"},
        });
    return names;
}

// Models the tool updates, besides family 10.
const ModelGroupTable &updatableModels()
{
    static const ModelGroupTable table({{0, {
            "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10",
            "SorquelSaquenG", "skarnolYabbet", "HalbrennS3", "Qeltra-YabbetE", "Hexmoor10",
            "Orvane[TavrikSV3]", "SturvelKN", "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15",
            "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3", "Dramvel-553", "kelvornGorvat",
            "HalbrennS1", "kelvornGorvatE", "kelvornGorvatR", "SibrowPro", "SibrowProUS",
            "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro", "YabbetPro",
            "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP",
            "Kestor8", "OskarvenVindal32", "Teskar", "TeskarE", "Pestow", "KivvelE", "PlaskirKivvel",
            "Trumvel032", "Vindal32", "QuandrelD3", "PlaskirYabbetPro", "Trumvel05Pro",
            "Trumvel05EPro", "PlaskirPlonda", "PlaskirTavrikSV3", "SturvelV3", "PlaskirLuntra",
            "PlaskirGorvat", "PlaskirYabbet",
    }}}, {{0, 10}});
    return table;
}
}

bool DeviceDatasheet::GetDevUpdateToolCanUpdate_dev(QString model)
{
    return updatableModels().contains(model);
}

QString DeviceDatasheet::GetDevNameFromUpdateTool(QString model)
{
    return updateToolNames().value(model, QStringLiteral("UnKnow"));
}

ModelTables firmwareUpdateModelTables()
{
    return {{QStringLiteral("update-tool names"), updateToolNames().keys()},
            {QStringLiteral("updatable models"), updatableModels().models()}};
}
