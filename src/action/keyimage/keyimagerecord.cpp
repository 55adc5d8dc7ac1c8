/*
 * Makes the device records of key pictures, the addressing first and the encoded bytes after it. A
 * full record starts from the same empty one that callers can ask for alone, so both agree on
 * type, location and region. Choosing the byte cap and rounding for the device are separate steps:
 * build calls neither and uses the cap and picture it is given.
 */
#include "keyimagerecord.h"

#include "imagedecorations.h"

int KeyImageRecord::maxDataSize(const QString &model, int connectMethod, int cap)
{
    // Replaces cap whatever it was, so stills at 9000 and frames at 3000 both drop to 2560.
    if (connectMethod == 2 && (model == QLatin1String("SibrowProWUS") || model == QLatin1String("TeskarMiniW")))
        return SlowLinkCap;
    return cap;
}

ImageStruct KeyImageRecord::build(const QString &model, const QString &controller, int location,
                                  const QImage &picture, int cap, const KeyImagePreferences &preferences,
                                  const QRect &region)
{
    ImageStruct record = KeyImageRecord::record(model, controller, location, region);
    if (!picture.isNull())
        record.payload = DeviceDatasheet::getImageByteArrayData(model, picture, cap, preferences);
    return record;
}

ImageStruct KeyImageRecord::record(const QString &model, const QString &controller, int location, const QRect &region)
{
    ImageStruct record;
    record.location = location;
    // Controller and model must both match; otherwise region is ignored and the type stays at the
    // default of ImageStruct.
    if (controller == QLatin1String("SecondaryScreen")
        && (model == QLatin1String("SKELVAN") || model == QLatin1String("Morskal"))) {
        record.type = ImageStruct::MorskalKeyImage;
        record.rect = region;
    }
    return record;
}

QImage KeyImageRecord::deviceForm(const QImage &picture, const QString &model)
{
    if (picture.isNull() || model.isEmpty() || DeviceDatasheet::getOriginType(model) != 8)
        return picture;
    QImage rounded = picture;
    ImageDecorations::addRoundedCorners(rounded, 10.0, 10.0);
    return rounded;
}
