/*
 * Shows a picture fitted into the label with a cropper rectangle over it, lets the mouse move or
 * resize that rectangle, and cuts the part under it. imageRectangle and cropperRectangle are in
 * label pixels, while workingImage has its own; scaleRate, label pixels per picture pixel, links
 * the two and is renewed with each non-empty picture. A mouse move picks a handle, holds it for
 * the whole drag, changes cropperRectangle through one of the drag methods, then signals and
 * repaints. Zooming replaces workingImage with a rescaled originalImage and resizes the label to
 * match.
 */
#include "imagecropperlabel.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {
// Serves twice: as the bound the zoom buttons check and as the divisor that makes one zoom level a
// twentieth of the original's side.
constexpr int ZoomLimit = 20;
constexpr int SmallestZoomedSide = 70;
} // namespace

ImageCropperLabel::ImageCropperLabel(int width, int height, QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(width, height);
    // QLabel has to draw the pixmap where imageRectangle says it is, and setScaledImage computes
    // that rectangle as centred.
    setAlignment(Qt::AlignCenter);
    // Move events are needed without a pressed button too, so that the cursor can change while
    // hovering over a handle.
    setMouseTracking(true);
}

// Keeps the unscaled picture as the source for every later zoom and puts the cropper back in the
// centre.
void ImageCropperLabel::setOriginalImage(const QPixmap &picture)
{
    originalImage = picture;
    setScaledImage(picture, true);
}

void ImageCropperLabel::setScaledImage(const QPixmap &picture, bool centred)
{
    workingImage = picture;
    const int iw = picture.width();
    const int ih = picture.height();
    const int lw = width();
    const int lh = height();
    // A side of zero would be a divisor below. The former scaleRate, rectangles and shown pixmap
    // stay in place.
    if (iw <= 0 || ih <= 0)
        return;
    // Compares lh / ih with lw / iw by cross-multiplying, in 64 bits so that large sides cannot
    // overflow. The smaller ratio wins, so the whole picture fits. A 1600 by 1600 picture in a 600
    // by 400 label gives 640000 < 960000, hence scaleRate 0.25, a shown width of 400 and a left
    // margin of 100.
    if (qint64(lh) * iw < qint64(lw) * ih) {
        scaleRate = double(lh) / ih;
        const int shownWidth = int(iw * scaleRate);
        imageRectangle = QRect((lw - shownWidth) / 2, 0, shownWidth, lh);
    } else {
        scaleRate = double(lw) / iw;
        const int shownHeight = int(ih * scaleRate);
        imageRectangle = QRect(0, (lh - shownHeight) / 2, lw, shownHeight);
    }
    displayedImage = workingImage.scaled(imageRectangle.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(displayedImage);
    if (int(cropperShape) >= int(CropperShape::FixedRect))
        cropperRectangle.setSize(QSize(int(fixedRectangle.width() * scaleRate), int(fixedRectangle.height() * scaleRate)));
    resetCropperPos(centred);
}

// Fixed shapes return to the label's centre at their scaled size whatever centred says, and
// Undefined leaves the rectangle alone. The other shapes start as a square with half the shorter
// shown side: a picture shown at 400 by 300 gets a side of 150.
void ImageCropperLabel::resetCropperPos(bool centred)
{
    const int lw = width();
    const int lh = height();
    if (isFixedShape()) {
        const QSize size(int(fixedRectangle.width() * scaleRate), int(fixedRectangle.height() * scaleRate));
        cropperRectangle = QRect(QPoint((lw - size.width()) / 2, (lh - size.height()) / 2), size);
        return;
    }
    if (cropperShape == CropperShape::Undefined)
        return;
    const int side = std::min(imageRectangle.width(), imageRectangle.height()) / 2;
    if (centred) {
        cropperRectangle = QRect((lw - side) / 2, (lh - side) / 2, side, side);
        return;
    }
    // Reached after a zoom, when the label is exactly as large as the picture and imageRectangle
    // starts at 0,0; that is why its width and height can stand for its far edges. The corner is
    // kept unless the old rectangle would reach past the picture. The +1 is there because
    // QRect::right() is left + width - 1.
    int left = cropperRectangle.left();
    int top = cropperRectangle.top();
    if (cropperRectangle.right() + 1 > imageRectangle.width())
        left = imageRectangle.width() - cropperRectangle.width();
    if (cropperRectangle.bottom() + 1 > imageRectangle.height())
        top = imageRectangle.height() - cropperRectangle.height();
    cropperRectangle = QRect(left, top, side, side);
}

void ImageCropperLabel::setRectCropper()
{
    // The stored fixed size is passed back in, so it survives a switch to a shape that does not
    // use it.
    setCropper(CropperShape::Rect, fixedRectangle.size());
}

void ImageCropperLabel::setSquareCropper()
{
    setCropper(CropperShape::Square, fixedRectangle.size());
}

void ImageCropperLabel::setEllipseCropper()
{
    setCropper(CropperShape::Ellipse, fixedRectangle.size());
}

void ImageCropperLabel::setCircleCropper()
{
    setCropper(CropperShape::Circle, fixedRectangle.size());
}

void ImageCropperLabel::setFixedRectCropper(QSize size)
{
    setCropper(CropperShape::FixedRect, size);
}

void ImageCropperLabel::setFixedEllipseCropper(QSize size)
{
    setCropper(CropperShape::FixedEllipse, size);
}

// fixedSize counts pixels of the working picture, not of the label; resetCropperPos multiplies it
// by scaleRate. Only the size of fixedRectangle matters, its position stays at 0,0.
void ImageCropperLabel::setCropper(CropperShape shape, QSize fixedSize)
{
    cropperShape = shape;
    fixedRectangle = QRect(QPoint(0, 0), fixedSize);
    resetCropperPos(true);
}

void ImageCropperLabel::setCropperFixedSize(int width, int height)
{
    fixedRectangle.setSize(QSize(width, height));
    resetCropperPos(true);
}

void ImageCropperLabel::setCropperFixedWidth(int width)
{
    fixedRectangle.setWidth(width);
    resetCropperPos(true);
}

void ImageCropperLabel::setCropperFixedHeight(int height)
{
    fixedRectangle.setHeight(height);
    resetCropperPos(true);
}

QPixmap ImageCropperLabel::getCroppedImage()
{
    return getCroppedImage(outputShape);
}

// Converts the cropper from label pixels to pixels of workingImage and copies that part. With
// scaleRate 0.25, the picture starting at x 100 and a cropper at x 200 that is 100 wide, the cut
// starts at (200 - 100) / 0.25 = 400 and is 400 wide. After a zoom the cut comes from the rescaled
// picture, so its size follows the zoom.
QPixmap ImageCropperLabel::getCroppedImage(OutputShape shape)
{
    const QSize size(int(cropperRectangle.width() / scaleRate), int(cropperRectangle.height() / scaleRate));
    const QPoint origin(int((cropperRectangle.left() - imageRectangle.left()) / scaleRate),
                        int((cropperRectangle.top() - imageRectangle.top()) / scaleRate));
    QPixmap result = workingImage.copy(QRect(origin, size));
    if (shape == OutputShape::Ellipse && !result.isNull()) {
        QBitmap mask(result.size());
        // In a mask bitmap white pixels turn transparent and black ones stay visible, so what is
        // painted below is what remains of the cut.
        mask.fill(Qt::white);
        QPainter painter(&mask);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(mask.rect(), 99, 99, Qt::AbsoluteSize);
        // Painting on the bitmap has to be finished before it is used as a mask.
        painter.end();
        result.setMask(mask);
    }
    return result;
}

void ImageCropperLabel::enlargeTheImage()
{
    if (zoom > ZoomLimit)
        return;
    zoomTo(zoom + 1);
}

void ImageCropperLabel::zoomOutTheImage()
{
    if (zoom < -ZoomLimit)
        return;
    zoomTo(zoom - 1);
}

// Sizes the picture from the original, with a step of a twentieth of each side in whole pixels.
// For 810 by 600 the steps are 40 and 30: level 2 gives 890 by 660, while level -18 would give 90
// by 60 and is refused because 60 is under 70. A refused level returns false and leaves zoom,
// label and picture untouched, without a signal.
bool ImageCropperLabel::zoomTo(int level)
{
    const int w = originalImage.width();
    const int h = originalImage.height();
    const QSize size(w + (w / ZoomLimit) * level, h + (h / ZoomLimit) * level);
    if (size.width() < SmallestZoomedSide || size.height() < SmallestZoomedSide)
        return false;
    zoom = level;
    // Must come before setScaledImage, which fits the picture to the label's current size. With
    // both sizes equal, scaleRate becomes 1.
    setFixedSize(size);
    // Scaling from originalImage each time keeps the loss of repeated zooming from adding up.
    setScaledImage(originalImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), false);
    emit croppedImageChanged();
    return true;
}

CursorPosition ImageCropperLabel::getPosInCropperRect(const QPoint &p) const
{
    const QRect &r = cropperRectangle;
    const int midX = (r.left() + r.right()) / 2;
    const int midY = (r.top() + r.bottom()) / 2;
    const struct {
        QPoint anchor;
        CursorPosition position;
    } anchors[] = {
        {{r.right(), midY}, CursorPosition::Right},      {{r.right(), r.bottom()}, CursorPosition::BottomRight},
        {{midX, r.bottom()}, CursorPosition::Bottom},    {{r.left(), r.bottom()}, CursorPosition::BottomLeft},
        {{r.left(), midY}, CursorPosition::Left},        {{r.left(), r.top()}, CursorPosition::TopLeft},
        {{midX, r.top()}, CursorPosition::Top},          {{r.right(), r.top()}, CursorPosition::TopRight},
    };
    // Handles are tested before the inside, so the part of a handle that lies within the rectangle
    // still resizes. Where handles overlap on a small rectangle, the first in the list wins.
    for (const auto &a : anchors) {
        if (isPosNearDragSquare(p, a.anchor))
            return a.position;
    }
    // The comparisons are strict: a point on the border line away from a handle counts as Outside.
    if (p.x() > r.left() && p.x() < r.right() && p.y() > r.top() && p.y() < r.bottom())
        return CursorPosition::Inside;
    return CursorPosition::Outside;
}

bool ImageCropperLabel::isPosNearDragSquare(QPoint p, QPoint anchor) const
{
    // The reach is half of handleSize to each side: with a size of 8, an offset of 4 still hits
    // and 5 does not.
    return 2 * std::abs(p.x() - anchor.x()) <= handleSize && 2 * std::abs(p.y() - anchor.y()) <= handleSize;
}

// Shows a resize cursor only for handles the shape can really use: all eight for free shapes, the
// corners for square ones, none for fixed ones. On an unusable handle the cursor stays as it was.
void ImageCropperLabel::changeCursor()
{
    const bool cornered = isFreeShape() || isSquareShape();
    switch (cursorPosition) {
    case CursorPosition::Outside:
        setCursor(Qt::ArrowCursor);
        break;
    case CursorPosition::Inside:
        setCursor(Qt::SizeAllCursor);
        break;
    case CursorPosition::TopLeft:
    case CursorPosition::BottomRight:
        if (cornered)
            setCursor(Qt::SizeFDiagCursor);
        break;
    case CursorPosition::TopRight:
    case CursorPosition::BottomLeft:
        if (cornered)
            setCursor(Qt::SizeBDiagCursor);
        break;
    case CursorPosition::Top:
    case CursorPosition::Bottom:
        if (isFreeShape())
            setCursor(Qt::SizeVerCursor);
        break;
    case CursorPosition::Left:
    case CursorPosition::Right:
        if (isFreeShape())
            setCursor(Qt::SizeHorCursor);
        break;
    }
}

void ImageCropperLabel::mousePressEvent(QMouseEvent *event)
{
    // Setting both makes the first step of a drag count from the press point.
    lastPosition = currentPosition = event->position().toPoint();
    buttonPressed = true;
}

void ImageCropperLabel::mouseReleaseEvent(QMouseEvent *event)
{
    buttonPressed = false;
    positionLatched = false;
    setCursor(Qt::ArrowCursor);
    QLabel::mouseReleaseEvent(event);
}

// Hovering only updates the handle and cursor; with the button down the same handle drives the
// drag. Fixed shapes can only be moved as a whole, since neither resize branch applies to them.
void ImageCropperLabel::mouseMoveEvent(QMouseEvent *event)
{
    currentPosition = event->position().toPoint();
    // Once a drag has begun the handle is no longer looked up, so a pointer that runs ahead of the
    // rectangle does not lose it or switch to another.
    if (!positionLatched) {
        cursorPosition = getPosInCropperRect(currentPosition);
        changeCursor();
    }
    // Moves outside the picture are dropped before lastPosition is updated, so the next step
    // inside it covers the whole gap.
    if (!buttonPressed || !imageRectangle.contains(currentPosition))
        return;
    positionLatched = true;
    const QPoint delta = currentPosition - lastPosition;
    lastPosition = currentPosition;
    const QRect before = cropperRectangle;
    if (cursorPosition == CursorPosition::Inside)
        dragCropper(delta);
    else if (isFreeShape())
        dragFree(cursorPosition == CursorPosition::TopLeft || cursorPosition == CursorPosition::Left
                     || cursorPosition == CursorPosition::BottomLeft,
                 cursorPosition == CursorPosition::TopLeft || cursorPosition == CursorPosition::Top
                     || cursorPosition == CursorPosition::TopRight,
                 cursorPosition == CursorPosition::TopRight || cursorPosition == CursorPosition::Right
                     || cursorPosition == CursorPosition::BottomRight,
                 cursorPosition == CursorPosition::BottomLeft || cursorPosition == CursorPosition::Bottom
                     || cursorPosition == CursorPosition::BottomRight,
                 delta);
    else if (isSquareShape())
        dragSquareCorner();
    if (cursorPosition == CursorPosition::Inside || cropperRectangle != before)
        emit croppedImageChanged();
    repaint();
}

// Each axis is judged alone, so the rectangle can slide along an edge. A step that would pass the
// picture's edge is dropped whole, not shortened: with the rectangle's right at 95 and the
// picture's at 100, a step of 8 moves nothing and a step of 5 is taken.
void ImageCropperLabel::dragCropper(const QPoint &delta)
{
    const QRect &r = cropperRectangle;
    const QRect &i = imageRectangle;
    const int dx = (delta.x() > 0 && r.right() + delta.x() <= i.right())
                    || (delta.x() < 0 && r.left() + delta.x() >= i.left()) ? delta.x() : 0;
    const int dy = (delta.y() > 0 && r.bottom() + delta.y() <= i.bottom())
                    || (delta.y() < 0 && r.top() + delta.y() >= i.top()) ? delta.y() : 0;
    cropperRectangle.translate(dx, dy);
}

// A free handle: corners follow the pointer, edge handles move by the pointer's step.
void ImageCropperLabel::dragFree(bool left, bool top, bool right, bool bottom, const QPoint &delta)
{
    QRect &r = cropperRectangle;
    const int x = currentPosition.x();
    const int y = currentPosition.y();
    const bool corner = (left || right) && (top || bottom);
    // The minimum is checked on the pointer's distance from the opposite edge, separately for each
    // axis. A pointer too close to that edge, or beyond it, leaves this side where it is while the
    // other axis may still follow.
    if (left && r.right() - x >= minimumWidth)
        r.setLeft(corner ? x : r.left() + delta.x());
    if (right && x - r.left() >= minimumWidth)
        r.setRight(x);
    if (top && r.bottom() - y >= minimumHeight)
        r.setTop(corner ? y : r.top() + delta.y());
    if (bottom && y - r.top() >= minimumHeight)
        r.setBottom(corner ? y : r.bottom() + delta.y());
}

// A square corner follows the larger of the two distances, as far as the picture allows.
void ImageCropperLabel::dragSquareCorner()
{
    QRect &r = cropperRectangle;
    const QRect &i = imageRectangle;
    const int x = currentPosition.x();
    const int y = currentPosition.y();
    int a = 0;
    int b = 0;
    switch (cursorPosition) {
    case CursorPosition::TopLeft:
        // a and b are the pointer's distances from the opposite corner, which stays fixed. With
        // that corner at 200,200 and the pointer at 80,120, a is 120 and b is 80, so left becomes
        // 80 and top 200 - 120 = 80. If the picture has no room for the derived side, the
        // rectangle stays as it is; the other three corners mirror this.
        a = r.right() - x;
        b = r.bottom() - y;
        if (a < minimumWidth || b < minimumHeight)
            return;
        if (a > b) {
            if (r.bottom() - a >= i.top()) {
                r.setLeft(x);
                r.setTop(r.bottom() - a);
            }
        } else if (r.right() - b >= i.left()) {
            r.setTop(y);
            r.setLeft(r.right() - b);
        }
        break;
    case CursorPosition::TopRight:
        a = x - r.left();
        b = r.bottom() - y;
        if (a < minimumWidth || b < minimumHeight)
            return;
        if (a >= b) {
            if (r.bottom() - a >= i.top()) {
                r.setRight(x);
                r.setTop(r.bottom() - a);
            }
        } else if (r.left() + b <= i.right()) {
            r.setTop(y);
            r.setRight(r.left() + b);
        }
        break;
    case CursorPosition::BottomRight:
        a = x - r.left();
        b = y - r.top();
        if (a < minimumWidth || b < minimumHeight)
            return;
        if (a > b) {
            if (r.top() + a <= i.bottom()) {
                r.setRight(x);
                r.setBottom(r.top() + a);
            }
        } else if (r.left() + b <= i.right()) {
            r.setBottom(y);
            r.setRight(r.left() + b);
        }
        break;
    case CursorPosition::BottomLeft:
        a = r.right() - x;
        b = y - r.top();
        if (a < minimumWidth || b < minimumHeight)
            return;
        if (a > b) {
            if (r.top() + a <= i.bottom()) {
                r.setLeft(x);
                r.setBottom(r.top() + a);
            }
        } else if (r.right() - b >= i.left()) {
            r.setBottom(y);
            r.setLeft(r.right() - b);
        }
        break;
    // Edge handles and Outside change nothing, as moving a single side would break the square.
    default:
        break;
    }
}

// The order is the stacking: the picture first, then the darkening, the handles and the border on
// top. With Undefined only the picture is drawn.
void ImageCropperLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (showOverlay) {
        if (cropperShape == CropperShape::Ellipse || cropperShape == CropperShape::Circle
            || cropperShape == CropperShape::FixedEllipse)
            drawEllipseOpacity();
        else if (cropperShape != CropperShape::Undefined)
            drawRectOpacity();
    }
    if (showHandles && (isFreeShape() || isSquareShape()))
        drawSquareEdge(isSquareShape());
    if (showBorder && cropperShape != CropperShape::Undefined) {
        QPainter painter(this);
        painter.setPen(borderPen);
        painter.drawRect(cropperRectangle);
    }
}

void ImageCropperLabel::drawRectOpacity()
{
    QPainterPath cropper;
    cropper.addRect(cropperRectangle);
    drawOpacity(cropper);
}

void ImageCropperLabel::drawEllipseOpacity()
{
    QPainterPath cropper;
    cropper.addEllipse(cropperRectangle);
    drawOpacity(cropper);
}

void ImageCropperLabel::drawOpacity(const QPainterPath &path)
{
    QPainterPath picture;
    picture.addRect(imageRectangle);
    // Each drawing helper opens its own painter and releases it on return, since a widget accepts
    // one active painter at a time.
    QPainter painter(this);
    painter.setOpacity(overlayOpacity);
    // Cutting the cropper's path out of the picture's leaves the selected part at full brightness,
    // and label margins around the picture are not darkened.
    painter.fillPath(picture.subtracted(path), QBrush(Qt::black));
}

void ImageCropperLabel::drawSquareEdge(bool cornersOnly)
{
    const QRect &r = cropperRectangle;
    drawFillRect(r.topLeft(), handleSize, handleColour);
    drawFillRect(r.topRight(), handleSize, handleColour);
    drawFillRect(r.bottomLeft(), handleSize, handleColour);
    drawFillRect(r.bottomRight(), handleSize, handleColour);
    // Square shapes are resized by their corners alone, so no edge handles are shown for them.
    if (cornersOnly)
        return;
    drawFillRect(QPoint(r.left(), r.top() + r.height() / 2), handleSize, handleColour);
    drawFillRect(QPoint(r.left() + r.width() / 2, r.top()), handleSize, handleColour);
    drawFillRect(QPoint(r.right(), r.top() + r.height() / 2), handleSize, handleColour);
    drawFillRect(QPoint(r.left() + r.width() / 2, r.bottom()), handleSize, handleColour);
}

void ImageCropperLabel::drawFillRect(QPoint centre, int size, QColor colour)
{
    QPainter painter(this);
    painter.fillRect(QRect(centre.x() - size / 2, centre.y() - size / 2, size, size), colour);
}

// This test and the next two sort the shapes by how they may be resized: both sides independently,
// both together, or not at all. Undefined belongs to none of them, so a new shape has to be added
// to one to get its handles or its fixed size.
bool ImageCropperLabel::isFreeShape() const
{
    return cropperShape == CropperShape::Rect || cropperShape == CropperShape::Ellipse;
}

bool ImageCropperLabel::isSquareShape() const
{
    return cropperShape == CropperShape::Square || cropperShape == CropperShape::Circle;
}

bool ImageCropperLabel::isFixedShape() const
{
    return cropperShape == CropperShape::FixedRect || cropperShape == CropperShape::FixedEllipse;
}
