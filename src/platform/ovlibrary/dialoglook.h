#pragma once

#include <QString>

class QWidget;

// The dark look of the program's questions, message boxes and file dialogs: light text on dark
// grey whatever the desktop's colours. (WindowTitleRoom keeps their titles whole.)
class DialogLook
{
public:
    // The style sheet of a question or dialog and everything in it.
    static QString styleSheet();
    // Check box and radio button indicators that show on dark grounds: light-edged, blue when
    // checked.
    static QString indicatorStyleSheet();
    // The same check boxes for the widget type named ("QCheckBox", "QTreeWidget" for its items'),
    // dimmed while disabled.
    static QString checkIndicatorStyleSheet(const QString &widget);
    // Gives the window the style sheet.
    static void apply(QWidget *window);
};
