#include "keycopylist.h"

namespace {
QList<QMimeData *> *installed = nullptr;
}

void KeyCopyList::install(QList<QMimeData *> *list)
{
    installed = list;
}

QList<QMimeData *> *KeyCopyList::current()
{
    return installed;
}
