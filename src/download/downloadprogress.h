#pragma once

#include <QList>
#include <QtGlobal>

// How far downloads have come, in whole percent.
namespace DownloadProgress {

struct Amount
{
    qint64 received = 0;
    qint64 total = 0;
};

// One download's share: 0 while its total is not known (0 or less), at most 100.
int percent(const Amount &amount);
// All downloads together: what they received over their known totals; 0 when no total is known.
int overallPercent(const QList<Amount> &amounts);

} // namespace DownloadProgress
