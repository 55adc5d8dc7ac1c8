#include "recordingsystemeventobserver.h"

bool RecordingSystemEventObserver::start()
{
    calls << "start";
    return true;
}

void RecordingSystemEventObserver::stop()
{
    calls << "stop";
}

void RecordingSystemEventObserver::allowSleep()
{
    calls << "allowSleep";
}
