#pragma once

#include "ovactioncanvaslabel.h"

#include <QImage>

class KeyCustomImages;
class KeyData;

// The pictures of a multi-action's items, finished for the device, for storing or as the inspector's preview.
class KeyItemImages
{
public:
    using Form = OVActionCanvasLabel::ItemImageForm;

    KeyItemImages(OVActionCanvasLabel &key, KeyData &data, KeyCustomImages &customImages);

    // The picture of item n in the given form; null for no such item or no picture. Every form but
    // DontSet stores the action's default in place of a missing state image.
    QImage search(int n, Form form);
    // A found picture fitted to the form: the preview square, or the device size with the item's
    // title (and its progress bar for the device).
    QImage finish(QImage picture, int n, Form form);

private:
    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyCustomImages &m_customImages;
};
