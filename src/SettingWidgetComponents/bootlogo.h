#pragma once

#include "imagestruct.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The boot logo of the models that show an uploaded logo right after the upload: the picture fitted
// into the model's key area (the key grid of key pictures) on black, encoded as JPEG, in one record of type
// BootLogo at location 1. The Pulvern183 takes it in two stages, the upper half at location 1, then
// the lower half at location 2.
namespace BootLogo {
// The most bytes one logo record holds.
constexpr int largestRecord = 65536;
constexpr int jpegQuality = 90;

bool takesLogo(const QString &model);
bool hasTwoStages(const QString &model);
// The key area; empty for a model whose grid or key size is not known (the picture keeps its size).
QSize logoSize(const QString &model);
// The records of the stage (1, or 2 for the second stage of a two-stage model); empty for a null
// picture.
QList<ImageStruct> records(const QString &model, const QImage &picture, int stage);
// Whether every record holds at most largestRecord bytes.
bool fits(const QList<ImageStruct> &records);
}
