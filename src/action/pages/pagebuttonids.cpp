/*
 * Keeps two hashes in step, button to id and id to buttons.
 */
#include "pagebuttonids.h"

void PageButtonIds::set(DraggableButton *button, const QString &id)
{
    // Dropping the old id first keeps a rebound button out of its former page's list.
    remove(button);
    m_ids.insert(button, id);
    m_buttons[id].append(button);
}

void PageButtonIds::remove(DraggableButton *button)
{
    const auto it = m_ids.constFind(button);
    if (it == m_ids.cend())
        return;
    QList<DraggableButton *> &buttons = m_buttons[it.value()];
    buttons.removeOne(button);
    if (buttons.isEmpty())
        m_buttons.remove(it.value());
    // Erased last, as the lines above still read the id through the iterator.
    m_ids.erase(it);
}

void PageButtonIds::clear()
{
    m_ids.clear();
    m_buttons.clear();
}

QString PageButtonIds::idOf(const DraggableButton *button) const
{
    return m_ids.value(button);
}

QList<DraggableButton *> PageButtonIds::buttonsOf(const QString &id) const
{
    return m_buttons.value(id);
}
