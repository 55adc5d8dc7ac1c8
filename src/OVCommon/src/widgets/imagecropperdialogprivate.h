#pragma once

#include "imagecroppertypes.h"

#include <QDialog>
#include <QPixmap>

class ImageCropperLabel;
class LanguageUtilities;
class QLabel;
class QPushButton;

// The cropper window: the canvas in a scroll area, its size label and the zoom and answer buttons.
// It deletes itself when closed and leaves its answer in the caller's pixmap.
class ImageCropperDialogPrivate : public QDialog
{
    Q_OBJECT
public:
    ImageCropperDialogPrivate(LanguageUtilities *languageUtilities, const QPixmap &picture, QPixmap &result,
                              int width, int height, CropperShape shape, QSize fixedSize);

private:
    QPushButton *addButton(const QString &textKey, const QString &textDefault, const QString &tipKey,
                           const QString &tipDefault);
    void showCroppedSize();

    LanguageUtilities *language;
    QPixmap originalImage;
    QPixmap &outputImage;
    ImageCropperLabel *canvas;
    QLabel *sizeLabel;
    QPushButton *enlargeButton;
    QPushButton *zoomOutButton;
    QPushButton *originalButton;
    QPushButton *okButton;
    QPushButton *cancelButton;
};
