#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <optional>

class KeyCarousel;
class KeyData;
class KeyFace;
class KeyPictureFit;
class KeyPlacement;
class KeyRecord;
class KeyStatePicture;
class KeyTriggerSlots;
class OVActionCanvasLabel;
struct KeyPictureInputs;

// Composes the key's picture (override, multi-action face or state picture, marks) and tells its watchers of a new one.
class KeyPictureComposer
{
public:
    // What the composer works with besides the key's public members.
    struct Parts
    {
        const KeyData &data;
        KeyRecord &record;
        KeyCarousel &carousel;
        KeyFace &face;
        const KeyPlacement &placement;
        const KeyTriggerSlots &triggerSlots;
        KeyStatePicture &statePictures;
        KeyPictureFit &fit;
    };

    KeyPictureComposer(OVActionCanvasLabel &key, Parts parts);

    // The key's picture, remembered by the record; withFrame: the device's, with the animation frame
    // and the alert or OK mark over it.
    QImage picture(bool withFrame);
    // What picture would give: the remembered picture while nothing that shapes it changed.
    QImage current(bool withFrame);
    // The key's picture without the marks.
    QImage compose(const KeyPictureInputs &inputs, bool withFrame);
    // The override picture when one applies: the removed plugin's, a shared-background slice, the
    // animation frame (withFrame), the plugin's picture.
    std::optional<QImage> overridePicture(bool withFrame, bool pluginRemoved);
    // The multi-action items' pictures and faces; everyTrigger (the cached variant) leaves the
    // carousel out and takes the trigger's face whatever withFrame is.
    QImage specialPicture(bool withFrame, bool everyTrigger);
    // The override picture of the cached variant (the removed plugin's when it is gone), and the
    // variant's key by action, state and purpose.
    QImage baseImage(bool device);
    QString variantKey(bool device) const;

    // A plugin picture or placeholder fitted to the key and titled with item's title.
    QImage temporary(const QByteArray &bytes, int item);
    // An animation frame finished as a plugin picture; a knob group or toggle titles it with its item.
    QImage animationFrame(const QImage &image);
    // The canvas form of plugin bytes: stretched to the key, with the preview title; null when the
    // bytes are no picture.
    QPixmap temporaryPixmap(const QByteArray &bytes);
    // The removed-plugin placeholder at the key image size.
    QImage pluginRemovedImage();

    // Tells the inspector, the touch strip and the slot keys of a new picture; the canvas copy is
    // made now or when the window is shown again.
    void refresh();
    // The canvas copy missed while the window was out of sight, made and told now.
    void refreshMissed();

private:
    // The key's picture composed from inputs gathered just before.
    QImage picture(bool withFrame, const KeyPictureInputs &inputs);
    // A plugin picture, placeholder or animation frame fitted to the key, titled (unless item is
    // noTitle), rounded on family 8. An animation frame of a hosted key lies on the state's ground
    // and takes the key's own border.
    QImage finishTemporary(const QImage &source, int item, bool animationFrame);

    OVActionCanvasLabel &m_key;
    const Parts m_parts;
};
