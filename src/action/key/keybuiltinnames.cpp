/*
 * Works out which built-in picture name a key should use. The getters gather the inputs from the
 * key's data and placement, and BuiltinImageNames turns them into a name. applyRules is the entry
 * that picks a getter by action UUID and then lets the knob rules adjust the result;
 * applyDeviceVariant is a separate step for names that refer to files in a plugin's folder.
 * Nothing is cached, so each call sees the current page, settings and state.
 */
#include "keybuiltinnames.h"

#include "keydata.h"
#include "keypicturefiles.h"
#include "keyplacement.h"
#include "keypointer.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "volumecontroller.h"

#include <QFileInfo>

KeyBuiltinNames::KeyBuiltinNames(const KeyData &data, const KeyPlacement &placement, const KeyPointer &pointer)
    : m_data(data), m_placement(placement), m_pointer(pointer)
{
}

BuiltinImageKey KeyBuiltinNames::imageKey() const
{
    return BuiltinImageKey{m_placement.model(), m_placement.controller() == QLatin1String("Knob"), drawnGrey()};
}

// The main page is ruled out first, then the coordinate, then the state. A state index outside
// States, or a state without a boolean "isGrey", counts as not grey.
bool KeyBuiltinNames::drawnGrey() const
{
    if (m_placement.profileName() == m_placement.mainProfileName())
        return false;
    const ActionData &action = m_data.action;
    if (!m_pointer.isGreyCoordinate(action.coordinates))
        return false;
    const int state = action.State;
    if (state < 0 || state >= action.States.size())
        return false;
    return action.States.at(state).toObject().value("isGrey").toBool(false);
}

int KeyBuiltinNames::actionIndex(int item) const
{
    // The default 0.5 is not whole, so a missing value fails the test as well. A stored 2 gives 2,
    // while 2.5 and the string "2" both give 0.
    const QJsonValue value = m_data.settings(item).value("actionIdx");
    const double number = value.toDouble(0.5);
    return value.isDouble() && number == double(qint64(number)) ? int(number) : 0;
}

int KeyBuiltinNames::pagePlace() const
{
    const QJsonArray pages =
        OVProfileManager::getProfilePages(m_placement.mainProfileName(), m_placement.mainProfilePath())
            .value("Pages")
            .toArray();
    // The search runs from the end, so a page listed twice gets its last place: in ["A", "B", "A"]
    // page "A" gives 3.
    for (qsizetype i = pages.size() - 1; i >= 0; --i) {
        if (pages.at(i).toString() == m_placement.profileName())
            return int(i) + 1;
    }
    return -1;
}

QString KeyBuiltinNames::multimedia(int actionIndex) const { return BuiltinImageNames::multimedia(actionIndex, imageKey()); }

QString KeyBuiltinNames::deviceBrightness(int actionIndex) const
{
    return BuiltinImageNames::deviceBrightness(actionIndex, imageKey());
}

QString KeyBuiltinNames::systemVolume() const { return BuiltinImageNames::systemVolume(imageKey()); }

QString KeyBuiltinNames::pageChange() const { return BuiltinImageNames::pageChange(pagePlace(), imageKey()); }

QString KeyBuiltinNames::switchProfile(int item) const
{
    return BuiltinImageNames::switchProfile(m_data.settings(item).value("ProfileUUID").toString(), imageKey());
}

bool KeyBuiltinNames::takesBuiltinPicture(const QString &name, const QString &actionUUID) const
{
    // The order lets an empty name pass without the plugin manager. A name other than the plugin's
    // "Icon" means the key has a picture of its own, which applyRules then does not replace by
    // action.
    if (!BuiltinImageNames::isNamedByRules(actionUUID))
        return false;
    if (name.isEmpty())
        return true;
    OVPluginManager *plugins = OVPluginManager::instance();
    return plugins && name == plugins->findActionDataFromPluginByUUID(actionUUID).value("Icon").toString();
}

void KeyBuiltinNames::applyRules(QString &image, const QString &actionUUID, int item) const
{
    // An action that passes the test but matches no UUID below keeps its image name.
    if (takesBuiltinPicture(image, actionUUID)) {
        if (actionUUID == QLatin1String("com.verrow.orvane.system.multimedia"))
            image = multimedia(actionIndex(item));
        else if (actionUUID == QLatin1String("com.verrow.orvane.device.brightness"))
            image = deviceBrightness(actionIndex(item));
        else if (actionUUID == QLatin1String("com.verrow.orvane.page.change"))
            image = pageChange();
        else if (actionUUID == QLatin1String("com.verrow.orvane.system.volume"))
            image = systemVolume();
        else if (actionUUID == QLatin1String("com.verrow.orvane.profile.rotate"))
            image = switchProfile(item);
    }
    // This part runs even when the key keeps its own picture. The && asks the system for the
    // microphone state only for actions whose picture shows it, which spares the other keys that
    // query.
    const BuiltinImageKey key = imageKey();
    const bool muted =
        BuiltinImageNames::showsMicrophoneMute(actionUUID, key.model, key.knob) && VolumeController().isMicrophoneMute();
    image = BuiltinImageNames::knobImage(image, actionUUID, key, muted);
}

void KeyBuiltinNames::applyDeviceVariant(QString &image, const QString &actionUUID) const
{
    if (image.isEmpty())
        return;
    const QString suffix = BuiltinImageNames::deviceVariantSuffix(m_placement.model());
    if (suffix.isEmpty() || !OVPluginManager::instance())
        return;
    const QString folder = OVPluginManager::instance()->findPluginPathByUUID(actionUUID);
    // The name carries no file extension: with the suffix "_x", "images/a" becomes "images/a_x"
    // only if "images/a_x.png" or "images/a_x.gif" exists under the plugin's folder. Otherwise, or
    // when no path inside the folder results, the plain name stays.
    const QString base = KeyPictureFiles::insidePluginFolder(folder, image + suffix);
    if (!base.isEmpty() && (QFileInfo::exists(base + ".png") || QFileInfo::exists(base + ".gif")))
        image += suffix;
}
