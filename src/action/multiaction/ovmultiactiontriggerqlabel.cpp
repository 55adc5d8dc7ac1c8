/*
 * Shows one item of a trigger key on a small key widget and passes changes on that widget back to
 * the trigger key. An arriving action is announced by signal, and the receiver calls
 * addMultiActionItem to store it; reloadFromKey goes the other way, from the stored items to the
 * display. Both directions depend on a location and a trigger key having been set. Clicks and
 * drops on the slot key are seen first by the event filter here, which refreshes the slot before
 * the key handles them.
 */
#include "ovmultiactiontriggerqlabel.h"

#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "triggeritems.h"
#include "utilities.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Slot keys sit on no device grid.
constexpr int slotKeyLocation = 90;
}

OVMultiActionTriggerQLabel::OVMultiActionTriggerQLabel(QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(80, 124);
    setAcceptDrops(true);
    m_device = new OVDevice(LanguageUtilities::instance(), this);
    m_slotKey = new OVActionCanvasLabel(m_device, this);
    m_slotKey->setFixedSize(80, 80);
    m_slotKey->move(0, 0);
    m_slotKey->setLocation(slotKeyLocation);
    connect(m_slotKey, &OVActionCanvasLabel::sigActionTrigger, this, &OVMultiActionTriggerQLabel::onActionArrived);
    connect(m_slotKey, &OVActionCanvasLabel::sigDelateAction, this, &OVMultiActionTriggerQLabel::onTriggeredDeleteItemAction);
    connect(m_slotKey, &OVActionCanvasLabel::sigActionTriggerImage, this, &OVMultiActionTriggerQLabel::reloadFromKey);
    m_caption = new QLabel(this);
    m_caption->setFixedSize(80, 40);
    m_caption->move(0, 84);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->show();
    m_slotKey->installEventFilter(this);
}

OVMultiActionTriggerQLabel::~OVMultiActionTriggerQLabel()
{
    // The slot key goes first: it holds the device object.
    delete m_slotKey;
    m_slotKey = nullptr;
    // Left to the QObject parent, the children would be deleted in the order they were made, with
    // the device before the key that uses it.
    delete m_device;
}

void OVMultiActionTriggerQLabel::setLocation(int location)
{
    m_location = location;
    // The same number is the index in the trigger key's items and the slot index the key widget is
    // told.
    m_slotKey->setTriggerSlotIndex(location);
}

int OVMultiActionTriggerQLabel::getLocation() const
{
    return m_location;
}

void OVMultiActionTriggerQLabel::setActionData(const ActionData &action)
{
    m_slotKey->setActionData(action, false);
}

ActionData OVMultiActionTriggerQLabel::getActionData() const
{
    return m_slotKey->getActionData();
}

bool OVMultiActionTriggerQLabel::haveAction() const
{
    return !m_slotKey->getThisActionUUID().isEmpty();
}

void OVMultiActionTriggerQLabel::updateImage()
{
    m_slotKey->updateThisPixmap();
}

void OVMultiActionTriggerQLabel::setStyle()
{
}

void OVMultiActionTriggerQLabel::setCaption(const QString &picture)
{
    m_caption->setPixmap(QPixmap(picture));
}

// Links the slot to its trigger key and takes over that key's profile and device. The link is a
// QPointer, so it turns null by itself when the trigger key is destroyed.
void OVMultiActionTriggerQLabel::setMultiActionKey(OVActionCanvasLabel *key)
{
    m_multiActionKey = key;
    if (!key)
        return;
    m_slotKey->setCurrentProfilePath(key->getCurrentProfilePath());
    m_slotKey->setCurrentProfileName(key->getCurrentProfileName());
    // The slot key draws as a key of the trigger's model; its own device object stays unopened,
    // so nothing of the slot reaches the trigger's device.
    m_device->setCurrentDeviceUUID(key->getCurrentDeviceUUID());
}

void OVMultiActionTriggerQLabel::reloadFromKey()
{
    if (!m_multiActionKey)
        return;
    // The profile and device are copied again at each reload, since the trigger key's values may
    // have changed since the last one.
    setMultiActionKey(m_multiActionKey);
    const QJsonArray items = m_multiActionKey->getMultiActionData();
    // An unset location, or one past the stored items, gives an empty object: with one item
    // stored, slot 2 is shown from {}.
    const QJsonObject item = m_location >= 0 && m_location < items.size() ? items.at(m_location).toObject() : QJsonObject();
    setActionData(Utilities::QJsonObjectToActionData(item));
    updateImage();
}

// Stores the given action under the slot's index; the plugin is not needed for that. Each call
// draws a new ActionID, so storing an unchanged action still changes its ID.
void OVMultiActionTriggerQLabel::addMultiActionItem(const PluginData &, const ActionData &actionData)
{
    ActionData action = actionData;
    action.ActionID = OVProfileManager::instance()->getTheUniqueActionID();
    // An empty slot stays an empty object.
    const QJsonObject record = action.UUID.isEmpty() ? QJsonObject() : Utilities::getActionDataObject(action);
    if (m_multiActionKey)
        m_multiActionKey->setMultiActionData(
            TriggerItems::withItem(m_multiActionKey->getMultiActionData(), m_location, record));
}

void OVMultiActionTriggerQLabel::onActionArrived(const ActionData &action)
{
    // Storing comes before choosing: the directly connected receiver has written the items by the
    // time this slot is reported as clicked.
    emit sigUpdateTriggerLabelListData(action);
    emit sigClecked(this);
}

// Empties the slot in three stages: the plugin hears that the item goes, the slot key is cleared,
// and the stored item is replaced by an empty object. Without a trigger key just the slot key is
// cleared.
void OVMultiActionTriggerQLabel::onTriggeredDeleteItemAction()
{
    if (m_location == -1)
        return;
    OVActionCanvasLabel *key = m_multiActionKey;
    if (key) {
        // The slot's own item leaves: the plugin of that item hears it.
        const int previous = key->multiActionItemIndex;
        // The index is borrowed for the two calls below and then put back, because the trigger key
        // is shared by several slots. Without a stored item at this location it keeps its value.
        if (m_location < key->getMultiActionData().size())
            key->multiActionItemIndex = m_location;
        emit key->sigWillDisappearForPrivatePluginAction(key->getActionUUID(), key->getContext());
        key->willDisappear();
        key->multiActionItemIndex = previous;
    }
    m_slotKey->resetActionData(false);
    m_slotKey->updateThisPixmap();
    if (!key)
        return;
    // The item is blanked, not taken out, because the other slots find theirs by fixed index;
    // removing item 0 would shift items 1 and 2 to the wrong slots.
    key->setMultiActionData(TriggerItems::withItem(key->getMultiActionData(), m_location, QJsonObject()));
    setFocus();
    emit sigMultiActionCurrentItemChanged(-1, key->getThisActionUUID());
    emit sigClecked(this);
}

bool OVMultiActionTriggerQLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_slotKey)
        return QLabel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // A double click is swallowed here and does not reach the slot key.
        return true;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            emit sigClecked(this);
        // Any mouse button refreshes the slot, though just the left one chooses it. False then
        // lets the slot key handle the press as usual.
        reloadFromKey();
        return false;
    case QEvent::Drop:
        // The filter runs ahead of the key's own drop handling, so the key takes the drop with the
        // trigger's current profile and device.
        reloadFromKey();
        return false;
    default:
        return false;
    }
}

// The empty body keeps the press accepted. QLabel would pass it on to the parent widget, whose
// event filter treats a press as a click on the background and drops the chosen slot.
void OVMultiActionTriggerQLabel::mousePressEvent(QMouseEvent *)
{
}

void OVMultiActionTriggerQLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // The request goes to the slot key; the cleanup in onTriggeredDeleteItemAction is
        // connected to that key's sigDelateAction.
        m_slotKey->deleteAction();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}
