/*
 * Paints a list row entirely from four item roles, UserRole + 1 to + 4, which have to be filled
 * when the row is made. The selection fill goes down first, then the picture on the left, heading
 * above title, and the menu icon at the right edge.
 */
#include "ovmultiactionlistwidgetitemdelegate.h"

#include <QPainter>

OVMultiActionListWidgetItemDelegate::OVMultiActionListWidgetItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void OVMultiActionListWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    const QString iconPath = index.data(Qt::UserRole + 1).toString();
    const QString heading = index.data(Qt::UserRole + 2).toString();
    const QString title = index.data(Qt::UserRole + 3).toString();
    const QString menuIcon = index.data(Qt::UserRole + 4).toString();
    // The view uses one painter for many rows, so the pen and render hints set here must be undone
    // by restore() at the end.
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(QColor(230, 230, 230));
    painter->setPen(pen);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(area, QColor(0, 120, 255));
    const int left = area.left();
    const int top = area.top();
    // Right and bottom are the last pixels inside the row. For a row at (0, 0) of 300 by 40 they
    // are 299 and 39 and middle is 19, so the picture covers y 10 to 29 and the menu icon x 268 to
    // 291.
    const int right = left + area.width() - 1;
    const int bottom = top + area.height() - 1;
    const int middle = (top + bottom) / 2;
    // The image is loaded from its path at each paint; a path that cannot be loaded gives a null
    // image and the place stays blank.
    painter->drawImage(QRect(left + 11, middle - 9, 20, 20), QImage(iconPath));
    painter->drawText(QRect(QPoint(left + 40, top), QPoint(right, top + 20)), Qt::AlignLeft | Qt::AlignVCenter, heading);
    painter->drawText(QRect(QPoint(left + 40, top + 20), QPoint(right, bottom)), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->drawImage(QRect(right - 31, middle - 11, 24, 24), QImage(menuIcon));
    painter->restore();
}
