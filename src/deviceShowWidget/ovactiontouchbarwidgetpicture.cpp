/*
 * Builds the strip's device picture in three cached stages: itemPicture scales and rounds one
 * item, rowPicture joins the items into a row, and getSendDeviceImage cuts the scrolled window out
 * of that row. getTouchBarImage is the entry point and reruns the chain when imageDirty is set or
 * no picture exists yet. The setters ignore unchanged or unusable values and report real changes
 * through pictureChanged. The background image takes no part in the device picture; paintEvent
 * draws it on screen.
 */
#include "ovactiontouchbarwidget.h"

#include "ovactioncanvaslabel.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

// The picture the device shows on its strip: the row rendered on a wide canvas whose visible window
// is placed in the picture; and the strip painted on screen.

namespace {
// |a - b| * 10^12 <= min(|a|, |b|)
bool sameScale(double a, double b) { return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b)); }

// A new QImage holds undefined pixels, so it is filled before anyone paints on it; gaps and
// margins would otherwise show garbage.
QImage transparent(int width, int height, QImage::Format format = QImage::Format_ARGB32)
{
    QImage picture(width, height, format);
    picture.fill(Qt::transparent);
    return picture;
}
}

void OVActionTouchBarWidget::setTouchBarImageSize(int width, int height)
{
    // A size of zero or less is ignored and the former size stays in force; an equal size returns
    // early so the finished picture is kept.
    if (width <= 0 || height <= 0 || (width == imageWidth && height == imageHeight))
        return;
    imageWidth = width;
    imageHeight = height;
    pictureChanged(false);
}

void OVActionTouchBarWidget::setTouchBarImageScale(double scale)
{
    // The comparison is relative, so a scale that differs by rounding noise alone does not throw
    // the picture away.
    if (scale <= 0 || sameScale(scale, imageScale))
        return;
    imageScale = scale;
    pictureChanged(false);
}

void OVActionTouchBarWidget::setTouchBarImageVerticalOffset(int offset)
{
    if (offset == verticalOffset)
        return;
    verticalOffset = offset;
    pictureChanged(false);
}

void OVActionTouchBarWidget::setIconRangeWidth(int width)
{
    const int w = qMax(1, width);
    if (w == iconRangeWidth)
        return;
    iconRangeWidth = w;
    // Keeps the maximum at or above the window: with both at 800, setting 900 raises both to 900,
    // and going back to 700 leaves the maximum at 900.
    maximumIconRangeWidth = qMax(maximumIconRangeWidth, w);
    pictureChanged(false);
}

void OVActionTouchBarWidget::setMaximumIconRangeWidth(int width)
{
    // A request below the current window width is raised to that width, the same rule
    // setIconRangeWidth keeps from its side.
    const int w = qMax(width, iconRangeWidth);
    if (w == maximumIconRangeWidth)
        return;
    maximumIconRangeWidth = w;
    pictureChanged(false);
}

QImage OVActionTouchBarWidget::getTouchBarImage()
{
    if (imageDirty || touchBarImage.isNull()) {
        touchBarImage = getSendDeviceImage();
        imageDirty = false;
    }
    // Shared: the same picture (and cacheKey) until the strip changes.
    return touchBarImage;
}

// Keeps two pictures per item, the rounded one and the smaller one for a held key. The second is
// derived from the first on the first press, so pressing and releasing again costs no scaling.
QImage OVActionTouchBarWidget::itemPicture(OVActionCanvasLabel *item)
{
    const QImage source = item->currentImage(false);
    // Sizes follow the image scale and never fall below one pixel: at scale 1.5 an item 66 high
    // becomes 99 high, and the corner radius 7.5 rounds to 8.
    const QSize target(qMax(1, qRound(item->width() * imageScale)), qMax(1, qRound(item->height() * imageScale)));
    const int radius = qMax(1, qRound(imageScale * 5.0));
    // A slide redraws the row many times a second: an item keeps its finished pictures while its
    // own picture and size stay the same.
    RoundedPicture &kept = roundedPictures[item];
    if (kept.rounded.isNull() || kept.source != source.cacheKey() || kept.size != target || kept.radius != radius) {
        QImage picture = source;
        // An item without a picture gets a transparent one of its full target size, so it still
        // takes up its place in the row.
        if (picture.isNull())
            picture = transparent(target.width(), target.height());
        else if (picture.size() != target)
            picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage rounded = transparent(picture.width(), picture.height(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rounded.rect()), radius, radius);
        painter.setClipPath(clip);
        painter.drawImage(0, 0, picture);
        // Painting ends before the image is stored, so the kept copy shares the finished pixels
        // rather than being taken from an image still in use by a painter.
        painter.end();
        // The empty last field drops the old held picture, which was made from the former rounded
        // one.
        kept = {source.cacheKey(), target, radius, rounded, QImage()};
    }
    if (!item->GetIsOnKeyDown())
        return kept.rounded;
    if (kept.held.isNull()) {
        // Held on the device: 80 % of its size, moved in by a tenth.
        const int width = kept.rounded.width();
        const int height = kept.rounded.height();
        kept.held = transparent(width, height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&kept.held);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // For a picture 100 wide, the scaled copy is 80 wide and starts at 10, leaving 10 free on
        // either side.
        painter.drawImage(QPoint(int(width * 0.2 * 0.5), int(height * 0.2 * 0.5)),
                          kept.rounded.scaled(int(width * 0.8), int(height * 0.8), Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation));
    }
    return kept.held;
}

// The list of picture keys, in row order, serves as the row's fingerprint: a changed, pressed,
// added, removed or moved item alters it. Only then, or on a new gap or height, is the row painted
// again.
QImage OVActionTouchBarWidget::rowPicture(int height)
{
    QList<QImage> pictures;
    QList<qint64> keys;
    for (OVActionCanvasLabel *item : std::as_const(labels)) {
        if (!item)
            continue;
        pictures << itemPicture(item);
        keys << pictures.last().cacheKey();
    }
    // Items that went keep no pictures.
    for (auto it = roundedPictures.begin(); it != roundedPictures.end();) {
        if (labels.contains(const_cast<OVActionCanvasLabel *>(it.key())))
            ++it;
        else
            it = roundedPictures.erase(it);
    }
    const int gap = qRound(itemSpacing * imageScale);
    if (keys == rowKeys && rowGap == gap && row.height() == height)
        return row;
    int width = 0;
    // A gap follows the last item too: three pictures of 100 with a gap of 10 make a row 330 wide.
    for (const QImage &picture : std::as_const(pictures))
        width += picture.width() + gap;
    // An image of zero width would be null and could not be painted on, hence at least one pixel.
    row = transparent(qMax(1, width), height);
    QPainter painter(&row);
    int x = 0;
    for (const QImage &picture : std::as_const(pictures)) {
        // Centred vertically; a picture taller than the row gets a negative y and loses equal
        // parts at top and bottom.
        painter.drawImage(x, (height - picture.height()) / 2, picture);
        x += picture.width() + gap;
    }
    rowKeys = keys;
    rowGap = gap;
    return row;
}

QImage OVActionTouchBarWidget::getSendDeviceImage()
{
    const int W = qMax(1, imageWidth);
    const int H = qMax(1, imageHeight);
    const int V = qMax(1, qMin(W, iconRangeWidth));
    const int C = qMax(V, maximumIconRangeWidth);
    // The window sits in the middle of the picture: with W 1000 and V 800, 100 pixels stay free on
    // each side. V is capped at W, so the margin cannot be negative.
    const int L = qMax(0, (W - V) / 2);

    // The row, rendered on a canvas C wide from the scroll offset on, shows its first V pixels.
    QImage picture = transparent(W, H);
    if (!labels.isEmpty()) {
        const QImage items = rowPicture(H);
        // The part of the row under the window; what lies left of the canvas is cut off.
        const int start = -qRound(widgetCurrX * imageScale);
        const QRect shown = QRect(start, 0, qMin(V, C), H).intersected(QRect(0, 0, items.width(), H));
        if (!shown.isEmpty()) {
            QPainter painter(&picture);
            // When the row is pushed right, start is negative, say -30; the intersection then
            // begins at 0 and the row is drawn 30 pixels into the window.
            painter.drawImage(QPoint(L + shown.left() - start, verticalOffset), items, shown);
        }
    }
    return picture;
}

// Switching on refreshes the layout and marks the picture dirty before the signal goes out, so a
// listener that asks for the picture gets a new one. The signal is sent for both states, even if
// the value did not change.
void OVActionTouchBarWidget::setSendImage(bool on)
{
    sendImage = on;
    if (on) {
        updateTouchBarLayout();
        imageDirty = true;
    }
    emit sigTouchBarImageChanged();
}

bool OVActionTouchBarWidget::isSendImage() const { return sendImage; }

void OVActionTouchBarWidget::setTouchbarBackgroundImage(QImage image)
{
    backgroundImage = std::move(image);
    update();
    emit sigTouchBarBackgroundChanged();
}

QImage OVActionTouchBarWidget::getTouchbarBackgroundImage() const { return backgroundImage; }

void OVActionTouchBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 20, 20));
    painter.setPen(QPen(QColor(71, 71, 71), 4));
    painter.drawRoundedRect(rect(), 8, 8, Qt::AbsoluteSize);
    if (backgroundImage.isNull())
        return;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8, Qt::AbsoluteSize);
    // The background goes over the fill and the border, so it needs the same rounded outline or
    // its square corners would stick out.
    painter.setClipPath(clip);
    painter.drawImage(rect(), backgroundImage.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}
