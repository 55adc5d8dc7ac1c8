#include "actionkeylog.h"
#include "ovactioncanvaslabel.h"

#include "builtinactiondefaults.h"
#include "datafolders.h"
#include "keyplacement.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>

// Putting an action on a key: the identifier's defaults, the state repairs, storing and showing it.

namespace {
const QString builtInPrefix = QStringLiteral("com.verrow.orvane.");

// Set by the first open-applications addition of the process: later ones skip the grey icons.
bool greyApplicationsMade = false;

QString appsImageFolder()
{
    return DataFolders::applicationIcons();
}

QString greyName(const QString &path)
{
    const int dot = path.lastIndexOf('.');
    return dot < 0 ? path + "_grey" : path.left(dot) + "_grey" + path.mid(dot);
}

// The action-trigger editor's canvas above the key's device view, found by its slot.
QObject *canvasOf(const OVDevice *device)
{
    for (QObject *object = device ? device->parent() : nullptr; object; object = object->parent()) {
        if (object->metaObject()->indexOfSlot("ClearActionCanvasLabelClickState_coercive()") >= 0)
            return object;
    }
    return nullptr;
}

// AddAction's completion of an open-applications action: the installed applications and their icons.
void fillOpenApplicationsSettings(OVActionCanvasLabel &key, ActionData &action)
{
    const QString folder = appsImageFolder();
    QDir().mkpath(folder);
    QMutexLocker locker(&Utilities::appListMutex);
    if (Utilities::pathList.isEmpty() && Utilities::nameList.isEmpty()) {
        locker.unlock();
        Utilities::getApps();
        locker.relock();
    }
    emit key.sigPrintLog(QStringLiteral("加载完成apps ，%1 ").arg(Utilities::pathList.size()));
    const bool makeGrey = !greyApplicationsMade;
    QJsonArray applications;
    QJsonArray greyApplicationList;
    for (int i = 0; i < Utilities::nameList.size(); ++i) {
        const QString path = Utilities::pathList.value(i);
        const QString md5 = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex();
        const QString image = QDir::toNativeSeparators(folder + "/" + md5 + ".jpg");
        applications.append(QJsonObject{{"name", Utilities::nameList.at(i)}, {"path", path}, {"image", image}});
        const bool hasIcon = i < Utilities::imageList.size();
        if (hasIcon)
            Utilities::imageList.at(i).save(image, "JPG");
        if (!makeGrey)
            continue;
        const QString grey = greyName(image);
        greyApplicationList.append(QJsonObject{{"name", Utilities::nameList.at(i)}, {"path", path}, {"image", grey}});
        if (hasIcon)
            Utilities::imageList.at(i).convertToFormat(QImage::Format_Grayscale8).save(QDir::cleanPath(grey), "JPG");
    }
    action.Settings = QJsonObject{{"appId", 0}, {"applications", applications}};
    if (makeGrey) {
        greyApplicationsMade = true;
        OVProfileManager::instance()->openAppsSettings =
            QJsonObject{{"appId", 0}, {"applications", greyApplicationList}};
    }
}
}

// AddAction's completion of a folder action; false, with nothing made, when the key has no profile
// to put the child under.
bool OVActionCanvasLabel::fillFolderSettings(ActionData &action)
{
    if (!childProfilePossible()) {
        qCCritical(lcActionKey) << "Error, can not find current profile!";
        return false;
    }
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData current = store->getProfileData(getCurrentProfileName(), getCurrentProfilePath());
    QString model = current.DeviceUUID;
    if (!OVCoreConfiguration::isSupportThisDevice(model))
        model = getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
    const ProfileData child = store->createFolderActionProfile(model, getCurrentMainProfileName(), QString());
    action.Settings = QJsonObject{{"ProfileUUID", child.profileName}};
    return !child.isEmpty();
}

void OVActionCanvasLabel::AddAction(ActionData action)
{
    releaseLatchedHotkey();
    stopHoldRepeat();
    multiActionItemIndex = -1;
    const QString uuid = action.UUID;
    QJsonObject defaults;
    // A folder that would open nothing is not placed.
    if ((uuid == builtInPrefix + "profile.openchild" || uuid == builtInPrefix + "actionRing")
        && !fillFolderSettings(action)) {
        tellCannotAddFolder();
        return;
    }
    else if (uuid == builtInPrefix + "system.openApps")
        fillOpenApplicationsSettings(*this, action);
    else if (BuiltInActionDefaults::settingsFor(uuid, &defaults))
        action.Settings = defaults;
    else if (uuid == builtInPrefix + "multiactions.ActionTrigger")
        action.Actions = QJsonArray{QJsonObject(), QJsonObject(), QJsonObject()};

    if (!action.States.isEmpty()) {
        const QString knobImage = BuiltInActionDefaults::knobStateImage(getCurrentDeviceUUID(), getController(), uuid);
        QJsonArray states;
        for (const QJsonValue &value : std::as_const(action.States)) {
            QJsonObject state = BuiltInActionDefaults::renameLegacyStateKeys(value);
            if (!knobImage.isEmpty())
                state.insert("Image", knobImage);
            states.append(state);
        }
        action.States = states;
    }

    if (isHostedItem() && m_placement->touchbarItemOrder() != -1) {
        // A strip item keeps its slot in the strip's stored entry.
        QString section = actionData.coordinates.section(',', 0, 0);
        if (!section.endsWith(QLatin1String("Subitems")))
            section = QStringLiteral("touchbarSubitems");
        setActionData(action, false);
        actionData.coordinates = section;
        setTouchbarItemOrder(m_placement->touchbarItemOrder());
        setLocation(100);
    } else {
        setActionData(action, false);
    }
    OVProfileManager *store = OVProfileManager::instance();
    // A trigger's slot key is on no page: its action is kept in the trigger's items only.
    if (getTriggerSlotIndex() == -1)
        store->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), actionData);

    if (isOnEveryPage(uuid)) {
        const QStringList names = store->getAllPageOVProfileNames();
        const QStringList paths = store->getAllPageOVProfilePaths();
        for (int i = 0; i < names.size() && i < paths.size(); ++i)
            store->onInsertAction(names.at(i), paths.at(i), actionData);
    }

    sendThisPixmap();
    if (getTriggerSlotIndex() != -1)
        emit sigActionTrigger(actionData);
    if (QObject *canvas = canvasOf(getCurrentDevice()))
        QMetaObject::invokeMethod(canvas, "ClearActionCanvasLabelClickState_coercive");
    emit sigShowActionPropertyInspectorWidget(this);
    if (!isOnClickStyles())
        changeToClickStyles();
}

bool OVActionCanvasLabel::AddActionFromJson(const QString &, const QString &, const QString &customImagePath,
                                            const QString &stateImagePath, int keyCode, bool showInspector)
{
    const QString uuid = builtInPrefix + "system.hotkey";
    const QJsonObject description = OVPluginManager::instance()->findActionDataFromPluginByUUID(uuid);
    if (getController() != QLatin1String("Keypad") || ActionData(description).OnlySupportedInMultiActions)
        return false;

    ActionData action;
    action.Controller = QStringLiteral("Keypad");
    action.Name = QStringLiteral("Hotkey");
    action.UUID = uuid;
    action.Settings = QJsonObject{{"Coalesce", true},
                                  {"Hotkeys", QJsonArray{BuiltInActionDefaults::defaultHotkeyEntry(keyCode),
                                                         BuiltInActionDefaults::defaultHotkeyEntry(-1),
                                                         BuiltInActionDefaults::defaultHotkeyEntry(-1)}},
                                  {"hotkeyRadioButtonIndex", 1}};
    action.States = QJsonArray{QJsonObject{{"Image", stateImagePath}}};

    releaseLatchedHotkey();
    stopHoldRepeat();
    takeDownAction(false);

    OVProfileManager *store = OVProfileManager::instance();
    if (QFileInfo(customImagePath).isFile()) {
        const QString suffix = QFileInfo(customImagePath).suffix();
        QJsonArray states;
        for (const QJsonValue &value : std::as_const(action.States)) {
            QJsonObject state = value.toObject();
            const QString name = store->getCustomImagesName(getCurrentProfilePath(), suffix);
            removeCustomImages();
            if (Utilities::copyFileToPath(customImagePath, getCustomImagesAbsolutePath(name), true))
                state.insert("Image", name);
            states.append(state);
        }
        action.States = states;
    }
    installNewAction(action, showInspector);
    return true;
}

QJsonObject OVActionCanvasLabel::defaultHotkeyEntry(int keyCode)
{
    return BuiltInActionDefaults::defaultHotkeyEntry(keyCode);
}

