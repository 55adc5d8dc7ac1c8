#pragma once

#include "frontapplicationsource.h"

#include <QStringList>

// Stand-in for tests: records start and stop; the test emits the front application.
class RecordingFrontApplicationSource : public FrontApplicationSource
{
    Q_OBJECT
public:
    using FrontApplicationSource::FrontApplicationSource;

    bool start() override;
    void stop() override;

    QStringList calls;
};
