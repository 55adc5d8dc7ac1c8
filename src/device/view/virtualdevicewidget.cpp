/*
 * Lays the deck's labels out in a grid and passes size, colour and opacity changes on to each of
 * them. UpdateShow pairs the labels with the view's keys by index, row by row, and turns keys
 * without action into fillers if they are to be hidden. The key list is borrowed through a pointer
 * and has to outlive its use here, while the label list is filled from outside through its
 * reference getter. Rows, columns and both lists must be set before UpdateShow has any effect.
 */
#include "virtualdevicewidget.h"

#include "displayconnection.h"
#include "ovactioncanvaslabel.h"
#include "virtualdevicelabel.h"

#include <QGridLayout>

VirtualDeviceWidget::VirtualDeviceWidget()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_grid(new QGridLayout(this))
{
    // The deck's keys act on the application in front: shown or clicked, it never takes the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("VirtualDeviceDeck"));
    setWindowTitle(QStringLiteral("VirtualOrvane"));
    // Without a compositing manager a translucent window is drawn black: the deck takes a plain
    // background there.
    if (DisplayConnection::compositing()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_StyledBackground, false);
    } else {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#VirtualDeviceDeck { background-color: rgb(45, 45, 45); }"));
    }
    hide();
}

void VirtualDeviceWidget::setRows(int rows)
{
    // More than 8 rows are ignored and the previous count stays.
    if (rows <= 8)
        m_rows = rows;
}

void VirtualDeviceWidget::changedLabelSize(int size)
{
    for (VirtualDeviceLabel *label : std::as_const(m_labels)) {
        if (!label->changedLabelSize(size))
            break;
    }
    m_keySize = size;
    UpdateShow();
}

void VirtualDeviceWidget::setLabelTransparency(int percent)
{
    // The two special values lie outside 0 to 100, so they cannot be mistaken for a percentage.
    // With 60 stored, 101 shows the keys at 100 and the following -1 brings back 60, because
    // neither overwrites m_opacity.
    int used = percent;
    if (percent == 101)
        used = 100;
    else if (percent == -1)
        used = m_opacity;
    else
        m_opacity = percent;
    for (VirtualDeviceLabel *label : std::as_const(m_labels)) {
        if (!label->setLabelTransparency(used))
            break;
        label->update();
    }
}

void VirtualDeviceWidget::setLabelBackgroundColor(const QColor &color)
{
    for (VirtualDeviceLabel *label : std::as_const(m_labels)) {
        if (!label->setBackgroundColor(color))
            break;
    }
}

void VirtualDeviceWidget::setLabelBorderColor(const QColor &color)
{
    if (!color.isValid())
        return;
    for (VirtualDeviceLabel *label : std::as_const(m_labels))
        label->setBorderColor(color);
    update();
}

void VirtualDeviceWidget::setNullLabelisHide(bool hide)
{
    m_hideNullLabels = hide;
    UpdateShow();
}

void VirtualDeviceWidget::setWidgetIsMove(bool movable)
{
    for (VirtualDeviceLabel *label : std::as_const(m_labels))
        label->setThisIsMove(movable);
}

void VirtualDeviceWidget::UpdateShow()
{
    // Without keys, labels or a grid there is nothing to place, and the first label is read right
    // below.
    if (!m_keys || m_labels.isEmpty() || m_rows < 1 || m_columns < 1)
        return;
    const int band = m_labels.first()->getLabelBorderWidth();
    const int full = m_labels.first()->getCompleteLabelSize();
    // Neighbours overlap by one band so that they share a single frame width between them. Size
    // 100 gives a full key of 150 and a step of 125. The first label's measures stand for the
    // whole deck.
    const int step = full - band;
    const auto used = [this](int row, int column) {
        // The column has to be checked before the index is built: in a grid of 5 columns, row 1
        // and column -1 would give index 4, the last key of the row above.
        if (row < 0 || column < 0 || row >= m_rows || column >= m_columns)
            return false;
        const int index = column + m_columns * row;
        return index < m_keys->size() && m_keys->at(index)->haveAction();
    };
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const int index = column + m_columns * row;
            // Either list may be shorter than the grid; places without both a label and a key are
            // passed over.
            if (index >= m_labels.size() || index >= m_keys->size())
                continue;
            VirtualDeviceLabel *label = m_labels.at(index);
            if (m_keys->at(index)->haveAction() || !m_hideNullLabels) {
                label->setIsTransparency(false);
            } else {
                const bool left = used(row, column - 1);
                const bool up = used(row - 1, column);
                const bool right = used(row, column + 1);
                const bool down = used(row + 1, column);
                unsigned int mask = 0;
                // A corner is rounded only if both keys beside it have an action. With keys to the
                // left and above only, the mask is 0xFF, the top-left corner.
                if (left && up)
                    mask |= 0xFFu;
                if (up && right)
                    mask |= 0xFFu << 8;
                if (right && down)
                    mask |= 0xFFu << 16;
                if (down && left)
                    mask |= 0xFFu << 24;
                label->setArcs(mask);
                label->setIsTransparency(true);
            }
            label->move(column * step, row * step);
            label->update();
        }
    }
    setFixedSize(m_columns * full, m_rows * full);
}

void VirtualDeviceWidget::onWidgetMove(const QPoint &delta)
{
    // The argument is an offset from the current position, not a target, so successive drag steps
    // add up.
    move(pos() + delta);
}

void VirtualDeviceWidget::handoverWidgetShowMode()
{
    if (isVisible()) {
        hide();
        return;
    }
    // The layout is renewed before showing, as actions may have been added or removed while the
    // deck was hidden.
    UpdateShow();
    show();
    raise();
}
