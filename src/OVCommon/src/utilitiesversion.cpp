#include "utilities.h"

#include <QStringList>

namespace {
int fieldNumber(const QStringList &fields, int index)
{
    return index < fields.size() ? fields.at(index).toInt() : 0;
}

// (second-to-last, last) field numbers; false with fewer than two fields.
bool rangeKey(const QString &version, QPair<int, int> *key)
{
    const QStringList fields = version.split('.');
    if (fields.size() < 2)
        return false;
    *key = {fields.at(fields.size() - 2).toInt(), fields.last().toInt()};
    return true;
}
}

bool Utilities::haveNewVersion(QString installed, QString offered)
{
    if (installed.isEmpty() || offered.isEmpty())
        return false;
    const QStringList installedFields = installed.split('.');
    const QStringList offeredFields = offered.split('.');
    for (int i = 0; i < 3; ++i) {
        const int offeredNumber = fieldNumber(offeredFields, i);
        const int installedNumber = fieldNumber(installedFields, i);
        if (offeredNumber != installedNumber)
            return offeredNumber > installedNumber;
    }
    const qint64 offeredBuild = offeredFields.size() > 3 ? offeredFields.at(3).toLongLong() : 0;
    if (installedFields.size() > 3)
        return offeredFields.size() > 3 && offeredBuild > installedFields.at(3).toLongLong();
    return offeredBuild > 0;
}

bool Utilities::isVersionInRange(const QString &version, const QString &minimum, const QString &maximum,
                                 bool includeMinimum, bool includeMaximum)
{
    QPair<int, int> versionKey;
    QPair<int, int> minimumKey;
    QPair<int, int> maximumKey;
    if (!rangeKey(version, &versionKey) || !rangeKey(minimum, &minimumKey) || !rangeKey(maximum, &maximumKey))
        return false;
    if (versionKey.first < 0 || minimumKey.first < 0 || maximumKey.first < 0)
        return false;
    const bool aboveMinimum = includeMinimum ? versionKey >= minimumKey : versionKey > minimumKey;
    const bool belowMaximum = includeMaximum ? versionKey <= maximumKey : versionKey < maximumKey;
    return aboveMinimum && belowMaximum;
}
