#pragma once

#include "ovactioncanvaslabel.h"

#include <QList>

// A view's keys that its picture shows, in order: the key list without its hidden keys (the
// Pestow group's interactive-background key comes first in its view's list).
inline QList<OVActionCanvasLabel *> pictureKeys(const QList<OVActionCanvasLabel *> &keys)
{
    QList<OVActionCanvasLabel *> shown;
    for (OVActionCanvasLabel *key : keys) {
        if (!key->isHidden())
            shown.append(key);
    }
    return shown;
}
