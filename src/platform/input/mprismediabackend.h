#pragma once

#include "mediabackend.h"

#include <QString>

// Media commands to an MPRIS player on the session bus: the one playing, else the first one found.
class MprisMediaBackend : public MediaBackend
{
public:
    bool send(MediaCommand command) override;

private:
    static QString choosePlayer();
};
