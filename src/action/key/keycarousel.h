#pragma once

#include <QSize>

#include <functional>

class OVActionCanvasLabel;
class QTimer;

// The carousel's display: every "StepTime" the key shows its next item, on a timer the device view starts and stops.
class KeyCarousel
{
public:
    // imageSize: the size of the key's device picture, which a step's item picture is fitted to.
    KeyCarousel(OVActionCanvasLabel &key, std::function<QSize()> imageSize);
    ~KeyCarousel();

    // The timer, made stopped with the "StepTime" interval (a new one replaces the old).
    void makeTimer();
    bool isRunning() const;
    void startTimer();
    void stopTimer();
    // Stops and deletes the timer; whether the key has one.
    void releaseTimer();
    bool hasTimer() const;
    // Makes the timer anew and starts it, after a move, swap or paste.
    void restart();
    // The item a carousel press runs: the one shown last, item 0 before the first step.
    int shownItem() const;
    // The position of the next item to show; 0 before the first step.
    int position() const { return m_position; }

private:
    // One step: the next item's picture to the device.
    void step();

    OVActionCanvasLabel &m_key;
    std::function<QSize()> m_imageSize;
    int m_position = 0;
    QTimer *m_timer = nullptr;
};
