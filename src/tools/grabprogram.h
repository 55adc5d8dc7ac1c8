#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QThread>

#include <atomic>

// Records one rectangle of the primary screen into a video file, a frame at least every 41 ms,
// until stopRequested is set; optionally every frame cut to the centred ellipse on black.
class grabProgram : public QThread
{
    Q_OBJECT
public:
    grabProgram(QRect captureRect, QString filePath, bool clipEllipse);

    // The picture's centred ellipse, 2 pixels inside its edges, on black (RGB32).
    static QImage clipToEllipse(const QImage &picture, int width, int height);
    // True once run() has written a finished file with at least one frame.
    bool succeeded() const { return m_succeeded; }
    // Frames written by the last run.
    int frameCount() const { return m_frames; }

    std::atomic<bool> stopRequested{false};

protected:
    void run() override;

private:
    QRect captureRect;
    QString filePath;
    bool clipEllipse;
    std::atomic<bool> m_succeeded{false};
    int m_frames = 0;
};
