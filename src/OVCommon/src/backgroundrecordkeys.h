#pragma once

#include "vediofloatpair.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// The background record's ten video values of an area ("Top", "Bottom" or "Full"), as both forms
// store them: key names with their values, and the placement read back from them (area -1).
namespace BackgroundRecordKeys {
QList<std::pair<QString, qint32>> videoValues(const QString &area, const VedioFloatPair &layout);
VedioFloatPair videoLayout(const QString &area, const std::function<int(const QString &)> &number);
}
