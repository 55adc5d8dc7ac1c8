#pragma once

#include <QString>

// The key whose built-in picture is chosen: its device model, whether it is a knob, whether it is grey.
struct BuiltinImageKey
{
    QString model;
    bool knob = false;
    bool grey = false;
};

// The picture names of the built-in actions that draw fixed pictures, and the per-model variants of
// plugin pictures. Every name starts with "Images/"; an empty name means no built-in picture.
class BuiltinImageNames
{
public:
    // The five actions whose key picture these rules name: multimedia, device brightness, page change,
    // system volume and profile switch.
    static bool isNamedByRules(const QString &actionUUID);
    static QString multimedia(int actionIndex, const BuiltinImageKey &key);
    static QString deviceBrightness(int actionIndex, const BuiltinImageKey &key);
    static QString systemVolume(const BuiltinImageKey &key);
    // pageNumber: the 1-based place of the page in the main profile's pages, -1 when it is not there.
    static QString pageChange(int pageNumber, const BuiltinImageKey &key);
    // profileTarget: the key's "ProfileUUID" setting.
    static QString switchProfile(const QString &profileTarget, const BuiltinImageKey &key);
    // The default picture of a knob operating group item.
    static QString knobOperatingGroup(const QString &model);
    // The suffix of the model's variant of plugin pictures ("_sibrowPro", "_png", "_Yabbetpro"), or empty.
    static QString deviceVariantSuffix(const QString &model);
    // The knob rules for hotkey and microphone knobs of two families; other names pass unchanged.
    static QString knobImage(const QString &name, const QString &actionUUID, const BuiltinImageKey &key,
                             bool microphoneMuted);
    // Whether knobImage shows the microphone's mute state for this action on a key of the model
    // (knob: the key is a knob).
    static bool showsMicrophoneMute(const QString &actionUUID, const QString &model, bool knob);
};
