#pragma once

#include <QStyledItemDelegate>

// Paints an item row: the selection fill, the item's picture, its two text lines and the menu icon.
class OVMultiActionListWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit OVMultiActionListWidgetItemDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
