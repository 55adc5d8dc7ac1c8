#pragma once

class KeyBuiltinNames;
class KeyData;
class KeyFace;
class KeyPlacement;
class KeyPluginPictures;
class KeyTitles;
class QImage;
class QPixmap;
class QString;

// What is drawn over a fitted key picture: the title (one on the device; the user's and the plugin's
// on the preview; page numbers), the knob's level bar, a hosted key's border, family 8's corners.
class KeyPictureDecoration
{
public:
    KeyPictureDecoration(const KeyData &data, const KeyPlacement &placement, const KeyFace &face,
                         const KeyPluginPictures &pluginPictures, const KeyTitles &titles,
                         const KeyBuiltinNames &names);

    // A given text in the title style of the key (item -2) or of an item.
    void drawText(QImage &image, const QString &text, int item) const;
    // The one title the device picture of the key or item shows.
    void drawDeviceTitle(QImage &image, int item) const;
    // The canvas preview's titles.
    void drawPreviewTitle(QPixmap &pixmap) const;

    // The level the knob's bar shows for the key (item < 0) or an item of that action; INT_MIN for no bar.
    int level(const QString &itemActionUUID, int item) const;
    void drawLevelBar(QImage &picture, const QString &itemActionUUID, int item) const;

    // Hosted keys (touch-strip items) only: the border of item's settings (negative: the key's own,
    // or its edited item's).
    void hostedBorder(QImage &picture, int item) const;
    // The rounded corners of the models of family 8; other pictures stay as they are.
    void roundCorners(QImage &picture) const;
    void roundCorners(QPixmap &picture) const;

private:
    bool roundsCorners() const;

    const KeyData &m_data;
    const KeyPlacement &m_placement;
    const KeyFace &m_face;
    const KeyPluginPictures &m_pluginPictures;
    const KeyTitles &m_titles;
    const KeyBuiltinNames &m_names;
};
