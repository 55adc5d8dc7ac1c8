#include "downloadprogress.h"

#include <algorithm>

namespace {
qint64 receivedOf(const DownloadProgress::Amount &amount)
{
    return amount.total > 0 ? std::clamp<qint64>(amount.received, 0, amount.total) : 0;
}
}

int DownloadProgress::percent(const Amount &amount)
{
    return amount.total > 0 ? int(receivedOf(amount) * 100 / amount.total) : 0;
}

int DownloadProgress::overallPercent(const QList<Amount> &amounts)
{
    qint64 received = 0;
    qint64 total = 0;
    for (const Amount &amount : amounts) {
        received += receivedOf(amount);
        total += std::max<qint64>(amount.total, 0);
    }
    return total > 0 ? int(received * 100 / total) : 0;
}
