/*
 * Keeps a grid of keys and the labels of a floating deck in step: position i in the key list and
 * in the deck's label list stands for the same cell. setRCLayout creates or removes pairs for the
 * difference between the old and new size, then resizes the keys, hands them to the view and
 * refreshes the deck. Pictures travel from key to label by signal, clicks from label back to key.
 * Changes from the settings also save the size and reapply the stored look.
 */
#include "virtualorvane.h"

#include "ovactioncanvasvirtualdevicelabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "utilities.h"
#include "virtualdevicelabel.h"
#include "virtualdevicewidget.h"

#include <QGridLayout>
#include <QJsonObject>
#include <QTimer>

namespace {
constexpr int maxSide = 8;
constexpr int relayoutDelayMs = 2000;

// A function-local static is built on first use, so registration does not depend on the
// initialisation order of globals. There is one slot: a later hook replaces the earlier one.
std::function<void(VirtualOrvane *)> &builtHook()
{
    static std::function<void(VirtualOrvane *)> hook;
    return hook;
}
}

void VirtualOrvane::setBuiltHook(std::function<void(VirtualOrvane *)> hook)
{
    builtHook() = std::move(hook);
}

void VirtualOrvane::announceBuilt(VirtualOrvane *device)
{
    if (builtHook())
        builtHook()(device);
}

VirtualOrvane::VirtualOrvane(OVDeviceDisplayWidget *view, OVDevice *device)
    : m_device(device)
    , m_view(view)
    , m_grid(new QGridLayout(this))
    , m_deck(new VirtualDeviceWidget)
{
    setObjectName(QStringLiteral("VirtualOrvane"));
}

// The deck was created without a parent, so Qt's parent-child cleanup would not reach it.
VirtualOrvane::~VirtualOrvane()
{
    delete m_deck;
}

// Reads the size from the deck, which setRCLayout updates near its end, after m_rows and
// m_columns.
QPair<int, int> VirtualOrvane::getRCLayout() const
{
    return m_deck ? qMakePair(m_deck->getRows(), m_deck->getColumns()) : qMakePair(0, 0);
}

// 3 rows of 5 give min(100, 100, 90) = 90; 4 rows of 8 give min(62, 75, 90) = 62. The qMax guards
// keep a zero count from dividing by zero.
int VirtualOrvane::keySide(int rows, int columns)
{
    return qMin(qMin(500 / qMax(1, columns), 300 / qMax(1, rows)), 90);
}

// Takes the key and its label out of both lists at the same index, so the pairs behind them stay
// matched. Later indexes move down by one, which is why callers remove from the highest index
// first.
void VirtualOrvane::removeKeyPair(int index)
{
    if (index < 0 || index >= m_keys.size())
        return;
    OVActionCanvasLabel *key = m_keys.takeAt(index);
    // Its plugin hears that the key goes before it does.
    if (key->haveAction())
        key->willDisappear();
    // deleteLater leaves the key alive until the event loop runs again, so it has to leave the
    // layout and the screen here.
    m_grid->removeWidget(key);
    key->hide();
    key->deleteLater();
    QList<VirtualDeviceLabel *> &labels = m_deck->getVirtualDeviceLabelsV();
    if (index < labels.size()) {
        VirtualDeviceLabel *label = labels.takeAt(index);
        label->hide();
        label->deleteLater();
    }
}

void VirtualOrvane::createKeyPair(int row, int column, int index, int)
{
    auto *key = new OVActionCanvasVirtualDeviceLabel(m_device);
    ConnectOVLabelToFunc(key);
    // The location uses a fixed stride of 8, not the current column count: row 1, column 2 is 10
    // in a grid of any width. A key that stays through a resize therefore keeps its location.
    key->setLocation(row * maxSide + column);
    key->resetActionData(false);
    key->setController(QStringLiteral("Keypad"));
    if (m_view)
        key->installEventFilter(m_view);
    auto *label = new VirtualDeviceLabel(m_deck);
    label->setLocation(row * maxSide + column);
    if (m_deck->RLabelWidth() >= 0 && m_deck->RLabelWidth() <= 100)
        label->changedLabelSize(m_deck->RLabelWidth());
    connect(key, &OVActionCanvasLabel::sigIconChanged, label, &VirtualDeviceLabel::onPixmapChanged);
    connect(key, &OVActionCanvasLabel::sigupdateVirtualLayout, m_deck, &VirtualDeviceWidget::UpdateShow);
    // The key is the connection's context object, so the lambda cannot run once the key is
    // destroyed.
    connect(label, &VirtualDeviceLabel::sigClicking, key, [key](int) { key->performAction(true, true, 50, QString(), -1); });
    connect(label, &VirtualDeviceLabel::sigWidgetMove, m_deck, &VirtualDeviceWidget::onWidgetMove);
    // The same clamped index goes into both lists, which keeps key and label paired.
    index = qBound(0, index, int(m_keys.size()));
    m_keys.insert(index, key);
    m_deck->getVirtualDeviceLabelsV().insert(qMin(index, int(m_deck->getVirtualDeviceLabelsV().size())), label);
    // The key was made without a parent; adding it to the installed layout makes it a child of
    // this widget.
    m_grid->addWidget(key, row, column);
}

bool VirtualOrvane::setRCLayout(int rows, int columns, bool save)
{
    if (columns >= 9 || rows >= 9 || columns < 1 || rows < 1)
        return false;
    // An unchanged size ends here, so nothing is written to the profile even when save is set.
    if (columns == m_columns && rows == m_rows)
        return false;
    const int side = keySide(rows, columns);
    // Rows are settled first, using the old column count for the indexes; the columns follow on
    // the new row count. From 0 × 0 this step creates nothing, and the column step below makes the
    // whole grid.
    if (rows < m_rows) {
        for (int row = m_rows - 1; row >= rows; --row) {
            for (int column = m_columns - 1; column >= 0; --column)
                removeKeyPair(column + m_columns * row);
        }
    } else {
        for (int row = m_rows; row < rows; ++row) {
            for (int column = 0; column < m_columns; ++column)
                createKeyPair(row, column, row * m_columns + column, rows);
        }
    }
    // Going from 3 × 5 to 3 × 3 removes indexes 14, 13, 9, 8, 4 and 3. The descending order keeps
    // the indexes still to be removed valid.
    if (columns < m_columns) {
        for (int row = rows - 1; row >= 0; --row) {
            for (int column = m_columns - 1; column >= columns; --column)
                removeKeyPair(row * m_columns + column);
        }
    } else {
        // Ascending order matters, because each index counts the rows above as already widened.
        // From 2 × 3 to 2 × 4 the new keys go in at 3 and then at 7.
        for (int row = 0; row < rows; ++row) {
            for (int column = m_columns; column < columns; ++column)
                createKeyPair(row, column, row * columns + column, rows);
        }
    }
    m_columns = columns;
    m_rows = rows;

    // Kept keys are resized too, since the side depends on the whole grid.
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        key->setFixedSize(side, side);
        key->changeStyles(false);
    }
    if (m_view) {
        // The view's key list becomes the deck's, in the deck's order.
        m_view->getActionCanvasLabelListRef() = m_keys;
        // The keys carry the serial number before the profile and page calls below reach the view.
        for (OVActionCanvasLabel *key : std::as_const(m_keys))
            key->getThisSerialNumber() = m_view->getCurrentDeviceSerialNumber();
        if (OVPages *pages = m_view->getPageWidget()) {
            m_view->updateProfileInfo(pages->getCurrentProfileName(), pages->getCurrentProfilePath(),
                                      pages->getCurrentMainProfileName(), pages->getCurrentMainProfilePath());
            m_view->onPageChanged(pages->getCurrentProfileName());
        }
    }
    if (save)
        OVProfileManager::instance()->setJsonValue(QStringLiteral("RCLayout"),
                                                   QJsonObject{{QStringLiteral("Column"), columns},
                                                               {QStringLiteral("Row"), rows}});
    m_deck->updateLabelVector(&m_keys);
    m_deck->setRows(rows);
    m_deck->setColumns(columns);
    m_deck->UpdateShow();
    // A second layout pass follows two seconds later; with the deck as context it is dropped if
    // the deck is gone by then.
    QTimer::singleShot(relayoutDelayMs, m_deck, &VirtualDeviceWidget::UpdateShow);
    if (m_view)
        emit m_view->sigConnectActionCanvasLabelSignal(m_keys);
    return true;
}

void VirtualOrvane::onSettingsetRCLayoutSig(bool isRows, int value)
{
    // The other dimension comes from the current grid. While that is still 0, setRCLayout rejects
    // the call and the settings are not reapplied.
    const bool changed = isRows ? setRCLayout(value, m_columns, true) : setRCLayout(m_rows, value, true);
    if (changed && m_deck)
        applyStoredSettings();
}

// Uses the deck without a null check, so callers must have one.
void VirtualOrvane::applyStoredSettings()
{
    const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
    m_deck->changedLabelSize(config.KeySize);
    m_deck->setLabelTransparency(config.Opacity);
    m_deck->setLabelBackgroundColor(config.BackgroundColor);
    m_deck->setLabelBorderColor(config.BorderColor);
    m_deck->setNullLabelisHide(config.HideUnusedKeys);
    m_deck->UpdateShow();
    m_deck->setWidgetIsMove(config.Movable);
}

bool VirtualOrvane::ConnectOVLabelToFunc(OVActionCanvasLabel *key)
{
    if (!key || !m_view)
        return false;
    m_view->connectPictureKey(key);
    return true;
}

bool VirtualOrvane::toggleDeck()
{
    if (!m_deck)
        return false;
    if (m_deck->isVisible()) {
        m_deck->hide();
        return true;
    }
    m_deck->UpdateShow();
    m_deck->show();
    m_deck->raise();
    return true;
}
