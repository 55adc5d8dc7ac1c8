#pragma once

#include <QMetaType>

// An output state that carries nothing.
class OBSOutputState
{
public:
    OBSOutputState() = default;
};

Q_DECLARE_METATYPE(OBSOutputState)
