#include "ovactioncanvaslabel.h"

#include "imagestruct.h"
#include "keypluginpictures.h"
#include "ovdevice.h"
#include "rotateandconvert.h"
#include "utilities.h"

// Pictures a plugin puts on a key for a while, and the whole screen a plugin fills.

namespace {
constexpr int fullScreenLocation = 170;
}

void OVActionCanvasLabel::setTmpDisplayImageData(const QByteArray &data)
{
    m_pluginPictures->setDisplayImageData(data,
                                          getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString());
}

void OVActionCanvasLabel::setMultiActionTmpDisplayImageData(const QString &context, const QByteArray &data)
{
    m_pluginPictures->setItemImageData(context, data);
}

QByteArray OVActionCanvasLabel::getMultiActionTmpDisplayImageData(const QString &context) const
{
    return m_pluginPictures->itemImageData(context);
}

void OVActionCanvasLabel::setTmpBackgroundImage(const QImage &image)
{
    m_pluginPictures->setBackgroundImage(image);
}

void OVActionCanvasLabel::setActionFullScreen(const QString &dataUri)
{
    if (!getCurrentDevice())
        return;
    // The whole screen is mounted a quarter turn from the picture.
    const QByteArray jpeg = rotateAndConvertQByteArray(Utilities::getImageFromDataURIScheme(dataUri));
    if (jpeg.isEmpty() || !getCurrentDevice()->isHidDeviceOpen())
        return;
    ImageStruct record = ImageStruct::keyImage(fullScreenLocation, jpeg);
    QList<ImageStruct> records{record};
    if (getController() != QLatin1String("SecondaryScreen"))
        records.append(getCurrentDevice()->getTrailingRecord());
    getCurrentDevice()->sendDataList(records, false);
}
