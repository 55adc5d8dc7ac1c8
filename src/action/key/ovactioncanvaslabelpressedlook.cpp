#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keyimagerecord.h"
#include "ovdevice.h"

#include <QMutexLocker>

// The key's device record as it stands and, while the hardware key is held, its pressed look.

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out)
{
    // A frame of an animation encoded on an earlier loop goes as it was.
    if (!out) {
        const QByteArray cached = cachedFramePayload();
        if (!cached.isEmpty() && device) {
            ImageStruct record = KeyImageRecord::record(device->getCurrentDeviceUUID(), controller, location,
                                                        tmpBackgroundImageRect);
            record.payload = cached;
            return record;
        }
    }
    QImage picture;
    int frame = -1;
    {
        QMutexLocker frameLocker(&motionGraphMutex);
        picture = currentImage(true);
        if (showsMotionGraphFrame())
            frame = motionGraphFrameIndex;
    }
    if (out) {
        *out = picture;
        return device ? KeyImageRecord::record(device->getCurrentDeviceUUID(), controller, location,
                                               tmpBackgroundImageRect)
                      : ImageStruct::keyImage(location, QByteArray());
    }
    ImageStruct record = getThisImageDataStruct(picture);
    if (frame >= 0) {
        QMutexLocker frameLocker(&motionGraphMutex);
        if (frame == motionGraphFrameIndex && frame < motionGraphFrames.frameImages.size())
            motionGraphFrames.frameImages[frame] = record.payload;
    }
    return record;
}

ImageStruct OVActionCanvasLabel::getThisScaledImageDataStruct(QImage *)
{
    QImage picture;
    {
        QMutexLocker frameLocker(&motionGraphMutex);
        picture = currentImage(true);
    }
    if (!device || picture.isNull())
        return ImageStruct::keyImage(location, QByteArray());
    const QString model = device->getCurrentDeviceUUID();
    const bool deep = model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
                      || model == QLatin1String("PlaskirKivvel");
    QImage pressed = deep ? ImageDecorations::pressedLook(picture, 0.6, 0.2)
                          : ImageDecorations::pressedLook(picture, 0.8, 0.1);
    pressedLookSent = true;
    return getThisImageDataStruct(pressed);
}
