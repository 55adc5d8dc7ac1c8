#pragma once

#include <QTimer>

// The device view's precise 10 ms clock that paces every animated key of the view; keys find it
// as the view's child named FrameStep::clockName.
class ViewFrameClock : public QTimer
{
    Q_OBJECT
public:
    // Starts ticking at once.
    explicit ViewFrameClock(QObject *view);
};
