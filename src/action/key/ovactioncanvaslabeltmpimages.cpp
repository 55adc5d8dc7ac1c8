/*
 * Passes pictures that arrive at run time to m_pluginPictures: the key's own together with the
 * placement's model, those of multi-action items under their context, by which they are read back.
 * The full-screen picture takes a static call instead, so it leaves nothing in this key's state.
 */
#include "ovactioncanvaslabel.h"

#include "keyplacement.h"
#include "keypluginpictures.h"

// Pictures a plugin puts on a key for a while, and the whole screen a plugin fills.

void OVActionCanvasLabel::setTmpDisplayImageData(const QByteArray &data)
{
    m_pluginPictures->setDisplayImageData(data, m_placement->model());
}

void OVActionCanvasLabel::setMultiActionTmpDisplayImageData(const QString &context, const QByteArray &data)
{
    m_pluginPictures->setItemImageData(context, data);
}

QByteArray OVActionCanvasLabel::getMultiActionTmpDisplayImageData(const QString &context) const
{
    return m_pluginPictures->itemImageData(context);
}

void OVActionCanvasLabel::setTmpBackgroundImage(const QImage &image) { m_pluginPictures->setBackgroundImage(image); }

void OVActionCanvasLabel::setActionFullScreen(const QString &dataUri)
{
    const bool secondaryScreen = getController() == QLatin1String("SecondaryScreen");
    KeyPluginPictures::sendFullScreen(getCurrentDevice(), secondaryScreen, dataUri);
}
