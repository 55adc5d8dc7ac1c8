/*
 * Turns mouse events on a key into selection, opening and menu requests, which it passes on as
 * signals and calls of the key widget. A left press selects at once, while double clicks and right
 * clicks are only noted as flags and take effect at the release. mouseRelease() asks release()
 * which flag is set, and that call clears the flag before anything opens. openOnDoubleClick() then
 * picks the signal from the action's identifier, with grey states handled first.
 */
#include "keypointer.h"

#include "keydata.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "ovactioncanvaslabel.h"

#include <QMouseEvent>

namespace {
const QString mousePrefix = QStringLiteral("com.verrow.orvane.");
}

KeyPointer::KeyPointer(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement)
    : m_key(key), m_data(data), m_placement(placement)
{
}

void KeyPointer::mousePress(QMouseEvent *event)
{
    // A button went down: the last press and double click are forgotten; a left press remembers where.
    m_leftPressed = m_rightPressed = m_leftDoubleClicked = false;
    // A right press selects nothing yet; openMenuOnRightClick() does that at the release. Buttons
    // other than left and right just clear the flags.
    if (event->button() == Qt::RightButton) {
        m_rightPressed = true;
    } else if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        m_pressPosition = event->position().toPoint();
        if (!m_key.isOnClickStyles())
            m_key.changeToClickStyles();
        // A hosted item's view shows its inspector itself.
        if (m_key.haveAction()) {
            if (!m_key.isHostedItem())
                emit m_key.sigShowActionPropertyInspectorWidget(&m_key);
        } else
            emit m_key.sigShowAddActionTipsWidget();
        // Sent for empty keys as well as for keys with an action.
        emit m_key.sigControllerChanged(m_placement.controller());
    }
    event->accept();
}

void KeyPointer::mouseDoubleClick(QMouseEvent *event)
{
    // Qt delivers press, release, double click, release. The first release has already cleared
    // m_leftPressed, so leftHeld() stays false during the second hold.
    if (event->button() == Qt::LeftButton)
        m_leftDoubleClicked = true;
    event->accept();
}

void KeyPointer::mouseRelease(QMouseEvent *event)
{
    switch (release()) {
    case Release::DoubleClick:
        openOnDoubleClick(event->position().toPoint());
        break;
    case Release::RightClick:
        openMenuOnRightClick();
        break;
    // Nothing is left to do for a left click, since the press already selected the key.
    case Release::LeftClick:
    case Release::None:
        break;
    }
    event->accept();
}

KeyPointer::Release KeyPointer::release()
{
    // The double click is tested first, and one call consumes one flag. The button of the release
    // event plays no part.
    if (m_leftDoubleClicked) {
        m_leftDoubleClicked = false;
        return Release::DoubleClick;
    }
    if (m_leftPressed) {
        m_leftPressed = false;
        return Release::LeftClick;
    }
    if (m_rightPressed) {
        m_rightPressed = false;
        return Release::RightClick;
    }
    return Release::None;
}

bool KeyPointer::leftHeld() const { return m_leftPressed; }

QPoint KeyPointer::pressPosition() const { return m_pressPosition; }

bool KeyPointer::isGreyState() const
{
    // A state index outside the array yields an empty object, which counts as not grey.
    const QJsonObject state = m_data.action.States.at(m_data.action.State).toObject();
    const QString image = state.value("Image").toString();
    // A picture name decides alone: "x_grey.png" is grey even if isGrey is false. The isGrey flag
    // is read just for a state without a picture.
    return image.isEmpty() ? state.value("isGrey").toBool(false) : image.contains(QLatin1String("_grey"));
}

void KeyPointer::openOnDoubleClick(const QPoint &position)
{
    const ActionData &action = m_data.action;
    if (isGreyState()) {
        emit m_key.sigGotoFirstPage(m_placement.mainProfileName());
        // A made-up left press at the same spot runs the selection again after the jump to the
        // first page.
        QMouseEvent press(QEvent::MouseButtonPress, position, m_key.mapToGlobal(position), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        mousePress(&press);
        return;
    }
    // "com.verrow.orvane.page.next" becomes "page.next". An identifier without the prefix leaves
    // kind empty, which matches no branch, so its double click opens nothing here.
    const QString kind = action.UUID.startsWith(mousePrefix) ? action.UUID.mid(mousePrefix.size()) : QString();
    if (kind == QLatin1String("profile.backtoparent") || kind == QLatin1String("profile.openchild")) {
        if (kind == QLatin1String("profile.backtoparent"))
            emit m_key.doubleClickedReturnAction(action, false);
        else
            emit m_key.doubleClickedFolderAction(action, false);
        emit m_key.sigShowSelectActionTipsWidget();
    } else if (kind == QLatin1String("actionRing")) {
        emit m_key.doubleClickedActionRingAction(action);
    } else if (kind == QLatin1String("multiactions.routine") || kind == QLatin1String("multiactions.random")) {
        emit m_key.doubleClickedMultiAction(&m_key);
    } else if (kind == QLatin1String("system.KnobOperatingGroup")) {
        emit m_key.doubleClickedKnobOperatingGroupAction(&m_key);
    } else if (kind == QLatin1String("multiactions.LunBo")) {
        emit m_key.sigDoubleClickedMultiActionLunBo(&m_key);
    } else if (kind == QLatin1String("multiactions.toggle")) {
        emit m_key.sigDoubleClickedMultiActionToggle(&m_key);
    } else if (kind == QLatin1String("multiactions.ActionWheel")) {
        emit m_key.sigDoubleClickedMultiActionWheel(&m_key);
    } else if (kind == QLatin1String("multiactions.ActionTrigger")) {
        emit m_key.sigDoubleClickedMultiActionTrigger(&m_key);
    } else if (kind == QLatin1String("page.previous")) {
        emit m_key.sigPreviousPage();
    } else if (kind == QLatin1String("page.next")) {
        emit m_key.sigNextPage();
    }
}

void KeyPointer::openMenuOnRightClick()
{
    // The key that leads back to the parent and grey placeholders have no menu, and a right click
    // does not select them either.
    if (m_data.actionUUID() == mousePrefix + "profile.backtoparent" || isGreyState())
        return;
    // The view's reset is called by name, so its class need not be known here. It comes before
    // changeToClickStyles(), so that this key's own style is applied last.
    if (QObject *view = m_key.deviceView(); view && m_key.getTriggerSlotIndex() == -1) {
        QMetaObject::invokeMethod(view, "resetActionCanvasLabelClickState");
        m_key.changeToClickStyles();
    }
    // The menu stays closed only if both hold: the model is a Sibrow Pro and the main profile has
    // the keyboard field. Other models skip the profile check.
    if (!KeyModelGroups::isSibrowPro(m_placement.model()) || !m_key.CheckCurrentMainProfileHasKeyBoardField())
        m_key.showMenu();
}

void KeyPointer::setGreyPlaceholder(bool grey) { m_greyPlaceholder = grey; }

bool KeyPointer::isGreyPlaceholder() const { return m_greyPlaceholder; }

bool KeyPointer::takeGreyPlaceholder()
{
    const bool grey = m_greyPlaceholder;
    m_greyPlaceholder = false;
    return grey;
}

bool KeyPointer::isGreyCoordinate(const QString &coordinates) const { return m_greyCoordinates.contains(coordinates); }

void KeyPointer::setListItem(bool listItem) { m_listItem = listItem; }

bool KeyPointer::isListItem() const { return m_listItem; }
