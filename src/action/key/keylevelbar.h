#pragma once

class KeyData;
class OVActionCanvasLabel;
class QImage;
class QString;

// The level bar of knob keys: which level it shows (volume, brightness, microphone) and the bar drawn on a picture.
class KeyLevelBar
{
public:
    KeyLevelBar(OVActionCanvasLabel &key, KeyData &data);

    // The level the knob's bar shows for the key (item < 0) or an item of that action; INT_MIN for no bar.
    int level(const QString &itemActionUUID, int item) const;
    void draw(QImage &picture, const QString &itemActionUUID, int item) const;

private:
    OVActionCanvasLabel &m_key;
    KeyData &m_data;
};
