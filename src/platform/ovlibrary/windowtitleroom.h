#pragma once

#include <QObject>

class QWidget;

// Keeps each titled window of the program at least as wide as the title the window manager draws
// over it, checked as the window is shown: window managers cut a longer title in the middle
// ("HEMBRA...orvane"). A message box sizes itself from its contents, so its text is widened instead;
// a window of fixed width keeps it.
class WindowTitleRoom : public QObject
{
    Q_OBJECT
public:
    // From now on, for every window of the application.
    static void install();
    // The width a window needs for its whole title between the window manager's icon and buttons.
    static int titleWidth(const QWidget *window);
    // Widens the window (or a message box's text) to titleWidth; nothing for a window of fixed width.
    static void makeRoom(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowTitleRoom() = default;
};
