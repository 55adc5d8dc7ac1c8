#include "profilepanelprompts.h"

#include <QInputDialog>
#include <QMenu>

QAction *ProfilePanelPrompts::chooseFromMenu(QMenu &menu, const QPoint &globalPos)
{
    return menu.exec(globalPos);
}

bool ProfilePanelPrompts::askText(QWidget *parent, const QString &title, const QString &label, QString &text)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &accepted);
    if (accepted)
        text = answer;
    return accepted;
}
