#pragma once

#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// The questions the page bar puts to the user: its message boxes and its page menu. The bar holds
// the real prompts; tests install scripted ones that answer without a screen.
class PagePrompts
{
public:
    virtual ~PagePrompts() = default;
    // A modal critical box with one OK button.
    virtual void critical(QWidget *parent, const QString &title, const QString &text);
    // Runs the menu modally at the position; the action chosen, or null.
    virtual QAction *execMenu(QMenu *menu, const QPoint &globalPosition);
};
