#include "changecounters.h"

#include <QHash>

namespace {
QHash<QString, int> &counters()
{
    static QHash<QString, int> table;
    return table;
}
}

void ChangeCounters::bump(const QString &handler)
{
    ++counters()[handler];
}

int ChangeCounters::value(const QString &handler)
{
    return counters().value(handler);
}
