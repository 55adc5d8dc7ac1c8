#pragma once

#include <QHash>
#include <QList>
#include <QString>

class DraggableButton;

// The page id each page button of the bar selects, and the buttons of each page id: a page switch
// finds its buttons without reading a property of every button.
class PageButtonIds
{
public:
    void set(DraggableButton *button, const QString &id);
    void remove(DraggableButton *button);
    void clear();
    QString idOf(const DraggableButton *button) const;
    // The buttons that select the page, in no particular order.
    QList<DraggableButton *> buttonsOf(const QString &id) const;

private:
    QHash<const DraggableButton *, QString> m_ids;
    QHash<QString, QList<DraggableButton *>> m_buttons;
};
