/*
 * Captures key events into the current slot and draws the table, tabs and bind area from the
 * store. While a capture runs, event() takes key events before the dialog's normal handling and
 * passes them to the press and release handlers. These keep track of the held keys and call
 * appendAction(), which sets the interval and position and starts a short timer for the redraw.
 * The store is changed first and the widgets follow, so a refresh can be repeated at any time.
 * Leaving a slot or clearing its actions ends the capture first.
 */
#include "macrokeycodes.h"
#include "macrorecorder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// A modifier of key events, its own key and its left and right codes.
struct ModifierRow
{
    Qt::KeyboardModifier modifier;
    int key;
    unsigned short left;
    unsigned short right;
};

// HID usages of the modifier keys. The right code is the left one plus 4, as 225 and 229 for
// Shift.
const ModifierRow kModifiers[] = {
    {Qt::ControlModifier, Qt::Key_Control, 224, 228},
    {Qt::ShiftModifier, Qt::Key_Shift, 225, 229},
    {Qt::AltModifier, Qt::Key_Alt, 226, 230},
    {Qt::MetaModifier, Qt::Key_Meta, 227, 231},
};

// The caller hands the item to the table with setItem(), which takes ownership. Clearing the flag
// is what keeps a cell read-only, as the table's edit triggers apply to all cells.
QTableWidgetItem *centredItem(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

void MacroRecorder::setRecordButton(const QString &text, const QString &background, const QString &hover)
{
    m_recordButton->setText(text);
    m_recordButton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #1e1e2e; font-weight: bold;"
                                                 " padding: 8px 20px; font-size: 13px; border-radius: 14px; }"
                                                 "QPushButton:hover { background-color: %2; }")
                                      .arg(background, hover));
}

void MacroRecorder::toggleRecording()
{
    // The one button ends both kinds of capture, while inserting is started from a table row.
    if (m_recording || m_inserting) {
        stopRecording();
        return;
    }
    startCapture(false);
    for (QWidget *watched : {static_cast<QWidget *>(m_intervalCombo), static_cast<QWidget *>(m_intervalSpin),
                             static_cast<QWidget *>(m_table)})
        watched->installEventFilter(this);
}

// Inserting above row 3 puts the first action at position 3, inserting below it at position 4.
void MacroRecorder::insertAbove(int row)
{
    m_insertRow = row;
    m_insertBelow = false;
    startCapture(true);
}

void MacroRecorder::insertBelow(int row)
{
    m_insertRow = row;
    m_insertBelow = true;
    startCapture(true);
}

// Serves recording at the end and inserting alike; for an insertion the caller has set m_insertRow
// and m_insertBelow before.
void MacroRecorder::startCapture(bool inserting)
{
    m_recording = true;
    m_inserting = inserting;
    m_seconds = 0;
    // In a slot that already has actions, the first new one gets the time since this moment as its
    // measured interval.
    m_intervalClock.start();
    m_recordingClock.start();
    if (inserting)
        setRecordButton(tr("Stop Insert %1").arg("00:00"), "#fab387", "#f9e2af");
    else
        setRecordButton(tr("Stop %1").arg("00:00"), "#f38ba8", "#eba0ac");
    m_clearAllButton->setEnabled(false);
    // Takes the focus from the clicked button, so that Space or Enter is recorded and does not
    // press the button again.
    setFocus();
}

void MacroRecorder::onRecordingTimerTick()
{
    ++m_seconds;
    // Both parts are padded to two digits: 75 seconds give "01:15".
    const QString time = QStringLiteral("%1:%2").arg(m_seconds / 60, 2, 10, QLatin1Char('0')).arg(m_seconds % 60, 2, 10, QLatin1Char('0'));
    m_recordButton->setText(m_inserting ? tr("Stop Insert %1").arg(time) : tr("Stop %1").arg(time));
}

// Does nothing when no capture runs, so other methods can call it without checking.
void MacroRecorder::stopRecording()
{
    if (!m_recording && !m_inserting)
        return;
    m_refreshTimer.stop();
    // The timer has just been stopped, so a refresh it still owed has to be made here or the last
    // actions would be missing from the table.
    if (m_refreshPending) {
        m_refreshPending = false;
        refreshActionTable();
    }
    m_recording = false;
    m_inserting = false;
    m_recordingClock.stop();
    m_pressedKeys.clear();
    // An insertion installs no filters; removing one that is not there is ignored by Qt.
    for (QWidget *watched : {static_cast<QWidget *>(m_intervalCombo), static_cast<QWidget *>(m_intervalSpin),
                             static_cast<QWidget *>(m_table)})
        watched->removeEventFilter(this);
    setRecordButton(tr("Start Recording"), "#a6e3a1", "#94e2d5");
    m_bindButton->setEnabled(true);
    m_clearAllButton->setEnabled(true);
    refreshBindArea();
}

void MacroRecorder::clearActions()
{
    // Ends the capture while the rows that m_insertRow refers to still exist.
    stopRecording();
    m_store.clearSlotActions(m_currentSlot);
    refreshActionTable();
}

// Key events are handled here because the base class would use some of them itself, such as Tab
// for moving the focus. Returning true also swallows the auto-repeats, which are not recorded.
bool MacroRecorder::event(QEvent *event)
{
    if (m_recording) {
        // Once another window is active, the releases go there. They are recorded now so that no
        // key stays down in the macro. The event then continues to the base class.
        if (event->type() == QEvent::WindowDeactivate)
            releaseAllPressedKeys();
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress)
                    keyPressEvent(key);
                else
                    keyReleaseEvent(key);
            }
            return true;
        }
    }
    return QDialog::event(event);
}

// Sends the focus back to the dialog when the combo box, spin box or table receives it, since key
// events follow the focus. Returning true hides the event from the widget.
bool MacroRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (m_recording && event->type() == QEvent::FocusIn) {
        setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MacroRecorder::keyPressEvent(QKeyEvent *event)
{
    // A code of 0 stands for all that is not recorded: no capture running, an auto-repeat, or a
    // key without a code. Those events get the dialog's usual treatment.
    const unsigned short code = m_recording && !event->isAutoRepeat() ? keyEventToHidCode(event) : 0;
    if (code == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A modifier held before the window saw its press is recorded as pressed first.
    for (const ModifierRow &row : kModifiers) {
        // With Ctrl already held, a press of C adds 224 down and then C down. Comparing the key
        // leaves out the press of the modifier itself, which the code further down records with
        // its own code.
        if ((event->modifiers() & row.modifier) && event->key() != row.key && !m_pressedKeys.contains(row.left)
            && !m_pressedKeys.contains(row.right)) {
            m_pressedKeys.insert(row.left);
            appendAction(row.left, 1);
        }
    }
    if (!m_pressedKeys.contains(code)) {
        m_pressedKeys.insert(code);
        appendAction(code, 1);
    }
    event->accept();
}

void MacroRecorder::keyReleaseEvent(QKeyEvent *event)
{
    const unsigned short code = m_recording && !event->isAutoRepeat() ? keyEventToHidCode(event) : 0;
    if (code == 0) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    // remove() is true only if the press was seen, so a key already held when the capture began
    // leaves no lone release.
    if (m_pressedKeys.remove(code))
        appendAction(code, 0);
    event->accept();
}

void MacroRecorder::releaseAllPressedKeys()
{
    // QSet has no fixed order, so the releases of several held keys may be recorded in any order.
    const QSet<unsigned short> pressed = m_pressedKeys;
    for (unsigned short code : pressed)
        appendAction(code, 0);
    m_pressedKeys.clear();
}

// Adds one action to the current slot and schedules the redraw. A slot that is full takes no more
// and the event is dropped without a message.
void MacroRecorder::appendAction(unsigned short keyCode, unsigned char isKeyDown)
{
    const int count = m_store.slotActionCount(m_currentSlot);
    if (count >= MACRO_MAX_ACTIONS)
        return;
    unsigned int interval = 0;
    if (m_intervalMode == 1) {
        interval = static_cast<unsigned int>(m_defaultInterval);
    } else if (count > 0) {
        // restart() returns the time since the last restart and begins a new one, so each action
        // carries the gap to the one before. A key pressed and released 120 ms later gives
        // intervals of 0 and 120 in an empty slot.
        interval = static_cast<unsigned int>(m_intervalClock.restart());
    } else {
        m_intervalClock.restart();
    }
    bool inserted = false;
    if (m_inserting && m_insertRow >= 0) {
        // Inserting above row 2 puts the first action at 2. The row then stays 2 with
        // m_insertBelow set, so the next goes to 3 and the captured order is kept. A position
        // beyond the end falls back to appending.
        const int position = m_insertRow + (m_insertBelow ? 1 : 0);
        if (position <= count) {
            m_store.insertSlotAction(m_currentSlot, position, MacroAction{keyCode, isKeyDown, 0, interval});
            inserted = true;
        }
        m_insertRow = position;
        m_insertBelow = true;
    }
    if (!inserted)
        m_store.appendSlotAction(m_currentSlot, keyCode, isKeyDown, interval);
    m_refreshPending = true;
    m_refreshTimer.start();
}

void MacroRecorder::onDeferredRefresh()
{
    if (m_refreshPending) {
        m_refreshPending = false;
        refreshActionTable();
    }
    // Has to follow the rebuild, as the row of a new action does not exist in the table before it.
    scrollToCurrent();
}

void MacroRecorder::scrollToCurrent()
{
    // The row check matters because the table may hold fewer rows than the insertion has reached,
    // and item() would then return null.
    if (m_inserting && m_insertRow >= 0 && m_insertRow < m_table->rowCount())
        m_table->scrollToItem(m_table->item(m_insertRow, 0));
    else
        m_table->scrollToBottom();
}

// Takes over an edited time, column 3; other columns are ignored. Whole numbers from 0 up are
// stored, while input such as "abc" or "-5" is replaced by the value in the store.
void MacroRecorder::onActionEdited(int row, int column)
{
    if (column != 3 || row < 0 || row >= m_store.slotActionCount(m_currentSlot))
        return;
    QTableWidgetItem *item = m_table->item(row, column);
    if (!item)
        return;
    bool ok = false;
    const int value = item->text().toInt(&ok);
    if (ok && value >= 0) {
        m_store.setSlotActionInterval(m_currentSlot, row, static_cast<unsigned int>(value));
        return;
    }
    // Without the blocker, setText() would emit cellChanged and call this method again.
    const QSignalBlocker blocker(m_table);
    item->setText(QString::number(m_store.slotAction(m_currentSlot, row).timeInterval));
}

void MacroRecorder::removeSelectedAction()
{
    const int row = m_table->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || row >= m_store.slotActionCount(m_currentSlot))
        return;
    m_store.removeSlotAction(m_currentSlot, row);
    refreshActionTable();
}

void MacroRecorder::refreshActionTable()
{
    // setItem() emits cellChanged, which would send each filled cell through onActionEdited().
    const QSignalBlocker blocker(m_table);
    m_table->setUpdatesEnabled(false);
    const int count = m_store.slotActionCount(m_currentSlot);
    // Cuts surplus rows with their items; in the rows that remain, setItem() deletes the old item
    // it replaces.
    m_table->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const MacroAction &action = m_store.slotAction(m_currentSlot, row);
        m_table->setItem(row, 0, centredItem(QString::number(row + 1), false));
        m_table->setItem(row, 1, centredItem(macroKeyCodeToName(action.keyCode), false));
        m_table->setItem(row, 2, centredItem(action.isKeyDown ? tr("Press ↓") : tr("Release ↑"), false));
        m_table->setItem(row, 3, centredItem(QString::number(action.timeInterval), true));
        // Left without text, as the delegate set in setupUI() is responsible for this column.
        m_table->setItem(row, 4, centredItem(QString(), false));
    }
    m_table->setUpdatesEnabled(true);
}

void MacroRecorder::onIntervalModeChanged(int index)
{
    m_intervalMode = m_intervalCombo->itemData(index).toInt();
    m_intervalSpin->setEnabled(m_intervalMode == 1);
    // Using the combo box takes the keyboard from the dialog, and a running capture needs it back.
    if (m_recording)
        setFocus();
}

void MacroRecorder::onDefaultIntervalChanged(int value)
{
    // Counts for actions captured from now on; those already in the slot keep their interval.
    m_defaultInterval = value;
    if (m_recording)
        setFocus();
}

void MacroRecorder::onMacroTabClicked()
{
    const int slot = m_tabGroup->checkedId();
    if (slot >= 0 && slot != m_currentSlot)
        switchToSlot(slot);
}

void MacroRecorder::switchToSlot(int slot)
{
    if (slot < 0 || slot >= MacroSlotStore::slotCount || slot == m_currentSlot)
        return;
    // Must come before the slot changes: capture writes to m_currentSlot, so keys would otherwise
    // continue into the new slot.
    stopRecording();
    m_currentSlot = slot;
    m_titleLabel->setText(tr("Key %1").arg(m_keyIndex + 1));
    refreshMacroTabs();
    refreshActionTable();
    refreshBindArea();
}

void MacroRecorder::refreshMacroTabs()
{
    // In an exclusive group the checked button cannot be unchecked directly; it goes off when the
    // button of the current slot is checked.
    for (int slot = 0; slot < m_tabButtons.size(); ++slot)
        m_tabButtons.at(slot)->setChecked(slot == m_currentSlot);
}

// Rebuilds the row of chips from the store, one for each key bound to the current slot, or a
// single "Unbound" label if there is none.
void MacroRecorder::refreshBindArea()
{
    m_bindLabel->setText(tr("%1 →").arg(m_store.slotName(m_currentSlot)));
    // Later: a chip's own button may be what asked for this.
    while (QLayoutItem *item = m_boundKeysLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The widget lives on until the event loop deletes it, so it is hidden to keep it from
            // showing beside the new chips.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller. The item does not own its widget, so the
        // two are disposed of separately.
        delete item;
    }
    const int count = m_store.slotBindKeyCount(m_currentSlot);
    if (count == 0) {
        auto *unbound = new QLabel(tr("Unbound"));
        unbound->setStyleSheet("QLabel { color: #6c7086; font-size: 14px; font-weight: bold; background: transparent;"
                               " border: none; }");
        m_boundKeysLayout->addWidget(unbound);
    }
    for (int i = 0; i < count; ++i) {
        const int key = m_store.slotBindKeyAt(m_currentSlot, i);
        auto *chip = new QWidget;
        chip->setStyleSheet("QWidget { background-color: #313244; border: 1px solid #45475a; border-radius: 4px; }");
        auto *layout = new QHBoxLayout(chip);
        layout->setContentsMargins(6, 2, 2, 2);
        layout->setSpacing(2);
        auto *label = new QLabel(tr("Key %1").arg(key + 1));
        label->setStyleSheet("QLabel { color: #a6e3a1; font-size: 12px; font-weight: bold; background: transparent;"
                             " border: none; }");
        layout->addWidget(label);
        auto *remove = new QPushButton("×");
        remove->setFixedSize(18, 18);
        remove->setToolTip(tr("Unbind Key %1").arg(key + 1));
        remove->setStyleSheet("QPushButton { background-color: transparent; color: #f38ba8; border: none; font-size: 14px;"
                              " font-weight: bold; padding: 0px; }QPushButton:hover { color: #eba0ac; }");
        // Copied into the lambda, so the button acts on the slot its chip was drawn for.
        const int slot = m_currentSlot;
        connect(remove, &QPushButton::clicked, this, [this, slot, key] { unbindKeyFromSlot(slot, key); });
        layout->addWidget(remove);
        m_boundKeysLayout->addWidget(chip);
    }
    // Pushes the chips to the left. As a layout item it is removed by the loop above on the next
    // rebuild.
    m_boundKeysLayout->addStretch();
    m_bindButton->setEnabled(true);
    m_bindButton->setText(m_store.slotHasBindKey(m_currentSlot, m_keyIndex) ? tr("Rebind") : tr("Bind"));
}
