/*
 * Decides from one report what is to happen, without touching a key: dispatch finds the model's
 * route, then fills in how the key is looked up, which protocol it runs and any effect beside it.
 * Each route tries its special codes and knobs before it treats the code as a plain key, so the
 * order of the tests matters. The model sets and tables are constant, and nothing is remembered
 * between reports; modes and switches arrive inside the report. The two test-device functions
 * build the same kind of result without a route.
 */
#include "keyrouting.h"

#include "devicedatasheet.h"
#include "modelidentifiers.h"

#include <QHash>
#include <QSet>

namespace KeyRouting {
namespace {

// One row of the route table. A family or a name is enough to match, and either list may be empty.
struct RouteModels
{
    Route route;
    QSet<int> families;
    QSet<QString> models;
};

// These take the VizezoLegacy route whatever the firmware flag says.
const QSet<QString> vizezoLegacyAlways{QStringLiteral("Noltic"), QStringLiteral("Pulvern12P8"),
                                       QStringLiteral("Korvain-5539"), QStringLiteral("Orvane[QuibelD]")};
// These take the VizezoLegacy route only while the firmware flag is false. They are also in
// vizezoNew, so setting the flag moves them to the Vizezo route.
const QSet<QString> vizezoOldFirmware{QStringLiteral("Orvane[KazzikD]"), QStringLiteral("OrvaneKazzikDCHDevice"),
                                      QStringLiteral("QuandrelD3")};
// These names count only with the firmware flag set. vizezoPageCodes and vizezoModeCodes split
// this set between them; a model added here but to neither of those would, outside family 13, have
// its keys but no mode or page codes.
const QSet<QString> vizezoNew{
    QStringLiteral("Orvane[KazzikD]"), QStringLiteral("OrvaneKazzikDCHDevice"), QStringLiteral("VizezoV3"),
    QStringLiteral("VizezoV3-E"), QStringLiteral("VizezoPro"), QStringLiteral("VizezoPro-E"),
    QStringLiteral("NIMBREL_TM_CPVizezoP"), QStringLiteral("PlaskirVizezoV3"), QStringLiteral("NuvarekVizezoV3"),
    ModelIdentifiers::yestromHarnvel, QStringLiteral("Trumvel01E"), QStringLiteral("QuandrelD3")};
// Tavrik-route models that report each press once.
const QSet<QString> tavrikSingleReport{QStringLiteral("Bemarro35"),      QStringLiteral("Morskal"),
                                       QStringLiteral("SKELVAN"),        QStringLiteral("Orvane[Tavrik]"),
                                       QStringLiteral("Orvane[Pelkon]"), QStringLiteral("Tiburno-Ebbrath01")};
// These get the side buttons of family 10 by name. They must also stay listed under Route::Tavrik,
// the only route that handles side buttons.
const QSet<QString> teskarSideButtons{QStringLiteral("TeskarMini"), QStringLiteral("TeskarMiniW")};
// On the LuntraSingle route these two use the three extra buttons as keys, where the other models
// switch profiles with them.
const QSet<QString> qeltraLuntraPair{QStringLiteral("Qeltra-Luntra"), QStringLiteral("Qeltra-LuntraE")};
const QSet<QString> vizezoPageCodes{QStringLiteral("Orvane[KazzikD]"), QStringLiteral("OrvaneKazzikDCHDevice")};
const QSet<QString> vizezoModeCodes{
    QStringLiteral("VizezoV3"), QStringLiteral("VizezoV3-E"), QStringLiteral("VizezoPro"), QStringLiteral("VizezoPro-E"),
    QStringLiteral("NIMBREL_TM_CPVizezoP"), QStringLiteral("Trumvel01E"), ModelIdentifiers::yestromHarnvel,
    QStringLiteral("NuvarekVizezoV3"), QStringLiteral("PlaskirVizezoV3"), QStringLiteral("QuandrelD3")};
// No route is chosen by this family, so its models reach plondaButton through their names under
// Route::Tavrik.
constexpr int plondaFamily = 7;
// On the Luntra route these switch profiles with the three extra buttons, where the other models
// run keys.
const QSet<QString> luntraProfileButtons{QStringLiteral("KALVETTIDIALV25"), QStringLiteral("Dramvel-551"),
                                         QStringLiteral("Zorbel-TWOV25"), QStringLiteral("Pulvern16LuntraV25")};

// Routes by model list or family, first match wins; the Vizezo routes depend on the firmware flag.
const QList<RouteModels> &routeTable()
{
    // Rows are tried from the top, so a family in an early row beats a name in a later one: a
    // model of family 2 or 10 is on the Tavrik route even if another row lists it. Names match
    // exactly, trailing space included: "Qeltra-Luntra" reports each press once, while
    // "Qeltra-Luntra " is on the Luntra route with press and release. YabbetPro is reached through
    // family 8 alone.
    static const QList<RouteModels> table{
        {Route::Tavrik, {2, 10},
         {"Orvane[Tavrik]", "Qeltra-Orbelk-KeyPad", "PlaskirTavrikSV3", "Morskal_1V3", "HalbrennTavriksV3", "TavrikV3",
          "Wrenfall-OV4", "skarnolTavrikV3", "TeskarMini", "TeskarMiniW", "DwimmelTavrikV3",
          "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlaskirPlonda", "PlondaV25E", "PlondaV3",
          "Wrenfall-OV3", "Pulvern15B3", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "Tiburno-Ebbrath01",
          "Orvane[TavrikV2]", "TavrikV25", "BrimwellPro", "SKELVAN", "Morskal", "Dramvel-550", "HalbrennVision02",
          "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O",
          "Orvane[Pelkon]"}},
        {Route::Pestow, {}, {"Pestow", "KivvelE", "PlaskirKivvel"}},
        {Route::TavrikSDirect, {},
         {"TavrikS-R", "HalbrennVision01", "Gwendral", "MorlendTavrikS-ARA", "BRAZZEL_Kestor15", "Lunkett-2",
          "Morskal-1", "KALVETTI-STREAM", "BrimwellProV2", "Pulvern115", "Gastrel_Kestor15", "Korvain-554"}},
        {Route::LuntraSingle, {},
         {"Qeltra-Luntra", "Luntra-R", "Pomdrel", "Zorbel-TWO", "Qeltra-LuntraE", "Trumvel03", "Trumvel03E",
          "Trumvel03R", "Pulvern16Luntra", "BrimwellProKB", "Bemarro61"}},
        {Route::Luntra, {},
         {"Qeltra-Luntra ", "OskarvenVindal6", "HalbrennS2", "OV12LuntraV25", "PlaskirLuntra", "Ruvessa002",
          "yentroLuntra", "Wrenfall-OV2", "ARDULENLuntra", "KALVETTIDIALV25", "Ebbrath06A", "Qeltra-LuntraE ",
          "NIMBREL_TM_CPLuntra", "Dramvel-551", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25", "Zorbel-TWOV25",
          "Pulvern16LuntraV25"}},
        {Route::SibrowPro, {},
         {"SibrowPro", "SibrowProUS", "SibrowProEU", "SibrowProWUS", "Wrenfall-X85 PRO", "PlaskirSibrowPro"}},
        {Route::Yabbet, {},
         {"Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
          "skarnolYabbet", "HalbrennS3", "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25",
          "Trumvel05RV25", "Pulvern10YabbetV25", "OV14YabbetV25", "Ruvessa003Device", "Hexmoor10",
          "Qeltra-YabbetE"}},
        {Route::YabbetPro, {8}, {}},
        {Route::Varnisk, {}, {"Varnisk"}},
        {Route::PomDrel, {}, {"Pom-drel"}},
        {Route::Zorpin, {}, {"Qeltra-Zorpin"}},
        {Route::Moskiv, {},
         {"Orvane[Moskiv]", "orvaneMoskiv", "MorlendMoskiv_Yardell", "Trumvel815", "Brumwick", "Lunkett-1",
          "Pulvern183"}},
        {Route::Gorvat, {},
         {"Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Brennic2", "Vandrel",
          "ZorbelNEO", "OV16GorvatV25", "PlaskirGorvat", "kelvornGorvatE", "kelvornGorvatR", "NIMBREL_TM_CPGorvat",
          "Qeltra-GorvatE"}},
    };
    return table;
}

// A knob found by its location. Column and row stay 0 and are not used for the lookup, and -1
// stands for no touch code.
Knob at(int location, int press, int ccw, int cw, const QString &name)
{
    return {location, 0, 0, press, ccw, cw, -1, name + " pressed", name + " CCW", name + " CW", {}};
}

// The Pestow knobs name the press state: "Knob n down" or "Knob n up".
Knob pestowKnob(int location, int press, int ccw, int cw, const QString &name)
{
    Knob knob = at(location, press, ccw, cw, name);
    // knobDispatch looks for this %1 and fills in the direction of the press; texts without it are
    // logged as they are.
    knob.pressLog = name + " %1";
    return knob;
}

// A knob found by its place in the grid: the location -1 is what makes knobDispatch choose the
// grid lookup. The touch text is set only when there is a touch code.
Knob cell(int column, int row, int press, int ccw, int cw, const QString &name, int touch = -1)
{
    return {-1, column, row, press, ccw, cw, touch, name + " pressed", name + " CCW", name + " CW",
            touch < 0 ? QString() : name + " touchscreen pressed"};
}

// The three Luntra knobs; the SibrowPro route keeps their texts under its own press codes.
QList<Knob> luntraKnobs(int press7, int press8, int press9)
{
    return {{7, 0, 0, press7, 0x50, 0x51, -1, "0x35 knob pressed", "0x50 knob CCW", "0x51 knob CW", {}},
            {8, 0, 0, press8, 0x90, 0x91, -1, "0x33 knob pressed", "0x90 knob CCW", "0x91 knob CW", {}},
            {9, 0, 0, press9, 0x60, 0x61, -1, "0x34 knob pressed", "0x60 knob CCW", "J10 knob CW", {}}};
}

// Shared by Yabbet and YabbetPro: four knobs side by side in row 2, each with a touch code from
// 0x40 to 0x43.
QList<Knob> yabbetKnobs()
{
    return {cell(0, 2, 0x37, 0xa0, 0xa1, "Knob 1", 0x40), cell(1, 2, 0x35, 0x50, 0x51, "Knob 2", 0x41),
            cell(2, 2, 0x33, 0x90, 0x91, "Knob 3", 0x42), cell(3, 2, 0x36, 0x70, 0x71, "Knob 4", 0x43)};
}

const QHash<Route, QList<Knob>> &knobTable()
{
    // The same code can mean another knob on another route: 0x35 is column 1 on Yabbet, column 3
    // on Varnisk and location 16 on Pestow. The OrbelkDial knobs carry no texts, because that
    // route logs the key line instead, and the second of them has no press code. A route without
    // knobs needs no entry.
    static const QHash<Route, QList<Knob>> table{
        {Route::Pestow,
         {pestowKnob(18, 0x37, 0xa0, 0xa1, "Knob 1"), pestowKnob(16, 0x35, 0x50, 0x51, "Knob 2"),
          pestowKnob(17, 0x33, 0x90, 0x91, "Knob 3")}},
        {Route::LuntraSingle, luntraKnobs(0x35, 0x33, 0x34)},
        {Route::Luntra, luntraKnobs(0x35, 0x33, 0x34)},
        {Route::SibrowPro, luntraKnobs(0x25, 0x31, 0x30)},
        {Route::Yabbet, yabbetKnobs()},
        {Route::YabbetPro, yabbetKnobs()},
        {Route::Varnisk,
         {cell(0, 2, 0x37, 0xa0, 0xa1, "Knob 1"), cell(3, 2, 0x35, 0x50, 0x51, "Knob 2"),
          cell(2, 2, 0x33, 0x90, 0x91, "Knob 3"), cell(1, 2, 0x36, 0x70, 0x71, "Knob 4")}},
        {Route::Zorpin,
         {cell(0, 2, 0x33, 0x90, 0x91, "J5 knob"), cell(0, 1, 0x34, 0x60, 0x61, "J6 knob"),
          cell(5, 2, 0x32, 0x80, 0x81, "J7 knob"), cell(0, 0, 0x35, 0x50, 0x51, "J8 knob"),
          cell(5, 0, 0x37, 0xa0, 0xa1, "J9 knob"), cell(5, 1, 0x36, 0x70, 0x71, "J10 knob")}},
        {Route::Gorvat, {at(18, 0x23, 0x32, 0x33, "Knob")}},
        {Route::OrbelkDial, {{4, 0, 0, 4, 0x50, 0x51, -1, {}, {}, {}, {}}, {5, 0, 0, -1, 0x60, 0x61, -1, {}, {}, {}, {}}}},
    };
    return table;
}

// Points the dispatch at a knob's key and names the protocol of the code; false when the code is none of its.
bool knobDispatch(const Report &report, Dispatch &out)
{
    // Reads the knobs of out.route, so the route must be set before this is called.
    for (const Knob &knob : knobs(out.route)) {
        QString log;
        if (report.code == knob.press) {
            out.protocol = Protocol::KnobPress;
            log = knob.pressLog.contains("%1") ? knob.pressLog.arg(report.state == 1 ? "down" : "up") : knob.pressLog;
        } else if (report.code == knob.counterClockwise) {
            out.protocol = Protocol::KnobCounterClockwise;
            log = knob.counterClockwiseLog;
        } else if (report.code == knob.clockwise) {
            out.protocol = Protocol::KnobClockwise;
            log = knob.clockwiseLog;
        } else if (report.code == knob.touch) {
            // True although nothing is to run: the code belongs to a knob, and false would let the
            // caller go on and treat it as a key.
            if (report.touchBarMode || !report.touchClick)
                return true; // ignored in touch-bar mode, silent with touch clicks off
            out.protocol = Protocol::KnobTouch;
            log = knob.touchLog;
        } else {
            continue;
        }
        // Only one of the two places is meaningful, and the sign of the location tells which.
        out.lookup = knob.location < 0 ? Lookup::Grid : Lookup::Direct;
        out.location = knob.location;
        out.column = knob.column;
        out.row = knob.row;
        out.knobRule = knobRule(out.route);
        out.keyLog = out.route == Route::OrbelkDial;
        // Empty texts are left out so that no blank line is logged.
        if (!log.isEmpty())
            out.logs << log;
        return true;
    }
    return false;
}

// For models whose codes differ from the key locations: the datasheet translates the code for the
// given model.
void mappedKey(const Report &report, Dispatch &out, Protocol protocol)
{
    out.lookup = Lookup::Mapped;
    out.location = DeviceDatasheet::mapToSoftwareLocation(report.model, report.code);
    out.protocol = protocol;
    out.keyLog = true;
}

// For models whose code is already the key's location.
void directKey(const Report &report, Dispatch &out, Protocol protocol)
{
    out.lookup = Lookup::Direct;
    out.location = report.code;
    out.protocol = protocol;
    out.keyLog = true;
}

// For keys addressed by a zero-based index, which travels in the location field; lookup tells the
// reader which of the two it is.
void indexKey(int index, Dispatch &out, Protocol protocol, bool keyLog)
{
    out.lookup = Lookup::Index;
    out.location = index;
    out.protocol = protocol;
    out.keyLog = keyLog;
}

// Sets only the effect. The Tavrik route still fills in the mapped key afterwards, so a side
// button's dispatch can carry both.
void teskarSideButton(const Report &report, Dispatch &out)
{
    // Releases do nothing, and codes below 33 are ordinary keys. The bound also keeps the
    // subtractions below from going negative.
    if (report.state == 0 || report.code < 33)
        return;
    // The toggle swaps the profile half and the page half of the effects. Code 33 gives index 0,
    // the previous profile, without it and (33 - 30) % 6 = 3, the previous page, with it; code 36
    // gives 3 and 0.
    const quint32 index = report.teskarToggleSwitch ? quint32(report.code - 30) % 6 : quint32(report.code - 33);
    static const Effect effects[] = {Effect::PreviousProfile, Effect::DefaultProfile, Effect::NextProfile,
                                     Effect::PreviousPage, Effect::FirstPage, Effect::NextPage};
    // Guards the array: without the toggle, code 39 gives index 6, which has no effect.
    if (index <= 5)
        out.effect = effects[index];
}

// Codes 37, 48 and 49 of the Luntra routes: the buttons 1 to 3, -1 for any other code.
int luntraButton(int code)
{
    return code == 37 ? 0 : code == 48 ? 1 : code == 49 ? 2 : -1;
}

// Indexed by a button number from 0 to 2, as luntraButton and plondaButton count them.
const Effect profileEffects[] = {Effect::PreviousProfile, Effect::DefaultProfile, Effect::NextProfile};

// Nothing here looks at the state, since these models report a press once: each report of a button
// or key counts as a full press.
void luntraSingle(const Report &report, Dispatch &out)
{
    const int button = luntraButton(report.code);
    if (button >= 0) {
        const bool pair = qeltraLuntraPair.contains(report.model);
        if (button > 0 || pair)
            out.logs << QStringLiteral("Button %1 pressed").arg(button + 1);
        // Code 48 is button 1, so a model of the pair runs the key at index 7 and another model
        // goes to the default profile.
        if (pair)
            indexKey(6 + button, out, Protocol::SingleReport, false);
        else
            out.effect = profileEffects[button];
        return;
    }
    // Knob codes are tried first, because directKey would accept them as locations.
    if (!knobDispatch(report, out))
        directKey(report, out, Protocol::SingleReport);
}

// Unlike luntraSingle, this follows the state: profile buttons act on release, and the other
// buttons give the press and the release a protocol each. A button report with any other state
// does nothing.
void luntra(const Report &report, Dispatch &out)
{
    const int button = luntraButton(report.code);
    if (button >= 0) {
        if (luntraProfileButtons.contains(report.model)) {
            if (report.state == 0)
                out.effect = profileEffects[button];
        } else if (report.state == 1) {
            out.logs << QStringLiteral("Button %1 pressed").arg(button + 1);
            // Keys 6 to 8 follow the three buttons: code 49 is button 2, logged as Button 3 and
            // run at index 8.
            indexKey(6 + button, out, Protocol::ButtonDown, false);
        } else if (report.state == 0) {
            out.logs << QStringLiteral("Button %1 released").arg(button + 1);
            indexKey(6 + button, out, Protocol::ButtonUp, false);
        }
        return;
    }
    if (!knobDispatch(report, out))
        directKey(report, out, Protocol::PressRelease);
}

// The strip codes of touch-bar mode; the sliding and tapping of the Pro models follow their switches.
bool stripCode(const Report &report, bool pro, Dispatch &out)
{
    Effect effect = Effect::None;
    if (report.code == 121 && (!pro || report.touchSlide))
        effect = Effect::StripSlide;
    else if (report.code == 151)
        effect = Effect::StripStart;
    else if ((report.code == 152 || report.code == 153) && (!pro || report.touchClick))
        effect = report.code == 152 ? Effect::StripPress : Effect::StripRelease;
    // False hands the code back to yabbet, which then treats it as a mapped key. This is also what
    // happens to code 121 on a Pro model with sliding switched off.
    if (effect == Effect::None)
        return false;
    out.effect = effect;
    // The strip effects carry the report's state along as their value.
    out.value = report.state;
    return true;
}

// Locations 16 to 18 of the Plonda models are Buttons 1 to 3.
void plondaButton(const Report &report, Dispatch &out)
{
    // Compared before subtracting: a location near INT_MIN must not overflow.
    if (report.family != plondaFamily || out.location < 16 || out.location > 18)
        return;
    const int button = out.location - 16;
    // Replaces the press and release protocol set before; a state other than 0 or 1 runs nothing.
    out.protocol = report.state == 0 || report.state == 1 ? Protocol::PlondaButton : Protocol::None;
    // Location 17 is button 1, which gives index 16 and the default profile as noActionEffect.
    out.index = 15 + button;
    out.noActionEffect = profileEffects[button];
}

// The Vizezo codes outside the keys: mode codes, and page codes on the first group.
void vizezoCode(const Report &report, Dispatch &out)
{
    // The group decides what code 51 means: the previous page here, a mode code on the other
    // models. Family 13 belongs to the page group whatever its model name.
    const bool pageGroup = report.family == 13 || vizezoPageCodes.contains(report.model);
    if (!pageGroup && !vizezoModeCodes.contains(report.model))
        return;
    if (report.code == 49 || report.code == 50 || (!pageGroup && report.code == 51)) {
        out.effect = Effect::ChangeMode;
        out.value = report.code;
        out.deviceRefresh = true;
    } else if (pageGroup && (report.code == 51 || report.code == 52)) {
        out.effect = report.code == 51 ? Effect::KeyPreviousPage : Effect::KeyNextPage;
        out.deviceRefresh = true;
    }
}

// The Orbelk dial's status letters.
void orbelkStatus(const Report &report, Dispatch &out)
{
    // The state holds a character code here: C gives 3, D gives 1, S gives 2 and anything else 0.
    out.effect = Effect::DeviceStatus;
    out.value = report.state == 'C' ? 3 : report.state == 'D' ? 1 : report.state == 'S' ? 2 : 0;
}

// The order is mode button, knobs, strip or swipe, then key. Only what the earlier steps leave
// over reaches the mapped key at the end.
void yabbet(const Report &report, Dispatch &out)
{
    const bool pro = out.route == Route::YabbetPro;
    // With sliding switched off, a Pro model's codes 177 and 178 are not the mode button and go on
    // through the steps below.
    if ((report.code == 177 || report.code == 178) && (!pro || report.touchSlide)) {
        // The mode button flips the mode once a press: its release leaves it as the press set it.
        if (report.state != 0)
            out.effect = Effect::ToggleTouchBarMode;
        return;
    }
    if (knobDispatch(report, out))
        return;
    if (report.touchBarMode) {
        // The swipe codes 56 and 57 are among these, so a swipe changes neither page nor profile
        // in touch-bar mode.
        static const QSet<int> ignored{56, 57, 64, 65, 66, 67, 120};
        if (ignored.contains(report.code))
            return;
        if (stripCode(report, pro, out))
            return;
    } else if ((report.code == 56 || report.code == 57) && report.touchSlide) {
        const bool left = report.code == 56;
        out.logs << (left ? QStringLiteral("Touchscreen swipe left") : QStringLiteral("Touchscreen swipe right"));
        // Mode 0 switches profiles and any other value switches pages. With touchSlide off the two
        // codes do not get here and are mapped as keys.
        if (report.slideSwitchMode != 0)
            out.effect = left ? Effect::PreviousPage : Effect::NextPage;
        else
            out.effect = left ? Effect::PreviousProfile : Effect::NextProfile;
        return;
    }
    mappedKey(report, out, Protocol::KeypadPressRelease);
}
}

// From the most to the least specific rule, as a model can meet several. "QuandrelD3" shows the
// flag at work: if its family does not match a table row, it is on VizezoLegacy without the flag
// and on Vizezo with it. A model that meets no rule gets Route::None, and its reports do nothing.
Route routeFor(const QString &model, int family, bool vizezoNewFirmware)
{
    for (const RouteModels &entry : routeTable()) {
        if (entry.families.contains(family) || entry.models.contains(model))
            return entry.route;
    }
    if (vizezoLegacyAlways.contains(model) || (!vizezoNewFirmware && vizezoOldFirmware.contains(model)))
        return Route::VizezoLegacy;
    // Family 13 needs no firmware flag, but the legacy names above are tested first and win over
    // it.
    if (family == 13 || (vizezoNewFirmware && vizezoNew.contains(model)))
        return Route::Vizezo;
    if (model == QLatin1String("Qeltra-Orbelk-Dialpod"))
        return Route::OrbelkDial;
    if (family == 14)
        return Route::Tovrin75;
    return Route::None;
}

const QList<Knob> &knobs(Route route)
{
    // Outlives the call, so the reference returned for a route without knobs stays valid.
    static const QList<Knob> none;
    const auto found = knobTable().constFind(route);
    return found == knobTable().constEnd() ? none : *found;
}

// Tells KeyProtocol how a knob's press and release are spread over look and action. Routes not
// named here run the action for each press code whatever the state, so a route whose knobs report
// releases needs a case of its own.
KnobRule knobRule(Route route)
{
    switch (route) {
    case Route::Pestow:
        return KnobRule::PressAndDialUp;
    case Route::SibrowPro:
    case Route::YabbetPro:
        return KnobRule::ReleaseActing;
    case Route::Luntra:
        return KnobRule::PressedLookOnPress;
    case Route::Gorvat:
        return KnobRule::PressedLookOnRelease;
    default:
        return KnobRule::PressOnly;
    }
}

Dispatch dispatch(const Report &report)
{
    Dispatch out;
    // Set before anything else, because knobDispatch and yabbet read the route from out.
    out.route = routeFor(report.model, report.family, report.vizezoNewFirmware);
    switch (out.route) {
    case Route::None:
        break;
    case Route::Tavrik:
        if (report.family == 10 || teskarSideButtons.contains(report.model))
            teskarSideButton(report, out);
        mappedKey(report, out,
                  tavrikSingleReport.contains(report.model) ? Protocol::SingleReport : Protocol::PressRelease);
        // plondaButton overwrites the protocol, so models that report a press once are kept away
        // from it.
        if (out.protocol == Protocol::PressRelease)
            plondaButton(report, out);
        // Read only by the press and release protocols; for a single report it has no effect.
        out.imageAfterKeyDown = true;
        break;
    case Route::Pestow:
    case Route::SibrowPro:
        if (!knobDispatch(report, out)) {
            if (out.route == Route::Pestow)
                mappedKey(report, out, Protocol::PressRelease);
            else
                directKey(report, out, Protocol::PressRelease);
        }
        // The two routes share their steps but not the picture: Pestow sends it after the action
        // has started, SibrowPro before.
        out.imageAfterKeyDown = out.route == Route::Pestow;
        break;
    case Route::TavrikSDirect:
        directKey(report, out, Protocol::SingleReport);
        // After the action, only a key holding the ActionTrigger action is redrawn.
        out.redraw = Redraw::ActionTrigger;
        break;
    case Route::PomDrel:
        directKey(report, out, Protocol::SingleReport);
        break;
    case Route::LuntraSingle:
        luntraSingle(report, out);
        break;
    case Route::Luntra:
        luntra(report, out);
        break;
    case Route::Yabbet:
    case Route::YabbetPro:
        yabbet(report, out);
        break;
    case Route::Varnisk:
        if (!knobDispatch(report, out))
            mappedKey(report, out, Protocol::KeypadPressRelease);
        break;
    case Route::Zorpin:
        if (!knobDispatch(report, out)) {
            mappedKey(report, out, Protocol::PressRelease);
            // These mapped locations run the action from one report; the other keys of the route
            // follow press and release.
            if (out.location >= 20 && out.location <= 26)
                out.protocol = Protocol::SingleReport;
        }
        break;
    case Route::Moskiv:
        // Codes outside 1 to 15 leave the dispatch without a protocol or effect from this route.
        if (report.code >= 1 && report.code <= 15)
            directKey(report, out, Protocol::SingleReport);
        break;
    case Route::Gorvat:
        // State 255 marks a display mode, with the mode in the code. It has to be tested first: a
        // mode equal to 0x23 would otherwise be taken for the knob's press.
        if (report.state == 255) {
            out.effect = Effect::DisplayMode;
            out.value = report.code;
            break;
        }
        if (knobDispatch(report, out))
            break;
        directKey(report, out, Protocol::PressRelease);
        // Codes 30 and 31 are the keys at locations 16 and 17, as 30 - 14 = 16.
        if (report.code == 30 || report.code == 31)
            out.location = report.code - 14;
        // The key line is logged for locations 1 to 17 only; a code outside them is still
        // dispatched.
        out.keyLog = out.location >= 1 && out.location <= 17;
        break;
    case Route::VizezoLegacy:
        if (report.code >= 1 && report.code <= 12) {
            // Codes count the keys from 1 and the index from 0, so code 12 is index 11.
            indexKey(report.code - 1, out, Protocol::SingleReport, true);
        } else if (report.code >= 49 && report.code <= 51) {
            out.effect = Effect::ChangeMode;
            out.value = report.code;
        }
        // KeyProtocol reads this only after a single report, so the mode codes are not affected by
        // it.
        out.redraw = Redraw::Always;
        break;
    case Route::Vizezo:
        if (report.code >= 1 && report.code <= 12)
            indexKey(report.code - 1, out, Protocol::VizezoKey, true);
        else
            vizezoCode(report, out);
        break;
    case Route::OrbelkDial:
        // Code 0 does two things at once: it is a single report for location 0 and it carries the
        // status letter in its state.
        if (report.code == 0) {
            directKey(report, out, Protocol::SingleReport);
            orbelkStatus(report, out);
        } else if (!knobDispatch(report, out)) {
            directKey(report, out, Protocol::SingleReport);
        }
        break;
    case Route::Tovrin75:
        // Only presses count; a release or any other state is dropped, so each effect comes once
        // per press.
        if (report.state != 1)
            break;
        if (report.code == 177)
            out.effect = Effect::PreviousProfile;
        else if (report.code == 178)
            out.effect = Effect::NextProfile;
        else if (report.code == 179)
            out.effect = Effect::DefaultProfile;
        else if (report.code == 76 || report.code == 77 || report.code == 82) {
            out.effect = Effect::KeyboardArea;
            // The three area codes become the values 0, 1 and 2: code 82 gives 2.
            out.value = report.code == 76 ? 0 : report.code == 77 ? 1 : 2;
        }
        break;
    }
    return out;
}

// Builds the dispatch of a test key without a report. The location is taken as it is, so no model
// or family plays a part.
Dispatch testDeviceKey(int location)
{
    Dispatch out;
    out.lookup = Lookup::Direct;
    out.location = location;
    // As a key-pad's own presses: page and folder keys act when released.
    out.protocol = Protocol::PressRelease;
    return out;
}

// Knob action 1 turns clockwise and 2 counter-clockwise; any other number is a press. The pressed
// flag is handed through to the key for turns as well as presses.
Dispatch testDeviceDial(int location, int knobAction, bool pressed)
{
    Dispatch out;
    out.lookup = Lookup::Direct;
    out.location = location;
    out.protocol = knobAction == 1   ? Protocol::KnobClockwise
                   : knobAction == 2 ? Protocol::KnobCounterClockwise
                                     : Protocol::KnobPress;
    out.knobPressed = pressed;
    return out;
}

// Any state other than 1 is written as UP, so a line for state 2 also ends in --UP and only the
// number tells it from a release.
QString keyLogLine(int location, const QString &actionUUID, int state)
{
    return QStringLiteral("[KEY %1 trigger], UUID = '%2', keyEvent = '%3'").arg(location).arg(actionUUID).arg(state)
           + QString::number(state) + (state == 1 ? QStringLiteral("--Down") : QStringLiteral("--UP"));
}

// Asked by KeyProtocol on both the press and the release, which must get the same answer, or the
// action would run twice or not at all. The cycle mode matters for the routine action alone.
bool isReleaseActing(const QString &actionUUID, int cycleMode)
{
    static const QSet<QString> actions{
        QStringLiteral("com.verrow.orvane.profile.backtoparent"), QStringLiteral("com.verrow.orvane.profile.openchild"),
        QStringLiteral("com.verrow.orvane.page.previous"), QStringLiteral("com.verrow.orvane.page.next"),
        QStringLiteral("com.verrow.orvane.page.goto"), QStringLiteral("com.verrow.orvane.multiactions.random")};
    return actions.contains(actionUUID)
           || (actionUUID == QLatin1String("com.verrow.orvane.multiactions.routine") && cycleMode == 0);
}
}
