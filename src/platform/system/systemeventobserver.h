#pragma once

#include <QObject>

// Screen lock and unlock, system sleep and wake, as the session reports them.
class SystemEventObserver : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; false (logged) when the source is not available.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // The work before sleep is done: the system may go to sleep now.
    virtual void allowSleep() = 0;

signals:
    void screenLocked();
    void screenUnlocked();
    void systemWillSleep();
    void systemDidWake();
};
