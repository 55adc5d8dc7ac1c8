#pragma once

#include "actiondata.h"

// The key's action record: its action, states, settings and multi-action items.
class KeyData
{
public:
    ActionData action;
};
