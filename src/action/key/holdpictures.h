#pragma once

#include <QImage>
#include <QString>

// The pictures keyboard keys show while held ("<state picture>_hold.jpg" of their plugin), read once
// per file and kept for the run, so a press reads no file.
namespace HoldPictures {
// The file at path scaled to 55 × 55; a null image when there is none. Read on the first call only.
QImage picture(const QString &path);
}
