/*
 * Turns fixed tables of device model names into string lists and combines them into the wider
 * lists that allow rules start from. A caller picks a table by enumerator; its strings are
 * converted on first use and kept for the rest of the run, and callers get implicitly shared
 * copies they may change freely. The combining functions join lists in a set order and take models
 * out by exact name. Nothing is sorted, trimmed or deduplicated along the way, so the spelling,
 * order and repeats of the rows reach the callers unchanged.
 */
#include "actionlibrarymodels.h"
#include "modelidentifiers.h"

#include <iterator>

namespace {
// Ebbrath03A stands here twice, and the count of 86 includes both rows. Pomdrel and the two
// Qeltra-Orbelk models are also in groupD, so a list joined from both groups names them twice.
// Code that counts entries or removes just the first match would go wrong on such lists.
const char *const groupA[] = {
    "Orvane[Tavrik]", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "DwimmelTavrikV3", "TeskarMini",
    "TeskarMiniW", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlaskirPlonda", "PlondaV25E",
    "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3",
    "PlaskirTeskar", "Teskar", "OskarvenVindal32", "TeskarE", "Trumvel032", "Vindal32", "Tiburno-Ebbrath01",
    "Ebbrath03A", "Orvane[TavrikV2]", "TavrikV25", "BrimwellPro", "Dramvel-550", "HalbrennVision02",
    "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O",
    "Orvane[TavrikS]", "Hulmet", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", "Tovrin75",
    ModelIdentifiers::trusselkBraddow, "Hexmoor15", "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3",
    "Pulvern115V3",
    "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus", "Trumvel153R_TavrikSV3",
    "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R", "Morskal-1", "Lunkett-2",
    "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "Zorbel-ONE", "Zorbel-ONETavrikSV3",
    "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3", "HalbrennTavriksV3", "Sturvel", "HalbrennVision01",
    "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral",
    "BRAZZEL_Kestor15", "Gastrel_Kestor15", "MorlendTavrikS-ARA", "Pomdrel", "Orvane[Pelkon]",
    "Orvane-Vaskro", "Qeltra-Orbelk-Dialpod", "Qeltra-Orbelk-KeyPad", "VirtualOrvane",
};
// The count catches a lost comma, which C++ accepts silently by joining neighbouring literals:
// without the comma after "TavrikV3" the table would hold "TavrikV3Wrenfall-OV4" and only 85 rows,
// and the build would stop here. Adding or removing a row therefore means changing the number too.
// The same holds for the check under each table below.
static_assert(std::size(groupA) == 86);

// All nine rows are repeated in systemExtra and in keypadOnly. The tables are independent, so a
// model added here does not reach those two by itself.
const char *const groupB[] = {
    "Orvane[Moskiv]", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183", "SKELVAN",
    "Morskal", "MorlendMoskiv_Yardell",
};
static_assert(std::size(groupB) == 9);

// The last six rows, from SibrowPro to PlaskirSibrowPro, are in groupD as well, so allModels()
// holds each of them twice. "Noltic" is a different model from groupD's "Tavrik Noltic": names are
// compared whole, and removing the first leaves the second in place.
const char *const groupC[] = {
    "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
    "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", ModelIdentifiers::yestromHarnvel, "Trumvel01E",
    "QuandrelD3", "Dasvin", "PLENVARDevice", "FellorinPlayDeck", "Pulvern12P8", "Korvain-5539",
    "Orvane[QuibelD]", "Noltic", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS",
    "SibrowProEU", "PlaskirSibrowPro",
};
static_assert(std::size(groupC) == 25);

// Some names differ only by a trailing space: "Qeltra-Luntra" and "Qeltra-Luntra ",
// "Qeltra-LuntraE" and "Qeltra-LuntraE ". Each is a row of its own and counts towards the 86.
// Trimming or tidying the strings would merge them and stop the spaced names from matching.
const char *const groupD[] = {
    "Qeltra-Luntra", "OskarvenVindal6", "Luntra-R", "Pestow", "KivvelE", "PlaskirKivvel", "Pomdrel",
    "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro",
    "Dramvel-551", "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002",
    "yentroLuntra", "Wrenfall-OV2", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
    "NIMBREL_TM_CPLuntra", "ZorbelNEO", "Qeltra-Gorvat", "Tavrik Noltic", "kelvornGorvat", "HalbrennS1",
    "Brennic2", "Vandrel", "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat", "kelvornGorvatR",
    "kelvornGorvatE", "Dramvel-553", "PlaskirGorvat", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWO",
    "Zorbel-TWOV25", "Qeltra-LuntraE", "Bemarro61", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25",
    "Trumvel03EV25", "Trumvel03RV25", ModelIdentifiers::brimwellProKB, "Qeltra-Yabbet", "Tavrik Brelon",
    "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG", "skarnolYabbet", "YabbetPro",
    "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8",
    "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "PlaskirYabbet", "ZorbelPRO",
    "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25", "Pulvern10YabbetV25", "OV14YabbetV25",
    "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device", "Varnisk", "Qeltra-Zorpin", "VEMLOST",
    "Qeltra-Orbelk-Dialpod", "Qeltra-Orbelk-KeyPad",
};
static_assert(std::size(groupD) == 86);

// This group is not part of allModels(), so a rule built on that list does not cover these two
// models.
const char *const groupE[] = {
    "Orvane[Drunel]", "Falbrin_HOME",
};
static_assert(std::size(groupE) == 2);

// Made of the nine models of groupB followed or interleaved with the 14 of gorvatGroup, 23 in all.
// The 14 are in groupD already, so appending this table to a list that contains groupD repeats
// them, while the groupB models are new to A + C + D.
const char *const systemExtra[] = {
    "Orvane[Moskiv]", "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1",
    "Brennic2", "ZorbelNEO", "Vandrel", "OV16GorvatV25", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
    "kelvornGorvatR", "kelvornGorvatE", "PlaskirGorvat", "orvaneMoskiv", "Trumvel815", "Brumwick",
    "Lunkett-1", "Pulvern183", "SKELVAN", "Morskal", "MorlendMoskiv_Yardell",
};
static_assert(std::size(systemExtra) == 23);

// Holds 21 of the 25 models of groupC, leaving out PLENVARDevice, FellorinPlayDeck,
// Orvane[QuibelD] and Noltic, and adds Pestow, KivvelE and PlaskirKivvel from groupD. Unlike
// obsExclusions it also names the six SibrowPro keyboards.
const char *const obsStoreExclusions[] = {
    "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
    "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3", ModelIdentifiers::yestromHarnvel, "Trumvel01E",
    "QuandrelD3", "Dasvin", "Pulvern12P8", "Korvain-5539", "Pestow", "KivvelE", "PlaskirKivvel", "SibrowPro",
    "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro",
};
static_assert(std::size(obsStoreExclusions) == 24);

// Matching is by whole name, so "Morskal" and "Lunkett-1" take out the groupB models while
// "Morskal-1" and "Lunkett-2" of groupA stay allowed.
const char *const obsExclusions[] = {
    "Bemarro61", "Morskal", "Lunkett-1", "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E",
    "VizezoPro", "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
    ModelIdentifiers::yestromHarnvel, "Trumvel01E", "QuandrelD3", "Dasvin", "Pestow", "KivvelE", "PlaskirKivvel",
};
static_assert(std::size(obsExclusions) == 19);

// Contains all 37 rows of the information table plus ten others, among them Morskal, Hulmet and
// Bemarro61. Ebbrath03A is listed once here, yet both of its entries from groupA go, because
// without() removes every occurrence.
const char *const liveChatExclusions[] = {
    "Morskal", "Lunkett-1", "Orvane[TavrikS]", "Hulmet", "OskarvenVindal15", "Orvane[TavrikSV3]",
    "Fostrum-002", "SturvelKN", ModelIdentifiers::trusselkBraddow, "Hexmoor15", "SorquelSaquen", "ARDULENTavrikSV3",
    "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel", "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3",
    "Trumvel153E_Plus", "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device",
    "Ebbrath03A", "TavrikS-R", "Morskal-1", "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554",
    "Bemarro61", "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3",
    "HalbrennTavriksV3", "Sturvel", "HalbrennVision01", "MorlendTavrikS-ARA", "Tiburno-Ebbrath03A",
    "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15",
    "Gastrel_Kestor15",
};
static_assert(std::size(liveChatExclusions) == 47);

// The split between this table and the next marks the place where superHotkeyModels() may insert
// Dramvel550V3. A row moved across the split changes its position relative to that entry.
// Dramvel550V3 must stay out of both tables, or every edition would get it.
const char *const superHotkeyHead[] = {
    "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
    "skarnolYabbet", "Qeltra-YabbetE", "Hexmoor10", "YabbetPro", "SorquelSaquenGMax", "YabbetProE",
    "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro",
    "HalbrennS3", "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25",
    "TavrikV3", "TavrikV3E", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "skarnolTavrikV3",
    "OskarvenVindal15", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", ModelIdentifiers::trusselkBraddow, "Hexmoor15",
    "SorquelSaquen", "ARDULENTavrikSV3", "Pulvern115V3", "Pestow", "KivvelE", "PlaskirKivvel",
    "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3",
    "Morskal_1V3", "HalbrennTavriksV3", "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
    "Trumvel153R_TavrikSV3", "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1",
    "Vandrel", "Brennic2", "ZorbelNEO", "OV16GorvatV25", "NIMBREL_TM_CPGorvat", "Qeltra-GorvatE",
    "kelvornGorvatR", "kelvornGorvatE", "PlaskirGorvat", "Lunkett-2", "Pulvern115", "Pulvern183",
    "Pulvern16Luntra", "Pulvern12P8", "Pulvern16LuntraV25", "Pulvern10YabbetV25", "Pulvern15B3",
    "PlaskirTeskar", "Teskar", "TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32", "TeskarMini",
    "TeskarMiniW",
};
static_assert(std::size(superHotkeyHead) == 82);

// PlaskirSibrowPro is absent although the other five SibrowPro keyboards are listed, because
// superHotkeyModels() adds it according to the edition. Putting it here would give it to every
// edition and twice to most of them.
const char *const superHotkeyTail[] = {
    "PlondaV25", "PlondaV25E", "PlondaV3", "PlaskirPlonda", "Ruvessa003Device", "Qeltra-Luntra ",
    "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Luntra-R",
    "Pomdrel", "SibrowPro", "Tovrin75", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
    "PlaskirTavrikV3", "NuvarekTavrikV3", "Qeltra-LuntraE", "OV14YabbetV25", "Zorbel-TWOV25", "PLENVARDevice",
    "Dasvin", "FellorinPlayDeck",
};
static_assert(std::size(superHotkeyTail) == 27);

// The same 28 models stand in groupD as one unbroken run from Qeltra-Yabbet to Ruvessa003Device. A
// model added to that run has to be added here separately if it is to count for this list.
const char *const toolboxMicrophone[] = {
    "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
    "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001",
    "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3",
    "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25",
    "Pulvern10YabbetV25", "OV14YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device",
};
static_assert(std::size(toolboxMicrophone) == 28);

// Not disjoint from the knob table: Pomdrel is in both, so finding a model here does not rule out
// a match there.
const char *const keypadOnly[] = {
    "Orvane[Tavrik]", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "TeskarMini", "TeskarMiniW",
    "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlondaV25E", "PlondaV3",
    "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3",
    "Teskar", "OskarvenVindal32", "TeskarE", "Trumvel032", "Vindal32", "Tiburno-Ebbrath01",
    "Orvane[TavrikV2]", "TavrikV25", "BrimwellPro", "Dramvel-550", "HalbrennVision02", "Farnholt", "Kestor6",
    "Kestor6-Pro", "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O", "Pomdrel",
    "Orvane[Pelkon]", "Orvane[Moskiv]", "orvaneMoskiv", "Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183",
    "MorlendMoskiv_Yardell", "SKELVAN", "Morskal", "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3",
    "VizezoV3-E", "VizezoPro", "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
    ModelIdentifiers::yestromHarnvel, "Trumvel01E", "QuandrelD3", "Pulvern12P8", "Korvain-5539", "Orvane[QuibelD]",
    "Noltic", "Orvane-Vaskro", "VirtualOrvane",
};
static_assert(std::size(keypadOnly) == 65);

// Every row comes from groupA, and none of the names written out here occurs in keypadOnly or
// knob.
const char *const information[] = {
    "SturvelKN", ModelIdentifiers::trusselkBraddow, "Hexmoor15", "OskarvenVindal15", "SorquelSaquen",
    "ARDULENTavrikSV3",
    "Pulvern115V3", "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
    "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A", "TavrikS-R",
    "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Sturvel", "Tiburno-Ebbrath03A",
    "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115", "Morskal-1", "Lunkett-2", "KALVETTI-STREAM",
    "BrimwellProV2", "Korvain-554", "Morskal_1V3", "HalbrennTavriksV3", "HalbrennVision01",
    "MorlendTavrikS-ARA", "Gwendral", "BRAZZEL_Kestor15", "Gastrel_Kestor15",
};
static_assert(std::size(information) == 37);

// Holds the models of groupD in another order. One row is written differently: "BrimwellProKB" is
// a literal here, while groupD takes ModelIdentifiers::brimwellProKB, so a change of that constant
// does not reach this row.
const char *const knob[] = {
    "Qeltra-Luntra", "OskarvenVindal6", "Luntra-R", "Pestow", "KivvelE", "PlaskirKivvel", "Pomdrel",
    "SibrowPro", "SibrowProWUS", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProEU", "PlaskirSibrowPro",
    "Qeltra-Luntra ", "HalbrennS2", "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "yentroLuntra",
    "Wrenfall-OV2", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
    "NIMBREL_TM_CPLuntra", "Dramvel-551", "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWO",
    "Zorbel-TWOV25", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25",
    "Trumvel03EV25", "Trumvel03RV25", "BrimwellProKB", "Qeltra-Yabbet", "Tavrik Brelon",
    "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG", "skarnolYabbet", "YabbetPro",
    "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8",
    "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "PlaskirYabbet", "ZorbelPRO",
    "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25", "Pulvern10YabbetV25", "OV14YabbetV25",
    "Qeltra-YabbetE", "Hexmoor10", "Ruvessa003Device", "Varnisk", "Qeltra-Zorpin", "VEMLOST", "Bemarro61",
    "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "OV16GorvatV25",
    "Brennic2", "ZorbelNEO", "Vandrel", "PlaskirGorvat", "kelvornGorvatE", "kelvornGorvatR",
    "Qeltra-Orbelk-Dialpod", "Qeltra-Orbelk-KeyPad", "NIMBREL_TM_CPGorvat", "Qeltra-GorvatE",
};
static_assert(std::size(knob) == 86);

// A subset of both groupD and knob. All 14 models are in systemExtra too, so a new one usually
// concerns four tables.
const char *const gorvatGroup[] = {
    "Dramvel-553", "Qeltra-Gorvat",  "Tavrik Noltic",  "kelvornGorvat",  "HalbrennS1",     "ZorbelNEO",     "Brennic2",
    "Vandrel",     "OV16GorvatV25",  "PlaskirGorvat",  "kelvornGorvatE", "kelvornGorvatR", "Qeltra-GorvatE",
    "NIMBREL_TM_CPGorvat",
};
static_assert(std::size(gorvatGroup) == 14);

// Six models that groupC and groupD both contain. In superHotkeyTail only the first five of them
// in name appear, since PlaskirSibrowPro depends on the edition there.
const char *const sibrowProFamily[] = {
    "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro",
};
static_assert(std::size(sibrowProFamily) == 6);

// Each table's list is made once: the lists handed out (one per action row of the library) share
// its strings instead of holding copies.
template<const auto &rows>
const QStringList &toList()
{
    // Each table passed as template argument makes its own instantiation and so its own static
    // list. The language guarantees that the initializer runs once, even when several threads
    // arrive together. Passing the table by reference keeps its array type, which std::size and
    // the range-for below need; a plain pointer would lose the length.
    static const QStringList models = [] {
        QStringList made;
        // The final size is known, so one allocation is enough; groupA, for instance, reserves 86
        // places.
        made.reserve(qsizetype(std::size(rows)));
        for (const char *row : rows)
            made.append(QString::fromUtf8(row));
        return made;
    }();
    // The reference stays valid until the statics are destroyed at program exit, and the list is
    // const, so the shared original cannot be altered through it.
    return models;
}
}

namespace ActionLibraryModels {
// Returns by value, which copies only a handle to the shared data. A caller that changes its copy
// detaches it first, and the static list behind it keeps its rows.
QStringList list(List which)
{
    // There is no default case on purpose of coverage: compilers that check enum switches can then
    // warn when a new enumerator has no table.
    switch (which) {
    case List::GroupA: return toList<groupA>();
    case List::GroupB: return toList<groupB>();
    case List::GroupC: return toList<groupC>();
    case List::GroupD: return toList<groupD>();
    case List::GroupE: return toList<groupE>();
    case List::SystemExtra: return toList<systemExtra>();
    case List::ObsStoreExclusions: return toList<obsStoreExclusions>();
    case List::ObsExclusions: return toList<obsExclusions>();
    case List::LiveChatExclusions: return toList<liveChatExclusions>();
    case List::SuperHotkeyHead: return toList<superHotkeyHead>();
    case List::SuperHotkeyTail: return toList<superHotkeyTail>();
    case List::ToolboxMicrophone: return toList<toolboxMicrophone>();
    case List::KeypadOnlyTab: return toList<keypadOnly>();
    case List::InformationTab: return toList<information>();
    case List::KnobTab: return toList<knob>();
    case List::GorvatGroup: return toList<gorvatGroup>();
    case List::SibrowProFamily: return toList<sibrowProFamily>();
    }
    // Every enumerator returns above, so this is reached only with a value cast from outside the
    // enum.
    return {};
}

// The joined list is built on the first call and then shared like the single tables.
QStringList allModels()
{
    // Gives 86 + 9 + 25 + 86 = 206 entries, which is more than the number of models, since some
    // stand in two groups or twice in one.
    static const QStringList models = list(List::GroupA) + list(List::GroupB) + list(List::GroupC) + list(List::GroupD);
    return models;
}

// Editions are compared exactly, including case. The tables give 82 + 27 = 109 entries:
// "FIRE_GREVANTH" gets just these, "Voskelm" gets both extra models and so 111, and any other
// edition gets PlaskirSibrowPro alone and so 110.
QStringList superHotkeyModels(const QString &edition)
{
    // A shared copy; the first append below detaches it, so the static head list does not grow
    // from call to call.
    QStringList models = list(List::SuperHotkeyHead);
    if (edition == QLatin1String("Voskelm"))
        models.append(QStringLiteral("Dramvel550V3"));
    // Has to follow the conditional append above and precede the one below, which keeps
    // Dramvel550V3 between the two tables and PlaskirSibrowPro at the end.
    models += list(List::SuperHotkeyTail);
    if (edition != QLatin1String("FIRE_GREVANTH"))
        models.append(QStringLiteral("PlaskirSibrowPro"));
    return models;
}

// Works on its by-value copy, so the caller's list stays as it was. The order of the remaining
// models is kept.
QStringList without(QStringList models, const QStringList &removed)
{
    // A name that is not in the list is skipped without effect. All entries equal to it go, so
    // removing "SibrowPro" from allModels() would take out two entries and leave "SibrowProUS"
    // alone.
    for (const QString &model : removed)
        models.removeAll(model);
    return models;
}
}
