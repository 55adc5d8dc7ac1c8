/*
 * Answers, from fixed tables of model names, which features a model has and which values it starts
 * with. Each table sits in a function-local static behind an accessor, so it is built on the first
 * call and shared read-only afterwards, and no set-up call is needed. Some public functions hand
 * out a whole list of names, others take a model and answer for it, and capabilityModelTables()
 * gathers the names of the tables under labels. The tables do not derive from each other, so a new
 * model has to be entered in each one that applies to it.
 */
#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>

// Which features the program offers per model.

namespace {
// Names are decoded as UTF-8 because the tables hold non-ASCII text, such as the long dash in
// "Yestrom–Harnvel". Read as Latin-1, that dash would become three other characters and the name
// would no longer compare equal to the real one. Order and duplicates are kept as written.
QStringList toList(std::initializer_list<const char *> models)
{
    QStringList list;
    // The size is known up front, so one allocation serves the whole list. The cast turns the
    // unsigned size into the signed type the list counts with.
    list.reserve(int(models.size()));
    for (const char *model : models)
        list.append(QString::fromUtf8(model));
    return list;
}

// Models that show an uploaded logo at once, besides families 2 and 10.
const ModelGroupTable &logoModels()
{
    // Everything here goes into the single group 0, which makes the table a plain yes-or-no set:
    // callers ask contains() and have no use for the group number. In the pairs at the end the
    // first number is the group and the second the family, so {0, 10} reads "family 10 belongs to
    // group 0".
    static const ModelGroupTable table({{0, {
        "Orvane[TavrikV2]", "TavrikV25", "BrimwellPro", "Qeltra-Yabbet", "Tavrik Brelon",
        "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG", "skarnolYabbet", "YabbetPro",
        "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP",
        "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO",
        "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
        "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device",
        "Varnisk", "Dramvel-550", "HalbrennVision02", "Farnholt", "Kestor6", "Kestor6-Pro",
        "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O", "SturvelKN",
        "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15", "ARDULENTavrikSV3", "SorquelSaquen",
        "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3",
        "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3",
        "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "Morskal-1",
        "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "Ebbrath02A", "Zorbel-ONE",
        "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3", "HalbrennTavriksV3",
        "Sturvel", "HalbrennVision01", "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E",
        "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15",
        "MorlendTavrikS-ARA", "Orvane[Moskiv]", "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553",
        "kelvornGorvat", "HalbrennS1", "Brennic2", "ZorbelNEO", "Vandrel", "OV16GorvatV25",
        "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR", "kelvornGorvatE",
        "PlaskirGorvat", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
        "SKELVAN", "Morskal", "MorlendMoskiv_Yardell", "Luvanter", "Qeltra-Luntra", "Wrenfall-OV2",
        "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY", "Wilmesk", "Hadrost", "SibrowPro",
        "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro",
        "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002",
        "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
        "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25",
        "Zorbel-TWO", "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R",
        "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Pom-drel", "Bemarro61",
        "Qeltra-Zorpin", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "TeskarMini",
        "TeskarMiniW", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25",
        "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "TavrikV3E",
        "PlaskirTavrikV3", "NuvarekTavrikV3", "Vindal32", "OskarvenVindal32", "Trumvel032",
    }}}, {{0, 2}, {0, 10}});
    return table;
}

const QStringList &ledModels()
{
    // C++ runs this initialiser once, even when several threads arrive together, and later calls
    // return the same list. The reference stays valid until the program shuts down, so the
    // accessors can return it without a copy.
    static const QStringList list = toList({
        "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
        "PlaskirSibrowPro",
    });
    return list;
}

// Not a superset of the other tables: "Pulvern115", "Pulvern183" and "Pulvern16Luntra" are in the
// logo, version and pages tables but not in this one, while "VizezoV3" is here and not in those
// three. Do not build one list from another.
const QStringList &brightnessModels()
{
    // "Qeltra-Luntra " and "Qeltra-LuntraE " end in a space and stand beside the same names
    // without it. They are different strings to Qt, so trimming the entries would lose the longer
    // spellings and leave two duplicates behind. The other long tables keep such spaces too.
    static const QStringList list = toList({
        "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3",
        "TeskarMini", "TeskarMiniW", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3",
        "Dramvel550V3", "PlondaV25", "PlaskirPlonda", "PlondaV25E", "PlondaV3", "Wrenfall-OV3",
        "Pulvern15B3", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "OskarvenVindal32",
        "PlaskirTeskar", "Teskar", "TeskarE", "Trumvel032", "Vindal32", "BrimwellPro",
        "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "YabbetPro",
        "SorquelSaquenGMax", "Wrenfall-OV1", "SorquelSaquenG", "skarnolYabbet", "YabbetProE",
        "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro",
        "Trumvel05EPro", "HalbrennS3", "ZorbelPRO", "PlaskirYabbet", "YabbetV25", "OV14YabbetV25",
        "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE",
        "Hexmoor10", "Ruvessa003Device", "Varnisk", "Dramvel-550", "HalbrennVision02", "Farnholt",
        "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O",
        "Orvane[TavrikS]", "Hulmet", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", "Tovrin75",
        "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3",
        "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3",
        "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3",
        "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "Morskal-1",
        "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "Ebbrath02A",
        "OrvaneDrunel1", "Horvitt", "Gallomir_V1_2_4", "Zorbel-ONE", "Zorbel-ONETavrikSV3",
        "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3", "HalbrennTavriksV3", "Sturvel",
        "HalbrennVision01", "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E", "Trumvel153R",
        "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15", "MorlendTavrikS-ARA", "Orvane[Moskiv]",
        "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Brennic2",
        "ZorbelNEO", "Vandrel", "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
        "kelvornGorvatR", "kelvornGorvatE", "PlaskirGorvat", "orvaneMoskiv", "Trumvel815",
        "Brumwick", "Lunkett-1", "SKELVAN", "Morskal", "MorlendMoskiv_Yardell", "Luvanter",
        "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY",
        "Hadrost", "Wilmesk", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS",
        "SibrowProEU", "PlaskirSibrowPro", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra",
        "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25",
        "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551", "Zorbel-TWO",
        "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25",
        "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Pom-drel", "Bemarro61",
        "Qeltra-Zorpin", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
        "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", "Yestrom–Harnvel",
        "Trumvel01E",
    });
    return list;
}

const QStringList &versionModels()
{
    // Spelling variants are separate entries, for instance "Pomdrel" and "Pom-drel", or "Morskal",
    // "Morskal-1" and "Morskal_1V3". Nothing here normalises case, dashes or suffixes, so each
    // spelling that can turn up needs its own entry.
    static const QStringList list = toList({
        "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3",
        "TeskarMiniW", "TeskarMini", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3",
        "Dramvel550V3", "PlondaV25", "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3",
        "PlaskirPlonda", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "OskarvenVindal32",
        "PlaskirTeskar", "Teskar", "TeskarE", "Trumvel032", "Vindal32", "BrimwellPro",
        "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10",
        "SorquelSaquenG", "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1",
        "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro",
        "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO", "PlaskirYabbet", "YabbetV25",
        "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25", "Pulvern10YabbetV25",
        "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device", "Varnisk", "Dramvel-550",
        "HalbrennVision02", "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35",
        "MorlendTavrik-ARA", "MorlendTavrik_O", "Orvane[TavrikS]", "Hulmet", "Orvane[TavrikSV3]",
        "Fostrum-002", "SturvelKN", "Tovrin75", "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15",
        "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel",
        "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
        "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A",
        "TavrikS-R", "Morskal-1", "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554",
        "Ebbrath02A", "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3",
        "Morskal_1V3", "HalbrennTavriksV3", "Sturvel", "HalbrennVision01", "Tiburno-Ebbrath03A",
        "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15",
        "Gastrel_Kestor15", "MorlendTavrikS-ARA", "Luvanter", "Qeltra-Luntra", "Wrenfall-OV2",
        "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY", "Hadrost", "Wilmesk", "SibrowPro",
        "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro",
        "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002",
        "yentroLuntra", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
        "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25",
        "Zorbel-TWO", "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R",
        "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Pom-drel", "Bemarro61",
        "Qeltra-Zorpin", "Orvane[Drunel]", "Falbrin_HOME", "Hulveth", "OrvaneDrunel1", "Horvitt",
        "Gallomir_V1_2_4", "Orvane[Moskiv]", "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553",
        "kelvornGorvat", "HalbrennS1", "Brennic2", "ZorbelNEO", "Vandrel", "OV16GorvatV25",
        "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR", "kelvornGorvatE",
        "PlaskirGorvat", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
        "SKELVAN", "Morskal", "MorlendMoskiv_Yardell", "Dasvin", "PLENVARDevice",
        "FellorinPlayDeck", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]", "Noltic",
    });
    return list;
}

// Ebbrath03A is held twice.
const QStringList &pagesModels()
{
    // The repeated name makes no difference to a membership test, but code that counts the list or
    // shows it row by row meets "Ebbrath03A" twice. "Tovrin75" must stay out of this list, since
    // getUnsupportedPagesDevices() reports it as having no pages.
    static const QStringList list = toList({
        "Orvane[Tavrik]", "Tiburno-Ebbrath01", "Ebbrath03A", "Orvane[TavrikV2]", "TavrikV25",
        "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "DwimmelTavrikV3", "TeskarMini",
        "TeskarMiniW", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlondaV25E",
        "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "TavrikV3E", "PlaskirTavrikV3",
        "NuvarekTavrikV3", "OskarvenVindal32", "PlaskirTeskar", "Teskar", "TeskarE", "Trumvel032",
        "Vindal32", "BrimwellPro", "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet",
        "OskarvenVindal10", "SorquelSaquenG", "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax",
        "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8",
        "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO",
        "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
        "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device",
        "Varnisk", "Dramvel-550", "HalbrennVision02", "Farnholt", "Kestor6", "Kestor6-Pro",
        "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O", "Fostrum-002",
        "Orvane[TavrikS]", "Hulmet", "Orvane[TavrikSV3]", "SturvelKN", "Hexmoor15",
        "TRUSSELKBraddow", "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3",
        "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3",
        "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device",
        "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "Morskal-1", "Lunkett-2", "KALVETTI-STREAM",
        "BrimwellProV2", "Korvain-554", "Ebbrath02A", "Zorbel-ONE", "Zorbel-ONETavrikSV3",
        "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3", "HalbrennTavriksV3", "Sturvel",
        "HalbrennVision01", "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E", "Trumvel153R",
        "Pulvern115", "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15", "MorlendTavrikS-ARA",
        "Luvanter", "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel",
        "KESSELBY", "Hadrost", "Wilmesk", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO",
        "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro", "Qeltra-Luntra ", "HalbrennS2",
        "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra",
        "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551",
        "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWO", "Zorbel-TWOV25", "Qeltra-LuntraE",
        "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25",
        "BrimwellProKB", "Pom-drel", "Bemarro61", "Qeltra-Zorpin", "Orvane[Moskiv]",
        "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Brennic2",
        "ZorbelNEO", "Vandrel", "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
        "kelvornGorvatR", "kelvornGorvatE", "PlaskirGorvat", "orvaneMoskiv", "Trumvel815",
        "Brumwick", "Lunkett-1", "Pulvern183", "SKELVAN", "Morskal", "MorlendMoskiv_Yardell",
        "VEMLOST", "Qeltra-Orbelk-KeyPad",
    });
    return list;
}

// How a model decides whether it plays animated key images.
enum MotionRule {
    // The enumerators double as group numbers in motionRules(), and isSupportMotionGraphDevices()
    // switches on them. They must stay distinct from each other and from the number the table
    // gives for an unknown model, which has to reach the default branch.
    Always = 1,       // whatever the firmware; also family 10
    // The flag is not looked up here: the caller passes it in as newVizezoFirmware, and for these
    // models the firmware version text plays no part.
    WithFirmwareFlag, // when the recorded firmware flag is set
    // Decided from the version text the caller passes in. With no version known yet, the answer
    // for these models is no.
    FromFirmwareV3,   // from firmware "V3" on
};

const ModelGroupTable &motionRules()
{
    // A model should stand under one rule only, since groupOf() gives back a single group. Similar
    // names do not imply the same rule: "SibrowProUS" is under Always while "SibrowProWUS" depends
    // on its firmware, and "Trumvel032" is under Always while "Trumvel03" is not. Check each name
    // on its own before moving it.
    static const ModelGroupTable table(
        {
            {Always, {
                "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10",
                "SorquelSaquenG", "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1",
                "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro",
                "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "Orvane[TavrikSV3]", "Fostrum-002",
                "SturvelKN", "TRUSSELKBraddow", "Hexmoor15", "OskarvenVindal15", "SorquelSaquen",
                "ARDULENTavrikSV3", "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel",
                "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
                "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device",
                "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3", "HalbrennTavriksV3",
                "ZorbelPRO", "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25",
                "Trumvel05V25", "Trumvel05RV25", "Hexmoor10", "Qeltra-YabbetE", "Dramvel-553",
                "Ruvessa003Device", "Pulvern10YabbetV25", "Qeltra-Gorvat", "Tavrik Noltic",
                "kelvornGorvat", "HalbrennS1", "Brennic2", "ZorbelNEO", "Vandrel", "OV16GorvatV25",
                "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR", "kelvornGorvatE",
                "PlaskirGorvat", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "DwimmelTavrikV3",
                "HalbrennVision02_TavrikV3", "Dramvel550V3", "TavrikV3E", "PlaskirTavrikV3",
                "NuvarekTavrikV3", "OskarvenVindal32", "Teskar", "TeskarE", "Trumvel032", "Vindal32",
                "PlaskirPlonda", "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "SibrowProUS",
                "Wrenfall-X85 PRO", "SibrowPro", "SibrowProEU", "PlaskirSibrowPro", "Tovrin75",
                "PlaskirLuntra", "Kestor6-Pro", "Kestor6D", "yentroLuntra", "ARDULENLuntra",
                "OskarvenVindal6", "VirtualOrvane", "Qeltra-Orbelk-KeyPad",
            }},
            {WithFirmwareFlag, {
                "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
                "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                "Yestrom–Harnvel", "Trumvel01E", "QuandrelD3",
            }},
            {FromFirmwareV3, {
                "Ruvessa002", "Ebbrath06A", "Dramvel-551", "SibrowProWUS", "TeskarMini", "TeskarMiniW",
                "Qeltra-Luntra ", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Trumvel03", "Wrenfall-OV2",
                "Trumvel03V25", "Trumvel03E", "Trumvel03EV25", "Trumvel03R", "Trumvel03RV25",
                "Zorbel-TWOV25",
            }},
        },
        {{Always, 10}});
    return table;
}

using Grid = QPair<int, int>;

const QHash<QString, QList<Grid>> &cardGrids()
{
    // Each pair is columns first, then rows, the order in which isDeviceSupportCard() builds the
    // pair it looks for. {4, 1} is therefore four keys across and one down, and a card of one
    // column and four rows does not match it. A model may list several grids, as the second entry
    // does with 2 by 2 and 3 by 3.
    static const QHash<QString, QList<Grid>> grids = {
        {QStringLiteral("Tovrin75"), {{4, 1}}},
        {QStringLiteral("设备2测试"), {{2, 2}, {3, 3}}},
    };
    return grids;
}

// Screen brightness of a model before the user sets one, where it is not 25.
const QHash<QString, int> &brightnessDefaults()
{
    // Keys match whole names, so "Kestor6" does not cover "Kestor6-Pro" or "Kestor6D" and each is
    // listed. Only departures from the general value belong here, as getDefaultBrightness()
    // supplies 25 for the rest.
    static const QHash<QString, int> defaults = {
        {QStringLiteral("Kestor6"), 42},
        {QStringLiteral("Kestor6-Pro"), 42},
        {QStringLiteral("Kestor6D"), 42},
    };
    return defaults;
}
}

bool DeviceDatasheet::isSupportDisplayLogoAfterUpload(const QString &model)
{
    // True for a model that is named in the table and for one that belongs to an entered family,
    // so a model can qualify without its name appearing in the list above.
    return logoModels().contains(model);
}

QStringList DeviceDatasheet::getSupportAdjustLED()
{
    // Returned by value, but QStringList shares its data until someone writes to it, so the copy
    // is cheap. A caller that edits its list gets its own data and leaves the table as it was. The
    // same holds for the other getters that return lists.
    return ledModels();
}

QStringList DeviceDatasheet::getSupportAdjustBrightnessDevices()
{
    // This tells only that the brightness can be adjusted. The starting value comes from
    // getDefaultBrightness(), which also gives a number for models that are not in this list.
    return brightnessModels();
}

QStringList DeviceDatasheet::getSupportGetDeviceVersionDevices()
{
    // The list says which models can be asked for their version. It does not decide how that
    // version is used: "Tovrin75" is listed here, yet its motion support does not depend on
    // firmware at all.
    return versionModels();
}

QStringList DeviceDatasheet::getSupportPagesDevices()
{
    return pagesModels();
}

QStringList DeviceDatasheet::getUnsupportedPagesDevices()
{
    // Not the complement of getSupportPagesDevices(). A model such as "VizezoV3" is in neither
    // list, so absence from the one must not be read as presence in the other.
    return {QStringLiteral("Tovrin75")};
}

bool DeviceDatasheet::isSupportMotionGraphDevices(const QString &model, const QString &firmwareVersion,
                                                  bool newVizezoFirmware)
{
    // At most one of the two firmware arguments matters for a given model: the table picks the
    // rule first, and the rule picks the argument. A caller that lacks a value can pass an empty
    // string or false and still get the right answer for models under Always.
    switch (motionRules().groupOf(model)) {
    case Always:
        return true;
    case WithFirmwareFlag:
        return newVizezoFirmware;
    case FromFirmwareV3:
        // Looks only at the text before the first dot, and the match is case-sensitive. "V3.10.2"
        // gives "V3" and is accepted, whereas "V2.V3" gives "V2" and is refused, because a "V3" in
        // a later part must not count.
        return !firmwareVersion.isEmpty() && firmwareVersion.section(QLatin1Char('.'), 0, 0).contains(QLatin1String("V3"));
    default:
        return false;
    }
}

bool DeviceDatasheet::isDeviceSupportCard(const QString &model, const QJsonObject &action)
{
    // A missing "Grid", or one that is not an object, becomes an empty object here. Both numbers
    // then read as 0 and the action is refused below without a separate check.
    const QJsonObject grid = action.value(QLatin1String("Grid")).toObject();
    // The default 0 also stands in for values that are not whole numbers: the text "4" and the
    // number 4.5 both read as 0. A record has to hold a real JSON integer to be accepted.
    const int columns = grid.value(QLatin1String("col")).toInt(0);
    const int rows = grid.value(QLatin1String("row")).toInt(0);
    // Zero means absent or unreadable as well as a literal 0, so a grid with only one usable side
    // ends here instead of being compared with the table.
    if (columns <= 0 || rows <= 0)
        return false;
    // For a model without an entry, value() gives an empty list and the answer is false. For
    // "Tovrin75", {"col": 4, "row": 1} is found and {"col": 2, "row": 2} is not.
    return cardGrids().value(model).contains(Grid(columns, rows));
}

int DeviceDatasheet::getDefaultBrightness(const QString &model)
{
    // An unknown or empty name gives 25 as well, so the result cannot be used to tell whether a
    // model exists or has an adjustable screen. "Kestor6D" gives 42.
    return brightnessDefaults().value(model, 25);
}

int DeviceDatasheet::getDefaultLightBrightness(const QString &model)
{
    // Separate from the screen brightness above: "Pulvern15B3" starts at 0 here but at 25 there.
    // Any other name gives 60, whether or not the model is in ledModels().
    return model == QLatin1String("Pulvern15B3") ? 0 : 60;
}

// Pairs each label with the model names its table holds, so that the tables can be looked through
// from outside without access to the accessors in the unnamed namespace. A table added above does
// not show up by itself; it needs a line here.
ModelTables capabilityModelTables()
{
    // Names taken from keys() come in no particular order, because QHash does not keep one. Sort
    // them before comparing or displaying. The lists made by toList() keep their written order.
    return {{QStringLiteral("logo after upload"), logoModels().models()},
            {QStringLiteral("adjustable LED"), ledModels()},
            {QStringLiteral("adjustable brightness"), brightnessModels()},
            {QStringLiteral("device version"), versionModels()},
            {QStringLiteral("pages"), pagesModels()},
            {QStringLiteral("unsupported pages"), DeviceDatasheet::getUnsupportedPagesDevices()},
            {QStringLiteral("motion graphs"), motionRules().models()},
            {QStringLiteral("card grids"), cardGrids().keys()},
            {QStringLiteral("default brightness"), brightnessDefaults().keys()},
            {QStringLiteral("default light brightness"), {QStringLiteral("Pulvern15B3")}}};
}
