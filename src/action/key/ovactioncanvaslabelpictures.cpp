#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "keyplacement.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"

// The key's background picture, the custom files its pictures replace, whether the picture can go
// back to the action's default, and the key's device and page as its pictures need them.

namespace {
const QString knobOperatingGroup = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");
}

// Deletes the custom file the current state names under key, of the key or its selected item.
void OVActionCanvasLabel::removeOldStateFile(const QString &key)
{
    const int state = actionData.State;
    if (state < 0 || state >= actionData.States.size())
        return;
    const QJsonArray states = multiActionItemIndex == -1 ? actionData.States : addressedItem().value("States").toArray();
    deleteReplacedImage(states.at(state).toObject().value(key).toString(), false);
}

void OVActionCanvasLabel::tryToRemoveOldImage() { removeOldStateFile(QStringLiteral("Image")); }

void OVActionCanvasLabel::tryToRemoveOldBackGroundImage() { removeOldStateFile(QStringLiteral("backGroundImage")); }

void OVActionCanvasLabel::setbackGroundImage(const QString &name)
{
    tryToRemoveOldBackGroundImage();
    QJsonArray states = getStates(-2);
    const int state = getState(-2);
    if (state >= 0 && state < states.size()) {
        QJsonObject object = states.at(state).toObject();
        object.insert("backGroundImage", name);
        states.replace(state, object);
    }
    setStates(states, -2);
    updateThisPixmap();
    if (!m_placement->managementWidget())
        emit sigUpdateTouchbarWidget();
}

bool OVActionCanvasLabel::canResetImage()
{
    OVPluginManager *plugins = OVPluginManager::instance();
    const QJsonArray defaults =
        plugins ? plugins->findActionDataFromPluginByUUID(getActionUUID()).value("States").toArray() : QJsonArray();
    const int state = getState(-2);
    if (state < 0 || state >= defaults.size())
        return true;
    QString original = defaults.at(state).toObject().value("Image").toString();
    if (actionData.UUID == knobOperatingGroup && multiActionItemIndex != -1)
        original = BuiltinImageNames::knobOperatingGroup(getCurrentDeviceUUID());
    const QString current = getImage(actionData.State, false, -1);
    // The built-in pictures follow the sub-action whether the name is empty or the plugin's icon.
    const QString uuid = getActionUUID();
    if (takesBuiltinPicture(original, uuid) && takesBuiltinPicture(current, uuid))
        return false;
    return original != current;
}

QString OVActionCanvasLabel::getDeviceUUIDAndSerialNumber() const
{
    return getCurrentDevice() ? getCurrentDeviceUUID() + m_placement->serialNumber() : QString();
}

// The 1-based place of the key's page among its main profile's pages; -1 when absent.
int OVActionCanvasLabel::getCurrentPags() const
{
    const QJsonArray pages = OVProfileManager::getProfilePages(getCurrentMainProfileName(), getCurrentMainProfilePath())
                                 .value("Pages")
                                 .toArray();
    for (qsizetype i = pages.size() - 1; i >= 0; --i) {
        if (pages.at(i).toString() == getCurrentProfileName())
            return int(i) + 1;
    }
    return -1;
}
