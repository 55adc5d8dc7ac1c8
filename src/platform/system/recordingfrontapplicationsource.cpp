#include "recordingfrontapplicationsource.h"

bool RecordingFrontApplicationSource::start()
{
    calls << "start";
    return true;
}

void RecordingFrontApplicationSource::stop()
{
    calls << "stop";
}
