#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class OVActionCanvasLabel;

// Writes a chosen key picture as a new file of the key's page folder ("Images"); the key is changed
// by the caller, and only when a name comes back.
namespace KeyIconStore {
// A still picture under a new ".png" name, in the given format at quality 100; library icons for the
// wide knobs are centred on a transparent knob canvas. The name, or empty when it was not written.
QString storeStill(OVActionCanvasLabel *key, const QPixmap &image, const QString &format, bool fromIconLibrary,
                   QSize previewSize);
// A copy of the animated file under a new name with its own suffix in lower case; the name, or empty.
QString storeMotionGraph(OVActionCanvasLabel *key, const QString &path);
// Whether the model's knobs have the wide picture (hardware families 6 and 8).
bool hasWideKnobs(const QString &model);
} // namespace KeyIconStore
