/*
 * Completes a new action according to its UUID, places it on the key through keyInstall, and then
 * stores, sends and announces it. add() handles library and dropped actions and writes to the
 * profile store itself, while addHotkey() builds a fixed action and finishes through install(),
 * which saves with data.store(). Both release latched hotkeys and stop the hold repeat before the
 * old action is replaced. After keyInstall has run, data.action is the installed action, and the
 * later steps work on that instead of the argument.
 */
#include "keyadding.h"

#include "actionkeylog.h"
#include "builtinactiondefaults.h"
#include "datafolders.h"
#include "devicedatasheet.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keydrop.h"
#include "keyface.h"
#include "keyhotkeys.h"
#include "keyinstall.h"
#include "keyplacement.h"
#include "keypress.h"
#include "keytriggerslots.h"
#include "ovactioncanvaslabel.h"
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

namespace {
const QString builtInPrefix = QStringLiteral("com.verrow.orvane.");

// Set by the first open-applications addition of the process: later ones skip the grey icons.
bool greyApplicationsMade = false;

QString appsImageFolder()
{
    return DataFolders::applicationIcons();
}

// Puts the mark before the extension: "x/ab.jpg" becomes "x/ab_grey.jpg". The last dot of the
// whole path counts, which fits the caller because its paths end in ".jpg".
QString greyName(const QString &path)
{
    const int dot = path.lastIndexOf('.');
    return dot < 0 ? path + "_grey" : path.left(dot) + "_grey" + path.mid(dot);
}

// The action-trigger editor's canvas above the key's device view, found by its slot.
QObject *canvasOf(const OVDevice *device)
{
    for (QObject *object = device ? device->parent() : nullptr; object; object = object->parent()) {
        // The lookup by slot signature gives -1 for objects without it, so the walk up the parents
        // needs no canvas header; a null device gives null.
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
        // The list mutex is not held while getApps() runs; it is taken again before the lists are
        // read below.
        locker.unlock();
        Utilities::getApps();
        locker.relock();
    }
    emit key.sigPrintLog(QStringLiteral("加载完成apps ，%1 ").arg(Utilities::pathList.size()));
    const bool makeGrey = !greyApplicationsMade;
    QJsonArray applications;
    QJsonArray greyApplicationList;
    // The three lists are matched by index and nameList sets the length. A missing path reads as
    // an empty string, and a missing icon leaves the entry in place with an image path but saves
    // no picture.
    for (int i = 0; i < Utilities::nameList.size(); ++i) {
        const QString path = Utilities::pathList.value(i);
        // Hashing the path gives a name free of separators that stays the same for the same
        // application, so a later addition overwrites its icon instead of piling up files.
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
    // The action itself gets the coloured list. The grey list is handed to the profile manager
    // once per process, and the flag is set only after the list is complete.
    if (makeGrey) {
        greyApplicationsMade = true;
        OVProfileManager::instance()->openAppsSettings =
            QJsonObject{{"appId", 0}, {"applications", greyApplicationList}};
    }
}
}

KeyAdding::KeyAdding(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyFace &face, KeyDrop &drop,
                     KeyCustomImages &customImages, const KeyTriggerSlots &triggerSlots, KeyHotkeys &hotkeys,
                     KeyInstall &install, KeyPress &press)
    : key(key), data(data), placement(placement), face(face), drop(drop), customImages(customImages),
      triggerSlots(triggerSlots), hotkeys(hotkeys), keyInstall(install), keyPress(press)
{
}

bool KeyAdding::fillFolderSettings(ActionData &action)
{
    if (!drop.childProfilePossible()) {
        qCCritical(lcActionKey) << "Error, can not find current profile!";
        return false;
    }
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData current = store->getProfileData(placement.profileName(), placement.profilePath());
    QString model = current.DeviceUUID;
    // The profile's own device model is preferred; the attached device's model stands in when the
    // program does not support it, and is empty without a device.
    if (!OVCoreConfiguration::isSupportThisDevice(model))
        model = placement.device() ? placement.device()->getCurrentDeviceUUID() : QString();
    const ProfileData child = store->createFolderActionProfile(model, placement.mainProfileName(), QString());
    // Settings is overwritten even when the child came back empty; the false result tells the
    // caller to drop the action.
    action.Settings = QJsonObject{{"ProfileUUID", child.profileName}};
    return !child.isEmpty();
}

void KeyAdding::add(ActionData action)
{
    // This happens before anything can return early, so a refused folder action still ends the
    // current hotkey latch and repeat.
    hotkeys.releaseLatched();
    keyPress.stopHoldRepeat();
    key.multiActionItemIndex = -1;
    const QString uuid = action.UUID;
    QJsonObject defaults;
    // A folder that would open nothing is not placed.
    if ((uuid == builtInPrefix + "profile.openchild" || uuid == builtInPrefix + "actionRing")
        && !fillFolderSettings(action)) {
        KeyDrop::tellCannotAddFolder();
        return;
    }
    else if (uuid == builtInPrefix + "system.openApps")
        fillOpenApplicationsSettings(key, action);
    else if (BuiltInActionDefaults::settingsFor(uuid, &defaults))
        action.Settings = defaults;
    else if (uuid == builtInPrefix + "multiactions.ActionTrigger")
        action.Actions = QJsonArray{QJsonObject(), QJsonObject(), QJsonObject()};

    if (!action.States.isEmpty()) {
        const QString knobImage =
            BuiltInActionDefaults::knobStateImage(placement.model(), placement.controller(), uuid);
        // States are rebuilt one by one with their legacy keys renamed. On a knob that has a
        // picture for this UUID, that picture replaces the Image of every state; otherwise each
        // state keeps its own.
        QJsonArray states;
        for (const QJsonValue &value : std::as_const(action.States)) {
            QJsonObject state = BuiltInActionDefaults::renameLegacyStateKeys(value);
            if (!knobImage.isEmpty())
                state.insert("Image", knobImage);
            states.append(state);
        }
        action.States = states;
    }

    if (face.isHostedItem() && placement.touchbarItemOrder() != -1) {
        // A strip item keeps its slot in the strip's stored entry.
        QString section = data.action.coordinates.section(',', 0, 0);
        if (!section.endsWith(QLatin1String("Subitems")))
            section = QStringLiteral("touchbarSubitems");
        // The section was read before this call because installing replaces data.action,
        // coordinates included. For stored coordinates "touchbarSubitems,3" the section put back
        // is "touchbarSubitems".
        keyInstall.install(action);
        data.action.coordinates = section;
        placement.setTouchbarItemOrder(placement.touchbarItemOrder());
        placement.setLocation(100);
    } else {
        keyInstall.install(action);
    }
    OVProfileManager *store = OVProfileManager::instance();
    // A trigger's slot key is on no page: its action is kept in the trigger's items only.
    if (triggerSlots.index() == -1)
        store->onInsertAction(placement.profileName(), placement.profilePath(), data.action);

    // The installed action is inserted unchanged into each page profile, so the copies share its
    // ActionID and coordinates. The loop stops at the shorter of the two lists.
    if (isOnEveryPage(placement.model(), placement.controller(), uuid)) {
        const QStringList names = store->getAllPageOVProfileNames();
        const QStringList paths = store->getAllPageOVProfilePaths();
        for (int i = 0; i < names.size() && i < paths.size(); ++i)
            store->onInsertAction(names.at(i), paths.at(i), data.action);
    }

    key.sendThisPixmap();
    if (triggerSlots.index() != -1)
        emit key.sigActionTrigger(data.action);
    // The call goes by slot name through the meta-object, matching the lookup in canvasOf();
    // nothing happens when the key is not inside such an editor.
    if (QObject *canvas = canvasOf(placement.device()))
        QMetaObject::invokeMethod(canvas, "ClearActionCanvasLabelClickState_coercive");
    emit key.sigShowActionPropertyInspectorWidget(&key);
    if (!face.isOnClickStyles())
        face.changeToClickStyles();
}

// The refusal comes before any change, so a false result leaves the key's present action
// untouched.
bool KeyAdding::addHotkey(const QString &customImagePath, const QString &stateImagePath, int keyCode,
                          bool showInspector)
{
    const QString uuid = builtInPrefix + "system.hotkey";
    const QJsonObject description = OVPluginManager::instance()->findActionDataFromPluginByUUID(uuid);
    if (placement.controller() != QLatin1String("Keypad") || ActionData(description).OnlySupportedInMultiActions)
        return false;

    ActionData action;
    action.Controller = QStringLiteral("Keypad");
    action.Name = QStringLiteral("Hotkey");
    action.UUID = uuid;
    // The first entry carries keyCode; the other two are filled with -1 to make up the three
    // entries.
    action.Settings = QJsonObject{{"Coalesce", true},
                                  {"Hotkeys", QJsonArray{BuiltInActionDefaults::defaultHotkeyEntry(keyCode),
                                                         BuiltInActionDefaults::defaultHotkeyEntry(-1),
                                                         BuiltInActionDefaults::defaultHotkeyEntry(-1)}},
                                  {"hotkeyRadioButtonIndex", 1}};
    action.States = QJsonArray{QJsonObject{{"Image", stateImagePath}}};

    hotkeys.releaseLatched();
    keyPress.stopHoldRepeat();
    // The old action is taken down before its successor's picture is copied in, and after its
    // latched keys are released.
    drop.takeDownAction(false);

    OVProfileManager *store = OVProfileManager::instance();
    if (QFileInfo(customImagePath).isFile()) {
        const QString suffix = QFileInfo(customImagePath).suffix();
        QJsonArray states;
        for (const QJsonValue &value : std::as_const(action.States)) {
            QJsonObject state = value.toObject();
            const QString name = store->getCustomImagesName(placement.profilePath(), suffix);
            // This runs once per state, which is harmless only because States was built above with
            // a single entry; with a second state it would run again after the first picture had
            // been copied.
            customImages.removeAll();
            // When the copy fails the state keeps stateImagePath as its Image.
            if (Utilities::copyFileToPath(customImagePath, customImages.absolutePath(name), true))
                state.insert("Image", name);
            states.append(state);
        }
        action.States = states;
    }
    install(action, showInspector);
    return true;
}

// Takes the action by value so the fresh ActionID is set on a copy before keyInstall sees it. The
// order matters: store and the signals below read data.action, which holds the new action only
// after the install.
void KeyAdding::install(ActionData action, bool showInspector)
{
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    keyInstall.install(action);
    data.store();
    key.sendThisPixmap();
    if (triggerSlots.index() != -1)
        emit key.sigActionTrigger(data.action);
    if (showInspector)
        emit key.sigShowActionPropertyInspectorWidget(&key);
}

// All three conditions must hold: the same UUID on a keypad key is stored on its own page only.
// One model is matched by name in addition to the family numbers.
bool KeyAdding::isOnEveryPage(const QString &model, const QString &controller, const QString &uuid)
{
    const int family = DeviceDatasheet::getOriginType(model);
    const bool pageKnobFamily =
        family == 4 || family == 6 || family == 8 || family == 9 || model == QLatin1String("Pomdrel");
    return uuid == builtInPrefix + "page.change" && controller == QLatin1String("Knob") && pageKnobFamily;
}
