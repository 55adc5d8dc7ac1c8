#pragma once

#include <QList>

class QMimeData;

// The main window's list of copied keys, which keys of the device picture fill and paste from
// through their context menu. The main window installs it; without it the menu has nothing to paste.
namespace KeyCopyList {
// The list to use (not owned); null removes it.
void install(QList<QMimeData *> *list);
QList<QMimeData *> *current();
}
