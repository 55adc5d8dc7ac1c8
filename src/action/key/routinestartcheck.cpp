/*
 * Keeps one process-wide check in a function-local static, built on first use, so it can be
 * installed during static initialisation too.
 */
#include "routinestartcheck.h"

namespace {
RoutineStartCheck::Check &installed()
{
    static RoutineStartCheck::Check check;
    return check;
}
}

void RoutineStartCheck::install(Check check)
{
    installed() = std::move(check);
}

bool RoutineStartCheck::isInstalled()
{
    return bool(installed());
}

bool RoutineStartCheck::allows(OVActionCanvasLabel *key)
{
    return !installed() || installed()(key);
}
