#pragma once

#include <QList>

class OVActionCanvasLabel;
class QMimeData;

// Places a group of copy records on the free keys of a view: each record goes to the first key from
// the start on that is empty, of the record's controller kind, and takes it.
namespace KeyPasteWalk {
// Pastes records from startRecord on, keys from startKey on, appending the keys that took one to
// pasted. False when keys ran out; resume is then the first record still to place.
bool place(const QList<QMimeData *> &records, const QList<OVActionCanvasLabel *> &keys,
           QList<OVActionCanvasLabel *> *pasted, int *resume, int startKey, int startRecord);
}
