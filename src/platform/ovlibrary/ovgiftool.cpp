/*
 * Reads a GIF frame by frame into a GifInfo, directly or through QtConcurrent, where one watcher
 * brings the result back as a signal.
 */
#include "ovgiftool.h"

#include <QImageReader>
#include <QtConcurrent>

OVGIFTool::OVGIFTool(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<GifInfo>();
    connect(&m_watcher, &QFutureWatcher<GifInfo>::finished, this, [this] {
        // A future that ended without a result has none to hand out, so result() is not called on
        // it.
        if (m_watcher.future().isValid() && m_watcher.future().resultCount() > 0)
            emit sigGifDecodeFinished(m_watcher.result());
    });
}

OVGIFTool::~OVGIFTool()
{
    m_watcher.waitForFinished();
}

GifInfo OVGIFTool::decodeGifInRealTime(const QString &path, bool firstFrameOnly)
{
    GifInfo info;
    QImageReader reader(path);
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        // Read once: frames of 100 and 50 ms give 100.
        if (info.frames.isEmpty())
            info.interval = reader.nextImageDelay();
        info.frames.append(frame);
        if (firstFrameOnly)
            break;
    }
    return info;
}

void OVGIFTool::getWorkThreadDecodeGif(const QString &path, bool firstFrameOnly)
{
    m_watcher.setFuture(QtConcurrent::run([path, firstFrameOnly] { return decodeGifInRealTime(path, firstFrameOnly); }));
}
