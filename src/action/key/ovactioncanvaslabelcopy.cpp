#include "ovactioncanvaslabel.h"

#include "keymodelgroups.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>

// Copy records of keys and their paste: the action, its pictures copied as new files and the child
// profile of a folder or action-ring key copied under a new name.

namespace {
const QString copyPrefix = QStringLiteral("com.verrow.orvane.");

QByteArray pictureProperty(int state)
{
    return "ovActionCustomImageFilePath" + QByteArray::number(state);
}
}

// Folder and action-ring actions: a paste copies the child profile behind them.
bool OVActionCanvasLabel::ownsChildProfile(const QString &uuid)
{
    return uuid == copyPrefix + "profile.openchild" || uuid == copyPrefix + "actionRing";
}

// Appends a copy record of the key's action to the list; nothing for an empty key.
void OVActionCanvasLabel::MultiMyCopy(QList<QMimeData *> *list)
{
    if (getActionUUID().isEmpty())
        return;
    auto *record = new QMimeData;
    list->append(record);
    record->setObjectName(QStringLiteral("ovCopyAction"));
    if (actionData.Controller.isEmpty())
        actionData.Controller = getController();
    record->setProperty("ovActionData", Utilities::getActionDataObject(actionData));
    record->setProperty("ovActionMainOVProfilePath", getCurrentMainProfilePath());
    record->setProperty("ovCurrentProfilePath", getCurrentProfilePath());
    const QString legacy = getOldCustomImagesAbsolutePath(QStringLiteral("state0.png"));
    for (int state = 0; state < actionData.States.size(); ++state) {
        const QString image = actionData.States.at(state).toObject().value("Image").toString();
        const QString candidate = image.isEmpty() ? QString() : getCustomImagesAbsolutePath(image);
        if (QFileInfo(legacy).isFile())
            record->setProperty(pictureProperty(state).constData(), QDir::toNativeSeparators(legacy));
        else if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            record->setProperty(pictureProperty(state).constData(), QDir::toNativeSeparators(candidate));
    }
}

// A picture file copied into this key's Images under a new
// name (empty when it failed); the child profile of a pasted folder or action-ring key.
QString OVActionCanvasLabel::copyPictureIn(const QString &source)
{
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    const QString name =
        OVProfileManager::instance()->getCustomImagesName(getCurrentProfilePath(), QFileInfo(source).suffix());
    const QString destination = getCustomImagesAbsolutePath(name);
    if (destination.isEmpty() || !Utilities::copyFileToPath(source, destination, true))
        return QString();
    return name;
}

// sameDevice: only when the record was copied from a device of this key's model.
bool OVActionCanvasLabel::pasteChildProfile(ActionData &action, const QMimeData *record, bool sameDevice)
{
    const QString model = getCurrentDeviceUUID();
    const LanguageUtilities *texts = LanguageUtilities::instance();
    if (model == QLatin1String("Orvane[Pelkon]") && getCurrentProfileName() != getCurrentMainProfileName()) {
        tellCannotAddFolder();
        return false;
    }
    if (sameDevice && model != QLatin1String("Orvane[Pelkon]") && model != CurrentCopyDevice)
        return false;
    OVProfileManager *store = OVProfileManager::instance();
    const QString oldName = action.Settings.value("ProfileUUID").toString();
    const QString newName = store->getNewOVProfileName(getCurrentMainProfileName());
    if (!store->pasteFolderActionOVProfile(record->property("ovActionMainOVProfilePath").toString(), oldName,
                                           getCurrentMainProfilePath(), newName)) {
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

// The replaced action leaves: its plugin told, its child profile and its pictures removed unless
// the record names them.
void OVActionCanvasLabel::replaceWithRecord(const QMimeData *record, const QSet<QString> &recordedPictures)
{
    takeDownAction(false);
    // The replaced key's child profile goes, unless the record was copied from it.
    const QString recordedChild =
        record->property("ovActionData").toJsonObject().value("Settings").toObject().value("ProfileUUID").toString();
    if (actionData.Settings.value("ProfileUUID").toString() != recordedChild
        || record->property("ovActionMainOVProfilePath").toString() != getCurrentMainProfilePath())
        deleteOwnedChildProfile(actionData);
    bool keepOldPictures = false;
    for (const QJsonValue &state : std::as_const(actionData.States)) {
        const QString image = state.toObject().value("Image").toString();
        keepOldPictures =
            keepOldPictures || (!image.isEmpty() && recordedPictures.contains(getCustomImagesAbsolutePath(image)));
    }
    if (!keepOldPictures)
        removeCustomImages();
}

// Pastes a copy record onto the key; false when the key refuses it or the paste failed.
bool OVActionCanvasLabel::MultiMyPaste(QMimeData *data, bool showInspector)
{
    if (keyboardPageLocked() || !data || data->objectName() != QLatin1String("ovCopyAction"))
        return false;
    ActionData action = Utilities::QJsonObjectToActionData(data->property("ovActionData").toJsonObject());
    const ActionData description(OVPluginManager::instance()->findActionDataFromPluginByUUID(action.UUID));
    if (action.Controller != getController() || description.OnlySupportedInMultiActions)
        return false;
    if (ownsChildProfile(action.UUID) && !pasteChildProfile(action, data, true))
        return false;

    // The pictures are copied before the old ones go, and the record's own files stay: it may name
    // this key's pictures and be pasted again.
    QSet<QString> sources;
    QJsonArray states;
    for (int state = 0; state < action.States.size(); ++state) {
        QJsonObject object = action.States.at(state).toObject();
        const QString source = data->property(pictureProperty(state).constData()).toString();
        sources.insert(QDir::cleanPath(QDir::fromNativeSeparators(source)));
        const QString copied = copyPictureIn(source);
        if (!copied.isEmpty())
            object.insert("Image", copied);
        states.append(object);
    }
    action.States = states;
    const QString sourceImages = QDir::cleanPath(data->property("ovCurrentProfilePath").toString() + "/Images");
    OVProfileManager *store = OVProfileManager::instance();
    QJsonArray items;
    for (const QJsonValue &value : std::as_const(action.Actions)) {
        QJsonObject item = value.toObject();
        QJsonArray itemStates;
        for (const QJsonValue &stateValue : item.value("States").toArray()) {
            QJsonObject state = stateValue.toObject();
            const QString image = state.value("Image").toString();
            const QString source = QDir::cleanPath(sourceImages + "/" + image);
            const QString copied =
                image.isEmpty() || !source.startsWith(sourceImages + "/") ? QString() : copyPictureIn(source);
            if (!copied.isEmpty())
                state.insert("Image", copied);
            itemStates.append(state);
        }
        item.insert("States", itemStates);
        item.insert("ActionID", store->getTheUniqueActionID());
        items.append(item);
    }
    action.Actions = items;

    replaceWithRecord(data, sources);
    installNewAction(action, showInspector);
    if (actionData.UUID == QLatin1String("com.verrow.orvane.multiactions.LunBo"))
        restartCarousel();
    return true;
}

// Gives the action a new ActionID, installs, stores and sends it.
void OVActionCanvasLabel::installNewAction(ActionData action, bool showInspector)
{
    OVProfileManager *store = OVProfileManager::instance();
    action.ActionID = store->getTheUniqueActionID();
    setActionData(action, false);
    storeAction();
    sendThisPixmap();
    if (getTriggerSlotIndex() != -1)
        emit sigActionTrigger(actionData);
    if (showInspector)
        emit sigShowActionPropertyInspectorWidget(this);
}
