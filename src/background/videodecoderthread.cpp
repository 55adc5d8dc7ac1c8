#include "videodecoderthread.h"

#include "backgroundframesink.h"
#include "ovdevice.h"
#include "videoframes.h"

#include <QElapsedTimer>
#include <QImage>

#include <cstring>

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

namespace {
// The part of the frame under the rectangle, black (and opaque) where the rectangle leaves the frame.
QImage blackOutside(const QImage &frame, const QRect &cut)
{
    if (cut.isEmpty())
        return QImage();
    QImage part(cut.size(), frame.format());
    part.fill(Qt::black);
    const QRect inside = cut.intersected(frame.rect());
    const int pixel = frame.depth() / 8;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        memcpy(part.scanLine(y - cut.y()) + (inside.x() - cut.x()) * pixel, frame.constScanLine(y) + inside.x() * pixel,
               size_t(inside.width() * pixel));
    return part;
}
}

QImage VideoDecoderThread::framed(const QImage &frame, VedioFloatPair &layout) const
{
    layout = GetVedioFloatPairData();
    const QRect cut(layout.clipping_x, layout.clipping_y, layout.clipping_w - 1, layout.clipping_h - 1);
    // A cut inside the frame is read in place; one reaching outside is copied, its outer part black.
    const QImage part = frame.rect().contains(cut) && !cut.isEmpty()
        ? QImage(frame.constScanLine(cut.y()) + cut.x() * frame.depth() / 8, cut.width(), cut.height(),
                 frame.bytesPerLine(), frame.format())
        : blackOutside(frame, cut);
    const QImage shown = part.scaled(layout.scale_w, layout.scale_h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A cut already at the shown size comes back as itself: it must not outlive the frame it reads.
    return shown.constBits() == part.constBits() ? shown.copy() : shown;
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
        VideoFrames::Pass pass;
        pass.stop = &m_done;
        pass.lastSent = &lastSent;
        pass.send = [this, sink](const QImage &frame) {
            VedioFloatPair layout;
            const QImage shown = framed(frame, layout);
            sink->sendBackgroundFrame(shown, float(layout.devpos_x), float(layout.devpos_y), m_device);
        };
        // A pass that shows nothing (a video that does not decode) ends the playback.
        while (!m_done.load() && VideoFrames::ExtractFrames(decoder, range.leftValue, range.rightValue, pass) > 0) {
        }
    }
    VideoFrames::DestroyVideoDecode(decoder);
}
