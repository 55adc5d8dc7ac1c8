/*
 * Walks the records in order and, for each, searches the keys again from startKey, so a key passed
 * over for one kind can still serve a later record of another kind.
 */
#include "keypastewalk.h"

#include "ovactioncanvaslabel.h"

#include <QJsonObject>
#include <QMimeData>

namespace KeyPasteWalk {
bool place(const QList<QMimeData *> &records, const QList<OVActionCanvasLabel *> &keys,
           QList<OVActionCanvasLabel *> *pasted, int *resume, int startKey, int startRecord)
{
    // With nothing left to place, as with 3 records and startRecord 3, the result is false and
    // resume stays untouched.
    if (startRecord >= records.size())
        return false;
    for (int index = startRecord; index < records.size(); ++index) {
        QMimeData *record = records.at(index);
        if (record->objectName() != QLatin1String("ovCopyAction"))
            continue;
        const QString kind = record->property("ovActionData").toJsonObject().value("Controller").toString();
        bool candidate = false;
        OVActionCanvasLabel *taker = nullptr;
        for (int key = startKey; key < keys.size() && !taker; ++key) {
            if (keys.at(key)->haveAction() || keys.at(key)->getController() != kind)
                continue;
            candidate = true;
            if (keys.at(key)->MultiMyPaste(record, false))
                taker = keys.at(key);
        }
        // A record whose matching free keys all refused it is skipped and the walk goes on; only a
        // record without such a key stops it.
        if (taker) {
            pasted->append(taker);
        } else if (!candidate) {
            *resume = index;
            return false;
        }
    }
    return true;
}
}
