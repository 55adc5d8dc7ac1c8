/*
 * Forwards the view's background calls to three parts: m_background for the stored record and its
 * hand-over, m_backgroundSender for what goes to the device, and m_interactiveBackground for the
 * interactive key. Opening the editor is the exception, a static call that gets the view itself.
 * Video frames take a detour through a signal instead of going directly to the sender. The part
 * pointers are used without a test, so they must be set before a method here runs.
 */
#include "ovdevicedisplaywidget.h"

#include "backgroundeditors.h"
#include "viewbackground.h"
#include "viewbackgroundsender.h"
#include "viewinteractivebackground.h"

#include <QTime>

// The view's backgrounds: the record and its hand-over, the sends to the device, the interactive
// background; the work is the parts'.

void OVDeviceDisplayWidget::openBackgroundEditor(OVDevice *device, const QString &path, std::optional<bool> isTop)
{
    // The optional isTop is handed on as it came, so an unset value stays distinct from false and
    // the editor code can tell "no area given" from "lower area".
    BackgroundEditors::openEditor(this, device, path, isTop);
}

// Pictures, clears and video frames to the device.

QByteArray OVDeviceDisplayWidget::constructImageData_BackGround(QImage &image, int x, int y, QByteArray &encoded,
                                                                 int area, bool png) const
{
    // Two results come back: the returned bytes and the data written into encoded, which the
    // caller has to supply.
    return m_backgroundSender->constructImageData(image, x, y, encoded, area, png);
}

void OVDeviceDisplayWidget::SendTouchbarData(QImage &image, float x, float y, bool area, OVDevice *device)
{
    // Here area is a bool, unlike the int area of SendClear_BackGround(): a caller passing 1 or 2
    // would get true both times.
    m_backgroundSender->sendTouchbarPicture(image, x, y, area, device);
}

void OVDeviceDisplayWidget::SendData2Dev_BackGround(QImage &picture, float x, float y, bool upper, OVDevice *device)
{
    // The picture travels as a non-const reference, so a caller that needs its pixels unchanged
    // should hand in a copy.
    m_backgroundSender->sendPicture(picture, x, y, upper, device);
}

void OVDeviceDisplayWidget::SendClear_BackGround(int area, OVDevice *device)
{
    m_backgroundSender->sendClear(area, device);
}

void OVDeviceDisplayWidget::sendBackgroundFrame(const QImage &frame, float x, float y, OVDevice *device)
{
    // Nothing is sent by this method itself. It only emits the frame; onSendData2Dev_Vedio() takes
    // the same four arguments and makes the actual sendFrame() call, so a frame reaches the device
    // only through a receiver of this signal.
    emit sigSendData2Dev_Vedio(frame, x, y, device);
}

// The image is taken by value, so the slot has its own QImage whatever the emitting side does with
// its frame afterwards.
void OVDeviceDisplayWidget::onSendData2Dev_Vedio(QImage image, float x, float y, OVDevice *device)
{
    m_backgroundSender->sendFrame(image, x, y, device);
}

VideoDecoderThread *OVDeviceDisplayWidget::startBackgroundVideo(const QString &path, int area,
                                                                 const VedioFloatPair &layout)
{
    return m_backgroundSender->startVideo(path, area, layout);
}

VideoDecoderThread *OVDeviceDisplayWidget::getVideoDecoder(int area) const { return m_backgroundSender->decoder(area); }
bool OVDeviceDisplayWidget::isBackgroundVideoPlaying() const { return m_backgroundSender->isVideoPlaying(); }

void OVDeviceDisplayWidget::StopVideoDecoderThreadAndDelete(bool upper)
{
    // The bool becomes an area number, 1 for upper and 0 for lower. A video over the whole screen
    // is not covered by either number and has its own stop call below.
    m_backgroundSender->stopVideo(upper ? 1 : 0);
}

void OVDeviceDisplayWidget::StopVideoDecoderThreadAndDeleteFull() { m_backgroundSender->stopWholeVideo(); }
void OVDeviceDisplayWidget::clearFrameQueue() { m_backgroundSender->clearFrameQueue(); }

// The Pestow group's background sender.

void OVDeviceDisplayWidget::backgroundThreadRun() { m_backgroundSender->startFrameSender(); }

void OVDeviceDisplayWidget::setBackgroundClock(std::function<QTime()> clock)
{
    // The callable is taken by value and moved on, so handing over a lambda with captures costs no
    // second copy.
    m_backgroundSender->setClock(std::move(clock));
}

void OVDeviceDisplayWidget::onAddImageBackGroundTread(QImage image, float x, float y, OVDevice *)
{
    // The device argument is unnamed and ignored: the picture is queued with its position only,
    // and the caller cannot choose the target device here.
    m_backgroundSender->enqueuePicture(image, x, y);
}

QImage OVDeviceDisplayWidget::specialEffectFunction(const QImage &picture)
{
    return m_backgroundSender->specialEffect(picture);
}

void OVDeviceDisplayWidget::motionEffectKeyChanged(QObject *key, bool pressed)
{
    // qobject_cast gives null for an object that is not an OVActionCanvasLabel, and that null is
    // passed on together with the pressed state.
    m_backgroundSender->keyChanged(qobject_cast<OVActionCanvasLabel *>(key), pressed);
}

// The record, its clears and its hand-over.

QString OVDeviceDisplayWidget::SaveVedioJson_FullScreen(VedioFloatPair layout, QString source, QString sourceName)
{
    return m_background->saveWholeVideo(layout, source, sourceName);
}

QString OVDeviceDisplayWidget::SaveVedioJson(VedioFloatPair layout, QString source, QString sourceName, bool upper)
{
    return m_background->saveVideo(layout, source, sourceName, upper);
}

bool OVDeviceDisplayWidget::SaveVedioJson_Image(VedioFloatPair_IMAGE position, QPixmap upperUi, QPixmap lowerUi,
                                                QImage devicePicture, QImage shownCrop, QString sourceName,
                                                bool keysArea, bool whole, bool isVideo)
{
    // Both pixmaps, both images and the three trailing bools sit next to a neighbour of the same
    // type, so swapped arguments still compile. Keep the order identical to the declaration when
    // changing either side.
    return m_background->savePicture(position, upperUi, lowerUi, devicePicture, shownCrop, sourceName, keysArea, whole,
                                      isVideo);
}

void OVDeviceDisplayWidget::ClearVedioAndStaticBackGroundJsonAndUI(bool upper) { m_background->clearArea(upper); }
void OVDeviceDisplayWidget::ClearVedioAndStaticBackGroundFullData() { m_background->clearBothAreas(); }
void OVDeviceDisplayWidget::ClearVedioBackGroundFull() { m_background->clearWholeVideo(); }
void OVDeviceDisplayWidget::resetBackground(int clearDelayMs) { m_background->reset(clearDelayMs); }

void OVDeviceDisplayWidget::setTouchBarBackground(const QImage &picture)
{
    m_background->setTouchBarBackground(picture);
}

void OVDeviceDisplayWidget::setCardStripBackground(const QImage &picture)
{
    m_background->setCardStripBackground(picture);
}

void OVDeviceDisplayWidget::updateYabbetProTouchBarBackground() { m_background->sendTouchBarBackground(); }
void OVDeviceDisplayWidget::UpDateBackGroundUI_Send2Dev() { m_background->handOverPictures(); }
void OVDeviceDisplayWidget::UpDateBackGroundVedio_Send2Dev() { m_background->handOverVideos(); }
void OVDeviceDisplayWidget::setBackgroundApplyBusy(bool busy) { m_background->setApplyBusy(busy); }
bool OVDeviceDisplayWidget::isBackgroundApplyBusy() const { return m_background->isApplyBusy(); }

void OVDeviceDisplayWidget::scheduleBackgroundHandOver(int stillDelayMs)
{
    // The delay is in milliseconds and is passed on unchanged; the scheduling itself lies with the
    // background part.
    m_background->scheduleHandOver(stillDelayMs);
}

void OVDeviceDisplayWidget::setPluginBackGroundDisplayWidget(const QImage &picture)
{
    m_background->showPluginPicture(picture);
}

void OVDeviceDisplayWidget::cleanPluginBackGroundDisplayWidget() { m_background->cleanPluginPicture(); }

OVDeviceBackGroundDisplayWidget *OVDeviceDisplayWidget::getBackGroundDisplayWidget() const
{
    return m_background->layer();
}

void OVDeviceDisplayWidget::setBackGroundDisplayWidget(OVDeviceBackGroundDisplayWidget *layer)
{
    m_background->setLayer(layer);
}

// The interactive background.

OVActionCanvasLabel *OVDeviceDisplayWidget::getInteractiveBackgroundLabel() { return m_interactiveBackground->key(); }
void OVDeviceDisplayWidget::deleteActionInteractiveBackgroundLabel() { m_interactiveBackground->deleteAction(); }
void OVDeviceDisplayWidget::performActionInteractiveBackgroundLabel() { m_interactiveBackground->perform(); }

void OVDeviceDisplayWidget::performActionOneInteractiveBackgroundLabel()
{
    m_interactiveBackground->performWhenConnected();
}

void OVDeviceDisplayWidget::setInteractiveBackgroundRetry(int intervalMs,
                                                          std::function<bool(const QString &)> pluginConnected)
{
    // The interval and the connection test go to the same part that performWhenConnected() is
    // called on. The test receives a string and answers with a bool.
    m_interactiveBackground->setRetry(intervalMs, std::move(pluginConnected));
}
