/*
 * Builds the modal cropper window around one ImageCropperLabel and turns its buttons into the
 * caller's result. The constructor does the wiring: the zoom buttons drive the canvas directly,
 * the canvas's croppedImageChanged signal refreshes the size label, and the three answer buttons
 * write outputImage before they close the window. outputImage refers to the caller's pixmap, which
 * therefore has to outlive the dialog. Closing the window in another way writes nothing and leaves
 * that pixmap as it was passed in.
 */
#include "imagecropperdialogprivate.h"

#include "imagecropperlabel.h"
#include "languageutilities.h"
#include "widgetresources.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

ImageCropperDialogPrivate::ImageCropperDialogPrivate(LanguageUtilities *languageUtilities, const QPixmap &picture,
                                                     QPixmap &result, int width, int height, CropperShape shape,
                                                     QSize fixedSize)
    : QDialog(nullptr)
    , language(languageUtilities)
    , originalImage(picture)
    , outputImage(result)
    , canvas(new ImageCropperLabel(width, height))
    , sizeLabel(new QLabel(this))
{
    initWidgetResources();
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setModal(true);
    setWindowTitle(language->getTranslation(QStringLiteral("ImageCropping"), QStringLiteral("图像裁剪")));

    sizeLabel->setObjectName(QStringLiteral("croppedSizeLabel"));
    sizeLabel->setFixedHeight(24);
    sizeLabel->setAlignment(Qt::AlignCenter);

    connect(canvas, &ImageCropperLabel::croppedImageChanged, this, &ImageCropperDialogPrivate::showCroppedSize);
    canvas->setShowOverlay(true);
    canvas->setOverlayOpacity(0.6);
    // OK returns the cropper's bounding rectangle even for the round shapes, which then change
    // only what the overlay darkens.
    canvas->setOutputShape(OutputShape::Rect);
    canvas->setCropper(shape, fixedSize);
    canvas->setOriginalImage(picture);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setContextMenuPolicy(Qt::NoContextMenu);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    QFile sheet(QStringLiteral(":/qss/QScrollArea.qss"));
    // Without the style sheet the scroll area simply keeps its default look.
    if (sheet.open(QIODevice::ReadOnly))
        scrollArea->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The canvas was made without a parent; the scroll area takes ownership of it here. The canvas
    // has a fixed size, so the resizable setting above does not stretch it.
    scrollArea->setWidget(canvas);

    enlargeButton = addButton(QString(), QString(), QStringLiteral("Enlarge"), QStringLiteral("放大"));
    enlargeButton->setIcon(QIcon(QStringLiteral(":/images/enlarge.svg")));
    zoomOutButton = addButton(QString(), QString(), QStringLiteral("ZoomOut"), QStringLiteral("缩小"));
    zoomOutButton->setIcon(QIcon(QStringLiteral(":/images/zoomOut.svg")));
    originalButton = addButton(QStringLiteral("OriginalImage"), QStringLiteral("原图"),
                               QStringLiteral("UseOriginalImage"), QStringLiteral("使用原始图像"));
    okButton = addButton(QStringLiteral("Ok"), QStringLiteral("确定"), QStringLiteral("UseCroppedImages"),
                         QStringLiteral("使用裁剪图像"));
    cancelButton = addButton(QStringLiteral("Cancel"), QStringLiteral("取消"), QStringLiteral("DeselectImage"),
                             QStringLiteral("取消选择图像"));
    enlargeButton->setObjectName(QStringLiteral("enlargeButton"));
    zoomOutButton->setObjectName(QStringLiteral("zoomOutButton"));
    originalButton->setObjectName(QStringLiteral("originalButton"));
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    connect(enlargeButton, &QPushButton::clicked, canvas, &ImageCropperLabel::enlargeTheImage);
    connect(zoomOutButton, &QPushButton::clicked, canvas, &ImageCropperLabel::zoomOutTheImage);
    // This hands back the picture as it was given, whatever zoom the canvas is at.
    connect(originalButton, &QPushButton::clicked, this, [this] {
        outputImage = originalImage;
        close();
    });
    connect(okButton, &QPushButton::clicked, this, [this] {
        outputImage = canvas->getCroppedImage();
        close();
    });
    // A null pixmap is how the caller tells a cancelled dialog from an answer.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        outputImage = QPixmap();
        close();
    });

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    for (QPushButton *button : {enlargeButton, zoomOutButton, originalButton, okButton, cancelButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(sizeLabel);
    layout->addWidget(scrollArea);
    layout->addLayout(buttons);
    // The canvas emits its signal only on zooming and dragging, not while it is being set up, so
    // the first size has to be filled in by hand.
    showCroppedSize();

    // Large enough to show the whole canvas, as far as the screen allows; beyond that it scrolls.
    const QSize wanted = layout->sizeHint() - scrollArea->sizeHint() + canvas->size() + QSize(2, 2);
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // The cap is nine tenths of the usable screen on each side: 1920 by 1080 allows at most 1728
    // by 972.
    resize(wanted.boundedTo(available.size() * 9 / 10));
}

// An empty textKey leaves the button without text, as the two zoom buttons need, which show an
// icon; the tool tip is set in either case.
QPushButton *ImageCropperDialogPrivate::addButton(const QString &textKey, const QString &textDefault,
                                                  const QString &tipKey, const QString &tipDefault)
{
    auto *button = new QPushButton(this);
    if (!textKey.isEmpty())
        button->setText(language->getTranslation(textKey, textDefault));
    button->setToolTip(language->getTranslation(tipKey, tipDefault));
    return button;
}

// Makes the same cut that OK would return and reads its size, so the label matches the answer. The
// numbers are pixels of the canvas's working picture and therefore change with the zoom.
void ImageCropperDialogPrivate::showCroppedSize()
{
    const QPixmap cropped = canvas->getCroppedImage();
    sizeLabel->setText(QStringLiteral("%1*%2").arg(cropped.width()).arg(cropped.height()));
}
