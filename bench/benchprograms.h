#pragma once

#include <QString>
#include <QStringList>

// The programs a bench compares in turns, named on its command line from argument `first` on (builds of
// other commits), or `fallback` when none is named.
inline QStringList programsFromArguments(int argc, char *argv[], int first, const QString &fallback)
{
    QStringList programs;
    for (int i = first; i < argc; ++i)
        programs << QString::fromLocal8Bit(argv[i]);
    if (programs.isEmpty())
        programs << fallback;
    return programs;
}
