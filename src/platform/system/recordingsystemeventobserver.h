#pragma once

#include "systemeventobserver.h"

#include <QStringList>

// Stand-in for tests: records the calls made to it; the test raises the events.
class RecordingSystemEventObserver : public SystemEventObserver
{
    Q_OBJECT
public:
    using SystemEventObserver::SystemEventObserver;

    bool start() override;
    void stop() override;
    void allowSleep() override;

    // "start", "stop", "allowSleep" in call order.
    QStringList calls;
};
