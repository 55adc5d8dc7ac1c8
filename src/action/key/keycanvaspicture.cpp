/*
 * Builds the canvas picture anew on each call, returning at the first source that has something to
 * show. An earlier source hides all later ones.
 */
#include "keycanvaspicture.h"

#include "keydata.h"
#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"

KeyCanvasPicture::KeyCanvasPicture(OVActionCanvasLabel &key, KeyData &data) : key(key), data(data) {}

QPixmap KeyCanvasPicture::picture()
{
    if (OVPluginManager::isPluginRemoved(key.getCurrentDeviceUUID(), data.action.UUID))
        return key.getPluginRemovedPixmap();
    const QByteArray background = key.getTmpBackgroundImage();
    if (!background.isEmpty())
        return key.getTmpDisplayPixmap(background);
    const QByteArray pluginBytes = key.getTmpDisplayImageData();
    if (!pluginBytes.isEmpty())
        return key.getTmpDisplayPixmap(pluginBytes);
    // Only this branch draws the title here; the plugin's bytes are turned into a pixmap by the
    // key itself.
    QPixmap pixmap = QPixmap::fromImage(key.statePicture(key.repairedState(), false, true));
    key.drawTextToPixmap(pixmap, true);
    return pixmap;
}
