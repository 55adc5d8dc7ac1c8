#pragma once

#include "runningapplication.h"

#include <QObject>

// Reports the application whose window is in front whenever it changes.
class FrontApplicationSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; false (logged) when the source is not available.
    virtual bool start() = 0;
    virtual void stop() = 0;

signals:
    void frontApplicationChanged(const RunningApplication &application);
};
