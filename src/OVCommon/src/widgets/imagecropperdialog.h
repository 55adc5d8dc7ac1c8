#pragma once

#include "imagecroppertypes.h"

#include <QPixmap>
#include <QSize>
#include <QString>

class LanguageUtilities;

// Entry points of the image cropper: runs the modal cropper on a picture and returns the cut.
class ImageCropperDialog
{
public:
    // The cropped picture (OK), the unchanged picture (original), or a null pixmap (cancel, closed,
    // or a file that is not a picture, which is reported in a message box).
    static QPixmap getCroppedImage(LanguageUtilities *languageUtilities, const QString &path, int width, int height,
                                   CropperShape shape, QSize fixedSize);
    static QPixmap getCroppedImage(LanguageUtilities *languageUtilities, const QPixmap &picture, int width,
                                   int height, CropperShape shape, QSize fixedSize);
};
