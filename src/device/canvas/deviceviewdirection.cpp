/*
 * Looks a model name up in fixed sets to decide whether it gets a device view, which display
 * direction that view uses and how its switch control is treated. forModel tries direction 2, then
 * 0, then 3, and the first match wins; the family from DeviceDatasheet can settle directions 2 and
 * 0 for a name that is not listed. The switch queries go by name alone. The only state is the
 * sets, each built on the first call that needs it and constant afterwards.
 */
#include "deviceviewdirection.h"

#include "devicedatasheet.h"
#include "modelidentifiers.h"

#include <QSet>

namespace {
// Models laid out in direction 2; families 10 and 13 join them.
const QSet<QString> &directionTwo()
{
    // Names match whole and case-sensitively, so each spelling needs its own entry:
    // "Qeltra-Luntra" and "Qeltra-Luntra " with a trailing space are two entries, and trimming one
    // would turn that model away unless its family matched. Look-alikes can also belong to
    // different sets: "Morskal" is here, "Morskal_1V3" in directionZero and "Morskal-1" in
    // directionThree.
    static const QSet<QString> models{
    QStringLiteral("Orvane[Tavrik]"), QStringLiteral("Hulmet"), QStringLiteral("TavrikV3"),
    QStringLiteral("Wrenfall-OV4"), QStringLiteral("skarnolTavrikV3"), QStringLiteral("DwimmelTavrikV3"),
    QStringLiteral("HalbrennVision02_TavrikV3"), QStringLiteral("Dramvel550V3"), QStringLiteral("PlondaV25"),
    QStringLiteral("PlaskirPlonda"), QStringLiteral("PlondaV25E"), QStringLiteral("PlondaV3"),
    QStringLiteral("Wrenfall-OV3"), QStringLiteral("Pulvern15B3"), QStringLiteral("TavrikV3E"),
    QStringLiteral("PlaskirTavrikV3"), QStringLiteral("NuvarekTavrikV3"), QStringLiteral("Teskar"),
    QStringLiteral("OskarvenVindal32"), QStringLiteral("TeskarE"), QStringLiteral("Trumvel032"),
    QStringLiteral("Vindal32"), QStringLiteral("Tiburno-Ebbrath01"), QStringLiteral("Qeltra-Luntra"),
    QStringLiteral("Wrenfall-OV2"), QStringLiteral("OskarvenVindal6"), QStringLiteral("Luntra-R"),
    QStringLiteral("Pomdrel"), QStringLiteral("SibrowPro"), QStringLiteral("SibrowProUS"),
    QStringLiteral("Wrenfall-X85 PRO"), QStringLiteral("SibrowProWUS"), QStringLiteral("SibrowProEU"),
    QStringLiteral("PlaskirSibrowPro"), QStringLiteral("Qeltra-Luntra "), QStringLiteral("HalbrennS2"),
    QStringLiteral("PlaskirLuntra"), QStringLiteral("OV12LuntraV25"), QStringLiteral("Ruvessa002"),
    QStringLiteral("yentroLuntra"), QStringLiteral("Tovrin75"), QStringLiteral("ARDULENLuntra"),
    QStringLiteral("KALVETTIDIALV25"), QStringLiteral("Ebbrath06A"), QStringLiteral("Qeltra-LuntraE "),
    QStringLiteral("NIMBREL_TM_CPLuntra"), QStringLiteral("Dramvel-551"), QStringLiteral("Pulvern16Luntra"),
    QStringLiteral("Pulvern16LuntraV25"), QStringLiteral("Zorbel-TWOV25"), QStringLiteral("Zorbel-TWO"),
    QStringLiteral("Qeltra-LuntraE"), QStringLiteral("Bemarro61"), QStringLiteral("Trumvel03"),
    QStringLiteral("Trumvel03E"), QStringLiteral("Trumvel03R"), QStringLiteral("Trumvel03V25"),
    QStringLiteral("Trumvel03EV25"), QStringLiteral("Trumvel03RV25"), QStringLiteral("BrimwellProKB"),
    QStringLiteral("Pom-drel"), QStringLiteral("Qeltra-Yabbet"), QStringLiteral("Tavrik Brelon"),
    QStringLiteral("NIMBREL_TM_CPYabbet"), QStringLiteral("OskarvenVindal10"), QStringLiteral("SorquelSaquenG"),
    QStringLiteral("skarnolYabbet"), QStringLiteral("YabbetPro"), QStringLiteral("SorquelSaquenGMax"),
    QStringLiteral("Wrenfall-OV1"), QStringLiteral("YabbetProE"), QStringLiteral("Fostrum-001"),
    QStringLiteral("NIMBREL_TM_CPYabbetP"), QStringLiteral("Kestor8"), QStringLiteral("PlaskirYabbetPro"),
    QStringLiteral("Trumvel05Pro"), QStringLiteral("Trumvel05EPro"), QStringLiteral("HalbrennS3"),
    QStringLiteral("PlaskirYabbet"), QStringLiteral("ZorbelPRO"), QStringLiteral("YabbetV25"),
    QStringLiteral("Trumvel05EV25"), QStringLiteral("Trumvel05V25"), QStringLiteral("Trumvel05RV25"),
    QStringLiteral("Pulvern10YabbetV25"), QStringLiteral("OV14YabbetV25"), QStringLiteral("Qeltra-YabbetE"),
    QStringLiteral("Hexmoor10"), QStringLiteral("Ruvessa003Device"), QStringLiteral("Varnisk"),
    QStringLiteral("Qeltra-Zorpin"), QStringLiteral("Orvane[TavrikV2]"), QStringLiteral("TavrikV25"),
    QStringLiteral("BrimwellPro"), QStringLiteral("Dramvel-550"), QStringLiteral("HalbrennVision02"),
    QStringLiteral("Farnholt"), QStringLiteral("Kestor6"), QStringLiteral("Kestor6-Pro"), QStringLiteral("Kestor6D"),
    QStringLiteral("Bemarro35"), QStringLiteral("MorlendTavrik-ARA"), QStringLiteral("MorlendTavrik_O"),
    QStringLiteral("Orvane[Pelkon]"), QStringLiteral("Orvane[Moskiv]"), QStringLiteral("Qeltra-Gorvat"),
    QStringLiteral("Tavrik Noltic"), QStringLiteral("Dramvel-553"), QStringLiteral("kelvornGorvat"),
    QStringLiteral("HalbrennS1"), QStringLiteral("Brennic2"), QStringLiteral("ZorbelNEO"), QStringLiteral("Vandrel"),
    QStringLiteral("OV16GorvatV25"), QStringLiteral("Qeltra-GorvatE"), QStringLiteral("NIMBREL_TM_CPGorvat"),
    QStringLiteral("kelvornGorvatR"), QStringLiteral("kelvornGorvatE"), QStringLiteral("PlaskirGorvat"),
    QStringLiteral("orvaneMoskiv"), QStringLiteral("Trumvel815"), QStringLiteral("Brumwick"),
    QStringLiteral("Lunkett-1"), QStringLiteral("Pulvern183"), QStringLiteral("SKELVAN"), QStringLiteral("Morskal"),
    QStringLiteral("MorlendMoskiv_Yardell"), QStringLiteral("Orvane[KazzikD]"),
    QStringLiteral("OrvaneKazzikDCHDevice"), QStringLiteral("VizezoV3"), QStringLiteral("VizezoV3-E"),
    QStringLiteral("VizezoPro"), QStringLiteral("VizezoPro-E"), QStringLiteral("NIMBREL_TM_CPVizezoP"),
    QStringLiteral("PlaskirVizezoV3"), QStringLiteral("NuvarekVizezoV3"), ModelIdentifiers::yestromHarnvel,
    QStringLiteral("Trumvel01E"), QStringLiteral("QuandrelD3"), QStringLiteral("Pulvern12P8"),
    QStringLiteral("Korvain-5539"), QStringLiteral("Orvane[QuibelD]"), QStringLiteral("Noltic"),
    QStringLiteral("TeskarMini"), QStringLiteral("TeskarMiniW"), QStringLiteral("Qeltra-Orbelk-Dialpod"),
    QStringLiteral("Qeltra-Orbelk-KeyPad"), QStringLiteral("VirtualOrvane"), QStringLiteral("VEMLOST")};
    return models;
}

// Models laid out in direction 0; family 2 joins them.
const QSet<QString> &directionZero()
{
    // Built once and handed out by reference, so a lookup copies nothing.
    static const QSet<QString> models{
    QStringLiteral("SturvelKN"), ModelIdentifiers::trusselkBraddow, QStringLiteral("Hexmoor15"),
    QStringLiteral("OskarvenVindal15"), QStringLiteral("SorquelSaquen"), QStringLiteral("ARDULENTavrikSV3"),
    QStringLiteral("Pulvern115V3"), QStringLiteral("Pestow"), QStringLiteral("KivvelE"),
    QStringLiteral("PlaskirKivvel"), QStringLiteral("Trumvel153_TavrikSV3"), QStringLiteral("Trumvel153E_TavrikSV3"),
    QStringLiteral("Trumvel153E_Plus"), QStringLiteral("Trumvel153R_TavrikSV3"),
    QStringLiteral("TiburnoEbbrath03AV3Device"), QStringLiteral("Ruvessa001V3Device"), QStringLiteral("Ebbrath03A"),
    QStringLiteral("TavrikS-R"), QStringLiteral("Zorbel-ONETavrikSV3"), QStringLiteral("PlaskirTavrikSV3"),
    QStringLiteral("SturvelV3"), QStringLiteral("Morskal_1V3"), QStringLiteral("HalbrennTavriksV3")};
    return models;
}

// Models laid out in direction 3. No family joins them, so a further model gets this direction
// only by being listed here.
const QSet<QString> &directionThree()
{
    // "Trumvel153" is here while "Trumvel153_TavrikSV3" is in directionZero, so a suffix is enough
    // to change the direction.
    static const QSet<QString> models{
    QStringLiteral("Morskal-1"), QStringLiteral("Lunkett-2"), QStringLiteral("KALVETTI-STREAM"),
    QStringLiteral("BrimwellProV2"), QStringLiteral("Korvain-554"), QStringLiteral("Zorbel-ONE"),
    QStringLiteral("Sturvel"), QStringLiteral("HalbrennVision01"), QStringLiteral("Tiburno-Ebbrath03A"),
    QStringLiteral("Trumvel153"), QStringLiteral("Trumvel153E"), QStringLiteral("Trumvel153R"),
    QStringLiteral("Pulvern115"), QStringLiteral("Gwendral"), QStringLiteral("BRAZZEL_Kestor15"),
    QStringLiteral("Gastrel_Kestor15"), QStringLiteral("MorlendTavrikS-ARA")};
    return models;
}

// Models whose switch control is shown. Each is also listed in directionTwo, so forModel answers 2
// for it; a name added only here would have a switch setting but, unless its family matched, no
// view.
const QSet<QString> &switchShown()
{
    static const QSet<QString> models{
    QStringLiteral("Orvane[KazzikD]"), QStringLiteral("OrvaneKazzikDCHDevice"), QStringLiteral("VizezoV3"),
    QStringLiteral("VizezoV3-E"), QStringLiteral("VizezoPro"), QStringLiteral("VizezoPro-E"),
    QStringLiteral("NIMBREL_TM_CPVizezoP"), QStringLiteral("PlaskirVizezoV3"), QStringLiteral("NuvarekVizezoV3"),
    ModelIdentifiers::yestromHarnvel, QStringLiteral("Trumvel01E"), QStringLiteral("QuandrelD3"),
    QStringLiteral("Pulvern12P8"), QStringLiteral("Korvain-5539")};
    return models;
}
}

// The order of the tests is the order of precedence: a model of family 10 or 13 gets 2 even if a
// later set names it, and a model of family 2 gets 0 even if directionThree names it.
int DeviceViewDirection::forModel(const QString &model)
{
    const DeviceOriginType family = DeviceDatasheet::getOriginType(model);
    if (directionTwo().contains(model) || family == 10 || family == 13)
        return 2;
    if (directionZero().contains(model) || family == 2)
        return 0;
    if (directionThree().contains(model))
        return 3;
    // Neither the name nor the family matched. The value is negative because 0 is a valid
    // direction, so a caller must compare with refused and not test for zero.
    return refused;
}

// The family is not asked: an unlisted model that has its view through family 10 or 13 answers
// false here.
bool DeviceViewDirection::showsSwitchControl(const QString &model) { return switchShown().contains(model); }

// Not the opposite of showsSwitchControl: "Noltic" is hidden, "VizezoV3" is shown, and "TavrikV3"
// answers false to both. The two names below must stay out of switchShown, or a model would answer
// true to both.
bool DeviceViewDirection::hidesSwitchControl(const QString &model)
{
    return model == QLatin1String("Noltic") || model == QLatin1String("Orvane[QuibelD]");
}
