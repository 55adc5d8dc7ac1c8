#include "ovactioncanvaslabel.h"

#include "keymodelgroups.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

// The clipboard of the action-trigger editor's slot keys: one record on the system clipboard,
// pasted onto any slot as often as asked.

namespace {
const QString clipboardRecordName = QStringLiteral("ovCopyAction");
const QByteArray clipboardPictureProperty = QByteArrayLiteral("ovActionCustomImageFilePath");

const QMimeData *clipboardRecord()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->objectName() == clipboardRecordName ? data : nullptr;
}

bool takesClipboardAction(const ActionData &action, const QString &controller)
{
    const ActionData description(OVPluginManager::instance()->findActionDataFromPluginByUUID(action.UUID));
    return action.Controller == controller && !description.OnlySupportedInMultiActions;
}
}

// The action-trigger editor's clipboard: a record of this key on the system clipboard, whether
// the clipboard holds one this key takes, and its paste.
void OVActionCanvasLabel::myCopy()
{
    auto *record = new QMimeData;
    record->setObjectName(clipboardRecordName);
    if (actionData.Controller.isEmpty())
        actionData.Controller = getController();
    record->setProperty("ovActionData", Utilities::getActionDataObject(actionData));
    record->setProperty("ovActionMainOVProfilePath", getCurrentMainProfilePath());
    const QString legacy = getOldCustomImagesAbsolutePath(QStringLiteral("state0.png"));
    const QString image = getImage(0, false, -2);
    const QString picture = image.isEmpty() ? QString() : getCustomImagesAbsolutePath(image);
    if (QFileInfo(legacy).isFile())
        record->setProperty(clipboardPictureProperty.constData(), QDir::toNativeSeparators(legacy));
    else if (!picture.isEmpty() && QFileInfo(picture).isFile())
        record->setProperty(clipboardPictureProperty.constData(), QDir::toNativeSeparators(picture));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(record);
}

bool OVActionCanvasLabel::havePasteData()
{
    const QMimeData *record = clipboardRecord();
    return record
           && takesClipboardAction(Utilities::QJsonObjectToActionData(record->property("ovActionData").toJsonObject()),
                                  getController());
}

void OVActionCanvasLabel::myPaste()
{
    if (KeyModelGroups::isSibrowPro(getCurrentDeviceUUID()) && CheckCurrentMainProfileHasKeyBoardField())
        return;
    const QMimeData *record = clipboardRecord();
    if (!record)
        return;
    ActionData action = Utilities::QJsonObjectToActionData(record->property("ovActionData").toJsonObject());
    if (!takesClipboardAction(action, getController()))
        return;
    if (ownsChildProfile(action.UUID) && !pasteChildProfile(action, record, false))
        return;

    // The picture is copied before the old ones go; it names the new file only when the copy worked.
    const QString source = record->property(clipboardPictureProperty.constData()).toString();
    const QString copied = copyPictureIn(source);
    if (!copied.isEmpty()) {
        const int state = action.Settings.contains("State") ? action.Settings.value("State").toInt() : action.State;
        if (state >= 0 && state < action.States.size()) {
            QJsonObject object = action.States.at(state).toObject();
            object.insert("Image", copied);
            action.States.replace(state, object);
        }
    }
    replaceWithRecord(record, {QDir::cleanPath(QDir::fromNativeSeparators(source))});
    installNewAction(action, true);
}
