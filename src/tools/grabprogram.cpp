/*
 * Grabs the rectangle again and again on its own thread and feeds the pictures to a recorder that
 * lives inside run(). Another thread ends the loop through stopRequested, which is looked at after
 * each frame.
 */
#include "grabprogram.h"

#include "mp4recorder.h"
#include "screencapturer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {
// 1000 / 24 is 41.67, cut to whole milliseconds.
constexpr int framePeriodMs = 41;
constexpr int framesPerSecond = 24;
}

grabProgram::grabProgram(QRect captureRect, QString filePath, bool clipEllipse)
    : captureRect(captureRect), filePath(std::move(filePath)), clipEllipse(clipEllipse)
{
}

QImage grabProgram::clipToEllipse(const QImage &picture, int width, int height)
{
    // RGB32 is the format MP4Recorder::addFrame accepts.
    QImage clipped(picture.size(), QImage::Format_RGB32);
    clipped.fill(Qt::black);
    QPainter painter(&clipped);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ellipse;
    // A 200 × 100 picture with the same width and height gets an ellipse of 196 × 96 at (2, 2).
    ellipse.addEllipse(QRectF((picture.width() - width) / 2 + 2, (picture.height() - height) / 2 + 2, width - 4,
                              height - 4));
    painter.setClipPath(ellipse, Qt::ReplaceClip);
    painter.drawImage(0, 0, picture);
    painter.end();
    return clipped;
}

void grabProgram::run()
{
    m_succeeded = false;
    m_frames = 0;
    if (!QGuiApplication::primaryScreen())
        return;
    const int width = captureRect.right() - captureRect.left() + 1;
    const int height = captureRect.bottom() - captureRect.top() + 1;
    MP4Recorder recorder;
    if (!recorder.initialize(filePath, width, height, framesPerSecond))
        return;
    const QRect region(captureRect.topLeft(), QSize(width, height));
    // The flag is checked after the body, so a stop requested early still leaves one try at a
    // frame.
    do {
        QElapsedTimer timer;
        timer.start();
        QImage picture = ScreenCapturer::grabRegion(region);
        if (clipEllipse && !picture.isNull())
            picture = clipToEllipse(picture, width, height);
        // A failed grab or a refused picture is not counted, and the recording goes on.
        if (recorder.addFrame(picture))
            ++m_frames;
        // Only the rest of the period is slept: 15 ms of work leaves 26, while 50 ms goes straight
        // on to the next frame.
        const qint64 left = framePeriodMs - timer.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
    } while (!stopRequested);
    recorder.finalize();
    // Set after finalize(), so that a caller who sees true finds the recorder already done with
    // the file.
    m_succeeded = m_frames > 0;
}
