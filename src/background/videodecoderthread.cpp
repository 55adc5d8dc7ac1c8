#include "videodecoderthread.h"

#include "backgroundframesink.h"
#include "handoverpacer.h"
#include "ovdevice.h"
#include "videoframes.h"

#include <QElapsedTimer>
#include <QImage>

VideoDecoderThread::VideoDecoderThread(const QString &path, int area, OVDevice *device, const VedioFloatPair &layout,
                                       QObject *parent)
    : QThread(parent)
    , m_path(path)
    , m_area(area)
    , m_device(device)
    , m_layout(layout)
{
}

void VideoDecoderThread::SetDone(bool done) { m_done.store(done); }
bool VideoDecoderThread::isDone() const { return m_done.load(); }
QString VideoDecoderThread::path() const { return m_path; }
int VideoDecoderThread::area() const { return m_area; }
OVDevice *VideoDecoderThread::device() const { return m_device; }

VedioFloatPair VideoDecoderThread::GetVedioFloatPairData() const
{
    QMutexLocker locker(&m_layoutMutex);
    return m_layout;
}

void VideoDecoderThread::SetVedioFloatPairData(const VedioFloatPair &layout)
{
    QMutexLocker locker(&m_layoutMutex);
    m_layout = layout;
}

void VideoDecoderThread::run()
{
    VideoFrames::Decoder decoder;
    if (!VideoFrames::InitVideoDecoder(m_path, decoder))
        return;
    auto *sink = m_device ? dynamic_cast<BackgroundFrameSink *>(m_device->parent()) : nullptr;
    const VedioFloatPair range = GetVedioFloatPairData();
    if (sink && range.rightValue > 0 && range.leftValue >= 0 && range.leftValue < range.rightValue) {
        QElapsedTimer lastSent;
        // The frames the view hands over from this thread keep the period where they leave it.
        HandOverPacer pacer{std::chrono::microseconds(VideoFrames::framePeriodUs(decoder))};
        VideoFrames::Pass pass;
        pass.stop = &m_done;
        pass.lastSent = &lastSent;
        // The layout of the moment, taken as a whole for each frame: its cut one pixel short, as the
        // playback has always cut it, scaled to the shown size.
        VedioFloatPair layout;
        pass.shape = [this, &layout] {
            layout = GetVedioFloatPairData();
            return VideoFrames::Shape{QRect(layout.clipping_x, layout.clipping_y, layout.clipping_w - 1, layout.clipping_h - 1),
                                      QSize(layout.scale_w, layout.scale_h)};
        };
        pass.send = [this, sink, &pacer, &layout](const QImage &shown) {
            const HandOverPacer::Scope paced(&pacer);
            sink->sendBackgroundFrame(shown, float(layout.devpos_x), float(layout.devpos_y), m_device);
        };
        // A pass that shows nothing (a video that does not decode) ends the playback.
        while (!m_done.load() && VideoFrames::ExtractFrames(decoder, range.leftValue, range.rightValue, pass) > 0) {
        }
    }
    VideoFrames::DestroyVideoDecode(decoder);
}
