#include "dropdownmenu.h"

#include <QMenu>
#include <QPushButton>

QAction *findDropDownEntry(QMenu *menu, const QString &text, bool firstWhenEmpty)
{
    for (QAction *entry : menu->actions()) {
        if (!entry->isSeparator() && (entry->text() == text || (firstWhenEmpty && text.isEmpty())))
            return entry;
    }
    return nullptr;
}

QAction *execDropDownMenu(QPushButton *button, QMenu *menu, QAction *current, const QIcon &tick)
{
    if (QAction *previous = menu->defaultAction())
        previous->setIcon(QIcon());
    menu->setDefaultAction(current);
    if (current)
        current->setIcon(tick);
    menu->adjustSize();
    QAction *chosen = menu->exec(button->mapToGlobal(QPoint(0, button->height())));
    if (!chosen || chosen->isSeparator() || chosen->text() == button->text())
        return nullptr;
    return chosen;
}
