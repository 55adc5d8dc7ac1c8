#include "logsettings.h"

#include "configfile.h"

#include <QStringList>
#include <QVariant>

namespace {
constexpr int defaultMegabytes = 100;
}

qint64 LogSettings::maxFolderSize()
{
    return qint64(ConfigFile::positiveValue(QStringLiteral("Logs/MaxFolderSizeMB"), defaultMegabytes)) * 1024 * 1024;
}

QString LogSettings::filterRules()
{
    const QVariant value = ConfigFile::value(QStringLiteral("Logs/Rules"), QString());
    // An INI reader splits a value at commas into a list; rules never hold one.
    const QStringList parts = value.toStringList().join(QLatin1Char(';')).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList rules;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            rules << part.trimmed();
    return rules.join(QLatin1Char('\n'));
}
