#pragma once

class QAction;
class QIcon;
class QMenu;
class QPushButton;

// Opens a drop-down button's menu below the button with `current` ticked (the previous tick gone);
// the chosen entry when its text differs from the button's, null otherwise.
QAction *execDropDownMenu(QPushButton *button, QMenu *menu, QAction *current, const QIcon &tick);
