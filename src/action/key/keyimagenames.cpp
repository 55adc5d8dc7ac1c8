#include "keyimagenames.h"

#include "builtinimagenames.h"
#include "devicedatasheet.h"
#include "keybuiltinnames.h"
#include "keydata.h"
#include "keyplacement.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"

#include <functional>

namespace {
const QString knobOperatingGroup = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");
const QString pageChange = QStringLiteral("com.verrow.orvane.page.change");

QJsonArray defaultStates(const QString &actionUUID)
{
    OVPluginManager *plugins = OVPluginManager::instance();
    return plugins ? plugins->findActionDataFromPluginByUUID(actionUUID).value("States").toArray() : QJsonArray();
}

QString defaultImage(const QJsonArray &defaults, int state)
{
    return defaults.at(state).toObject().value("Image").toString();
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

KeyImageNames::KeyImageNames(OVActionCanvasLabel &key, KeyData &data, const KeyBuiltinNames &names,
                                   const KeyPlacement &placement)
    : m_key(key), m_data(data), m_names(names), m_placement(placement)
{
}

QString KeyImageNames::image(int state, bool followIndex, int item) const
{
    const ActionData &action = m_data.action;
    auto imageOf = [state](const QJsonArray &states) { return states.at(state).toObject().value("Image").toString(); };
    const bool indexed = action.UUID == QLatin1String("com.verrow.orvane.multiactions.toggle")
                         || action.UUID == knobOperatingGroup;
    if (item < 0 && followIndex && indexed) {
        const int index = action.Settings.value("Index").toInt(0);
        if (index >= 0 && index < action.Actions.size()) {
            const QJsonObject chosen = action.Actions.at(index).toObject();
            const QJsonObject element =
                chosen.value("States").toArray().at(chosen.value("State").toInt(0)).toObject();
            if (element.contains("Image"))
                return element.value("Image").toString();
        }
    }
    return imageOf(m_key.getStates(item >= 0 ? item : -2));
}

void KeyImageNames::setImage(const QString &name)
{
    ActionData &action = m_data.action;
    const int state = action.State;
    if (state >= 0 && state < action.States.size()) {
        const QString previous = m_key.getStates(-2).at(state).toObject().value("Image").toString();
        // A plugin may name any file of the page: only a picture the program stored goes.
        if (previous != name)
            m_key.deleteReplacedImage(previous, true);
    }
    m_key.setTmpDisplayImageData(QByteArray());

    if (m_key.multiActionItemIndex == -1) {
        const int s = action.Settings.contains("State") ? action.Settings.value("State").toInt() : state;
        if (s >= 0 && s < action.States.size()) {
            QJsonObject object = action.States.at(s).toObject();
            object.insert("Image", name);
            action.States.replace(s, object);
            m_key.storeAction();
            const QString model = m_key.getCurrentDeviceUUID();
            const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
            const bool everyPage = origin == 4 || origin == 6 || origin == 8 || origin == 9 || model == "Pomdrel";
            if (action.UUID == pageChange && m_key.getController() == QLatin1String("Knob") && everyPage) {
                OVProfileManager *store = OVProfileManager::instance();
                const QStringList names = store->getAllPageOVProfileNames();
                const QStringList paths = store->getAllPageOVProfilePaths();
                for (int i = 0; i < names.size() && i < paths.size(); ++i)
                    store->onInsertAction(names.at(i), paths.at(i), action);
            }
        }
    } else {
        QJsonObject item = m_key.getMultiActionItemData(m_key.multiActionItemIndex);
        const QJsonObject settings = item.value("Settings").toObject();
        const int s = settings.contains("State") ? settings.value("State").toInt() : item.value("State").toInt();
        QJsonArray states = item.value("States").toArray();
        if (s >= 0 && s < states.size()) {
            QJsonObject object = states.at(s).toObject();
            object.insert("Image", name);
            states.replace(s, object);
            item.insert("States", states);
            m_key.setMultiActionItemData(item, m_key.multiActionItemIndex);
        }
    }
    m_key.tryToStartMotionGraphMovie();
}

void KeyImageNames::setBackgroundImage(const QString &name)
{
    removeOldStateFile(QStringLiteral("backGroundImage"));
    QJsonArray states = m_key.getStates(-2);
    const int state = m_key.getState(-2);
    if (state >= 0 && state < states.size()) {
        QJsonObject object = states.at(state).toObject();
        object.insert("backGroundImage", name);
        states.replace(state, object);
    }
    m_key.setStates(states, -2);
    m_key.updateThisPixmap();
    if (!m_placement.managementWidget())
        emit m_key.sigUpdateTouchbarWidget();
}

void KeyImageNames::reset()
{
    removeOldStateFile(QStringLiteral("Image"));
    m_key.setTmpDisplayImageData(QByteArray());
    ActionData &action = m_data.action;
    const int state = action.State;
    if (state != 0 && state >= action.States.size())
        m_key.setState(0);

    const QJsonArray defaults = defaultStates(m_key.getActionUUID());
    const bool knobItem = action.UUID == knobOperatingGroup && m_key.multiActionItemIndex != -1;
    const QString knobImage = BuiltinImageNames::knobOperatingGroup(m_key.getCurrentDeviceUUID());
    if (!defaults.isEmpty()) {
        QJsonArray states;
        if (knobItem) {
            for (int i = 0; i < action.States.size(); ++i)
                states.append(QJsonObject{{"Image", knobImage}});
        } else {
            states = withImages(action.States, [&defaults](int i) { return defaultImage(defaults, i); });
        }
        m_key.setStates(states, -2);
    }

    m_key.updateThisPixmap();
    m_key.tryToStartMotionGraphMovie();
    m_key.sendThisPixmap();
    emit m_key.tryToUpdateChoosingLabelPixmap(&m_key);
    resetGreyCopies(defaults);
}

void KeyImageNames::resetGreyCopies(const QJsonArray &defaults)
{
    OVProfileManager *store = OVProfileManager::instance();
    const QStringList names = store->getAllPageOVProfileNames();
    const QStringList paths = store->getAllPageOVProfilePaths();
    const QString coordinates = QString("%1,%2").arg(m_key.getColumn()).arg(m_key.getRow());
    for (int page = 1; page < names.size() && page < paths.size(); ++page) {
        for (ActionData copy : store->getProfileData(names.at(page), paths.at(page)).getActionDataList()) {
            if (copy.coordinates != coordinates || !isGreyCopy(copy))
                continue;
            if (!copy.States.isEmpty()) {
                if (copy.UUID == knobOperatingGroup && m_key.multiActionItemIndex != -1) {
                    QJsonArray states;
                    for (int i = 0; i < copy.States.size(); ++i)
                        states.append(QJsonObject{{"Image", "Images/Yabbet_Knob_btn_custom_trigger_hotkey_grey"}});
                    copy.States = states;
                } else {
                    copy.States = withImages(copy.States, [&defaults](int i) {
                        const QString image = defaultImage(defaults, i);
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

bool KeyImageNames::canReset() const
{
    const QJsonArray defaults = defaultStates(m_key.getActionUUID());
    const int state = m_key.getState(-2);
    if (state < 0 || state >= defaults.size())
        return true;
    QString original = defaultImage(defaults, state);
    if (m_data.action.UUID == knobOperatingGroup && m_key.multiActionItemIndex != -1)
        original = BuiltinImageNames::knobOperatingGroup(m_key.getCurrentDeviceUUID());
    const QString current = image(m_data.action.State, false, -1);
    // The built-in pictures follow the sub-action whether the name is empty or the plugin's icon.
    const QString uuid = m_key.getActionUUID();
    if (m_names.takesBuiltinPicture(original, uuid) && m_names.takesBuiltinPicture(current, uuid))
        return false;
    return original != current;
}

void KeyImageNames::removeOldStateFile(const QString &field)
{
    const ActionData &action = m_data.action;
    const int state = action.State;
    if (state < 0 || state >= action.States.size())
        return;
    const QJsonArray states = m_data.states(-2);
    m_key.deleteReplacedImage(states.at(state).toObject().value(field).toString(), false);
}
