#pragma once

#include <QStyledItemDelegate>

// Draws list items without the focus frame; selection and hover are drawn as usual.
class CustomStyleItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
