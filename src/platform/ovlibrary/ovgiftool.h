#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>

// A decoded GIF: the interval between frames in milliseconds (the first frame's delay) and its frames.
struct GifInfo
{
    int interval = 0;
    QList<QImage> frames;
};
Q_DECLARE_METATYPE(GifInfo)

// Decodes GIF files into their whole frames, on the calling thread or on a worker.
class OVGIFTool : public QObject
{
    Q_OBJECT
public:
    explicit OVGIFTool(QObject *parent = nullptr);
    ~OVGIFTool() override;

    // Every frame, or only the first; empty for a file that is not a readable animation.
    static GifInfo decodeGifInRealTime(const QString &path, bool firstFrameOnly);
    // Decodes on a worker, then sigGifDecodeFinished on this object's thread; a later request replaces
    // an earlier one still running, whose result is dropped.
    void getWorkThreadDecodeGif(const QString &path, bool firstFrameOnly);

signals:
    void sigGifDecodeFinished(const GifInfo &info);

private:
    QFutureWatcher<GifInfo> m_watcher;
};
