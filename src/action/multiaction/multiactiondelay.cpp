#include "multiactiondelay.h"

#include <climits>

namespace MultiActionDelay {
int parsed(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return 0;
    return value > INT_MAX ? INT_MAX : int(value);
}

int raised(int delay)
{
    if (delay < 0)
        return step;
    return delay > INT_MAX - step ? INT_MAX : delay + step;
}

int lowered(int delay)
{
    return delay > step ? delay - step : 0;
}
}
