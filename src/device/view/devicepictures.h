#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures of the device views: a resource when the program carries it, else our own drawing
// of that picture (knobs, arrows, scene keys, device bodies, keyboard layouts).
namespace DevicePictures {
// The top right corner of the Sibrow keyboard's pictures, narrow and wide, where its view lays the
// keyboard's own keys and knobs: the drawn keyboard keeps out of it.
inline constexpr QSize keyboardKeyCorner(210, 262);
// The picture at a resource path such as ":/images/knob1.png", at the size.
QPixmap pixmap(const QString &resourcePath, const QSize &size);
// A picture the installation keeps in "CoreConfiguration" beside the executable (never the working
// folder); our own drawing when it is missing.
QPixmap installedPixmap(const QString &fileName, const QSize &size);
}
