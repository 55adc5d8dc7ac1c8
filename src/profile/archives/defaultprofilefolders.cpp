#include "defaultprofilefolders.h"

#include "devicedatasheet.h"

#include <QHash>

namespace {
struct Rename
{
    const char *model;
    const char *folder;
};

// Models whose folder differs from the identifier under every edition.
const Rename renames[] = {
    {"Orvane[TavrikS]", "TavrikS"},
    {"Orvane[TavrikV2]", "TavrikV2"},
    {"Orvane[TavrikSV3]", "TavrikSV3"},
    {"Pestow", "Kivvel"},
    {"Orvane[Tavrik]", "Tavrik"},
    {"TeskarMini", "Mini"},
    {"TeskarMiniW", "MiniW"},
    {"SorquelSaquen", "Sorquel_Saquen"},
    {"HalbrennVision02_TavrikV3", "HalbrennV2_TavrikV3"},
    {"Qeltra-Gorvat", "Gorvat"},
    {"Qeltra-GorvatE", "GorvatE"},
    {"Qeltra-Luntra ", "LuntraV25"},
    {"Yestrom\u2013Travonel", "YestromTravonel"},
    {"HalbrennTavriksV3", "HalbrennVision01V3"},
    {"Morskal_1V3", "Morskal-1V3"},
    {"Qeltra-LuntraE ", "LuntraV25E"},
    {"Qeltra-Luntra", "Luntra"},
    {"Orvane[Moskiv]", "orvaneMoskiv"},
    {"Orvane[QuibelD]", "QuibelD"},
    {"Orvane[KazzikD]", "KazzikD"},
    {"OrvaneKazzikDCHDevice", "KazzikDCH"},
    {"VizezoV3-E", "VizezoV3E"},
    {"VizezoPro-E", "VizezoProE"},
    {"Qeltra-Yabbet", "TavrikYabbet"},
    {"SorquelSaquenG", "Sorquel_Saquen_G"},
    {"skarnolYabbet", "skarnolTavrikYabbet"},
    {"SorquelSaquenGMax", "Sorquel_Saquen_G_Max"},
    {"Qeltra-YabbetE", "TavrikYabbetE"},
    {"Ruvessa003Device", "Ruvessa003"},
    {"Gastrel_Kestor15", "Gastrel"},
    {"MorlendTavrik_O", "Merdolin"},
    {"Zorbel-ONETavrikSV3", "Zorbel-ONEV3"},
    {"Trumvel153E_TavrikSV3", "Trumvel153EV3"},
    {"Trumvel153E_Plus", "Trumvel153EPlus"},
    {"Trumvel153R_TavrikSV3", "Trumvel153RV3"},
    {"Trumvel153_TavrikSV3", "Trumvel153V3"},
    {"Qeltra-Orbelk-Dialpod", "OrbelkDialpod"},
    {"Qeltra-Orbelk-KeyPad", "OrbelkKeyPad"},
};

struct EditionRename
{
    const char *model;
    const char *edition; // the rename holds only under this edition
    const char *folder;
};

const EditionRename editionRenames[] = {
    {"Tiburno-Ebbrath01", "Tiburno-Ruvessa001", "Ruvessa001"},
    {"Tiburno-Ebbrath03A", "Tiburno-Ruvessa001", "Tiburno-Ruvessa001"},
    {"Ruvessa001V3Device", "Tiburno-Ruvessa001", "Ruvessa001V3"},
    {"PLENVARDevice", "PLENVAR", "PLENVAR"},
};

// The fallback folder of hardware families 1 to 12 (index = family).
const char *const familyFolders[] = {nullptr,      "TavrikV2",      "TavrikSV3", "VizezoV3E", "LuntraV25E",
                                     "GorvatE",    "TavrikYabbetE", "PlondaV25", "YabbetPro", "SibrowProUS",
                                     "Teskar",     "Kivvel",        "Mini"};

const QHash<QString, QString> &renameTable()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> built;
        for (const Rename &row : renames)
            built.insert(QString::fromUtf8(row.model), QString::fromUtf8(row.folder));
        return built;
    }();
    return table;
}
}

namespace DefaultProfileFolders {

QString folderOf(const QString &modelIdentifier, const QString &edition)
{
    const auto renamed = renameTable().constFind(modelIdentifier);
    if (renamed != renameTable().constEnd())
        return renamed.value();
    for (const EditionRename &row : editionRenames) {
        if (modelIdentifier == QLatin1String(row.model))
            return edition == QLatin1String(row.edition) ? QString::fromLatin1(row.folder) : modelIdentifier;
    }
    return modelIdentifier;
}

QString familyFolderOf(const QString &modelIdentifier, const QString &folder)
{
    const int family = int(DeviceDatasheet::getOriginType(modelIdentifier));
    if (family == 0)
        return folder;
    if (family < 0 || family >= int(std::size(familyFolders)))
        return {};
    return QString::fromLatin1(familyFolders[family]);
}
}
