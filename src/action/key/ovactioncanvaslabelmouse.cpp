#include "ovactioncanvaslabel.h"

#include "keymodelgroups.h"
#include "keypointer.h"

#include <QMouseEvent>

// The key's own mouse handling: a left press selects it, a double click opens what it stands for.

namespace {
const QString mousePrefix = QStringLiteral("com.verrow.orvane.");
}

void OVActionCanvasLabel::mousePressEvent(QMouseEvent *event)
{
    m_pointer->press(event->button(), event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        if (!isOnClickStyles())
            changeToClickStyles();
        // A hosted item's view shows its inspector itself.
        if (haveAction()) {
            if (!isHostedItem())
                emit sigShowActionPropertyInspectorWidget(this);
        } else
            emit sigShowAddActionTipsWidget();
        emit sigControllerChanged(getController());
    }
    event->accept();
}

void OVActionCanvasLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pointer->doubleClick(event->button());
    event->accept();
}

// The state shows a grey placeholder picture; what a
// double click opens.
bool OVActionCanvasLabel::isGreyState() const
{
    const QJsonObject state = actionData.States.at(actionData.State).toObject();
    const QString image = state.value("Image").toString();
    return image.isEmpty() ? state.value("isGrey").toBool(false) : image.contains(QLatin1String("_grey"));
}

void OVActionCanvasLabel::openOnDoubleClick(const QPoint &position)
{
    if (isGreyState()) {
        emit sigGotoFirstPage(getCurrentMainProfileName());
        QMouseEvent press(QEvent::MouseButtonPress, position, mapToGlobal(position), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        mousePressEvent(&press);
        return;
    }
    const QString uuid = actionData.UUID;
    const QString kind = uuid.startsWith(mousePrefix) ? uuid.mid(mousePrefix.size()) : QString();
    if (kind == QLatin1String("profile.backtoparent") || kind == QLatin1String("profile.openchild")) {
        if (kind == QLatin1String("profile.backtoparent"))
            emit doubleClickedReturnAction(actionData, false);
        else
            emit doubleClickedFolderAction(actionData, false);
        emit sigShowSelectActionTipsWidget();
    } else if (kind == QLatin1String("actionRing")) {
        emit doubleClickedActionRingAction(actionData);
    } else if (kind == QLatin1String("multiactions.routine") || kind == QLatin1String("multiactions.random")) {
        emit doubleClickedMultiAction(this);
    } else if (kind == QLatin1String("system.KnobOperatingGroup")) {
        emit doubleClickedKnobOperatingGroupAction(this);
    } else if (kind == QLatin1String("multiactions.LunBo")) {
        emit sigDoubleClickedMultiActionLunBo(this);
    } else if (kind == QLatin1String("multiactions.toggle")) {
        emit sigDoubleClickedMultiActionToggle(this);
    } else if (kind == QLatin1String("multiactions.ActionWheel")) {
        emit sigDoubleClickedMultiActionWheel(this);
    } else if (kind == QLatin1String("multiactions.ActionTrigger")) {
        emit sigDoubleClickedMultiActionTrigger(this);
    } else if (kind == QLatin1String("page.previous")) {
        emit sigPreviousPage();
    } else if (kind == QLatin1String("page.next")) {
        emit sigNextPage();
    }
}

// The right-click release: selects the key alone and opens its menu.
void OVActionCanvasLabel::openMenuOnRightClick()
{
    if (getActionUUID() == mousePrefix + "profile.backtoparent" || isGreyState())
        return;
    if (QObject *view = deviceView(); view && getTriggerSlotIndex() == -1) {
        QMetaObject::invokeMethod(view, "resetActionCanvasLabelClickState");
        changeToClickStyles();
    }
    if (!KeyModelGroups::isSibrowPro(getCurrentDeviceUUID()) || !CheckCurrentMainProfileHasKeyBoardField())
        showMenu();
}

void OVActionCanvasLabel::mouseReleaseEvent(QMouseEvent *event)
{
    switch (m_pointer->release()) {
    case KeyPointer::Release::DoubleClick:
        openOnDoubleClick(event->position().toPoint());
        break;
    case KeyPointer::Release::RightClick:
        openMenuOnRightClick();
        break;
    case KeyPointer::Release::LeftClick:
    case KeyPointer::Release::None:
        break;
    }
    event->accept();
}
