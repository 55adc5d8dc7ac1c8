/*
 * Edits the three items of a trigger key through three slot widgets and keeps one of them chosen
 * at a time. setMultiActionPointer hands the trigger key to the slots and loads their items. A
 * slot that receives an action signals back, and the actions of all slots are then written to the
 * trigger key. A click on a slot or on the background is reported as an item index with a UUID,
 * where -1 stands for the trigger key itself.
 */
#include "ovmultiactiontriggerwidget.h"

#include "multiactionresources.h"
#include "ovactioncanvaslabel.h"
#include "ovmultiactiontriggerqlabel.h"
#include "plugindata.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {
// Describes one slot as a compile-time constant, which is why the caption is a plain C string.
struct SlotRow
{
    // Index in the trigger key's items, which is not the order on screen: the middle slot holds
    // item 0, the left one item 1 and the right one item 2.
    int location;
    QPoint position;
    const char *caption;
};

// Left, middle and right: their item index, first place and caption.
constexpr SlotRow slotRows[] = {{1, {20, 40}, ":/images/trigger_left.png"},
                                {0, {200, 20}, ":/images/trigger_meider.png"},
                                {2, {340, 40}, ":/images/trigger_right.png"}};
}

OVMultiActionTriggerWidget::OVMultiActionTriggerWidget(QWidget *parent)
    : QWidget(parent)
{
    // Called ahead of the loop, since the captions are loaded from resource paths there.
    initMultiActionResources();
    setObjectName(QStringLiteral("OVMultiActionTriggerWidget"));
    for (const SlotRow &row : slotRows) {
        auto *slot = new OVMultiActionTriggerQLabel(this);
        slot->setLocation(row.location);
        slot->move(row.position);
        slot->setCaption(QString::fromLatin1(row.caption));
        m_slots.append(slot);
        connect(slot, &OVMultiActionTriggerQLabel::sigClecked, this, &OVMultiActionTriggerWidget::actionTriggerQLabeled);
        connect(slot, &OVMultiActionTriggerQLabel::sigUpdateTriggerLabelListData, this,
                &OVMultiActionTriggerWidget::updateTriggerLabelListData);
        connect(slot, &OVMultiActionTriggerQLabel::sigMultiActionCurrentItemChanged, this,
                &OVMultiActionTriggerWidget::sigMultiActionCurrentItemChanged);
    }
    // These follow the order of slotRows, so reordering that table would swap the slots that
    // resizeEvent places.
    leftSlot = m_slots.at(0);
    middleSlot = m_slots.at(1);
    rightSlot = m_slots.at(2);
    installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("OVMultiActionTriggerWidget { color: rgb(230, 230, 230); background-color: rgb(41, 41, 41);"
                  " border: none; padding: 0px; }");
}

// The cast gives null when no object is set or when it is not an OVActionCanvasLabel, so callers
// test the result.
OVActionCanvasLabel *OVMultiActionTriggerWidget::editedKey() const
{
    return qobject_cast<OVActionCanvasLabel *>(multiActionPointer.data());
}

void OVMultiActionTriggerWidget::setMultiActionPointer(QObject *key)
{
    multiActionPointer = key;
    OVActionCanvasLabel *trigger = editedKey();
    if (!trigger)
        return;
    for (OVMultiActionTriggerQLabel *slot : std::as_const(m_slots)) {
        // The trigger key has to be set first, because reloadFromKey returns at once without one.
        slot->setMultiActionKey(trigger);
        slot->reloadFromKey();
        trigger->addTriggerSlotKey(slot->slotKey());
    }
}

// Reports the chosen slot's item index and UUID and puts the other slots back to the released
// look, so that one slot at most appears chosen. The trigger key then sends its picture again.
void OVMultiActionTriggerWidget::actionTriggerQLabeled(OVMultiActionTriggerQLabel *chosen)
{
    for (OVMultiActionTriggerQLabel *slot : std::as_const(m_slots)) {
        if (slot == chosen)
            emit sigMultiActionCurrentItemChanged(slot->getLocation(), slot->slotKey()->getThisActionUUID());
        else
            slot->slotKey()->changeToReleaseStyles();
    }
    if (OVActionCanvasLabel *trigger = editedKey())
        trigger->sendThisPixmap();
}

// The action passed in is ignored: all slots are written from what their keys hold now. Each write
// starts from the items the previous one stored, so none is lost.
void OVMultiActionTriggerWidget::updateTriggerLabelListData(ActionData)
{
    for (OVMultiActionTriggerQLabel *slot : std::as_const(m_slots))
        slot->addMultiActionItem(PluginData(), slot->getActionData());
}

bool OVMultiActionTriggerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        // Delete pressed on the background stops here; deleting an item is left to the slot that
        // has the focus.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
            return true;
        if (event->type() == QEvent::MouseButtonPress) {
            if (OVActionCanvasLabel *trigger = editedKey()) {
                for (OVMultiActionTriggerQLabel *slot : std::as_const(m_slots))
                    slot->slotKey()->changeToReleaseStyles();
                // Focus leaves the slot, so a following Delete or Backspace no longer empties it.
                setFocus();
                emit sigMultiActionCurrentItemChanged(-1, trigger->getThisActionUUID());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OVMultiActionTriggerWidget::keyPressEvent(QKeyEvent *event)
{
    // Accepting every key keeps it from travelling on to the parent widget.
    event->accept();
}

void OVMultiActionTriggerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The slots are placed from the centre of the new size, replacing their first places. At 600
    // by 300, w is 300 and h is 150, so they stand at x 84, 238 and 392 and y 108; being 80 wide,
    // they have gaps of 74 between them.
    const int w = event->size().width() / 2;
    const int h = event->size().height() / 2;
    leftSlot->move(w - 216, h - 42);
    middleSlot->move(w - 62, h - 42);
    rightSlot->move(w + 92, h - 42);
}
