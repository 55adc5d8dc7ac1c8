#pragma once

#include "captureoptions.h"

#include <QImage>

// Shapes a captured region as the options ask: fitted into the key's size, with rounded corners or
// as an ellipse; what lies outside the shape is transparent.
namespace CaptureShaper {
QImage shape(const QImage &region, const CaptureOptions &options);
}
