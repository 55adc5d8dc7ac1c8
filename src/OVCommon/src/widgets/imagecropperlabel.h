/*
 * Declares the state and entry points of an image cropping widget. One picture is held in three
 * pixmaps, beside an integer zoom level, a scale rate and separate rectangles for the image and
 * the cropper. The three inline setters only store their value: they neither request a repaint nor
 * emit croppedImageChanged. The drag state (button, cursor position, last and current point) lives
 * in members, because a drag is spread over separate press, move and release events.
 */
#pragma once

#include "imagecroppertypes.h"

#include <QLabel>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

// The cropper's canvas: shows the picture fitted into it, the cropper with its handles, and cuts the
// picture under the cropper.
class ImageCropperLabel : public QLabel
{
    Q_OBJECT
public:
    ImageCropperLabel(int width, int height, QWidget *parent = nullptr);

    void setOriginalImage(const QPixmap &picture);
    void setOutputShape(OutputShape shape) { outputShape = shape; }
    void setShowOverlay(bool show) { showOverlay = show; }
    // The value is kept as given, with no range check here.
    void setOverlayOpacity(double opacity) { overlayOpacity = opacity; }

    void setRectCropper();
    void setSquareCropper();
    void setEllipseCropper();
    void setCircleCropper();
    void setFixedRectCropper(QSize size);
    void setFixedEllipseCropper(QSize size);
    void setCropper(CropperShape shape, QSize fixedSize);
    void setCropperFixedSize(int width, int height);
    void setCropperFixedWidth(int width);
    void setCropperFixedHeight(int height);

    QPixmap getCroppedImage();
    QPixmap getCroppedImage(OutputShape shape);

    // One zoom step up or down, a twentieth of the original picture each.
    void enlargeTheImage();
    void zoomOutTheImage();

    // Both rectangles are returned by value, so a caller cannot move the cropper through them.
    // Until they are first set they are null rectangles with width and height 0.
    QRect cropperRect() const { return cropperRectangle; }
    QRect imageRect() const { return imageRectangle; }
    int zoomLevel() const { return zoom; }
    CursorPosition getPosInCropperRect(const QPoint &p) const;

signals:
    void croppedImageChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Qt delivers moves without a pressed button only when mouse tracking is on, so anything that
    // should follow a hovering mouse depends on that setting.
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setScaledImage(const QPixmap &picture, bool centred);
    void resetCropperPos(bool centred);
    bool zoomTo(int level);
    void dragCropper(const QPoint &delta);
    void dragFree(bool left, bool top, bool right, bool bottom, const QPoint &delta);
    void dragSquareCorner();
    void drawRectOpacity();
    void drawEllipseOpacity();
    void drawOpacity(const QPainterPath &path);
    void drawSquareEdge(bool cornersOnly);
    void drawFillRect(QPoint centre, int size, QColor colour);
    bool isPosNearDragSquare(QPoint p, QPoint anchor) const;
    void changeCursor();
    bool isFreeShape() const;
    bool isSquareShape() const;
    bool isFixedShape() const;

    QPixmap originalImage;
    QPixmap workingImage;
    QPixmap displayedImage;
    int zoom = 0;
    bool showBorder = true;
    QPen borderPen{QBrush(QColor(0, 174, 255)), 1};
    // Stays Undefined until a cropper is chosen, so code that branches on the shape has to expect
    // this value too.
    CropperShape cropperShape = CropperShape::Undefined;
    OutputShape outputShape = OutputShape::Rect;
    QRect imageRectangle;
    QRect cropperRectangle;
    QRect fixedRectangle;
    double scaleRate = 1.0;
    bool buttonPressed = false;
    bool positionLatched = false;
    CursorPosition cursorPosition = CursorPosition::Outside;
    QPoint lastPosition;
    QPoint currentPosition;
    bool showHandles = true;
    int handleSize = 8;
    QColor handleColour{255, 0, 0};
    // These two names hide QWidget::minimumWidth() and QWidget::minimumHeight() inside this class;
    // reaching the widget's own limits takes a qualified call.
    int minimumWidth = 16;
    int minimumHeight = 16;
    bool showOverlay = false;
    double overlayOpacity = 0.6;
};
