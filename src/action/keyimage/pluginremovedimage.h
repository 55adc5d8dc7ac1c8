#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// The picture a key shows when its action's plugin is gone: a white "?" on transparent ground.
class PluginRemovedImage
{
public:
    // The 256 x 256 RGBA PNG bytes, drawn once.
    static QByteArray pngBytes();
    // The picture stretched to a key image size.
    static QImage image(const QSize &size);
};
