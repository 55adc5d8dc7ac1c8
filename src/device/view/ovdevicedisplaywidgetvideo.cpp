#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "devicedatasheet.h"
#include "framestep.h"
#include "handoverpacer.h"
#include "imagestruct.h"
#include "keyboardareaview.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "pestowframesender.h"
#include "videodecoderthread.h"

#include <QDebug>

// Background videos: the decoders of the three areas, and their frames on the way to the device.

void OVDeviceDisplayWidget::connectBackgroundFrames()
{
    // Direct: the hand-over runs on the decoder's thread, as part of the frame's 41 ms.
    if (hasInteractiveBackground(m_modelIdentifier)) {
        connect(this, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, this,
                [this](const QImage &image, float x, float y, OVDevice *) { queueShiftedFrame(image, x, y); },
                Qt::DirectConnection);
    } else if (DeviceDatasheet::getOriginType(m_modelIdentifier) == 14) {
        // The card-strip view is a widget: its picture changes on the GUI thread.
        connect(this, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, this,
                [this](const QImage &image, float, float, OVDevice *) {
                    QMetaObject::invokeMethod(this, [this, image] {
                        if (KeyboardAreaView *keyboard = getTovrin75ShowWidget())
                            keyboard->setBackgroundImage(image);
                    }, Qt::QueuedConnection);
                },
                Qt::DirectConnection);
    } else {
        connect(this, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, this, &OVDeviceDisplayWidget::onSendData2Dev_Vedio,
                Qt::DirectConnection);
    }
}

void OVDeviceDisplayWidget::sendBackgroundFrame(const QImage &frame, float x, float y, OVDevice *device)
{
    emit sigSendData2Dev_Vedio(frame, x, y, device);
}

void OVDeviceDisplayWidget::onSendData2Dev_Vedio(QImage image, float x, float y, OVDevice *device)
{
    if (!device || !device->isHidDeviceOpen() || image.isNull() || !image.constBits())
        return;
    QByteArray encoded;
    const QByteArray header = constructImageData_BackGround(image, int(x), int(y), encoded, 0, false);
    // A frame that does not encode is not sent: an empty record is no picture.
    if (encoded.isEmpty()) {
        qCWarning(lcDeviceView) << "A background frame did not encode; nothing sent";
        return;
    }
    // A video's frames leave at its pace, however long each took to encode.
    HandOverPacer::paceHere();
    QMutexLocker locker(&deviceSendLock());
    ImageStruct head = ImageStruct::command(header);
    head.flag = 0;
    device->sendSingleData(head, false);
    ImageStruct picture = ImageStruct::command(encoded);
    picture.flag = 0;
    FrameStep::countSentImage(encoded.size());
    device->sendSingleData(picture, false);
}

VideoDecoderThread *&OVDeviceDisplayWidget::videoDecoderSlot(int area)
{
    if (area == 2)
        return m_fullDecoder;
    return area == 1 ? m_upperDecoder : m_lowerDecoder;
}

VideoDecoderThread *OVDeviceDisplayWidget::getVideoDecoder(int area) const
{
    return const_cast<OVDeviceDisplayWidget *>(this)->videoDecoderSlot(area);
}

bool OVDeviceDisplayWidget::isBackgroundVideoPlaying() const
{
    for (const VideoDecoderThread *decoder : {m_upperDecoder, m_lowerDecoder, m_fullDecoder}) {
        if (decoder && !decoder->isFinished())
            return true;
    }
    return false;
}

void OVDeviceDisplayWidget::stopVideoDecoder(VideoDecoderThread *&slot)
{
    if (!slot)
        return;
    // A decoder that ended by itself goes too: its slot is free for the next video.
    slot->SetDone(true);
    slot->wait();
    delete slot;
    slot = nullptr;
}

VideoDecoderThread *OVDeviceDisplayWidget::startBackgroundVideo(const QString &path, int area,
                                                                 const VedioFloatPair &layout)
{
    VideoDecoderThread *&slot = videoDecoderSlot(area);
    stopVideoDecoder(slot);
    slot = new VideoDecoderThread(path, area, m_currentDevice.data(), layout);
    slot->start(QThread::InheritPriority);
    return slot;
}

void OVDeviceDisplayWidget::StopVideoDecoderThreadAndDelete(bool upper)
{
    stopVideoDecoder(upper ? m_upperDecoder : m_lowerDecoder);
}

void OVDeviceDisplayWidget::StopVideoDecoderThreadAndDeleteFull()
{
    stopVideoDecoder(m_fullDecoder);
    clearFrameQueue();
}

void OVDeviceDisplayWidget::clearFrameQueue()
{
    if (m_frameSender)
        m_frameSender->clearFrameQueue();
}

OVDeviceBackGroundDisplayWidget *OVDeviceDisplayWidget::getBackGroundDisplayWidget() const { return m_backgroundLayer; }
void OVDeviceDisplayWidget::setBackGroundDisplayWidget(OVDeviceBackGroundDisplayWidget *layer) { m_backgroundLayer = layer; }
