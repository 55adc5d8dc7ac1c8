/*
 * Chooses picture names from the device model, its origin type and the key's knob and grey flags.
 * The model sets are matched by exact string, and the small helpers above the class methods add
 * suffixes or pick between family names. The public methods apply these rules per action, and
 * several ignore a flag or treat origin types 8 and 11 differently, so a change to a helper has to
 * be checked against each of its callers. Nothing here looks at the disk: the methods return
 * names, without checking that a picture exists.
 */
#include "builtinimagenames.h"

#include "devicedatasheet.h"

#include <QSet>

namespace {
const QString hotkeyAction = QStringLiteral("com.verrow.orvane.system.hotkey");
const QString microphoneAction = QStringLiteral("com.verrow.orvane.quickcontrol.microphone");

const QSet<QString> &yabbetFamily()
{
    static const QSet<QString> models{
        "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
        "skarnolYabbet", "HalbrennS3", "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25",
        "Trumvel05V25", "Trumvel05RV25", "Pulvern10YabbetV25", "Ruvessa003Device", "Hexmoor10", "Qeltra-YabbetE",
    };
    return models;
}

const QSet<QString> &sibrowFamily()
{
    static const QSet<QString> models{"SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS", "SibrowProEU",
                                      "PlaskirSibrowPro"};
    return models;
}

const QSet<QString> &kivvelFamily()
{
    static const QSet<QString> models{"Pestow", "KivvelE", "PlaskirKivvel"};
    return models;
}

const QSet<QString> &pngVariantModels()
{
    // A subset of yabbetFamily: a model added there gets the "_png" variant only when it is listed
    // here as well.
    static const QSet<QString> models{
        "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
        "skarnolYabbet", "HalbrennS3", "ZorbelPRO", "Ruvessa003Device", "Hexmoor10", "Qeltra-YabbetE",
    };
    return models;
}

bool inYabbet(const QString &model, const QSet<QString> &without = {})
{
    // The without set takes single models out of the family for one rule, which then go on to that
    // rule's later branches.
    return yabbetFamily().contains(model) && !without.contains(model);
}

int originOf(const QString &model)
{
    // An empty model counts as origin type 0, which no rule here matches, and spares the datasheet
    // a lookup.
    return model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
}

bool isPro(const QString &model)
{
    const int origin = originOf(model);
    // Wider than the plain comparison with 8 used elsewhere: type 11 passes here but not in
    // byFamily, systemVolume, pageChange, switchProfile or knobImage.
    return origin == 8 || origin == 11;
}

QString grey(const QString &base, const BuiltinImageKey &key)
{
    return key.grey ? base + "_grey" : base;
}

// Grey wins over the pro suffix.
QString keyRule(const QString &base, const BuiltinImageKey &key)
{
    // For a grey key of origin type 8, "Images/btn_media_stop" becomes
    // "Images/btn_media_stop_grey", without "_Yabbetpro".
    if (key.grey)
        return base + "_grey";
    return isPro(key.model) ? base + "_Yabbetpro" : base;
}

// A grey pro device keeps the pro suffix.
QString brightnessRule(const QString &base, const BuiltinImageKey &key)
{
    // The same grey key gets both suffixes here:
    // "Images/btn_keybrightness_increase_Yabbetpro_grey".
    return grey(isPro(key.model) ? base + "_Yabbetpro" : base, key);
}

// Yabbet family, then family 8, then the fallback.
QString byFamily(const QString &yabbet, const QString &yabbetGrey, const QString &pro, const BuiltinImageKey &key,
                 const QString &other)
{
    // Grey is asked first, so a grey key of origin type 8 shares the Yabbet family's grey picture;
    // pro is used just for type 8 without grey. Type 11 outside the family gets other.
    if (inYabbet(key.model) || originOf(key.model) == 8)
        return key.grey ? yabbetGrey : inYabbet(key.model) ? yabbet : pro;
    return other;
}
}

bool BuiltinImageNames::isNamedByRules(const QString &actionUUID)
{
    static const QSet<QString> actions{"com.verrow.orvane.system.multimedia", "com.verrow.orvane.device.brightness",
                                       "com.verrow.orvane.page.change", "com.verrow.orvane.system.volume",
                                       "com.verrow.orvane.profile.rotate"};
    return actions.contains(actionUUID);
}

QString BuiltinImageNames::multimedia(int actionIndex, const BuiltinImageKey &key)
{
    static const char *const keyRuleNames[] = {"prev_track", "play_pause", "next_track", "stop",
                                               "mute",       "volume_up",  "volume_down"};
    static const char *const greyOnlyNames[] = {
        "brightness_up", "brightness_down", "contrast_up",       "contrast_down",       "eject",      "video_mirror",
        "fast_forward",  "rewind",          "kbdbrightness_up", "kbdbrightness_down", "kbdbacklight",
    };
    const QString media = QStringLiteral("Images/btn_media_");
    // Index 22 shares the picture of index 1, play_pause, including its knob rule below.
    if (actionIndex == 22)
        actionIndex = 1;

    // On a knob, index 0 shows the volume picture instead of prev_track. The two models left out
    // of the family here take the generic name, with "_grey" where it applies.
    if (key.knob && actionIndex == 0) {
        if (inYabbet(key.model, {"SorquelSaquenG", "skarnolYabbet"}))
            return key.grey ? "Images/Yabbet_btn_media_volume_grey.png" : "Images/Yabbet_btn_media_volume.png";
        return grey("Images/btn_media_volume", key);
    }
    // The fallback is worked out by keyRule beforehand, so an origin type 11 knob that is not grey
    // ends with "Images/btn_media_play_pause_Yabbetpro".
    if (key.knob && actionIndex == 1)
        return byFamily("Images/Yabbet_btn_media_play_pause", "Images/Yabbet_btn_media_play_pause_grey",
                        "Images/Yabbetpro_btn_media_play_pause", key, keyRule(media + "play_pause", key));
    if (actionIndex >= 0 && actionIndex <= 6)
        return keyRule(media + keyRuleNames[actionIndex], key);
    // The second table starts at index 7: index 9 reads entry 2 and gives
    // "Images/btn_media_contrast_up". These names have no pro variant.
    if (actionIndex >= 7 && actionIndex <= 17)
        return grey(media + greyOnlyNames[actionIndex - 7], key);
    // Unlike byFamily, this lets origin type 11 take the pro picture; models outside both groups
    // get the plain name even when grey.
    if (actionIndex == 18) {
        if (inYabbet(key.model) || isPro(key.model))
            return key.grey ? "Images/Yabbet_btn_media_volume_grey"
                 : inYabbet(key.model) ? "Images/Yabbet_btn_media_volume" : "Images/Yabbetpro_btn_media_volume";
        return QStringLiteral("Images/btn_media_volume");
    }
    // Reached for negative indexes, 19 to 21 and those above 22.
    return QString();
}

QString BuiltinImageNames::deviceBrightness(int actionIndex, const BuiltinImageKey &key)
{
    // Only the increase action has knob pictures; index 1 on a knob uses the same name as on a
    // key. The fallback here is the same with and without grey.
    if (actionIndex == 0 && key.knob)
        return byFamily("Images/Yabbet_btn_keybrightness_increase", "Images/Yabbet_btn_keybrightness_increase_grey",
                        "Images/Yabbetpro_btn_keybrightness_increase", key,
                        "Images/Luntra_btn_keybrightness_increase");
    if (actionIndex == 0)
        return brightnessRule("Images/btn_keybrightness_increase", key);
    if (actionIndex == 1)
        return brightnessRule("Images/btn_keybrightness_decrease", key);
    return QString();
}

QString BuiltinImageNames::systemVolume(const BuiltinImageKey &key)
{
    // Neither the knob nor the grey flag is read, so the name depends on the model alone.
    if (inYabbet(key.model))
        return QStringLiteral("Images/Yabbet_btn_media_volume");
    if (originOf(key.model) == 8)
        return QStringLiteral("Images/Yabbetpro_btn_media_volume");
    return QStringLiteral("Images/btn_media_volume");
}

QString BuiltinImageNames::pageChange(int pageNumber, const BuiltinImageKey &key)
{
    // Covers -1 for a page that is not found as well as pages past 10, for which no numbered name
    // is made.
    if (pageNumber < 1 || pageNumber > 10)
        return grey("Images/changePage", key);
    const QString number = QString::number(pageNumber);
    // Page 3 on a grey key gives "Images/Yabbet_changePage3_grey" in the family, but plain
    // "Images/page_3" on models outside both groups, where grey is not looked at.
    if (inYabbet(key.model))
        return grey("Images/Yabbet_changePage" + number, key);
    if (originOf(key.model) == 8)
        return grey("Images/Yabbetpro_changePage" + number, key);
    return "Images/page_" + number;
}

QString BuiltinImageNames::switchProfile(const QString &profileTarget, const BuiltinImageKey &key)
{
    // A knob's picture depends on the model alone; the profile target matters just for keys.
    if (key.knob) {
        if (inYabbet(key.model, {"YabbetV25", "OV14YabbetV25"}))
            return QStringLiteral("Images/Yabbet_btn_switchProfile_knob");
        if (originOf(key.model) == 8)
            return QStringLiteral("Images/btn_switchProfile_knob_Yabbetpro");
        if (sibrowFamily().contains(key.model))
            return QStringLiteral("Images/btn_switchProfile_knob_sibrowPro");
        return QStringLiteral("Images/btn_switchProfile_knob");
    }
    // An empty target means the next profile and "PreviousScene" the previous one; any other value
    // is taken as a particular profile and gets the general switch picture.
    const QString base = profileTarget == QLatin1String("PreviousScene") ? QStringLiteral("Images/prevProfile")
                       : profileTarget.isEmpty()                         ? QStringLiteral("Images/nextProfile")
                                                                         : QStringLiteral("Images/btn_switchProfile");
    // Both suffixes go onto any of the three base names: an empty target on a "Pestow" key gives
    // "Images/nextProfile_Yabbetpro".
    if (sibrowFamily().contains(key.model))
        return base + "_sibrowPro";
    if (kivvelFamily().contains(key.model) || originOf(key.model) == 8)
        return base + "_Yabbetpro";
    return base;
}

QString BuiltinImageNames::knobOperatingGroup(const QString &model)
{
    return isPro(model) ? QStringLiteral("Images/Yabbetpro_Knob_btn_custom_trigger_hotkey")
                        : QStringLiteral("Images/Yabbet_Knob_btn_custom_trigger_hotkey");
}

QString BuiltinImageNames::deviceVariantSuffix(const QString &model)
{
    // The three sets share no model, so the order of these tests does not affect the result.
    if (sibrowFamily().contains(model))
        return QStringLiteral("_sibrowPro");
    if (pngVariantModels().contains(model))
        return QStringLiteral("_png");
    if (kivvelFamily().contains(model))
        return QStringLiteral("_Yabbetpro");
    return QString();
}

QString BuiltinImageNames::knobImage(const QString &name, const QString &actionUUID, const BuiltinImageKey &key,
                                     bool microphoneMuted)
{
    if (!key.knob)
        return name;
    // The "Images/" prefix tells a built-in picture from one set otherwise; the latter is kept,
    // except where a muted microphone replaces it.
    const bool builtin = name.startsWith(QLatin1String("Images/"));
    if (inYabbet(key.model)) {
        if (actionUUID == hotkeyAction)
            return builtin ? QStringLiteral("Images/Yabbet_btn_custom_trigger_hotkey") : name;
        if (actionUUID == microphoneAction) {
            // Mute is tested before builtin, so the muted state shows even over a picture that is
            // not built in.
            if (microphoneMuted)
                return QStringLiteral("Images/Yabbet_micUnmuteDefaultAction_off");
            return builtin ? QStringLiteral("Images/Yabbet_micUnmuteDefaultAction") : name;
        }
        return name;
    }
    // Origin type 8 has a rule for the microphone alone; its hotkey knobs keep the name they came
    // with.
    if (originOf(key.model) == 8 && actionUUID == microphoneAction) {
        if (microphoneMuted)
            return QStringLiteral("Images/YabbetPro_micUnmuteDefaultAction_off");
        return builtin ? QStringLiteral("Images/YabbetPro_micUnmuteDefaultAction") : name;
    }
    return name;
}

bool BuiltinImageNames::showsMicrophoneMute(const QString &actionUUID, const QString &model, bool knob)
{
    // Must name the same cases in which knobImage reads microphoneMuted; a model family added to
    // one has to be added to the other.
    return knob && actionUUID == microphoneAction && (inYabbet(model) || originOf(model) == 8);
}
