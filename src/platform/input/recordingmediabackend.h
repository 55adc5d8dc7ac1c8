#pragma once

#include "mediabackend.h"

#include <QList>
#include <QMutex>

// A media back end that keeps the commands sent to it; it can play a missing player.
class RecordingMediaBackend : public MediaBackend
{
public:
    bool send(MediaCommand command) override;

    void setAvailable(bool available);
    QList<MediaCommand> commands() const;

private:
    mutable QMutex m_mutex;
    QList<MediaCommand> m_commands;
    bool m_available = true;
};
