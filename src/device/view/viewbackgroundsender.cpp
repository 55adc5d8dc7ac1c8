/*
 * Turns a view's background pictures and video frames into header and data records and puts them
 * on the device under one shared send lock, so that a header and its data stay together. Decoders,
 * one slot per area, produce frames on their own threads; the connection made in connectFrames()
 * decides whether a frame is queued, shown on the card-strip view or passed to the view's own
 * slot. The queued path needs startFrameSender() first: until then frames, pictures and key
 * changes are dropped. At teardown stopAll() ends the producers before the queue they write to.
 */
#include "viewbackgroundsender.h"

#include "backgroundmodels.h"
#include "dataformatconversion.h"
#include "devicedatasheet.h"
#include "deviceviewlog.h"
#include "framestep.h"
#include "handoverpacer.h"
#include "imagecoloradjuster.h"
#include "imagestruct.h"
#include "keyboardareaview.h"
#include "layervideofollow.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "pestowframesender.h"
#include "strippicturesender.h"
#include "utilities.h"
#include "videodecoderthread.h"
#include "viewinteractivebackground.h"

#include <QThread>
#include <QTime>
#include <QtEndian>

// Pictures behind the keys and on the touch strip, as the device takes them: the BGPIC header, then
// the encoded picture in a record of its own. Videos reach the device frame by frame; the Pestow
// group's background is one picture behind all keys, sent by a thread of the view with the keys'
// press effects painted in, its video frames shifted in colour by the time of day when the device
// asks for that.

namespace {
// The time between a still picture's header and its data.
constexpr int pictureGapMs = 50;

// Two bytes, high byte first: 800 becomes 0x03 0x20. The value is cut to 16 bits, so only 0 to
// 65535 survives unchanged.
QByteArray bigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}

// Takes no lock and checks no pointer: the caller holds the device send lock and has made sure
// that device is not null.
void sendCommand(OVDevice *device, const QByteArray &packet, quint8 flag)
{
    ImageStruct record = ImageStruct::command(packet);
    record.flag = flag;
    device->sendSingleData(record, false);
}

// The shift of the time window: temperature, hue, saturation and brightness; false from 07:00 to 17:00.
bool timeOfDayShift(const QTime &time, int &temperature, int &hue, int &saturation, int &brightness)
{
    // The start hour belongs to a window and the end hour does not: 07:00 is unshifted, 17:00
    // already evening, 19:00 already night. On false the four outputs keep the caller's values.
    if (time >= QTime(7, 0) && time < QTime(17, 0))
        return false;
    // Whatever is neither day nor evening is night, across midnight: 18:30 gives -10, 10, 5, -20,
    // while 23:00 and 06:59 both give 40, -10, 0, -10.
    const bool evening = time >= QTime(17, 0) && time < QTime(19, 0);
    temperature = evening ? -10 : 40;
    hue = evening ? 10 : -10;
    saturation = evening ? 5 : 0;
    brightness = evening ? -20 : -10;
    return true;
}

PestowFrameSender::KeyInfo keyInfo(OVActionCanvasLabel *key, const QString &model)
{
    return {key, Utilities::mapToSoftwareLocation(model, key->getLocation()), key->haveAction(), key->getController()};
}
}

// The follower asks for the playing state through a callback that captures this object, so it sees
// decoders started later. It is the last member declared and so the first destroyed, while the
// decoder slots the callback reads still exist.
ViewBackgroundSender::ViewBackgroundSender(OVDeviceDisplayWidget &view)
    : m_view(view)
    , m_layerFollow(std::make_unique<LayerVideoFollow>(view, [this] { return isVideoPlaying(); }))
{
}

// Defined here because the unique_ptr members need the complete types their header only
// forward-declares. The decoder slots are plain pointers that this does not release; stopAll() has
// to run before.
ViewBackgroundSender::~ViewBackgroundSender() = default;

// Encoding comes first because the header carries the encoded size. The fixed part is 10 bytes,
// then 4 for the size, 2 each for x, y, width and height, and 1 for the area: 23 bytes, or 24 with
// the extra byte for PNG. When encoding fails, encoded is empty and the header states length 0, so
// callers test encoded.
QByteArray ViewBackgroundSender::constructImageData(QImage &image, int x, int y, QByteArray &encoded, int area,
                                                    bool png) const
{
    if (png) {
        encoded = DataFormatConversion::QImageToQByteArray(image, "PNG", -1, false, 0.0, false, false);
    } else {
        const QString model = m_view.getCurrentDeviceUUID();
        const bool pestow = BackgroundModels::isPestowGroup(model);
        const int quality = model == QLatin1String("Kestor8") ? 40 : 60;
        encoded = Utilities::QImageToQByteArray(image, "JPG", quality, true, pestow ? 270 : 180, false, false);
    }
    QByteArray header = QByteArray::fromHex("43525400004247504943");
    QByteArray length(4, '\0');
    qToBigEndian(quint32(encoded.size()), length.data());
    header += length;
    header += bigEndian16(x);
    header += bigEndian16(y);
    header += bigEndian16(image.width());
    header += bigEndian16(image.height());
    header += char(area);
    if (png)
        header += char(0xFF);
    return header;
}

void ViewBackgroundSender::sendTouchbarPicture(QImage &image, float x, float y, bool area, OVDevice *device)
{
    if (!device)
        return;
    // Held over both records, so that no other sender using this lock gets between header and
    // picture. A view without a strip widget does not hold the picture back; only an existing
    // strip that is not sending does.
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    if (OVActionTouchBarWidget *strip = m_view.getTouchBarWidget(); strip && !strip->isSendImage())
        return;
    QByteArray encoded;
    ImageStruct head = ImageStruct::command(constructImageData(image, int(x), int(y), encoded, area ? 1 : 0, true));
    head.flag = 0;
    device->sendSingleData(head, false);
    ImageStruct picture = ImageStruct::command(encoded);
    picture.flag = 1;
    device->sendSingleData(picture, false);
}

void ViewBackgroundSender::sendPicture(QImage &picture, float x, float y, bool upper, OVDevice *device)
{
    if (!device)
        return;
    // Stays locked through encoding and the pause as well, so other senders wait at least 50 ms
    // while a still picture goes out.
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    QByteArray encoded;
    const QByteArray header = constructImageData(picture, int(x), int(y), encoded, upper ? 1 : 2, false);
    // A picture that does not encode is not sent: its header would announce nothing.
    if (encoded.isEmpty()) {
        qCWarning(lcDeviceView) << "A background picture did not encode; nothing sent";
        return;
    }
    sendCommand(device, header, 0);
    QThread::msleep(ulong(pictureGapMs));
    sendCommand(device, encoded, 1);
}

void ViewBackgroundSender::sendClear(int area, OVDevice *device)
{
    QByteArray packet = QByteArray::fromHex("43525400004247434c45");
    // The device's area codes differ from the caller's: 1 stays 1, 0 becomes 2, anything else 3.
    // The first two match the area byte sendPicture() writes for upper and lower.
    packet += char(area == 1 ? 1 : area == 0 ? 2 : 3);
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    if (device && device->isHidDeviceOpen())
        sendCommand(device, packet, 1);
}

// The image is taken by value because the encoder wants a non-const reference and the caller's
// frame should stay as it is. Encoding and pacing both happen before the lock is taken, so a frame
// waiting for its turn does not hold up other senders. Both records carry flag 0, whereas a still
// picture's data carries 1.
void ViewBackgroundSender::sendFrame(QImage image, float x, float y, OVDevice *device)
{
    if (!device || !device->isHidDeviceOpen() || image.isNull() || !image.constBits())
        return;
    QByteArray encoded;
    const QByteArray header = constructImageData(image, int(x), int(y), encoded, 0, false);
    // A frame that does not encode is not sent: an empty record is no picture.
    if (encoded.isEmpty()) {
        qCWarning(lcDeviceView) << "A background frame did not encode; nothing sent";
        return;
    }
    // A video's frames leave at its pace, however long each took to encode.
    HandOverPacer::paceHere();
    QMutexLocker locker(&OVDeviceDisplayWidget::deviceSendLock());
    ImageStruct head = ImageStruct::command(header);
    head.flag = 0;
    device->sendSingleData(head, false);
    ImageStruct picture = ImageStruct::command(encoded);
    picture.flag = 0;
    FrameStep::countSentImage(encoded.size());
    device->sendSingleData(picture, false);
}

void ViewBackgroundSender::sendStripPicture(const QImage &picture)
{
    if (!m_stripSender)
        m_stripSender = std::make_unique<StripPictureSender>();
    m_stripSender->send(m_view.getCurrentDevice().data(), picture);
}

// Meant to be called once per view: each call adds a further connection, and a second would handle
// every frame twice.
void ViewBackgroundSender::connectFrames()
{
    const QString model = m_view.getCurrentDeviceUUID();
    // Direct: the hand-over runs on the decoder's thread, as part of the frame's 41 ms.
    if (ViewInteractiveBackground::offeredFor(model)) {
        QObject::connect(&m_view, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, &m_view,
                         [this](const QImage &image, float x, float y, OVDevice *) { queueShiftedFrame(image, x, y); },
                         Qt::DirectConnection);
    } else if (DeviceDatasheet::getOriginType(model) == 14) {
        // The card-strip view is a widget: its picture changes on the GUI thread.
        QObject::connect(&m_view, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, &m_view,
                         [this](const QImage &image, float, float, OVDevice *) {
                             // The image is captured by value, so it outlives the decoder's
                             // signal. The view is looked up when the queued call runs, as it may
                             // be gone by then.
                             QMetaObject::invokeMethod(&m_view, [this, image] {
                                 if (KeyboardAreaView *view = m_view.getTovrin75ShowWidget())
                                     view->setBackgroundImage(image);
                             }, Qt::QueuedConnection);
                         },
                         Qt::DirectConnection);
    } else {
        QObject::connect(&m_view, &OVDeviceDisplayWidget::sigSendData2Dev_Vedio, &m_view,
                         &OVDeviceDisplayWidget::onSendData2Dev_Vedio, Qt::DirectConnection);
    }
}

// Returns the slot itself, not a copy, so that stopping and starting can write to it. Any area
// other than 1 and 2 falls to the lower slot.
VideoDecoderThread *&ViewBackgroundSender::decoderSlot(int area)
{
    if (area == 2)
        return m_fullDecoder;
    return area == 1 ? m_upperDecoder : m_lowerDecoder;
}

// The cast only reuses the area mapping; nothing is written. The result may be null or a decoder
// that has already finished.
VideoDecoderThread *ViewBackgroundSender::decoder(int area) const
{
    return const_cast<ViewBackgroundSender *>(this)->decoderSlot(area);
}

bool ViewBackgroundSender::isVideoPlaying() const
{
    // A decoder that reached its end stays in its slot until it is stopped, so a filled slot alone
    // does not mean that a video is playing.
    for (const VideoDecoderThread *decoder : {m_upperDecoder, m_lowerDecoder, m_fullDecoder}) {
        if (decoder && !decoder->isFinished())
            return true;
    }
    return false;
}

void ViewBackgroundSender::stopDecoder(VideoDecoderThread *&slot)
{
    if (!slot)
        return;
    // A decoder that ended by itself goes too: its slot is free for the next video.
    slot->SetDone(true);
    // Deleting a running QThread aborts the program, hence the wait, which also lets a frame in
    // progress finish. Do not call this with the device send lock held: the decoder's thread may
    // need that lock to finish its frame, and the wait would not end.
    slot->wait();
    delete slot;
    slot = nullptr;
}

// The slot keeps ownership of the returned decoder; the pointer is dead once the area is stopped
// or given another video.
VideoDecoderThread *ViewBackgroundSender::startVideo(const QString &path, int area, const VedioFloatPair &layout)
{
    VideoDecoderThread *&slot = decoderSlot(area);
    stopDecoder(slot);
    slot = new VideoDecoderThread(path, area, m_view.getCurrentDevice().data(), layout);
    slot->start(QThread::InheritPriority);
    return slot;
}

// For area 2 this leaves frames already queued in place; stopWholeVideo() drops them too.
void ViewBackgroundSender::stopVideo(int area) { stopDecoder(decoderSlot(area)); }

void ViewBackgroundSender::stopWholeVideo()
{
    // The decoder goes first, otherwise it could refill the queue after it was emptied.
    stopDecoder(m_fullDecoder);
    clearFrameQueue();
}

void ViewBackgroundSender::stopAll()
{
    stopDecoder(m_upperDecoder);
    stopDecoder(m_lowerDecoder);
    stopWholeVideo();
    // Frames are enqueued from the decoders' threads, so the sender may go only once all three
    // have ended. Afterwards the calls that need it do nothing until startFrameSender() runs
    // again.
    m_frameSender.reset();
}

void ViewBackgroundSender::startFrameSender()
{
    if (m_frameSender)
        return;
    m_frameSender = std::make_unique<PestowFrameSender>(m_view.getCurrentDeviceUUID(),
                                                        [this](const QImage &picture, float x, float y) {
        // The device is looked up for each picture, not captured, so sending goes to the view's
        // current one.
        sendFrame(picture, x, y, m_view.getCurrentDevice().data());
    });
    // Needs the sender to exist and comes before its start, so that the profile is set when its
    // work begins.
    publishProfile();
    m_frameSender->start();
}

void ViewBackgroundSender::clearFrameQueue()
{
    if (m_frameSender)
        m_frameSender->clearFrameQueue();
}

// Set it before frames arrive, since the decoder's thread calls it without a lock.
void ViewBackgroundSender::setClock(std::function<QTime()> clock) { m_clock = std::move(clock); }

bool ViewBackgroundSender::timeGradient()
{
    // Read again only after a change through the settings' own door.
    const int changes = Utilities::timeGradientChanges();
    // The exchange stores the new count and returns the old one: with 3 stored and 4 reported the
    // setting is read again, and the next call finds 4 and uses the cached value. The initial -1
    // forces the first read. As the count is taken before the setting, a change in between is
    // picked up by the next call.
    if (m_timeGradientChanges.exchange(changes) != changes)
        m_timeGradient =
            Utilities::getTimeGradient(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber());
    return m_timeGradient;
}

void ViewBackgroundSender::queueShiftedFrame(const QImage &image, float x, float y)
{
    if (image.isNull() || !m_frameSender)
        return;
    QImage frame = image;
    int temperature = 0;
    int hue = 0;
    int saturation = 0;
    int brightness = 0;
    const QTime now = m_clock ? m_clock() : QTime::currentTime();
    if (timeGradient() && timeOfDayShift(now, temperature, hue, saturation, brightness))
        frame = ImageColorAdjuster::adjustImage(frame, temperature, hue, saturation, brightness);
    m_frameSender->enqueue(frame, x, y);
    // The layer gets the shifted frame, so the screen shows the same colours as the device.
    m_layerFollow->follow(frame);
}

void ViewBackgroundSender::enqueuePicture(const QImage &image, float x, float y)
{
    if (!m_frameSender)
        return;
    // A deep copy, so the queued picture shares no pixels with the caller's. Unlike video frames
    // it gets no time-of-day shift.
    m_frameSender->enqueue(image.copy(), x, y);
    qCInfo(lcDeviceView) << "void OVDeviceDisplayWidget::onAddImageBackGroundTread(QImage, float, float, OVDevice *)"
            << "frameQueue.enqueue(sendVedio_IMAGEInfo{image, x, y}); // 克隆帧并加入队列";
}

QImage ViewBackgroundSender::specialEffect(const QImage &picture)
{
    return m_frameSender ? m_frameSender->specialEffectFunction(picture) : picture;
}

void ViewBackgroundSender::publishKeys()
{
    if (!m_frameSender)
        return;
    const QString model = m_view.getCurrentDeviceUUID();
    QList<PestowFrameSender::KeyInfo> keys;
    for (OVActionCanvasLabel *key : std::as_const(m_view.getActionCanvasLabelListRef()))
        keys << keyInfo(key, model);
    m_frameSender->setKeys(keys);
}

// Prefers the page widget's current profile and falls back to the stored device configuration
// while the view has no pages. The sender holds what was last published, so a profile switch needs
// another call.
void ViewBackgroundSender::publishProfile()
{
    if (!m_frameSender)
        return;
    QString name;
    QString path;
    if (OVPages *pages = m_view.getPageWidget()) {
        name = pages->getCurrentMainProfileName();
        path = pages->getCurrentMainProfilePath();
    } else {
        Utilities::getDeviceConfig(m_view.getCurrentDeviceUUID(), name, path, m_view.getCurrentDeviceSerialNumber());
    }
    m_frameSender->setMainProfile(name, path);
}

void ViewBackgroundSender::keyChanged(OVActionCanvasLabel *key, bool pressed)
{
    if (m_frameSender && key)
        m_frameSender->keyChanged(keyInfo(key, m_view.getCurrentDeviceUUID()), pressed);
}
