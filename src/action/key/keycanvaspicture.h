#pragma once

#include <QPixmap>

class KeyData;
class OVActionCanvasLabel;

// The key's picture for the canvas and its uploads: the state picture with its title, without marks, animation frames or multi-action faces.
class KeyCanvasPicture
{
public:
    KeyCanvasPicture(OVActionCanvasLabel &key, KeyData &data);

    // The plugin-removed picture, else the plugin's background or picture, else the state picture.
    QPixmap picture();

private:
    OVActionCanvasLabel &key;
    KeyData &data;
};
