// The panel while the multi-action editor is open: the multi-action's own settings, its items'
// forms and delays.
#include "ovpropertyinspectorwidget.h"

#include "actiontipform.h"
#include "builtinactiontable.h"
#include "inspectortext.h"
#include "pluginpageform.h"
#include "multiactioncontrols.h"
#include "multiactionkind.h"
#include "ovmultiactiondelaysconfigwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovpluginmanager.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {
const QString delayItem = QStringLiteral("com.verrow.orvane.multiactions.delay");
const QString folderBack = QStringLiteral("com.verrow.orvane.profile.backtoparent");
const QString carouselKind = MultiActionKind::actionType(MultiActionKind::Carousel);
const QString toggleKind = MultiActionKind::actionType(MultiActionKind::Toggle);
const QString wheelKind = MultiActionKind::actionType(MultiActionKind::ActionWheel);
const QString triggerKind = MultiActionKind::actionType(MultiActionKind::ActionTrigger);
const QString knobGroupKind = MultiActionKind::actionType(MultiActionKind::KnobOperationGroup);
}

// Enters item mode. Until m_multiActionItemMode is set, onMultiActionCurrentItemChanged returns at
// once and keyPressEvent deletes nothing. No item is chosen here: m_editedItemIndex keeps its
// value until a row is reported.
void OVPropertyInspectorWidget::onShowMultiActionConfigWidget()
{
    m_deleteButton->hide();
    m_tutorialButton->hide();
    m_multiActionControls->setDirButtonVisible(false);
    m_multiActionItemMode = true;
}

void OVPropertyInspectorWidget::onHideMultiActionConfigWidget()
{
    // Undoes what an item's row may have left behind: a delay makes the picture unclickable and
    // hides the style button. Outside item mode these widgets are left as they are.
    if (m_multiActionItemMode) {
        m_preview->setClickable(true);
        m_delays->hide();
        m_titleStyleButton->show();
    }
    m_deleteButton->show();
    m_multiActionControls->setDirButtonVisible(true);
    OVActionCanvasLabel *key = editedKey();
    // Mode and index are reset even when there is no key, so the next key does not start with an
    // old row.
    m_multiActionItemMode = false;
    m_editedItemIndex = -1;
    if (!key)
        return;
    // The item's page goes while the key still addresses the item.
    key->setPropertyInspectorContext(QString());
    key->multiActionItemIndex = -1;
    // Emitted last, when the key already has index -1 and so stands for itself again, not for one
    // of its items.
    emit key->sigShowActionPropertyInspectorWidget(key);
}

// Sorts the chosen row into three cases: the multi-action itself, a delay, or an ordinary item.
// The first two return early; only an ordinary item goes on to the checks on the kind of
// multi-action that holds it.
void OVPropertyInspectorWidget::onMultiActionCurrentItemChanged(int itemRow, const QString &actionUUID)
{
    if (!m_multiActionItemMode)
        return;
    OVActionCanvasLabel *key = editedKey();
    // The context is cleared before the index moves, while the key still addresses the previous
    // row.
    if (key) {
        key->setPropertyInspectorContext(QString());
        key->multiActionItemIndex = itemRow;
    }
    m_editedItemIndex = itemRow;
    if (BuiltinActionTable::fill(actionUUID).panel == BuiltinActionTable::Panel::MultiAction) {
        // The multi-action itself: a knob's kinds show it as a knob.
        if (key && (actionUUID == knobGroupKind || actionUUID == wheelKind || actionUUID == triggerKind)) {
            key->setController(QStringLiteral("Knob"));
            m_preview->setThisLabelSize(key->getController());
        }
        m_preview->setClickable(true);
        m_delays->hide();
        m_titleStyleButton->show();
        showMultiActionConfigWidget();
        return;
    }
    // A delay has no picture to click and no title style, so both are switched off before its form
    // is shown.
    if (actionUUID == delayItem) {
        m_preview->setClickable(false);
        m_delays->hide();
        m_titleStyleButton->hide();
        showMultiActionItemConfigWidget(itemRow, actionUUID);
        return;
    }
    // The type of the multi-action that holds the row, as opposed to actionUUID, the type of the
    // row itself. Without a key it is empty, matches none of the kinds, and the preview becomes
    // unclickable.
    const QString own = key ? key->getThisActionUUID() : QString();
    if (own == wheelKind || own == triggerKind) {
        // An item of a knob's wheel or trigger is an action of its own, edited as a key's.
        key->setSrcController(QStringLiteral("Knob"));
        key->setController(QStringLiteral("Keypad"));
        m_preview->setThisLabelSize(QStringLiteral("Keypad"));
    } else if (own == carouselKind) {
        // A carousel's items have a clickable picture and those of the remaining kinds do not. A
        // knob group or a toggle matches neither branch, so the preview keeps the state it had.
        m_preview->setClickable(true);
    } else if (own != knobGroupKind && own != toggleKind) {
        m_preview->setClickable(false);
    }
    showMultiActionItemConfigWidget(itemRow, actionUUID);
    // These four kinds show no delays beside an item, so the delay controls are hidden once the
    // form is up. For other kinds they are left as they are.
    if (own == wheelKind || own == triggerKind || own == knobGroupKind || own == toggleKind)
        onHideMultiActionDelaysConfigWidget();
}

// Turns the panel back to the multi-action as a whole. With index -1 in both the key and the
// panel, the delay slots and the Delete key have no item to act on, since they need an index of 0
// or more.
void OVPropertyInspectorWidget::showMultiActionConfigWidget()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    // The multi-action's own settings, not an item's.
    key->multiActionItemIndex = -1;
    m_editedItemIndex = -1;
    key->setPropertyInspectorContext(QString());
    m_titleEdit->setEnabled(key->userTitleEnabled());
    initAllActionsConfigWidgetDisplay();
    m_preview->setPixmap(key->pixmap());
    fillHeader(key);
    showPanel(BuiltinActionTable::fill(key->getThisActionUUID()).panel, key);
    fillTitle(key, key->getActionData().States);
}

// Shows one item's picture, header, form and title. Two kinds of row stop after the header: an
// item whose plugin was removed, and an empty slot. The web view is released first, even when
// there is no key.
void OVPropertyInspectorWidget::showMultiActionItemConfigWidget(int row, const QString &uuid)
{
    m_pluginPage->releasePropertyInspectorWebView();
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->setPropertyInspectorContext(QString());
    // Set before showPanel receives the key: a form such as PageGotoForm reads this index to
    // decide whether an edit belongs to the item or to the key. The panel's own copy must hold the
    // same row.
    key->multiActionItemIndex = row;
    m_editedItemIndex = row;
    m_controlBarButton->hide();
    m_preview->setMultiActionItemPixmap(key->getMultiActionItemPixmap(row));
    m_titleEdit->setEnabled(true);
    initAllActionsConfigWidgetDisplay();
    const QJsonObject item = key->getMultiActionItemData(row);
    fillHeader(uuid, item.value(QStringLiteral("Name")).toString());
    // Only a plugin's item can lose its plugin; the built-in ones (a delay too) have forms of their own.
    if (!uuid.isEmpty() && BuiltinActionTable::itemFill(uuid).panel == BuiltinActionTable::Panel::PluginPage
        && OVPluginManager::isPluginRemoved(key->getCurrentDeviceUUID(), uuid)) {
        // The category text replaces the one from fillHeader, and the method ends without a form
        // and without filling the title box.
        m_category->setText(InspectorText::text("Custom_", "自定义："));
        return;
    }
    // An empty slot has no form. Only the trigger kind explains how to fill it.
    if (uuid.isEmpty()) {
        if (key->getThisActionUUID() == triggerKind)
            m_actionTip->showTip(InspectorText::text("MultiActionTriggerTip", "从右侧拖动一个操作并将其放置在上方的空键上。"));
        return;
    }
    showPanel(BuiltinActionTable::itemFill(uuid).panel, key);
    const QJsonArray states = item.value(QStringLiteral("States")).toArray();
    // setPlainText emits textChanged, which would run titleChanged and treat the loaded text as an
    // edit. The blocker prevents that. The title comes from the first state; an item without
    // states shows an empty box.
    const QSignalBlocker quiet(m_titleEdit);
    m_titleEdit->setPlainText(states.isEmpty() ? QString() : states.at(0).toObject().value(QStringLiteral("Title")).toString());
}

// Does nothing while the multi-action itself is shown, because an index below 0 names no item.
void OVPropertyInspectorWidget::onShowMultiActionDelaysConfigWidget()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || m_editedItemIndex < 0)
        return;
    const QJsonObject delays = key->getMultiActionItemDelaysData(m_editedItemIndex);
    const QSignalBlocker quiet(m_delays);
    // A missing or non-integer value falls back to its default: an empty object shows 1 and 100,
    // and one holding only Delay1 = 3 shows 3 and 100. The blocker keeps this fill from being
    // reported as an edit.
    m_delays->setMultiActionDelays(delays.value(QStringLiteral("Delay1")).toInt(1), delays.value(QStringLiteral("Delay2")).toInt(100));
    m_delays->show();
}

void OVPropertyInspectorWidget::onHideMultiActionDelaysConfigWidget()
{
    m_delays->hide();
}

// Writes both values together, under the same names that onShowMultiActionDelaysConfigWidget
// reads.
void OVPropertyInspectorWidget::onMultiActionDelaysChanged(int delay1, int delay2)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || m_editedItemIndex < 0)
        return;
    key->setMultiActionItemDelaysData({{QStringLiteral("Delay1"), delay1}, {QStringLiteral("Delay2"), delay2}},
                                      m_editedItemIndex);
}

// Asks for the item's deletion by signal and removes nothing itself. It needs item mode, a chosen
// row, the preview in its clicked state and no modifier, so Ctrl+Delete has no effect. The
// back-to-parent item is exempt. The event goes on to QWidget in every case.
void OVPropertyInspectorWidget::keyPressEvent(QKeyEvent *event)
{
    OVActionCanvasLabel *key = editedKey();
    const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (m_multiActionItemMode && m_editedItemIndex >= 0 && key && m_preview->isOnClickStyles()
        && event->modifiers() == Qt::NoModifier && deleteKey
        && key->getMultiActionItemData(m_editedItemIndex).value(QStringLiteral("UUID")).toString() != folderBack)
        emit sigDeleteMultiActionItemData();
    QWidget::keyPressEvent(event);
}
