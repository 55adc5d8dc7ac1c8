#include "keyimagenames.h"

#include "builtinimagenames.h"
#include "devicedatasheet.h"
#include "keybuiltinnames.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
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

KeyImageNames::KeyImageNames(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement,
                             KeyPluginPictures &pluginPictures, const KeyBuiltinNames &names,
                             KeyCustomImages &customImages)
    : m_key(key), m_data(data), m_placement(placement), m_pluginPictures(pluginPictures), m_names(names),
      m_customImages(customImages)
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
    return imageOf(m_data.states(item >= 0 ? item : -2));
}

void KeyImageNames::setImage(const QString &name)
{
    ActionData &action = m_data.action;
    const int state = action.State;
    if (state >= 0 && state < action.States.size()) {
        const QString previous = m_data.states(-2).at(state).toObject().value("Image").toString();
        // A plugin may name any file of the page: only a picture the program stored goes.
        if (previous != name)
            m_customImages.deleteReplaced(previous, true);
    }
    m_pluginPictures.setDisplayImageData(QByteArray(), m_placement.model());

    if (m_key.multiActionItemIndex == -1) {
        const int s = action.Settings.contains("State") ? action.Settings.value("State").toInt() : state;
        if (s >= 0 && s < action.States.size()) {
            QJsonObject object = action.States.at(s).toObject();
            object.insert("Image", name);
            action.States.replace(s, object);
            m_data.store();
            const QString model = m_placement.model();
            const int origin = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
            const bool everyPage = origin == 4 || origin == 6 || origin == 8 || origin == 9 || model == "Pomdrel";
            if (action.UUID == pageChange && m_placement.controller() == QLatin1String("Knob") && everyPage) {
                OVProfileManager *store = OVProfileManager::instance();
                const QStringList names = store->getAllPageOVProfileNames();
                const QStringList paths = store->getAllPageOVProfilePaths();
                for (int i = 0; i < names.size() && i < paths.size(); ++i)
                    store->onInsertAction(names.at(i), paths.at(i), action);
            }
        }
    } else {
        QJsonObject item = m_data.item(m_key.multiActionItemIndex);
        const QJsonObject settings = item.value("Settings").toObject();
        const int s = settings.contains("State") ? settings.value("State").toInt() : item.value("State").toInt();
        QJsonArray states = item.value("States").toArray();
        if (s >= 0 && s < states.size()) {
            QJsonObject object = states.at(s).toObject();
            object.insert("Image", name);
            states.replace(s, object);
            item.insert("States", states);
            m_data.setItem(item, m_key.multiActionItemIndex);
        }
    }
    m_key.tryToStartMotionGraphMovie();
}

void KeyImageNames::setBackgroundImage(const QString &name)
{
    removeOldStateFile(QStringLiteral("backGroundImage"));
    QJsonArray states = m_data.states(-2);
    const int state = m_data.state(-2);
    if (state >= 0 && state < states.size()) {
        QJsonObject object = states.at(state).toObject();
        object.insert("backGroundImage", name);
        states.replace(state, object);
    }
    m_data.setStates(states, -2);
    m_key.updateThisPixmap();
    if (!m_placement.managementWidget())
        emit m_key.sigUpdateTouchbarWidget();
}

void KeyImageNames::reset()
{
    removeOldStateFile(QStringLiteral("Image"));
    m_pluginPictures.setDisplayImageData(QByteArray(), m_placement.model());
    ActionData &action = m_data.action;
    const int state = action.State;
    if (state != 0 && state >= action.States.size())
        m_data.setState(0, false);

    const QJsonArray defaults = defaultStates(m_data.actionUUID());
    const bool knobItem = action.UUID == knobOperatingGroup && m_key.multiActionItemIndex != -1;
    const QString knobImage = BuiltinImageNames::knobOperatingGroup(m_placement.model());
    if (!defaults.isEmpty()) {
        QJsonArray states;
        if (knobItem) {
            for (int i = 0; i < action.States.size(); ++i)
                states.append(QJsonObject{{"Image", knobImage}});
        } else {
            states = withImages(action.States, [&defaults](int i) { return defaultImage(defaults, i); });
        }
        m_data.setStates(states, -2);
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
    const QString coordinates = QString("%1,%2").arg(m_placement.column()).arg(m_placement.row());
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
    const QJsonArray defaults = defaultStates(m_data.actionUUID());
    const int state = m_data.state(-2);
    if (state < 0 || state >= defaults.size())
        return true;
    QString original = defaultImage(defaults, state);
    if (m_data.action.UUID == knobOperatingGroup && m_key.multiActionItemIndex != -1)
        original = BuiltinImageNames::knobOperatingGroup(m_placement.model());
    const QString current = image(m_data.action.State, false, -1);
    // The built-in pictures follow the sub-action whether the name is empty or the plugin's icon.
    const QString uuid = m_data.actionUUID();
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
    m_customImages.deleteReplaced(states.at(state).toObject().value(field).toString(), false);
}
