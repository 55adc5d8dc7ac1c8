#pragma once

#include <QByteArray>
#include <QList>

// A quick look at a manifest's bytes that builds no Qt objects: whether Qt's JSON reader surely reads
// them to an object the store takes as it is. Where the scan is unsure the answer is false, and the
// manifest is read the slow way.
namespace ManifestScan {
// True when the bytes are strict JSON that Qt's reader also takes, an object whose one "Actions"
// member is an object, and no state of an action record holds an older title key. When true and
// prints is given, it receives the prints of the action identifiers the records hold (UsedActionIds).
bool isReadyToUse(const QByteArray &bytes, QList<quint64> *prints = nullptr);
}
