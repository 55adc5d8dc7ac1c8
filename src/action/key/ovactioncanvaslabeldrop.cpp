#include "ovactioncanvaslabel.h"

#include "keycarousel.h"
#include "keymodelgroups.h"
#include "keypointer.h"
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

// Stops what the key's action runs and tells the plugins it leaves (deleting: also "deleteAction").
void OVActionCanvasLabel::takeDownAction(bool deleting)
{
    clearMultiThreadControlList();
    setTmpDisplayString(QString());
    setTmpDisplayImageData(QByteArray());
    setTarget(0);
    emit sigWillDisappearForPrivatePluginAction(getActionUUID(), getContext());
    if (deleting)
        pluginDeleteAction();
    willDisappear();
    willDisappearMultiActionItems({});
}

// Empties the key for a dropped library action or file; false when the user keeps the old one.
bool OVActionCanvasLabel::replaceCurrentAction(bool libraryDrop)
{
    // A grey placeholder is replaced without the question.
    const bool ask = !m_pointer->takeGreyPlaceholder();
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

// The "CanNotAddDir" error box.
void OVActionCanvasLabel::tellCannotAddFolder()
{
    KeyPrompts::current().tell(LanguageUtilities::instance()->getTranslation("Error", "错误"),
                               LanguageUtilities::instance()->getTranslation("CanNotAddDir", "无法在当前位置添加文件夹操作！"));
}

bool OVActionCanvasLabel::childProfilePossible() const
{
    return !getCurrentProfilePath().isEmpty() && QFileInfo(getCurrentProfilePath()).isDir()
           && !getCurrentMainProfileName().isEmpty() && !getCurrentMainProfilePath().isEmpty();
}

OVActionCanvasLabel::DropResult OVActionCanvasLabel::dropLibraryAction(const QMimeData *data)
{
    emit sigPrintLog(QStringLiteral("右侧拖放 "));
    ActionData action(data->property("ovActionData").toJsonObject());
    action.Controller = getController();
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    const bool pelkonSubfolder = action.UUID == dropPrefix + "profile.openchild"
                                 && getCurrentDeviceUUID() == QLatin1String("Orvane[Pelkon]")
                                 && getCurrentProfileName() != getCurrentMainProfileName();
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
    if (getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen()) {
        if (KeyModelGroups::isSibrowPro(getCurrentDeviceUUID()))
            getCurrentDevice()->setScreenOffTime(-1);
        getCurrentDevice()->wake();
    }
    emit sigPrintLog(QStringLiteral(" --<this action dropEvent 1 "));
    multiActionItemIndex = -1;
    DropResult result = DropResult::Placed;
    QMimeData *carried = m_pointer->carried();
    if (m_pointer->carriesFile())
        result = dropFile();
    else if (carried && carried->objectName() == QLatin1String("ovAction"))
        result = dropLibraryAction(carried);
    else if (carried && carried->objectName() == QLatin1String("ovActionCanvasLabel"))
        if (auto *source = qobject_cast<OVActionCanvasLabel *>(carried->parent()))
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
