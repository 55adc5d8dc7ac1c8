#include "ovactioncanvaslabel.h"

#include "builtinimagenames.h"
#include "devicedatasheet.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

// Which picture each state of a key shows: set by the user, reset to the plugin's defaults.

namespace {
const QString knobOperatingGroup = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");
const QString pageChange = QStringLiteral("com.verrow.orvane.page.change");

QJsonArray defaultStates(const QString &actionUUID)
{
    OVPluginManager *plugins = OVPluginManager::instance();
    return plugins ? plugins->findActionDataFromPluginByUUID(actionUUID).value("States").toArray() : QJsonArray();
}

QJsonArray withImages(const QJsonArray &states, const std::function<QString(int)> &image)
{
    QJsonArray replaced;
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        state.insert("Image", image(i));
        replaced.append(state);
    }
    return replaced;
}

// A grey copy's current state shows a "_grey" picture, or no picture and the grey flag.
bool isGreyCopy(const ActionData &action)
{
    if (action.State < 0 || action.State >= action.States.size())
        return false;
    const QJsonObject state = action.States.at(action.State).toObject();
    const QString image = state.value("Image").toString();
    return image.isEmpty() ? state.value("isGrey").toBool() : image.contains(QLatin1String("_grey"));
}
}

// The "Image" name of a state: of item n (n >= 0), of the item at the Settings' "Index" of a
// toggle or knob group when followIndex is set, else of the key's own or selected item's states.
QString OVActionCanvasLabel::getImage(int state, bool followIndex, int item)
{
    auto imageOf = [state](const QJsonArray &states) { return states.at(state).toObject().value("Image").toString(); };
    const bool indexed = actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle")
                         || actionData.UUID == knobOperatingGroup;
    if (item < 0 && followIndex && indexed) {
        const int index = actionData.Settings.value("Index").toInt(0);
        if (index >= 0 && index < actionData.Actions.size()) {
            const QJsonObject chosen = actionData.Actions.at(index).toObject();
            const QJsonObject element =
                chosen.value("States").toArray().at(chosen.value("State").toInt(0)).toObject();
            if (element.contains("Image"))
                return element.value("Image").toString();
        }
    }
    return imageOf(getStates(item >= 0 ? item : -2));
}

void OVActionCanvasLabel::setImage(const QString &name)
{
    const int state = actionData.State;
    if (state >= 0 && state < actionData.States.size()) {
        const QString previous = getStates(-2).at(state).toObject().value("Image").toString();
        // A plugin may name any file of the page: only a picture the program stored goes.
        if (previous != name)
            deleteReplacedImage(previous, true);
    }
    setTmpDisplayImageData(QByteArray());

    if (multiActionItemIndex == -1) {
        const int s = actionData.Settings.contains("State") ? actionData.Settings.value("State").toInt() : state;
        if (s >= 0 && s < actionData.States.size()) {
            QJsonObject object = actionData.States.at(s).toObject();
            object.insert("Image", name);
            actionData.States.replace(s, object);
            storeAction();
            const QString model = getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
            const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
            const bool everyPage = origin == 4 || origin == 6 || origin == 8 || origin == 9 || model == "Pomdrel";
            if (actionData.UUID == pageChange && getController() == QLatin1String("Knob") && everyPage) {
                OVProfileManager *store = OVProfileManager::instance();
                const QStringList names = store->getAllPageOVProfileNames();
                const QStringList paths = store->getAllPageOVProfilePaths();
                for (int i = 0; i < names.size() && i < paths.size(); ++i)
                    store->onInsertAction(names.at(i), paths.at(i), actionData);
            }
        }
    } else {
        QJsonObject item = getMultiActionItemData(multiActionItemIndex);
        const QJsonObject settings = item.value("Settings").toObject();
        const int s = settings.contains("State") ? settings.value("State").toInt() : item.value("State").toInt();
        QJsonArray states = item.value("States").toArray();
        if (s >= 0 && s < states.size()) {
            QJsonObject object = states.at(s).toObject();
            object.insert("Image", name);
            states.replace(s, object);
            item.insert("States", states);
            setMultiActionItemData(item, multiActionItemIndex);
        }
    }
    tryToStartMotionGraphMovie();
}

void OVActionCanvasLabel::resetImage()
{
    tryToRemoveOldImage();
    setTmpDisplayImageData(QByteArray());
    const int state = actionData.State;
    if (state != 0 && state >= actionData.States.size())
        setState(0);

    const QJsonArray defaults = defaultStates(getActionUUID());
    const bool knobItem = actionData.UUID == knobOperatingGroup && multiActionItemIndex != -1;
    const QString knobImage = BuiltinImageNames::knobOperatingGroup(
        getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : "");
    const auto defaultImage = [&defaults](int i) { return defaults.at(i).toObject().value("Image").toString(); };
    if (!defaults.isEmpty()) {
        QJsonArray states;
        if (knobItem) {
            for (int i = 0; i < actionData.States.size(); ++i)
                states.append(QJsonObject{{"Image", knobImage}});
        } else {
            states = withImages(actionData.States, defaultImage);
        }
        setStates(states, -2);
    }

    updateThisPixmap();
    tryToStartMotionGraphMovie();
    sendThisPixmap();
    emit tryToUpdateChoosingLabelPixmap(this);

    OVProfileManager *store = OVProfileManager::instance();
    const QStringList names = store->getAllPageOVProfileNames();
    const QStringList paths = store->getAllPageOVProfilePaths();
    const QString coordinates = QString("%1,%2").arg(getColumn()).arg(getRow());
    for (int page = 1; page < names.size() && page < paths.size(); ++page) {
        for (ActionData copy : store->getProfileData(names.at(page), paths.at(page)).getActionDataList()) {
            if (copy.coordinates != coordinates || !isGreyCopy(copy))
                continue;
            if (!copy.States.isEmpty()) {
                if (copy.UUID == knobOperatingGroup && multiActionItemIndex != -1) {
                    QJsonArray states;
                    for (int i = 0; i < copy.States.size(); ++i)
                        states.append(QJsonObject{{"Image", "Images/Yabbet_Knob_btn_custom_trigger_hotkey_grey"}});
                    copy.States = states;
                } else {
                    copy.States = withImages(copy.States, [&defaultImage](int i) {
                        const QString image = defaultImage(i);
                        return image.isEmpty() ? image : image + "_grey";
                    });
                }
                copy.State = 0;
                store->onInsertAction(names.at(page), paths.at(page), copy);
            }
            break;
        }
    }
}
