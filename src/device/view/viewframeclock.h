#pragma once

#include <QTimer>

// The view's 10 ms clock that paces its animated keys, ticking only while a key holds it (FrameStep::holdClock).
class ViewFrameClock : public QTimer
{
    Q_OBJECT
public:
    // Keys find it as the view's child named FrameStep::clockName.
    explicit ViewFrameClock(QObject *view);
};
