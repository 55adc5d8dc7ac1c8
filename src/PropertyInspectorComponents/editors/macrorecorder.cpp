/*
 * Builds the recorder window, connects its widgets, timers and receiver to the slots, and undoes
 * the device link when the window goes away. The constructor works in a fixed order: widgets
 * first, then the connections that need their pointers, then the device. The first read of the
 * device's macros waits for the event loop. From then on reports enter through a queued connection
 * and pass through the receiver, whose signals update the slots or ask for missing chunks. Closing
 * and destroying the dialog both stop the timers and detach the device.
 */
#include "macrorecorder.h"

#include "actiondelegate.h"
#include "ovdevice.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Set on the dialog, so the child widgets inherit it. A widget with a style sheet of its own wins
// over these rules where the two collide, which is how the coloured buttons keep their look.
const char *const kDialogStyle =
    "QDialog, QMessageBox { background-color: #1e1e2e; color: #cdd6f4; }"
    "QMessageBox QLabel { font-size: 13px; }"
    "QMessageBox QPushButton { background-color: #45475a; color: #cdd6f4; border: 1px solid #585b70;"
    " border-radius: 4px; padding: 6px 20px; min-width: 80px; }"
    "QMessageBox QPushButton:hover { background-color: #585b70; }"
    "QLabel { color: #cdd6f4; }"
    "QComboBox, QSpinBox { background-color: #313244; color: #cdd6f4; border: 1px solid #45475a;"
    " border-radius: 4px; padding: 4px 8px; }"
    "QComboBox QAbstractItemView { background-color: #313244; selection-background-color: #45475a; }"
    "QTableWidget { background-color: #181825; color: #cdd6f4; border: 1px solid #313244; border-radius: 6px;"
    " gridline-color: #313244; }"
    "QTableWidget::item { padding: 2px 4px; }"
    "QTableWidget::item:selected { background-color: #45475a; }"
    "QHeaderView::section { background-color: #313244; color: #a6adc8; padding: 4px 6px; border: none;"
    " border-bottom: 1px solid #45475a; font-weight: bold; font-size: 12px; }"
    "QPushButton { border-radius: 4px; padding: 6px 14px; font-size: 13px; }"
    "QScrollBar:vertical, QScrollBar:horizontal { background: #181825; width: 8px; height: 8px; }"
    "QScrollBar::handle { background: #45475a; border-radius: 4px; min-height: 20px; min-width: 20px; }"
    "QScrollBar::handle:hover { background: #585b70; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }";

// The :checked rule is what marks the current slot, so a tab button has to be checkable for it to
// apply.
const char *const kTabStyle =
    "QPushButton { border: 1px solid #45475a; border-radius: 12px; padding: 4px 14px; background-color: #313244;"
    " color: #6c7086; font-weight: bold; font-size: 12px; }"
    "QPushButton:hover { background-color: #45475a; color: #a6adc8; }"
    "QPushButton:checked { background-color: #89b4fa; color: #1e1e2e; border-color: #89b4fa; }";

// Returned without a parent: adding it to the dialog's layout makes the dialog its owner.
QFrame *separator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet("QFrame { color: #313244; }");
    return line;
}

} // namespace

// The same mode goes to m_mode, which picks the form of uploads, and to the receiver, so both
// directions start out in agreement.
MacroRecorder::MacroRecorder(int keyIndex, QPointer<OVDevice> device, bool jsonMode, QWidget *parent)
    : QDialog(parent)
    , m_keyIndex(keyIndex)
    , m_device(device)
    , m_mode(jsonMode ? MacroModeJson : MacroModeBinary)
    , m_receiver(jsonMode ? MacroModeJson : MacroModeBinary)
{
    setWindowTitle(tr("Macro Recorder"));
    setMinimumSize(520, 600);
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Has to come before connectSignals(), which connects the widget pointers set here. Start
    // values given to the widgets also reach no slot this way.
    setupUI();
    connectSignals();
    if (m_device) {
        // Queued, so the slot runs from the dialog's own event loop and not inside the device's
        // emit, whichever thread that comes from.
        connect(m_device, &OVDevice::sigReadData, this, &MacroRecorder::onDeviceDataReceived, Qt::QueuedConnection);
        // Switched off again in detachDevice().
        m_device->setReportReadData(true);
    }
    // setupUI() leaves the bind label blank and the row of chips empty; this gives both their
    // first content.
    refreshBindArea();
    // Runs after the constructor has returned. With this as the context object, the call is
    // dropped if the dialog is destroyed within the 100 ms.
    QTimer::singleShot(100, this, &MacroRecorder::readFromDevice);
}

// Covers a dialog that is deleted without having been closed, where closeEvent() never ran.
MacroRecorder::~MacroRecorder()
{
    stopTimers();
    detachDevice();
}

int MacroRecorder::keyIndex() const { return m_keyIndex; }
MacroMode MacroRecorder::macroMode() const { return m_mode; }
const MacroSlotStore &MacroRecorder::slotStore() const { return m_store; }
int MacroRecorder::currentSlot() const { return m_currentSlot; }

// Changes which key the Bind button acts on; the slots and the current slot stay as they are. The
// bind area is redrawn because its button reads "Rebind" when the current slot already holds the
// new key. Keys count from 0 but are shown from 1, so index 0 appears as "Key 1".
void MacroRecorder::setKeyIndex(int keyIndex)
{
    if (keyIndex == m_keyIndex)
        return;
    m_keyIndex = keyIndex;
    m_titleLabel->setText(tr("Key %1").arg(m_keyIndex + 1));
    refreshBindArea();
}

// Both have to change together: m_mode decides how a macro is encoded for sending, the receiver's
// mode belongs to the reports coming in.
void MacroRecorder::setMacroMode(MacroMode mode)
{
    m_mode = mode;
    m_receiver.setMode(mode);
}

// Most widgets are created without a parent and get one through the layouts, which all end up
// under the dialog's own layout. The dialog therefore deletes them, and the member pointers are
// plain references.
void MacroRecorder::setupUI()
{
    setStyleSheet(kDialogStyle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(6);
    setMinimumWidth(520);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    m_titleLabel = new QLabel(tr("Key %1").arg(m_keyIndex + 1));
    m_titleLabel->setStyleSheet("QLabel { font-size: 18px; font-weight: bold; color: #cdd6f4; }");
    header->addWidget(m_titleLabel);
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(4);
    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    for (int slot = 0; slot < MacroSlotStore::slotCount; ++slot) {
        auto *button = new QPushButton(m_store.slotName(slot));
        button->setCheckable(true);
        button->setFixedHeight(28);
        button->setProperty("slotIndex", slot);
        button->setStyleSheet(kTabStyle);
        // The slot number serves as the button's id in the group, so checkedId() gives the slot
        // back in onMacroTabClicked(). The list below is filled in the same order, so its index is
        // the slot as well.
        m_tabGroup->addButton(button, slot);
        m_tabButtons.append(button);
        tabs->addWidget(button);
    }
    // Matches m_currentSlot, which starts at 0.
    m_tabButtons.first()->setChecked(true);
    tabs->addStretch();
    header->addLayout(tabs);
    layout->addLayout(header);
    layout->addWidget(separator());

    auto *editor = new QVBoxLayout;
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(6);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(6);
    auto *intervalLabel = new QLabel(tr("Interval:"));
    intervalLabel->setStyleSheet("QLabel { color: #a6adc8; font-size: 12px; }");
    controls->addWidget(intervalLabel);
    m_intervalCombo = new QComboBox;
    // The item data, not the position in the list, is what onIntervalModeChanged() stores: 0 takes
    // the measured time, 1 the fixed value of the spin box.
    m_intervalCombo->addItem(tr("Actual"), 0);
    m_intervalCombo->addItem(tr("Default"), 1);
    controls->addWidget(m_intervalCombo);
    m_intervalSpin = new QSpinBox;
    // The limit of 60000 ms holds for this default value. Measured times and times typed into the
    // table do not pass through it.
    m_intervalSpin->setRange(0, 60000);
    m_intervalSpin->setValue(m_defaultInterval);
    m_intervalSpin->setSuffix(" ms");
    // The combo box starts on "Actual", where the fixed value has no use; choosing "Default"
    // enables the box.
    m_intervalSpin->setEnabled(false);
    controls->addWidget(m_intervalSpin);
    controls->addSpacing(8);
    m_recordButton = new QPushButton;
    setRecordButton(tr("Start Recording"), "#a6e3a1", "#94e2d5");
    controls->addWidget(m_recordButton);
    m_clearButton = new QPushButton(tr("Clear"));
    m_clearButton->setStyleSheet("QPushButton { background-color: #45475a; color: #cdd6f4; padding: 8px 12px;"
                                 " border-radius: 12px; } QPushButton:hover { background-color: #585b70; }");
    controls->addWidget(m_clearButton);
    controls->addStretch();
    editor->addLayout(controls);

    m_table = new QTableWidget(0, 5);
    m_table->setHorizontalHeaderLabels({tr("#"), tr("Key"), tr("State"), tr("Time(ms)"), tr("Action")});
    // This call sets the mode of every column, so it must come before the next line, which lets
    // column 2 alone take up the spare width.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->setColumnWidth(0, 36);
    m_table->setColumnWidth(1, 72);
    m_table->setColumnWidth(3, 72);
    m_table->setColumnWidth(4, 80);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These triggers hold for the whole table. Which cells really open an editor is decided by the
    // item flags set in centredItem(), and that leaves the time column.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(28);
    m_table->setAlternatingRowColors(true);
    m_table->setStyleSheet("QTableWidget { alternate-background-color: #1e1e2e; }");
    auto *delegate = new ActionDelegate(m_table, m_table);
    // The methods are named as text, so renaming one of them without changing it here still
    // compiles.
    delegate->setCallbacks(this, "removeSelectedAction", "insertAbove", "insertBelow");
    m_table->setItemDelegateForColumn(4, delegate);
    editor->addWidget(m_table, 1);
    layout->addLayout(editor, 1);
    layout->addWidget(separator());

    auto *bind = new QVBoxLayout;
    bind->setContentsMargins(0, 0, 0, 0);
    bind->setSpacing(6);
    auto *bindRow = new QHBoxLayout;
    bindRow->setSpacing(6);
    m_bindLabel = new QLabel;
    m_bindLabel->setStyleSheet("QLabel { font-size: 13px; font-weight: bold; color: #cdd6f4; }");
    bindRow->addWidget(m_bindLabel);
    m_boundKeys = new QWidget;
    m_boundKeysLayout = new QHBoxLayout(m_boundKeys);
    m_boundKeysLayout->setContentsMargins(0, 0, 0, 0);
    m_boundKeysLayout->setSpacing(6);
    // The stretch gives the chips the rest of the row; refreshBindArea() fills this widget's
    // layout.
    bindRow->addWidget(m_boundKeys, 1);
    bind->addLayout(bindRow);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    m_bindButton = new QPushButton(tr("Bind"));
    m_bindButton->setStyleSheet(
        "QPushButton { background-color: #a6e3a1; color: #1e1e2e; font-weight: bold; padding: 8px 20px;"
        " border-radius: 14px; } QPushButton:hover { background-color: #94e2d5; }"
        "QPushButton:disabled { background-color: #45475a; color: #6c7086; }");
    buttons->addWidget(m_bindButton);
    m_clearAllButton = new QPushButton(tr("Clear All"));
    m_clearAllButton->setStyleSheet(
        "QPushButton { background-color: #45475a; color: #f38ba8; font-weight: bold; padding: 8px 14px;"
        " border-radius: 12px; font-size: 12px; } QPushButton:hover { background-color: #585b70; color: #eba0ac; }"
        "QPushButton:disabled { background-color: #313244; color: #6c7086; }");
    buttons->addWidget(m_clearAllButton);
    bind->addLayout(buttons);
    layout->addLayout(bind);
}

void MacroRecorder::connectSignals()
{
    // idClicked reports user clicks, not setChecked(), so refreshMacroTabs() can set the buttons
    // without coming back here.
    connect(m_tabGroup, &QButtonGroup::idClicked, this, &MacroRecorder::onMacroTabClicked);
    connect(m_intervalCombo, &QComboBox::currentIndexChanged, this, &MacroRecorder::onIntervalModeChanged);
    connect(m_intervalSpin, &QSpinBox::valueChanged, this, &MacroRecorder::onDefaultIntervalChanged);
    connect(m_recordButton, &QPushButton::clicked, this, &MacroRecorder::toggleRecording);
    connect(m_clearButton, &QPushButton::clicked, this, &MacroRecorder::clearActions);
    // cellChanged is also emitted when code changes an item, which is why the methods that fill
    // the table block its signals first.
    connect(m_table, &QTableWidget::cellChanged, this, &MacroRecorder::onActionEdited);
    connect(m_bindButton, &QPushButton::clicked, this, &MacroRecorder::bindMacroToKey);
    connect(m_clearAllButton, &QPushButton::clicked, this, &MacroRecorder::clearAllMacros);

    m_recordingClock.setInterval(1000);
    connect(&m_recordingClock, &QTimer::timeout, this, &MacroRecorder::onRecordingTimerTick);
    m_refreshTimer.setSingleShot(true);
    // Each start() begins the 30 ms anew, so a burst of key events costs one rebuild of the table.
    // Events at 0, 10 and 20 ms lead to a single refresh at about 50 ms.
    m_refreshTimer.setInterval(30);
    connect(&m_refreshTimer, &QTimer::timeout, this, &MacroRecorder::onDeferredRefresh);
    m_busyTimer.setSingleShot(true);
    // sendMacroRecord() sets m_busy and starts this timer. Reports are dropped until it fires, and
    // a further upload within the two seconds starts the wait again.
    m_busyTimer.setInterval(2000);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { m_busy = false; });

    connect(&m_receiver, &MacroReceiver::macroReceived, this, &MacroRecorder::applyReceivedMacro);
    connect(&m_receiver, &MacroReceiver::retransmissionNeeded, this, &MacroRecorder::requestRetransmission);
    // The key index is read when the transfer ends, so a setKeyIndex() made in the meantime shows
    // in the signal.
    connect(&m_receiver, &MacroReceiver::transferEnded, this, [this] { emit sigMacroRead(m_keyIndex); });
    connect(&m_receiver, &MacroReceiver::timedOut, this, &MacroRecorder::onReceiveTimeout);
}

// Resetting the receiver stops its time-out too and drops a half-received transfer.
void MacroRecorder::stopTimers()
{
    m_recordingClock.stop();
    m_refreshTimer.stop();
    m_busyTimer.stop();
    m_receiver.reset();
}

// The pointer is null if the device was destroyed first, and then there is nothing left to undo.
// The disconnect names one signal and one slot, so other users of the device keep their
// connections.
void MacroRecorder::detachDevice()
{
    if (!m_device)
        return;
    disconnect(m_device, &OVDevice::sigReadData, this, &MacroRecorder::onDeviceDataReceived);
    m_device->setReportReadData(false);
}

void MacroRecorder::closeEvent(QCloseEvent *event)
{
    // Comes before stopTimers(): a table refresh still pending in a capture is carried out here,
    // whereas stopping the timer alone would lose it.
    stopRecording();
    stopTimers();
    detachDevice();
    event->accept();
}
