/*
 * Plays a GIF in two stages: setGifSource shows the file as a still and starts the decoder, whose
 * finished signal stores the frames and starts a timer that steps through them. Frames decoded
 * elsewhere can be played by calling setGifInfo and then startDisplay.
 */
#include "ovgifdisplaylabel.h"

#include <QMovie>
#include <QPixmap>

OVGifDisplayLabel::OVGifDisplayLabel(QWidget *parent)
    : QLabel(parent)
    , m_decoder(new OVGIFTool(this))
    , m_timer(new QTimer(this))
{
    // A coarse timer may be off by up to 5 percent, which would show as uneven motion at short
    // frame intervals.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_decoder, &OVGIFTool::sigGifDecodeFinished, this, &OVGifDisplayLabel::onDecoded);
    connect(m_timer, &QTimer::timeout, this, &OVGifDisplayLabel::showNextFrame);
    setStyleSheet("QLabel { color: rgb(255, 255, 255); border: 1px solid rgb(71, 71, 71); }");
}

OVGifDisplayLabel::~OVGifDisplayLabel()
{
    m_timer->stop();
    setPixmap(QPixmap());
}

bool OVGifDisplayLabel::setGifSource(const QString &path)
{
    if (!path.endsWith(QLatin1String(".gif")) || !QMovie(path).isValid())
        return false;
    QMutexLocker locker(&m_lock);
    m_source = path;
    setPixmap(QPixmap(path));
    m_decoder->getWorkThreadDecodeGif(path, false);
    return true;
}

void OVGifDisplayLabel::setGifInfo(const GifInfo &info)
{
    m_info = info;
}

void OVGifDisplayLabel::startDisplay()
{
    // An interval of 0 would make the timer fire on every pass of the event loop.
    if (m_info.interval <= 0 || m_info.frames.isEmpty())
        return;
    m_frame = 0;
    m_timer->stop();
    m_timer->setInterval(m_info.interval);
    m_timer->start();
}

void OVGifDisplayLabel::stopDisplay()
{
    m_timer->stop();
    setPixmap(QPixmap());
}

void OVGifDisplayLabel::onDecoded(const GifInfo &info)
{
    // The mutex is also taken by showNextFrame, so frames and position are not read while they are
    // being replaced.
    QMutexLocker locker(&m_lock);
    m_info = info;
    startDisplay();
}

void OVGifDisplayLabel::showNextFrame()
{
    QMutexLocker locker(&m_lock);
    // Also true for an empty frame list, which keeps the modulo below from dividing by zero.
    if (m_frame >= m_info.frames.size())
        return;
    setPixmap(QPixmap::fromImage(m_info.frames.at(m_frame)));
    // With 12 frames, frame 11 is followed by (11 + 1) % 12 = 0, the first one again.
    m_frame = (m_frame + 1) % int(m_info.frames.size());
}
