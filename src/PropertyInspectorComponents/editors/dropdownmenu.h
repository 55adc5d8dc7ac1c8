#pragma once

class QAction;
class QIcon;
class QMenu;
class QPushButton;
class QString;

// The first entry of the menu with the text, separators skipped; with an empty text and
// `firstWhenEmpty`, the first entry. Null when none.
QAction *findDropDownEntry(QMenu *menu, const QString &text, bool firstWhenEmpty);
// Opens a drop-down button's menu below the button with `current` ticked (the previous tick gone);
// the chosen entry when its text differs from the button's, null otherwise.
QAction *execDropDownMenu(QPushButton *button, QMenu *menu, QAction *current, const QIcon &tick);
