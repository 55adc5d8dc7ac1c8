#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class OVActionTreeWidget;
class OVSearchWidget;

// Paints every row of the action library from its data roles: categories, actions and themes, the
// tick boxes of the visibility mode (applying clicks on them), the "new" marks and the tutorial buttons.
class OVActionTreeWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    OVActionTreeWidgetItemDelegate(QColor categoryRowColour, QColor actionRowColour, QObject *parent,
                                   OVSearchWidget *searchWidget);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    OVActionTreeWidget *library() const;
    // Applies a waiting click inside the tick box at (cx, cy), then draws the box.
    void tickBox(QPainter *painter, const QModelIndex &index, const QString &group, const QString &name, int cx,
                 int cy) const;
    // Draws the row's new mark; whether there is one.
    bool newMarks(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                  const QString &pluginFolder, int cy) const;

    OVSearchWidget *m_searchWidget = nullptr;
    QColor m_categoryColour;
    QColor m_rowColour;
};
