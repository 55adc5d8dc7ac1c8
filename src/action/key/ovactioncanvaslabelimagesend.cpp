#include "ovactioncanvaslabel.h"

#include "devicehandoverlock.h"
#include "folderwatch.h"
#include "framestep.h"
#include "keyimagerecord.h"
#include "keyorientation.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "recentkeypayloads.h"

#include <QMetaMethod>
#include <QMutexLocker>
#include <QReadLocker>

// The key picture's device record and its hand-over. One lock for all keys keeps records of
// different keys from interleaving with their trailing records.


int OVActionCanvasLabel::getImageMaxDataSize(int limit) const
{
    return device ? KeyImageRecord::maxDataSize(device->getCurrentDeviceUUID(), device->getCurrentConnectMethod(), limit)
                  : limit;
}

int OVActionCanvasLabel::recordCap() const
{
    const bool still = motionGraphFrameIndex == -1 && tmpMotionGraphImage.isNull();
    return getImageMaxDataSize(still ? KeyImageRecord::StillCap : KeyImageRecord::FrameCap);
}

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage &picture)
{
    if (!device)
        return ImageStruct::keyImage(location, QByteArray());
    const int cap = recordCap();
    const QString model = device->getCurrentDeviceUUID();
    ImageStruct record = KeyImageRecord::record(model, controller, location, tmpBackgroundImageRect);
    if (picture.isNull())
        return record;
    const KeyImagePreferences orientation = KeyOrientation::of(model, getSerialNumber());
    record.payload = rememberedPayload(picture, model, cap, KeyOrientation::packed(orientation));
    if (record.payload.isEmpty()) {
        record.payload =
            RecentKeyPayloads::encoded(model, KeyImageRecord::deviceForm(picture, model), cap, orientation);
        rememberPayload(picture, model, cap, KeyOrientation::packed(orientation), record.payload);
    }
    return record;
}

void OVActionCanvasLabel::sendThisPixmap() { sendKeyRecord(nullptr); }

void OVActionCanvasLabel::sendThisPixmap(QImage &image) { sendKeyRecord(&image); }

void OVActionCanvasLabel::sendKeyRecord(QImage *picture)
{
    // A device that shows a given picture itself takes it; no record of it follows.
    if (device && picture && device->offerPicture(*picture))
        return;
    if (device && device->getCurrentDeviceUUID() == QLatin1String("Qeltra-Orbelk-Dialpod"))
        return;
    QMutexLocker sendLocker(&deviceHandOverLock());
    if (sendImageState != SendToDevice)
        return;
    // The picture, its orientation and its memo checks are looked up with one read of the folder changes.
    const FolderWatch::Moment moment;
    if (GetIsOnKeyDown()) {
        // One look at the key's picture serves the pressed look and the record sent now.
        int frame = -1;
        QImage shown = shownPicture(frame);
        const ImageStruct pressed = rememberedPressedRecord(shown);
        if (!pressed.payload.isEmpty()) {
            handOver(pressed);
            return;
        }
        // The picture as it is now goes at once; its pressed look follows.
        queuePressedLook();
        if (!picture) {
            handOver(shownRecord(shown, frame));
            return;
        }
    }
    handOver(picture ? getThisImageDataStruct(*picture) : getThisImageDataStruct(nullptr));
}

void OVActionCanvasLabel::handOver(const ImageStruct &record)
{
    if (record.payload.isEmpty())
        return;
    static const QMetaMethod imageSignal = QMetaMethod::fromSignal(&OVActionCanvasLabel::sigSendImageData);
    if (isSignalConnected(imageSignal)) {
        if (!record.payload.isSharedWith(handedPayload)) {
            handedPayload = record.payload;
            handedBase64 = record.payload.toBase64();
        }
        emit sigSendImageData(actionData.ActionID, location, column, row, handedBase64);
    }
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

void OVActionCanvasLabel::clearThisImgStatus()
{
    alertMark = false;
    okMark = false;
}

void OVActionCanvasLabel::clearAllPixmap()
{
    if (controller == QLatin1String("SecondaryScreen"))
        sendThisPixmap();
    else if (device && device->isHidDeviceOpen())
        device->clearAllKeys();
}

QPixmap OVActionCanvasLabel::getThisPixmap()
{
    // The state picture with its title: no marks, animation frames or multi-action faces.
    if (OVPluginManager::isPluginRemoved(getCurrentDeviceUUID(), actionData.UUID))
        return getPluginRemovedPixmap();
    if (!tmpBackgroundImage.isEmpty())
        return getTmpDisplayPixmap(tmpBackgroundImage);
    QByteArray pluginBytes;
    {
        QReadLocker locker(&tmpDisplayLock);
        pluginBytes = tmpDisplayImageData;
    }
    if (!pluginBytes.isEmpty())
        return getTmpDisplayPixmap(pluginBytes);
    QPixmap pixmap = QPixmap::fromImage(statePicture(repairedState(), false, true));
    drawTextToPixmap(pixmap, true);
    return pixmap;
}
