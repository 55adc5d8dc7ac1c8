/*
 * Encodes frames into a MOV in memory: an empty path selects the writer's memory mode, and
 * takeBytes follows the trailer.
 */
#include "memmov.h"

#include "mjpegmovwriter.h"

namespace Transcode {

QByteArray framesToMemMov(const QList<GifFrame> &frames)
{
    if (frames.isEmpty())
        return {};
    MjpegMovWriter writer;
    if (!writer.open(QString(), frames.first().image.size(), {{1, 1000}, {1000, 1}, 1000}))
        return {};
    if (!writer.writeTimedFrames(frames, shortestFrameDelay))
        return {};
    return writer.takeBytes();
}

}
