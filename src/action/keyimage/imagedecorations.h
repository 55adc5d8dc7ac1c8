#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

// Picture operations applied to a finished key picture.
class ImageDecorations
{
public:
    // Border styles as stored in a key's "borderStyle" setting.
    enum BorderStyle { NoBorder = 0, Solid = 1, Dash = 2, Dots = 3, Double = 4, Raised = 5, DotLine = 6, Sunken = 7,
                       Raised2 = 8, Sunken2 = 9 };

    // Everything outside the rounded rectangle of the picture becomes transparent.
    static void addRoundedCorners(QImage &image, double xRadius, double yRadius);
    static void addRoundedCorners(QPixmap &pixmap, double xRadius, double yRadius);
    // A bordered copy; width <= 0 or a null image returns the image unchanged.
    static QImage addBorderToImage(const QImage &image, int width, const QColor &colour, int style);
    // The pressed look: the picture shrunk to scale of each side on a transparent canvas of its own
    // size, placed margin of each side from the top left.
    static QImage pressedLook(const QImage &image, double scale, double margin);
    // The picture with overlay stretched over the whole of it; a null picture stays null.
    static QImage overlaid(const QImage &image, const QImage &overlay);
    // image becomes a picture of size (or of the background's) with image scaled proportionally in the centre.
    static void getFixedProportionImage(QImage &image, const QSize &size, const QImage &background);
};
