#pragma once

#include <QString>

class QWidget;

// Tells the user that something they asked for was not done: a message box over the window that
// does not block it; the same notice is not shown twice at once.
namespace NoticeBox {
void show(QWidget *window, const QString &title, const QString &text);
}
