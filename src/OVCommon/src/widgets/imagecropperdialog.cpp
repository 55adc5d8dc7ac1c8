/*
 * Loads a picture where a path is given, refuses a null one with an error box, and otherwise runs
 * the modal cropper, whose answer arrives in a local pixmap.
 */
#include "imagecropperdialog.h"

#include "custommessagebox.h"
#include "imagecropperdialogprivate.h"
#include "languageutilities.h"

QPixmap ImageCropperDialog::getCroppedImage(LanguageUtilities *languageUtilities, const QString &path, int width,
                                            int height, CropperShape shape, QSize fixedSize)
{
    // A file that cannot be loaded gives a null pixmap, so the other overload reports it.
    return getCroppedImage(languageUtilities, QPixmap(path), width, height, shape, fixedSize);
}

QPixmap ImageCropperDialog::getCroppedImage(LanguageUtilities *languageUtilities, const QPixmap &picture, int width,
                                            int height, CropperShape shape, QSize fixedSize)
{
    QPixmap result;
    if (picture.isNull()) {
        CustomMessageBox::showCritical(languageUtilities, nullptr,
                                       languageUtilities->getTranslation(QStringLiteral("Error"), QStringLiteral("错误")),
                                       languageUtilities->getTranslation(QStringLiteral("FailedToLoadPicture"),
                                                                         QStringLiteral("图片加载失败！")),
                                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
        return result;
    }
    // The dialog writes its answer into result through a reference and is deleted on closing, so
    // the pointer must not be used after exec().
    auto *dialog = new ImageCropperDialogPrivate(languageUtilities, picture, result, width, height, shape, fixedSize);
    dialog->exec();
    return result;
}
