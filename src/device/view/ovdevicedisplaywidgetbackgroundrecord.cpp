/*
 * Keeps a background in step in three places: the files on record, the pictures on the keys and
 * touch bar strip, and the device's own screen. Saving and resetting choose the store by model, a
 * manifest record for whole-screen models and the settings record or Utilities for others. Clears
 * usually remove the files first, then tell the device, then blank the widgets, while a reset
 * stops the videos before anything else. Pictures and clears to the device go out under
 * deviceSendLock(), which the send methods take themselves.
 */
#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "backgroundmanifestrecord.h"
#include "backgroundmodels.h"
#include "backgroundsettingsrecord.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "tovrin75showwidget.h"
#include "utilities.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>

// The background record's writers and clears for the view's device, and the still pictures and
// clears to the device.

namespace {
// Wraps raw bytes in an ImageStruct and overwrites its flag. Callers use 0 for a header that is
// followed by data, and 1 for the data itself or for a clear that stands alone.
void sendCommand(OVDevice *device, const QByteArray &packet, quint8 flag)
{
    ImageStruct record = ImageStruct::command(packet);
    record.flag = flag;
    device->sendSingleData(record, false);
}
}

QString OVDeviceDisplayWidget::SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString sourceName)
{
    // Only whole-screen models write to the manifest, under the "Full" entry; the rest go through
    // Utilities with the same layout and names.
    if (!BackgroundModels::isWholeScreen(m_modelIdentifier))
        return Utilities::SaveVedioJson_FullScreen(m_modelIdentifier, m_serialNumber, layout, source, sourceName);
    return BackgroundManifestRecord::forDevice(m_modelIdentifier, m_serialNumber)
        .writeVideo(QStringLiteral("Full"), layout, source, sourceName);
}

QString OVDeviceDisplayWidget::SaveVedioJson(VedioFloatPair layout, QString source, QString sourceName, bool upper)
{
    return Utilities::SaveVedioJson(m_modelIdentifier, m_serialNumber, layout, source, sourceName, upper);
}

bool OVDeviceDisplayWidget::SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi,
                                                QImage devicePicture, QImage shownCrop, QString sourceName,
                                                bool keysArea, bool whole, bool isVideo)
{
    // Starts as true, so on a whole-screen model a call with two null pixmaps writes nothing and
    // still reports success.
    bool written = true;
    // The two branches use different arguments: isVideo matters only for whole-screen models,
    // keysArea and whole only for the others.
    if (!BackgroundModels::isWholeScreen(m_modelIdentifier)) {
        written = Utilities::SaveVedioJson_Image(m_modelIdentifier, m_serialNumber, position, upperUi, lowerUi,
                                                 devicePicture, shownCrop, sourceName, keysArea, whole);
    } else {
        BackgroundManifestRecord record = BackgroundManifestRecord::forDevice(m_modelIdentifier, m_serialNumber);
        if (!upperUi.isNull())
            written = record.writePicture(true, upperUi.toImage(), devicePicture, position, sourceName, isVideo);
        // The write stands before "&& written" so that it runs even if the upper one failed. With
        // upper false and lower true, both are attempted and the result is false.
        if (!lowerUi.isNull())
            written = record.writePicture(false, lowerUi.toImage(), devicePicture, position, sourceName, isVideo)
                      && written;
    }
    // The repaint is requested whether or not the write succeeded; only the return value tells the
    // caller about a failure.
    update();
    return written;
}

void OVDeviceDisplayWidget::ClearVedioAndStaticBackGroundJsonAndUI(bool upper)
{
    BackgroundSettingsRecord(m_modelIdentifier, m_serialNumber)
        .removeFiles(upper ? BackgroundSettingsRecord::upperFileKeys() : BackgroundSettingsRecord::lowerFileKeys());
    // The area is 1 for upper and 0 for lower. The other half's key pictures stay as they are, but
    // the strip below is blanked in both cases.
    SendClear_BackGround(upper ? 1 : 0, m_currentDevice.data());
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (upper)
            key->setKeypadBackgroundPixmap(QPixmap());
        else
            key->setKnobBackgroundPixmap(QPixmap());
    }
    setTouchBarBackground(QImage());
}

void OVDeviceDisplayWidget::ClearVedioAndStaticBackGroundFullData()
{
    BackgroundSettingsRecord(m_modelIdentifier, m_serialNumber)
        .removeFiles({QStringLiteral("TopPixMap_UI"), QStringLiteral("BottomPixMap_UI"),
                      QStringLiteral("FullPixMap_VEDIO_DEV")});
    // Two clears go out, one for each area, instead of the single combined one that
    // resetBackground() sends with area 2.
    SendClear_BackGround(1, m_currentDevice.data());
    SendClear_BackGround(0, m_currentDevice.data());
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        key->setKeypadBackgroundPixmap(QPixmap());
        key->setKnobBackgroundPixmap(QPixmap());
    }
    setTouchBarBackground(QImage());
}

void OVDeviceDisplayWidget::ClearVedioBackGroundFull()
{
    const QStringList key{QStringLiteral("FullPixMap_VEDIO_DEV")};
    if (!BackgroundModels::isWholeScreen(m_modelIdentifier)) {
        BackgroundSettingsRecord(m_modelIdentifier, m_serialNumber).removeFiles(key);
        return;
    }
    // Removing the key from the manifest is followed by save(), whereas the settings record above
    // needs only removeFiles().
    BackgroundManifestRecord record = BackgroundManifestRecord::forDevice(m_modelIdentifier, m_serialNumber);
    record.removeFiles(key);
    record.save();
}

void OVDeviceDisplayWidget::resetBackground(int clearDelayMs)
{
    // Decoders are stopped before the frame queue is emptied; the other way round, a decoder still
    // running could go on producing frames after the emptying.
    StopVideoDecoderThreadAndDelete(true);
    StopVideoDecoderThreadAndDelete(false);
    StopVideoDecoderThreadAndDeleteFull();
    clearFrameQueue();
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        key->setKeypadBackgroundPixmap(QPixmap());
        key->setKnobBackgroundPixmap(QPixmap());
    }
    setTouchBarBackground(QImage());
    QStringList keys = BackgroundSettingsRecord::upperFileKeys();
    keys += BackgroundSettingsRecord::lowerFileKeys();
    keys += BackgroundSettingsRecord::wholeFileKeys();
    if (BackgroundModels::isWholeScreen(m_modelIdentifier)) {
        BackgroundManifestRecord record = BackgroundManifestRecord::forDevice(m_modelIdentifier, m_serialNumber);
        record.removeFiles(keys);
        record.save();
    } else {
        BackgroundSettingsRecord(m_modelIdentifier, m_serialNumber).removeFiles(keys);
    }
    // The device clear waits clearDelayMs, and the current device is looked up when the timer
    // fires, not now. With this as context, the timer's call is dropped if the view is destroyed
    // first.
    QTimer::singleShot(clearDelayMs, this, [this] { SendClear_BackGround(2, m_currentDevice.data()); });
}

// The pause between a picture's header and its data, in milliseconds. It must not be negative,
// because the cast to ulong would turn -1 into an enormous sleep.
void OVDeviceDisplayWidget::setBackgroundPictureGap(int ms) { m_backgroundPictureGapMs = ms; }

void OVDeviceDisplayWidget::SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *device)
{
    if (!device)
        return;
    // Held over header, pause and data, so another sender that takes this lock cannot slip a
    // packet between the two halves. The calling thread blocks for the whole time.
    QMutexLocker locker(&deviceSendLock());
    QByteArray encoded;
    // Positions are cut to whole pixels, so 12.9 becomes 12. The area here is 1 for upper and 2
    // for lower, unlike the 1 and 0 that SendClear_BackGround() expects.
    const QByteArray header = constructImageData_BackGround(picture, int(x), int(y), encoded, upper ? 1 : 2, false);
    // A picture that does not encode is not sent: its header would announce nothing.
    if (encoded.isEmpty()) {
        qCWarning(lcDeviceView) << "A background picture did not encode; nothing sent";
        return;
    }
    sendCommand(device, header, 0);
    QThread::msleep(ulong(m_backgroundPictureGapMs));
    sendCommand(device, encoded, 1);
}

void OVDeviceDisplayWidget::SendClear_BackGround(int area, OVDevice *device)
{
    QByteArray packet = QByteArray::fromHex("43525400004247434c45");
    // The last byte selects the area: 1 gives 1, 0 gives 2, and any other value gives 3. A call
    // with area 2 therefore sends 3, not 2.
    packet += char(area == 1 ? 1 : area == 0 ? 2 : 3);
    QMutexLocker locker(&deviceSendLock());
    // A null or closed device is passed over silently, so callers may hand in
    // m_currentDevice.data() without testing it.
    if (device && device->isHidDeviceOpen())
        sendCommand(device, packet, 1);
}

void OVDeviceDisplayWidget::setTouchBarBackground(const QImage &picture)
{
    OVActionTouchBarWidget *strip = getTouchBarWidget();
    if (!strip)
        return;
    // The record's own sends and clears reach the device; the strip only shows the picture.
    const QSignalBlocker quiet(strip);
    strip->setTouchbarBackgroundImage(picture);
}

void OVDeviceDisplayWidget::setCardStripBackground(const QImage &picture)
{
    if (Tovrin75ShowWidget *cardStrip = getCardStripView())
        cardStrip->setWidgetBackgroundImage(picture);
}

void OVDeviceDisplayWidget::updateYabbetProTouchBarBackground()
{
    OVActionTouchBarWidget *strip = getTouchBarWidget();
    if (!strip || !m_currentDevice || !m_currentDevice->isHidDeviceOpen())
        return;
    const QImage background = strip->getTouchbarBackgroundImage();
    // An empty strip clears the lower area, the same one that a picture sent with upper false goes
    // to.
    if (background.isNull()) {
        SendClear_BackGround(0, m_currentDevice.data());
        return;
    }
    // The picture is stretched to exactly 800 by 130 without keeping its proportions, then turned
    // upside down, which leaves the size unchanged. The strip's own image is not altered.
    QImage picture = background.scaled(800, 130, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .transformed(QTransform().rotate(180), Qt::FastTransformation);
    SendData2Dev_BackGround(picture, 0, 0, false, m_currentDevice.data());
}

void OVDeviceDisplayWidget::setPluginBackGroundDisplayWidget(const QImage &picture)
{
    // The first picture stays until cleanPluginBackGroundDisplayWidget() resets the flag; further
    // pictures in between are ignored. The layer gets a deep copy, so it does not depend on the
    // caller's pixel buffer.
    if (m_pluginBackgroundShown)
        return;
    m_pluginBackgroundShown = true;
    if (m_backgroundLayer)
        m_backgroundLayer->setPluginImage(picture.copy());
}

void OVDeviceDisplayWidget::cleanPluginBackGroundDisplayWidget()
{
    if (!m_pluginBackgroundShown)
        return;
    m_pluginBackgroundShown = false;
    if (m_backgroundLayer)
        m_backgroundLayer->removePluginImage();
}

void OVDeviceDisplayWidget::deleteActionInteractiveBackgroundLabel()
{
    if (!m_interactiveBackgroundKey)
        return;
    OVActionCanvasLabel *key = m_interactiveBackgroundKey.data();
    // The key is put back on its main profile and given position 10, 10 first, because
    // deleteAction() runs last and finds the key in that state.
    key->setCurrentProfileName(key->getCurrentMainProfileName());
    key->setCurrentProfilePath(key->getCurrentMainProfilePath());
    key->setColumn(10);
    key->setRow(10);
    key->deleteAction();
}
