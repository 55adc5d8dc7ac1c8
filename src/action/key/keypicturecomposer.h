#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <optional>

class KeyCarousel;
class KeyData;
class KeyFace;
class KeyPictureDecoration;
class KeyPictureFit;
class KeyPlacement;
class KeyPluginPictures;
class KeyRecord;
class KeyStatePicture;
class KeyTriggerSlots;
class KeyWheel;
class OVActionCanvasLabel;
struct KeyPictureInputs;

// Composes the key's picture (override, multi-action face or state picture, marks) and its canvas
// picture, and tells its watchers of a new one.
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
        const KeyPluginPictures &pluginPictures;
        const KeyWheel &wheel;
        KeyStatePicture &statePicture;
        KeyPictureFit &fit;
        const KeyPictureDecoration &decoration;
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

    // The key's picture for the canvas and its uploads: the plugin-removed picture, else the plugin's
    // background or picture, else the state picture with its title; without marks, animation frames
    // or multi-action faces.
    QPixmap canvasPicture();

    // Tells the inspector, the touch strip and the slot keys of a new picture; the canvas copy is
    // made now or when the window is shown again.
    void refresh();
    // The canvas copy missed while the window was out of sight, made and told now.
    void refreshMissed();

private:
    // The key's picture composed from inputs gathered just before.
    QImage picture(bool withFrame, const KeyPictureInputs &inputs);

    OVActionCanvasLabel &m_key;
    const Parts m_parts;
};
