/*
 * Prepares a picture as the boot logo of a device model. The model gives the key area, records()
 * fits the picture into it, cuts out the half for the stage on a two-stage model and encodes the
 * rest as JPEG. The size limit is not applied there, so a caller has to pass the result to fits().
 */
#include "bootlogo.h"

#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "imagedecorations.h"

namespace BootLogo {

bool takesLogo(const QString &model)
{
    return DeviceDatasheet::isSupportDisplayLogoAfterUpload(model);
}

bool hasTwoStages(const QString &model)
{
    return model == QLatin1String("Pulvern183");
}

QSize logoSize(const QString &model)
{
    const QSize grid = DeviceDatasheet::getKeyGrid(model);
    const QSize key = DeviceDatasheet::getDeviceSize(model, QStringLiteral("Keypad"), QSize(), 0, false, false);
    // One unknown factor makes the whole area unknown, and records() then skips the fitting.
    if (grid.isEmpty() || key.isEmpty())
        return {};
    return QSize(grid.width() * key.width(), grid.height() * key.height());
}

QList<ImageStruct> records(const QString &model, const QImage &picture, int stage)
{
    if (picture.isNull())
        return {};
    const QSize size = logoSize(model);
    // Fitted into the key area on black: the picture keeps its shape.
    QImage logo = picture;
    if (!size.isEmpty()) {
        QImage black(size, QImage::Format_RGB32);
        black.fill(Qt::black);
        ImageDecorations::getFixedProportionImage(logo, size, black);
    }
    if (hasTwoStages(model)) {
        // The lower half takes the odd row: a height of 101 gives 50 rows, then 51.
        const int half = logo.height() / 2;
        logo = stage == 1 ? logo.copy(0, 0, logo.width(), half) : logo.copy(0, half, logo.width(), logo.height() - half);
    }
    ImageStruct record;
    record.type = ImageStruct::BootLogo;
    record.location = hasTwoStages(model) ? stage : 1;
    record.payload = DataFormatConversion::QImageToQByteArray(logo, "JPG", jpegQuality, false, 0.0, false, false);
    return {record};
}

bool fits(const QList<ImageStruct> &records)
{
    // Exactly 65536 bytes still fit, and an empty list passes too.
    for (const ImageStruct &record : records) {
        if (record.payload.size() > largestRecord)
            return false;
    }
    return true;
}

}
