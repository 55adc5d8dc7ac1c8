#pragma once

#include <QStyledItemDelegate>

class QTableWidget;

// Draws the row buttons (remove, record above, record below) of the macro recorder's action table
// and calls the receiver's methods, by name, when one is clicked.
class ActionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Button { None = 0, Remove = 1, InsertAbove = 2, InsertBelow = 3 };

    ActionDelegate(QTableWidget *table, QObject *parent = nullptr);

    void setCallbacks(const QObject *receiver, const char *removeMethod, const char *insertAboveMethod,
                      const char *insertBelowMethod);
    QRect buttonRect(const QRect &cell, Button button) const;
    Button buttonAt(const QRect &cell, const QPoint &point) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QTableWidget *m_table;
    const QObject *m_receiver = nullptr;
    const char *m_remove = nullptr;
    const char *m_insertAbove = nullptr;
    const char *m_insertBelow = nullptr;
};
