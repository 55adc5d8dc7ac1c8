/*
 * Hands out one shared list pointer and never deletes its entries.
 */
#include "keycopylist.h"

namespace {
QList<QMimeData *> *installedList = nullptr;
}

void KeyCopyList::install(QList<QMimeData *> *list)
{
    installedList = list;
}

QList<QMimeData *> *KeyCopyList::current()
{
    return installedList;
}
