#pragma once

#include "ovgiftool.h"

#include <QLabel>
#include <QRecursiveMutex>
#include <QTimer>

// Plays a GIF in a label: decoded on a worker, then its frames shown one after another, over and
// over. Until then it shows whatever text its owner set.
class OVGifDisplayLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OVGifDisplayLabel(QWidget *parent = nullptr);
    ~OVGifDisplayLabel() override;

    // A ".gif" file (as written) that reads as an animation: its first picture at once, its frames
    // once decoded. False, and nothing changes, for any other path.
    bool setGifSource(const QString &path);
    void setGifInfo(const GifInfo &info);
    // Plays from the first frame, when there are frames and an interval.
    void startDisplay();
    // Stops and leaves the label blank.
    void stopDisplay();

private:
    void onDecoded(const GifInfo &info);
    void showNextFrame();

    QString m_source;
    GifInfo m_info;
    OVGIFTool *m_decoder;
    QTimer *m_timer;
    int m_frame = 0;
    QRecursiveMutex m_lock;
};
