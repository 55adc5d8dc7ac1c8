/*
 * Copies a key's action into a QMimeData record and installs such a record on another key. There
 * are two routes: copyTo and paste work through a list and name a picture for every state, while
 * copyToClipboard and pasteClipboard name only one. Both pastes first check that the key takes the
 * action, then copy the child profile and the pictures, and only then clear the old action through
 * replaceWithRecord and install the new one. That order lets a refused paste leave the key's
 * action as it was.
 */
#include "keycopypaste.h"

#include "keyadding.h"
#include "keycarousel.h"
#include "keycustomimages.h"
#include "keydata.h"
#include "keydeleting.h"
#include "keydrop.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace {
const QString copyPrefix = QStringLiteral("com.verrow.orvane.");
const QString recordName = QStringLiteral("ovCopyAction");
// The clipboard record names the shown state's picture only.
const QByteArray clipboardPictureProperty = QByteArrayLiteral("ovActionCustomImageFilePath");

// State 1 gives "ovActionCustomImageFilePath1". The clipboard's property has no number, so the two
// kinds of record keep their pictures apart.
QByteArray pictureProperty(int state)
{
    return "ovActionCustomImageFilePath" + QByteArray::number(state);
}

// The record names a state's picture file: the legacy one when it is there, else the state's own.
void namePicture(QMimeData *record, const QByteArray &property, const QString &legacy, const QString &picture)
{
    // When neither file exists no property is set. The paste then reads an empty path, copies
    // nothing and leaves the state's recorded "Image" as it is.
    if (QFileInfo(legacy).isFile())
        record->setProperty(property.constData(), QDir::toNativeSeparators(legacy));
    else if (!picture.isEmpty() && QFileInfo(picture).isFile())
        record->setProperty(property.constData(), QDir::toNativeSeparators(picture));
}

const QMimeData *clipboardRecord()
{
    // The clipboard owns this object, so the pointer holds only until the clipboard changes. The
    // object name and properties are not clipboard formats, so a record is recognised only within
    // the application that set it.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->objectName() == recordName ? data : nullptr;
}

ActionData recordedAction(const QMimeData *record)
{
    return Utilities::QJsonObjectToActionData(record->property("ovActionData").toJsonObject());
}

// A key takes an action of its own controller that is not for multi-actions only.
bool takesAction(const ActionData &action, const QString &controller)
{
    // Whether the action is for multi-actions only is looked up by UUID in the plugin's
    // description, not in the record.
    const ActionData description(OVPluginManager::instance()->findActionDataFromPluginByUUID(action.UUID));
    return action.Controller == controller && !description.OnlySupportedInMultiActions;
}
}

KeyCopyPaste::KeyCopyPaste(OVActionCanvasLabel &key, KeyData &data, KeyAdding &adding, KeyDeleting &deleting,
                           const KeyPlacement &placement, KeyDrop &drop, KeyCustomImages &customImages,
                           KeyCarousel &carousel)
    : key(key), data(data), adding(adding), deleting(deleting), placement(placement), drop(drop),
      customImages(customImages), carousel(carousel)
{
}

// Besides making the record, this fills an empty Controller in the key's own data. takesAction
// compares controllers for equality, so a record without one would be refused by every key that
// has one. The caller must hand the record to an owner.
QMimeData *KeyCopyPaste::newRecord()
{
    ActionData &action = data.action;
    auto *record = new QMimeData;
    record->setObjectName(recordName);
    if (action.Controller.isEmpty())
        action.Controller = placement.controller();
    record->setProperty("ovActionData", Utilities::getActionDataObject(action));
    record->setProperty("ovActionMainOVProfilePath", placement.mainProfilePath());
    return record;
}

bool KeyCopyPaste::ownsChildProfile(const QString &uuid)
{
    // These two actions keep a profile of their own under "ProfileUUID" in their settings, which
    // has to be copied and deleted along with them.
    return uuid == copyPrefix + "profile.openchild" || uuid == copyPrefix + "actionRing";
}

void KeyCopyPaste::copyTo(QList<QMimeData *> *list)
{
    if (data.actionUUID().isEmpty())
        return;
    const ActionData &action = data.action;
    QMimeData *record = newRecord();
    list->append(record);
    // paste needs this path to find the pictures of multi-action items, which are not named by
    // properties.
    record->setProperty("ovCurrentProfilePath", placement.profilePath());
    // The legacy file is the same for all states, so while it exists every state's property names
    // it.
    const QString legacy = customImages.legacyPath(QStringLiteral("state0.png"));
    for (int state = 0; state < action.States.size(); ++state) {
        const QString image = action.States.at(state).toObject().value("Image").toString();
        const QString candidate = image.isEmpty() ? QString() : customImages.absolutePath(image);
        namePicture(record, pictureProperty(state), legacy, candidate);
    }
}

QString KeyCopyPaste::copyPictureIn(const QString &source)
{
    // An empty result stands for every failure, and the callers then keep the name they have. On
    // success the result is the name to store in a state's "Image", not the full path.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    const QString name =
        OVProfileManager::instance()->getCustomImagesName(placement.profilePath(), QFileInfo(source).suffix());
    const QString destination = customImages.absolutePath(name);
    if (destination.isEmpty() || !Utilities::copyFileToPath(source, destination, true))
        return QString();
    return name;
}

// Gives the pasted action its own copy of the child profile and stores the new name in its
// settings; without that, both keys would open and delete the same profile. The device check
// applies only when sameDevice is set, which paste does and pasteClipboard does not.
bool KeyCopyPaste::pasteChildProfile(ActionData &action, const QMimeData *record, bool sameDevice)
{
    const QString model = placement.model();
    const LanguageUtilities *texts = LanguageUtilities::instance();
    if (model == QLatin1String("Orvane[Pelkon]") && placement.profileName() != placement.mainProfileName()) {
        KeyDrop::tellCannotAddFolder();
        return false;
    }
    if (sameDevice && model != QLatin1String("Orvane[Pelkon]") && model != OVActionCanvasLabel::CurrentCopyDevice)
        return false;
    OVProfileManager *store = OVProfileManager::instance();
    const QString oldName = action.Settings.value("ProfileUUID").toString();
    const QString newName = store->getNewOVProfileName(placement.mainProfileName());
    // Clearing the clipboard can destroy the record, so a caller must not touch it after false. A
    // record from the copy list is never the clipboard's object and therefore leaves the clipboard
    // alone.
    if (!store->pasteFolderActionOVProfile(record->property("ovActionMainOVProfilePath").toString(), oldName,
                                           placement.mainProfilePath(), newName)) {
        // A stale record leaves the clipboard; whatever another program put there stays.
        if (QClipboard *clipboard = QGuiApplication::clipboard(); clipboard->mimeData() == record)
            clipboard->clear();
        KeyPrompts::current().tell(texts->getTranslation("Error", "错误"),
                                   texts->getTranslation("PasteFaild", "粘贴失败，因为动作已经被删除！"));
        return false;
    }
    action.Settings.insert("ProfileUUID", newName);
    return true;
}

void KeyCopyPaste::replaceWithRecord(const QMimeData *record, const QSet<QString> &recordedPictures)
{
    // This must run before adding.install, because the child profile and pictures to remove are
    // read from the old action in data.
    drop.takeDownAction(false);
    const ActionData &action = data.action;
    // The replaced key's child profile goes, unless the record was copied from it.
    const QString recordedChild =
        record->property("ovActionData").toJsonObject().value("Settings").toObject().value("ProfileUUID").toString();
    // The child's name is read from the record because the pasted action already holds the new
    // one. If both keys name child "A" under the same main profile, "A" stays for further pastes;
    // with another name or another main profile, the old child is deleted.
    if (action.Settings.value("ProfileUUID").toString() != recordedChild
        || record->property("ovActionMainOVProfilePath").toString() != placement.mainProfilePath())
        deleting.deleteOwnedChildProfile(action);
    // The pictures are removed all together or not at all: a single old picture that the record
    // names as a source keeps them all.
    bool keepOldPictures = false;
    for (const QJsonValue &state : std::as_const(action.States)) {
        const QString image = state.toObject().value("Image").toString();
        keepOldPictures =
            keepOldPictures || (!image.isEmpty() && recordedPictures.contains(customImages.absolutePath(image)));
    }
    if (!keepOldPictures)
        customImages.removeAll();
}

// Returns true only once the action is installed. The refusals come first, and the child profile
// is copied before any picture, so a failure there leaves no copied files behind.
bool KeyCopyPaste::paste(const QMimeData *record, bool showInspector)
{
    if (drop.keyboardPageLocked() || !record || record->objectName() != recordName)
        return false;
    ActionData action = recordedAction(record);
    if (!takesAction(action, placement.controller()))
        return false;
    if (ownsChildProfile(action.UUID) && !pasteChildProfile(action, record, true))
        return false;

    // The pictures are copied before the old ones go, and the record's own files stay: it may name
    // this key's pictures and be pasted again.
    QSet<QString> sources;
    QJsonArray states;
    for (int state = 0; state < action.States.size(); ++state) {
        QJsonObject object = action.States.at(state).toObject();
        const QString source = record->property(pictureProperty(state).constData()).toString();
        // The record holds native separators; the path is brought back to cleaned forward slashes
        // so that it can match absolutePath in replaceWithRecord.
        sources.insert(QDir::cleanPath(QDir::fromNativeSeparators(source)));
        const QString copied = copyPictureIn(source);
        if (!copied.isEmpty())
            object.insert("Image", copied);
        states.append(object);
    }
    action.States = states;
    // Pictures of multi-action items are taken from the "Images" folder of the profile the record
    // was copied from.
    const QString sourceImages = QDir::cleanPath(record->property("ovCurrentProfilePath").toString() + "/Images");
    OVProfileManager *store = OVProfileManager::instance();
    QJsonArray items;
    for (const QJsonValue &value : std::as_const(action.Actions)) {
        QJsonObject item = value.toObject();
        QJsonArray itemStates;
        for (const QJsonValue &stateValue : item.value("States").toArray()) {
            QJsonObject state = stateValue.toObject();
            const QString image = state.value("Image").toString();
            // Cleaning resolves any "..", so with the folder "/p/Images" the name "../x.png"
            // becomes "/p/x.png" and is not copied, while "a.png" is. The slash in the prefix test
            // keeps a sibling such as "/p/Images2" out.
            const QString source = QDir::cleanPath(sourceImages + "/" + image);
            const QString copied =
                image.isEmpty() || !source.startsWith(sourceImages + "/") ? QString() : copyPictureIn(source);
            if (!copied.isEmpty())
                state.insert("Image", copied);
            itemStates.append(state);
        }
        item.insert("States", itemStates);
        // Each item gets a new ID, since the recorded one still belongs to the item on the source
        // key.
        item.insert("ActionID", store->getTheUniqueActionID());
        items.append(item);
    }
    action.Actions = items;

    replaceWithRecord(record, sources);
    adding.install(action, showInspector);
    // The test reads data after the install. A new timer is needed because the pasted settings may
    // hold another "StepTime".
    if (data.action.UUID == QLatin1String("com.verrow.orvane.multiactions.LunBo"))
        carousel.restart();
    return true;
}

void KeyCopyPaste::copyToClipboard()
{
    QMimeData *record = newRecord();
    const QString legacy = customImages.legacyPath(QStringLiteral("state0.png"));
    const QString image = key.getImage(0, false, -2);
    const QString picture = image.isEmpty() ? QString() : customImages.absolutePath(image);
    namePicture(record, clipboardPictureProperty, legacy, picture);
    // setMimeData takes ownership of the record, so it is neither kept nor deleted here.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(record);
}

bool KeyCopyPaste::clipboardTaken() const
{
    // This asks only about the record and the controller; pasteClipboard can still refuse because
    // of the keyboard page or the child profile.
    const QMimeData *record = clipboardRecord();
    return record && takesAction(recordedAction(record), placement.controller());
}

void KeyCopyPaste::pasteClipboard()
{
    if (KeyModelGroups::isSibrowPro(placement.model()) && drop.showsKeyboardPage())
        return;
    const QMimeData *record = clipboardRecord();
    if (!record)
        return;
    // The action is a copy, so the changes below leave the record as it was and it can be pasted
    // again.
    ActionData action = recordedAction(record);
    if (!takesAction(action, placement.controller()))
        return;
    if (ownsChildProfile(action.UUID) && !pasteChildProfile(action, record, false))
        return;

    // The picture is copied before the old ones go; it names the new file only when the copy worked.
    const QString source = record->property(clipboardPictureProperty.constData()).toString();
    const QString copied = copyPictureIn(source);
    if (!copied.isEmpty()) {
        // A "State" in the settings wins over the action's own: with "State" 1 there and State 0
        // in the action, the picture goes to States[1]. An index outside States changes no state.
        const int state = action.Settings.contains("State") ? action.Settings.value("State").toInt() : action.State;
        if (state >= 0 && state < action.States.size()) {
            QJsonObject object = action.States.at(state).toObject();
            object.insert("Image", copied);
            action.States.replace(state, object);
        }
    }
    replaceWithRecord(record, {QDir::cleanPath(QDir::fromNativeSeparators(source))});
    adding.install(action, true);
}
