#pragma once

class KeyData;
class KeyPlacement;
class KeyTitles;
class OVActionCanvasLabel;
class QImage;
class QPixmap;
class QString;

// Draws the key's title onto its pictures: one title on the device, user's and plugin's on the preview, page numbers.
class KeyPictureDecoration
{
public:
    KeyPictureDecoration(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyTitles &titles);

    // A given text in the title style of the key (item -2) or of an item.
    void drawText(QImage &image, const QString &text, int item) const;
    // The one title the device picture of the key or item shows.
    void drawDeviceTitle(QImage &image, int item) const;
    // The canvas preview's titles.
    void drawPreviewTitle(QPixmap &pixmap) const;

private:
    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyPlacement &m_placement;
    KeyTitles &m_titles;
};
