#pragma once

#include <QString>

class QMimeData;

// Which picture files the key icon editor takes, and how it tells animated ones apart.
namespace KeyIconFiles {
// Whether the file is stored as a motion graph: ".gif", ".mbg" or ".webp", in any case.
bool isMotionGraphPath(const QString &path);
// Whether a file with this suffix may be chosen or dropped; gif and webp only with motion graphs.
bool isAcceptedSuffix(const QString &suffix, bool motionGraphs);
// The file dialog's filter, %1 being the translated name of the pictures.
QString fileDialogFilter(const QString &imageText, bool motionGraphs);
// The existing local file a drag carries, or an empty text.
QString droppedLocalFile(const QMimeData *mime);
} // namespace KeyIconFiles
