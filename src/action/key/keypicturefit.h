#pragma once

#include <QImage>
#include <QSize>

class KeyCustomImages;
class KeyData;
class KeyFace;
class KeyPictureDecoration;
class KeyPlacement;
class QByteArray;
class QPixmap;
class QWidget;

// Fits pictures to the key: the key image and device sizes, the ground a hosted key's picture lies
// on, and a plugin picture, placeholder or animation frame made a key picture of that size.
class KeyPictureFit
{
public:
    KeyPictureFit(const QWidget &widget, const KeyData &data, const KeyPlacement &placement, const KeyFace &face,
                  KeyCustomImages &customImages, const KeyPictureDecoration &decoration);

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
    // Hosted keys (touch-strip items) only, nothing for others: the ground of the current state (its
    // colour, its "backGroundImage" and its transparency).
    QImage hostedGround(const QSize &size);

    // A plugin picture or placeholder fitted to the key and titled with item's title.
    QImage temporary(const QByteArray &bytes, int item);
    // An animation frame finished as a plugin picture; a knob group or toggle titles it with its item.
    QImage animationFrame(const QImage &image);
    // The canvas form of plugin bytes: stretched to the key, with the preview title; null when the
    // bytes are no picture.
    QPixmap temporaryPixmap(const QByteArray &bytes);
    // The removed-plugin placeholder at the key image size.
    QImage pluginRemovedImage();

private:
    // A plugin picture, placeholder or animation frame fitted to the key, titled (unless item is
    // noTitle), rounded on family 8. An animation frame of a hosted key lies on the state's ground
    // and takes the key's own border.
    QImage finishTemporary(const QImage &source, int item, bool animationFrame);

    const QWidget &m_widget;
    const KeyData &m_data;
    const KeyPlacement &m_placement;
    const KeyFace &m_face;
    KeyCustomImages &m_customImages;
    const KeyPictureDecoration &m_decoration;
};
