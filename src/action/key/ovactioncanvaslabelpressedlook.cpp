#include "ovactioncanvaslabel.h"

#include "devicehandoverlock.h"
#include "folderwatch.h"
#include "holdpictures.h"
#include "imagedecorations.h"
#include "keyimagerecord.h"
#include "keymodelgroups.h"
#include "keyorientation.h"
#include "keypicturefiles.h"
#include "ovdevice.h"
#include "recentkeypayloads.h"

#include <QMutexLocker>
#include <QThread>
#include <QTimer>

// The key's device record as it stands and, while the hardware key is held, its pressed look.

ImageStruct OVActionCanvasLabel::getThisImageDataStruct(QImage *out)
{
    // A cached frame needs no composing.
    if (!out) {
        const ImageStruct cached = cachedFrameRecord();
        if (!cached.payload.isEmpty())
            return cached;
    }
    int frame = -1;
    QImage picture = shownPicture(frame);
    if (out) {
        *out = device ? KeyImageRecord::deviceForm(picture, device->getCurrentDeviceUUID()) : picture;
        return device ? KeyImageRecord::record(device->getCurrentDeviceUUID(), controller, location,
                                               tmpBackgroundImageRect)
                      : ImageStruct::keyImage(location, QByteArray());
    }
    return shownRecord(picture, frame);
}

QImage OVActionCanvasLabel::shownPicture(int &frame)
{
    QMutexLocker frameLocker(&motionGraphMutex);
    frame = -1;
    QImage picture = currentImage(true);
    if (showsMotionGraphFrame())
        frame = motionGraphFrameIndex;
    return picture;
}

ImageStruct OVActionCanvasLabel::cachedFrameRecord()
{
    // A frame of an animation encoded on an earlier loop goes as it was.
    const QByteArray cached = cachedFramePayload();
    if (cached.isEmpty() || !device)
        return ImageStruct::keyImage(location, QByteArray());
    ImageStruct record =
        KeyImageRecord::record(device->getCurrentDeviceUUID(), controller, location, tmpBackgroundImageRect);
    record.payload = cached;
    return record;
}

ImageStruct OVActionCanvasLabel::shownRecord(QImage &picture, int frame)
{
    const ImageStruct cached = cachedFrameRecord();
    if (!cached.payload.isEmpty())
        return cached;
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
    const FolderWatch::Moment moment; // one read of the folder changes for the look-ups below
    QImage picture;
    {
        QMutexLocker frameLocker(&motionGraphMutex);
        picture = currentImage(true);
    }
    if (!device || picture.isNull())
        return ImageStruct::keyImage(location, QByteArray());
    const QString model = device->getCurrentDeviceUUID();
    const int cap = recordCap();
    const KeyImagePreferences orientation = KeyOrientation::of(model, getSerialNumber());
    ImageStruct record = KeyImageRecord::record(model, controller, location, tmpBackgroundImageRect);
    // A press of an unchanged key sends the pressed look it encoded before.
    {
        QMutexLocker locker(&pictureMemoLock);
        if (picture.cacheKey() == pictureMemo.pressedPicture && model == pictureMemo.pressedModel
            && cap == pictureMemo.pressedCap && KeyOrientation::packed(orientation) == pictureMemo.pressedOrientation) {
            record.payload = pictureMemo.pressedPayload;
            return record;
        }
    }
    // A marked key keeps its mark whole, at the common pressed size.
    const bool marked = alertMark || okMark;
    const bool deep = !marked && (model == QLatin1String("Pestow") || model == QLatin1String("KivvelE")
                                  || model == QLatin1String("PlaskirKivvel"));
    const QImage shown = KeyImageRecord::deviceForm(picture, model);
    QImage pressed = deep ? ImageDecorations::pressedLook(shown, 0.6, 0.2)
                          : ImageDecorations::pressedLook(shown, 0.8, 0.1);
    if (!marked && KeyModelGroups::isSibrowPro(model)) {
        const QImage hold = changeDeviceScaledImage();
        if (!hold.isNull())
            pressed = hold;
    }
    record.payload = RecentKeyPayloads::encoded(model, pressed, cap, orientation);
    QMutexLocker locker(&pictureMemoLock);
    if (picture.cacheKey() == pictureMemo.picture.cacheKey()) {
        pictureMemo.pressedPicture = picture.cacheKey();
        pictureMemo.pressedModel = model;
        pictureMemo.pressedCap = cap;
        pictureMemo.pressedOrientation = KeyOrientation::packed(orientation);
        pictureMemo.pressedPayload = record.payload;
    }
    return record;
}

ImageStruct OVActionCanvasLabel::rememberedPressedRecord(const QImage &picture)
{
    if (!device || picture.isNull())
        return ImageStruct::keyImage(location, QByteArray());
    {
        // Most pictures are not the one whose pressed look was encoded: no look-ups for those.
        QMutexLocker locker(&pictureMemoLock);
        if (picture.cacheKey() != pictureMemo.pressedPicture)
            return ImageStruct::keyImage(location, QByteArray());
    }
    const QString model = device->getCurrentDeviceUUID();
    const int cap = recordCap();
    const KeyImagePreferences orientation = KeyOrientation::of(model, getSerialNumber());
    ImageStruct record = KeyImageRecord::record(model, controller, location, tmpBackgroundImageRect);
    QMutexLocker locker(&pictureMemoLock);
    if (picture.cacheKey() == pictureMemo.pressedPicture && model == pictureMemo.pressedModel
        && cap == pictureMemo.pressedCap && KeyOrientation::packed(orientation) == pictureMemo.pressedOrientation)
        record.payload = pictureMemo.pressedPayload;
    return record;
}

void OVActionCanvasLabel::queuePressedLook()
{
    if (pressedLookQueued.exchange(true))
        return;
    // After the press's own messages have left: the look is not worth delaying them.
    onKeyThread([this] { pressedLookTimer->start(); });
}

void OVActionCanvasLabel::withdrawPressedLook()
{
    // A key released before its pressed look left shows none: the timer need not wake the loop.
    // Off the key's thread the timer runs out and finds the key released.
    if (QThread::currentThread() != thread() || !pressedLookQueued)
        return;
    pressedLookTimer->stop();
    pressedLookQueued = false;
}

void OVActionCanvasLabel::sendPressedLook()
{
    pressedLookQueued = false;
    if (!GetIsOnKeyDown())
        return;
    QMutexLocker sendLocker(&deviceHandOverLock());
    if (sendImageState == SendToDevice)
        handOver(getThisScaledImageDataStruct(nullptr));
}

QImage OVActionCanvasLabel::changeDeviceScaledImage()
{
    const int count = int(actionData.States.size());
    const int state = actionData.State >= 0 && actionData.State < count ? actionData.State : 0;
    const QString image = getImage(state, false, -2);
    if (image.isEmpty() || pluginFilePath.isEmpty())
        return {};
    return HoldPictures::picture(KeyPictureFiles::insidePluginFolder(pluginFilePath, image + QStringLiteral("_hold.jpg")));
}
