#include "ovactioncanvaslabel.h"

#include "devicehandoverlock.h"
#include "framestep.h"
#include "keyimagerecord.h"
#include "ovdevice.h"

#include <QMetaMethod>
#include <QMutexLocker>

// The key picture's device record and its hand-over. One lock for all keys keeps records of
// different keys from interleaving with their trailing records.


int OVActionCanvasLabel::getImageMaxDataSize(int limit) const
{
    return device ? KeyImageRecord::maxDataSize(device->getCurrentDeviceUUID(), device->getCurrentConnectMethod(), limit)
                  : limit;
}

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage &picture)
{
    if (!device)
        return ImageStruct::keyImage(location, QByteArray());
    const bool still = motionGraphFrameIndex == -1 && tmpMotionGraphImage.isNull();
    const int cap = getImageMaxDataSize(still ? KeyImageRecord::StillCap : KeyImageRecord::FrameCap);
    const QString model = device->getCurrentDeviceUUID();
    ImageStruct record = KeyImageRecord::record(model, controller, location, tmpBackgroundImageRect);
    if (picture.isNull())
        return record;
    record.payload = rememberedPayload(picture, model, cap);
    if (record.payload.isEmpty()) {
        record.payload = DeviceDatasheet::getImageByteArrayData(model, picture, cap, KeyImagePreferences());
        rememberPayload(picture, model, cap, record.payload);
    }
    return record;
}

void OVActionCanvasLabel::sendThisPixmap()
{
    if (device && device->getCurrentDeviceUUID() == QLatin1String("Qeltra-Orbelk-Dialpod"))
        return;
    QMutexLocker sendLocker(&deviceHandOverLock());
    if (sendImageState != SendToDevice)
        return;
    // A frame of an animation encoded on an earlier loop goes as it was.
    const QByteArray cached = cachedFramePayload();
    if (!cached.isEmpty() && device) {
        ImageStruct record = KeyImageRecord::record(device->getCurrentDeviceUUID(), controller, location,
                                                    tmpBackgroundImageRect);
        record.payload = cached;
        handOver(record);
        return;
    }
    QImage picture;
    int frame = -1;
    {
        QMutexLocker frameLocker(&motionGraphMutex);
        picture = currentImage(true);
        if (showsMotionGraphFrame())
            frame = motionGraphFrameIndex;
    }
    ImageStruct record = getThisImageDataStruct(picture);
    if (frame >= 0) {
        QMutexLocker frameLocker(&motionGraphMutex);
        if (frame == motionGraphFrameIndex && frame < motionGraphFrames.frameImages.size())
            motionGraphFrames.frameImages[frame] = record.payload;
    }
    handOver(record);
}

void OVActionCanvasLabel::sendThisPixmap(QImage &image)
{
    QMutexLocker sendLocker(&deviceHandOverLock());
    handOver(getThisImageDataStruct(image));
}

void OVActionCanvasLabel::handOver(const ImageStruct &record)
{
    if (record.payload.isEmpty())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData)))
        emit sigSendImageData(actionData.ActionID, location, column, row, record.payload.toBase64());
    if (!device || !device->isHidDeviceOpen())
        return;
    QList<ImageStruct> records{record};
    if (controller != QLatin1String("SecondaryScreen"))
        records.append(device->getTrailingRecord());
    device->sendDataList(records, false);
    FrameStep::countSentImage(record.payload.size());
}

void OVActionCanvasLabel::SendWarnOrOk(bool warn, bool ok)
{
    alertMark = warn;
    okMark = ok;
    sendThisPixmap();
}

bool OVActionCanvasLabel::isAlertMarked() const { return alertMark; }

bool OVActionCanvasLabel::isOkMarked() const { return okMark; }

void OVActionCanvasLabel::clearAllPixmap()
{
    if (controller == QLatin1String("SecondaryScreen"))
        sendThisPixmap();
    else if (device && device->isHidDeviceOpen())
        device->clearAllKeys();
}

QPixmap OVActionCanvasLabel::getThisPixmap() { return QPixmap::fromImage(getThisImage(false)); }
