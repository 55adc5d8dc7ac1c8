#pragma once

#include <QImage>
#include <QSize>

class OVActionCanvasLabel;
class QPixmap;

// Fits pictures to the key: the key image and device sizes, a hosted key's border, family 8's rounded corners.
class KeyPictureFit
{
public:
    explicit KeyPictureFit(OVActionCanvasLabel &key);

    // The key image size; 140 x 140 for the large key of family 4, 80 x 80 (unless temporary) for
    // three keys of family 5. A hosted item (a strip's) asks for its own widget's size, so a widened
    // item keeps its icon's shape.
    QSize imageSize(bool temporary) const;
    // The device image size, remembered for the last model asked by any key.
    QSize deviceSize();
    // Models whose large key takes 140 x 140 pictures.
    bool isLargeButtonDevice() const;
    // A picture scaled to fit the large-key box or the device size, keeping its shape.
    QImage adjust(const QImage &picture);
    // Hosted keys (touch-strip items) only: the border of item's settings (negative: the key's own,
    // or its edited item's).
    void hostedBorder(QImage &picture, int item) const;
    // The rounded corners of the models of family 8; other pictures stay as they are.
    void roundCorners(QImage &picture) const;
    void roundCorners(QPixmap &picture) const;

private:
    bool roundsCorners() const;

    OVActionCanvasLabel &m_key;
};
