/*
 * Wraps one VideoFrames decoder, which openFile replaces, the other methods read and the
 * destructor releases.
 */
#include "ovfrostelvideoframenumber.h"

VideoDecoder::~VideoDecoder() { VideoFrames::DestroyVideoDecode(m_decoder); }

bool VideoDecoder::openFile(const QString &path)
{
    VideoFrames::DestroyVideoDecode(m_decoder);
    return VideoFrames::openPreview(path, m_decoder);
}

QImage VideoDecoder::getFrame(qint64 frameNumber, bool counting)
{
    return VideoFrames::frameAt(m_decoder, frameNumber, counting);
}

qint64 VideoDecoder::frameCount() const
{
    // A negative count is reported as 0, so callers need no separate error case.
    return isOpen() ? qMax<qint64>(VideoFrames::frameCount(m_decoder.format, m_decoder.stream), 0) : 0;
}

bool VideoDecoder::isOpen() const { return m_decoder.format && m_decoder.stream >= 0; }
