#pragma once

#include <QTimer>

// The device view's precise 10 ms clock that paces every animated key of the view; keys find it
// as the view's child named FrameStep::clockName. It ticks only while a key holds it
// (FrameStep::holdClock), so a view without animations costs nothing.
class ViewFrameClock : public QTimer
{
    Q_OBJECT
public:
    explicit ViewFrameClock(QObject *view);
};
