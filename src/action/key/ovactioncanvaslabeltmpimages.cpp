#include "ovactioncanvaslabel.h"

#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "rotateandconvert.h"
#include "utilities.h"

#include <QBuffer>
#include <QWriteLocker>

// Pictures a plugin puts on a key for a while, kept as encoded bytes under the key's lock.

namespace {
constexpr int svgFamily = 14;
constexpr int fullScreenLocation = 170;

bool looksLikeSvg(const QByteArray &bytes)
{
    const QByteArray probe = bytes.left(512).trimmed().toLower();
    return probe.startsWith("<svg") || probe.startsWith("<?xml") || probe.contains("<svg");
}

// SVG bytes as PNG; the input unchanged when it does not render.
QByteArray svgAsPng(const QByteArray &bytes)
{
    const QImage picture = QImage::fromData(bytes, "SVG");
    if (picture.isNull())
        return bytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, "PNG") ? png : bytes;
}
}

void OVActionCanvasLabel::setTmpDisplayImageData(const QByteArray &data)
{
    QWriteLocker locker(&tmpDisplayLock);
    const QString model = device ? device->getCurrentDeviceUUID() : QString();
    const bool svgModel = !model.isEmpty() && DeviceDatasheet::getOriginType(model) == svgFamily;
    tmpDisplayImageData = svgModel && looksLikeSvg(data) ? svgAsPng(data) : data;
}

void OVActionCanvasLabel::setMultiActionTmpDisplayImageData(const QString &context, const QByteArray &data)
{
    QString id = context;
    id.remove('-');
    if (id.isEmpty())
        return;
    QWriteLocker locker(&tmpDisplayLock);
    if (data.isEmpty())
        multiActionTmpDisplayImageData.remove(id);
    else
        multiActionTmpDisplayImageData.insert(id, data);
}

QByteArray OVActionCanvasLabel::getMultiActionTmpDisplayImageData(const QString &context) const
{
    QString id = context;
    id.remove('-');
    QReadLocker locker(&tmpDisplayLock);
    return multiActionTmpDisplayImageData.value(id);
}

void OVActionCanvasLabel::setTmpBackgroundImage(const QImage &image)
{
    tmpBackgroundImage = DataFormatConversion::QImageToQByteArray(image, "png", 100, false, 0.0, false, false);
}

void OVActionCanvasLabel::setActionFullScreen(const QString &dataUri)
{
    if (!device)
        return;
    // The whole screen is mounted a quarter turn from the picture.
    const QByteArray jpeg = rotateAndConvertQByteArray(Utilities::getImageFromDataURIScheme(dataUri));
    if (jpeg.isEmpty() || !device->isHidDeviceOpen())
        return;
    ImageStruct record = ImageStruct::keyImage(fullScreenLocation, jpeg);
    QList<ImageStruct> records{record};
    if (controller != QLatin1String("SecondaryScreen"))
        records.append(device->getTrailingRecord());
    device->sendDataList(records, false);
}
