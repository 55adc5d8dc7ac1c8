/*
 * Lets the user pick a picture file and crop it, then keeps the result as base64 text. A click on
 * the button drops the earlier picture before the dialog opens, so the stored text describes the
 * last completed pick or is empty.
 */
#include "paintingimageform.h"

#include "imagecropperdialog.h"
#include "languageutilities.h"
#include "utilities.h"

#include <QBuffer>
#include <QFileDialog>
#include <QPushButton>

PaintingImageForm::PaintingImageForm(QWidget *parent)
    : QWidget(parent)
{
}

QWidget *PaintingImageForm::openFileButton()
{
    auto *button = new QPushButton(QStringLiteral("Open file"), this);
    button->setObjectName(QStringLiteral("openFileButtonObj"));
    connect(button, &QPushButton::clicked, this, &PaintingImageForm::onOpenFileButtonClicked);
    return button;
}

void PaintingImageForm::onOpenFileButtonClicked()
{
    m_inputImage.clear();
    LanguageUtilities *language = LanguageUtilities::instance();
    const QString filter = QStringLiteral("%1 (*.jpg *.jpeg *.png *.bmp *.xpm *.ico *.icns *.tiff *.mbg)")
                               .arg(language->getTranslation(QStringLiteral("Image"), QString::fromUtf8("图像")));
    const QString path = QFileDialog::getOpenFileName(
        this, language->getTranslation(QStringLiteral("SelectFile"), QString::fromUtf8("选择文件")),
        Utilities::getOpenFilePath(), filter);
    if (path.isEmpty())
        return;
    const QPixmap picture(path);
    // A listed extension does not mean Qt can read the file: a format without an image plugin, or
    // a damaged file, gives a null pixmap and leaves the form without a picture.
    if (picture.isNull())
        return;
    const QPixmap cropped = ImageCropperDialog::getCroppedImage(language, picture, picture.width(), picture.height(),
                                                                CropperShape::Rect, QSize());
    if (cropped.isNull())
        return;
    QByteArray png;
    // The buffer writes straight into png, so the text is PNG data whatever the type of the file
    // picked.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cropped.save(&buffer, "PNG");
    m_inputImage = QString::fromLatin1(png.toBase64());
}
