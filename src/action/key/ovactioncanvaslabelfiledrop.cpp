#include "ovactioncanvaslabel.h"

#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypointer.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QJsonArray>

// A file, folder, application entry or link dropped on a key becomes an open action for it.

namespace {
const QString launchImage = QStringLiteral("Images/btn_launch");

// The state of the open action: the item's name under its icon.
QJsonObject openState(const QString &image, const QString &title, int fontSize)
{
    return QJsonObject{{"Image", image},
                       {"MultiActionImage", ""},
                       {"Name", ""},
                       {"Title", title},
                       {"ShowTitle", true},
                       {"TitleColor", "#ffffff"},
                       {"TitleAlignment", "bottom"},
                       {"FontFamily", Utilities::getSoftwareDefaultFontFamily()},
                       {"FontStyle", "Regular"},
                       {"FontSize", fontSize},
                       {"FontUnderline", false}};
}

// The icon saved as a new picture of the profile, "Images/btn_launch" without one.
QString saveDroppedIcon(OVActionCanvasLabel &key, const QPixmap &icon)
{
    if (icon.isNull())
        return launchImage;
    const QString name = OVProfileManager::instance()->getCustomImagesName(key.getCurrentProfilePath(), "png");
    if (!icon.save(key.getCustomImagesAbsolutePath(name), "PNG", 100))
        emit key.sigPrintLog(QStringLiteral("dropped icon not saved: ") + name);
    return name;
}
}

// A dropped file as an open action.
OVActionCanvasLabel::DropResult OVActionCanvasLabel::dropFile()
{
    if (m_placement->fileInformation().filePath.isEmpty()) {
        emit sigShowSelectActionTipsWidget();
        return DropResult::Kept;
    }
    if (!getActionUUID().isEmpty() && !replaceCurrentAction(false))
        return DropResult::Kept;
    const QString dragged = m_placement->fileInformation().filePath;
    setFileInformation(getFileInformation(dragged));
    ActionData action;
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    action.UUID = QStringLiteral("com.verrow.orvane.system.open");
    action.Name = QStringLiteral("Open");
    action.Icon = QStringLiteral("Images/launch_white");
    action.Tooltip = QStringLiteral("Open an app, file or folder");
    action.SupportedInMultiActions = true;
    action.DisableCaching = false;
    action.VisibleInActionsList = false;
    action.Controller = getController();
    // A link keeps its own path and is opened as it stands; one icon is saved, the link's.
    QString image;
    if (m_pointer->fileIsLink()) {
        action.Settings = QJsonObject{{"path", dragged}, {"isCmd", true}};
        image = saveDroppedIcon(*this, Utilities::getApplicationIcon(dragged));
    } else {
        action.Settings = QJsonObject{{"path", m_placement->fileInformation().targetPath}};
        image = saveDroppedIcon(*this, m_placement->fileInformation().icon);
    }
    const int family = KeyModelGroups::familyOf(getCurrentDevice());
    action.States = QJsonArray{
        openState(image, m_placement->fileInformation().baseName, family == 6 || family == 8 ? 13 : 8)};
    action.State = 0;
    setActionData(action, false);
    OVProfileManager::instance()->onInsertAction(getCurrentProfileName(), getCurrentProfilePath(), actionData);
    sendThisPixmap();
    if (getTriggerSlotIndex() != -1)
        emit sigActionTrigger(actionData);
    emit sigShowActionPropertyInspectorWidget(this);
    return DropResult::Placed;
}
