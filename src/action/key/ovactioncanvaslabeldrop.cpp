#include "ovactioncanvaslabel.h"

#include "keycarousel.h"
#include "keymodelgroups.h"
#include "keyprompts.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

// What a drop does to a key: the frame every drop shares, the replacement of the action the key
// carries, and a library action placed on the key.

namespace {
const QString dropPrefix = QStringLiteral("com.verrow.orvane.");
}

void OVActionCanvasLabel::takeDownAction(bool deleting)
{
    clearMultiThreadControlList();
    setTmpDisplayString(QString());
    setTmpDisplayImageData(QByteArray());
    target = 0;
    emit sigWillDisappearForPrivatePluginAction(getActionUUID(), getContext());
    if (deleting)
        pluginDeleteAction();
    willDisappear();
    willDisappearMultiActionItems({});
}

bool OVActionCanvasLabel::replaceCurrentAction(bool libraryDrop)
{
    // A grey placeholder is replaced without the question.
    const bool ask = !greyPlaceholder;
    greyPlaceholder = false;
    if (ask && !showQueryReplaceActionDialog()) {
        emit sigShowSelectActionTipsWidget();
        return false;
    }
    m_carousel->releaseTimer();
    takeDownAction(libraryDrop);
    actionData.ActionID.clear();
    deleteOwnedChildProfile(actionData);
    if (libraryDrop)
        removeCustomImages();
    return true;
}

void OVActionCanvasLabel::tellCannotAddFolder()
{
    KeyPrompts::current().tell(LanguageUtilities::instance()->getTranslation("Error", "错误"),
                               LanguageUtilities::instance()->getTranslation("CanNotAddDir", "无法在当前位置添加文件夹操作！"));
}

bool OVActionCanvasLabel::childProfilePossible() const
{
    return !currentProfilePath.isEmpty() && QFileInfo(currentProfilePath).isDir() && !currentMainProfileName.isEmpty()
           && !currentMainProfilePath.isEmpty();
}

OVActionCanvasLabel::DropResult OVActionCanvasLabel::dropLibraryAction(const QMimeData *data)
{
    emit sigPrintLog(QStringLiteral("右侧拖放 "));
    ActionData action(data->property("ovActionData").toJsonObject());
    action.Controller = controller;
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    const bool pelkonSubfolder = action.UUID == dropPrefix + "profile.openchild"
                                 && getCurrentDeviceUUID() == QLatin1String("Orvane[Pelkon]")
                                 && currentProfileName != currentMainProfileName;
    // A folder needs the profile its child goes under: without one nothing is replaced.
    const bool ownsChild = action.UUID == dropPrefix + "profile.openchild" || action.UUID == dropPrefix + "actionRing";
    if (pelkonSubfolder || (ownsChild && !childProfilePossible())) {
        tellCannotAddFolder();
        return DropResult::Refused;
    }
    if (!getActionUUID().isEmpty() && !replaceCurrentAction(true))
        return DropResult::Kept;
    emit sigPrintLog(action.UUID + QStringLiteral(" --<this action UUid 2 "));
    AddAction(action);
    return DropResult::Placed;
}

void OVActionCanvasLabel::dropEvent(QDropEvent *event)
{
    event->setAccepted(false);
    if (event->source() == this || getActionUUID() == dropPrefix + "profile.backtoparent")
        return;
    if (device && device->isHidDeviceOpen()) {
        if (KeyModelGroups::isSibrowPro(getCurrentDeviceUUID()))
            device->setScreenOffTime(-1);
        device->wake();
    }
    emit sigPrintLog(QStringLiteral(" --<this action dropEvent 1 "));
    multiActionItemIndex = -1;
    DropResult result = DropResult::Placed;
    if (dragCarriesFile)
        result = dropFile();
    else if (dragMimeData && dragMimeData->objectName() == QLatin1String("ovAction"))
        result = dropLibraryAction(dragMimeData);
    else if (dragMimeData && dragMimeData->objectName() == QLatin1String("ovActionCanvasLabel"))
        if (auto *source = qobject_cast<OVActionCanvasLabel *>(dragMimeData->parent()))
            dropMovedKey(source);
    if (result == DropResult::Refused)
        return;
    event->acceptProposedAction();
    if (result == DropResult::Kept)
        return;
    if (!isOnClickStyles())
        changeToClickStyles();
    emit sigupdateVirtualLayout();
}
