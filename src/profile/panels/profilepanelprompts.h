#pragma once

#include <QString>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The scene panels' modal menus and dialogs; tests install scripted answers.
class ProfilePanelPrompts
{
public:
    virtual ~ProfilePanelPrompts() = default;
    // Runs the menu at the global position; the chosen entry, null when none.
    virtual QAction *chooseFromMenu(QMenu &menu, const QPoint &globalPos);
    // Asks for a line of text pre-filled with text; false when cancelled.
    virtual bool askText(QWidget *parent, const QString &title, const QString &label, QString &text);
};
