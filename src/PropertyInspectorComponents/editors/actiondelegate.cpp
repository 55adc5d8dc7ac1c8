#include "actiondelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>

namespace {
constexpr int kButtonSize = 24;
constexpr int kButtonStep = 26;
constexpr int kButtonsWidth = 76;
}

ActionDelegate::ActionDelegate(QTableWidget *table, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_table(table)
{
}

void ActionDelegate::setCallbacks(const QObject *receiver, const char *removeMethod, const char *insertAboveMethod,
                                  const char *insertBelowMethod)
{
    m_receiver = receiver;
    m_remove = removeMethod;
    m_insertAbove = insertAboveMethod;
    m_insertBelow = insertBelowMethod;
}

QRect ActionDelegate::buttonRect(const QRect &cell, Button button) const
{
    const int left = cell.left() + (cell.width() - kButtonsWidth) / 2 + (int(button) - 1) * kButtonStep;
    const int top = cell.top() + (cell.height() - kButtonSize) / 2;
    return QRect(left, top, kButtonSize, kButtonSize);
}

ActionDelegate::Button ActionDelegate::buttonAt(const QRect &cell, const QPoint &point) const
{
    for (Button button : {Remove, InsertAbove, InsertBelow}) {
        if (buttonRect(cell, button).contains(point))
            return button;
    }
    return None;
}

void ActionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? QColor("#45475a") : index.row() % 2 ? QColor("#1e1e2e") : QColor("#181825"));
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setRenderHint(QPainter::Antialiasing);
    const QPair<Button, QString> labels[] = {{Remove, "×"}, {InsertAbove, "↑"}, {InsertBelow, "↓"}};
    for (const auto &[button, label] : labels) {
        const QRect rect = buttonRect(option.rect, button);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor("#45475a"));
        painter->drawRoundedRect(rect, 4, 4);
        painter->setPen(QColor("#cdd6f4"));
        painter->drawText(rect, Qt::AlignCenter, label);
    }
    painter->restore();
}

bool ActionDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !m_receiver)
        return false;
    const Button button = buttonAt(option.rect, static_cast<QMouseEvent *>(event)->position().toPoint());
    if (button == None)
        return false;
    m_table->selectRow(index.row());
    const char *method = button == Remove ? m_remove : button == InsertAbove ? m_insertAbove : m_insertBelow;
    if (!method)
        return true;
    QObject *receiver = const_cast<QObject *>(m_receiver);
    if (button == Remove)
        QMetaObject::invokeMethod(receiver, method, Qt::DirectConnection);
    else
        QMetaObject::invokeMethod(receiver, method, Qt::DirectConnection, Q_ARG(int, index.row()));
    return true;
}
