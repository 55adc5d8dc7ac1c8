#include "versionrules.h"

#include <QStringList>

#include <limits>

namespace {
constexpr int applicationFields = 4;

// Field index (0-based) of an application version; fields 1 to 3 are 32-bit, field 4 64-bit.
qint64 applicationField(const QStringList &fields, int index)
{
    if (index >= fields.size())
        return 0;
    bool ok = false;
    const qint64 value = index < applicationFields - 1 ? qint64(fields.at(index).toInt(&ok, 10))
                                                       : fields.at(index).toLongLong(&ok, 10);
    return ok ? value : 0;
}

int wholeField(const QStringList &fields, int index)
{
    if (index >= fields.size())
        return 0;
    bool ok = false;
    const int value = fields.at(index).toInt(&ok, 10);
    return ok ? value : 0;
}

QString withoutLeadingV(const QString &version)
{
    return version.startsWith('v') || version.startsWith('V') ? version.mid(1) : version;
}
}

bool VersionRules::needToUpdate3(const QString &newVersion, const QString &oldVersion, int depth)
{
    if (newVersion.isEmpty() || depth <= 0)
        return false;
    const QStringList newer = newVersion.split('.');
    const QStringList older = oldVersion.split('.');
    for (int index = 0; index < applicationFields; ++index) {
        const qint64 a = applicationField(newer, index);
        const qint64 b = applicationField(older, index);
        if (a != b)
            return a > b && index + 1 <= depth;
    }
    return false;
}

bool VersionRules::needToUpdateFirmware(const QString &candidate, const QString &installed)
{
    if (candidate.isEmpty())
        return false;
    const QStringList a = candidate.split('.');
    const QStringList b = installed.split('.');
    for (int index : {2, 3}) {
        const int x = wholeField(a, index);
        const int y = wholeField(b, index);
        if (x != y)
            return x > y;
    }
    return false;
}

QPair<int, QString> VersionRules::parseField(const QString &field)
{
    int digits = 0;
    while (digits < field.size()) {
        const QChar c = field.at(digits);
        if (!(c >= '0' && c <= '9') && !(c.unicode() > 0x7f && c.category() == QChar::Number_DecimalDigit))
            break;
        ++digits;
    }
    qint64 value = 0;
    for (int i = 0; i < digits; ++i) {
        value = value * 10 + field.at(i).digitValue();
        if (value > std::numeric_limits<int>::max()) {
            value = 0;
            break;
        }
    }
    return {int(value), field.mid(digits)};
}

int VersionRules::compareVersion(const QString &a, const QString &b, int firstField)
{
    const QStringList left = withoutLeadingV(a).split('.');
    const QStringList right = withoutLeadingV(b).split('.');
    const int count = int(std::max(left.size(), right.size()));
    for (int index = std::max(firstField, 0); index < count; ++index) {
        const QPair<int, QString> x = parseField(index < left.size() ? left.at(index) : QStringLiteral("0"));
        const QPair<int, QString> y = parseField(index < right.size() ? right.at(index) : QStringLiteral("0"));
        if (x.first != y.first)
            return x.first - y.first;
        const int rest = QString::localeAwareCompare(x.second, y.second);
        if (rest != 0)
            return rest;
    }
    return 0;
}

QString VersionRules::judgeScreenManufacturer(const QString &localVersion)
{
    const QStringList parts = localVersion.split('.');
    if (parts.size() >= 4 && !parts.at(1).isEmpty() && parts.at(1).contains(QLatin1String("_RERO")))
        return QStringLiteral("Version_RERO");
    return QStringLiteral("Version");
}
