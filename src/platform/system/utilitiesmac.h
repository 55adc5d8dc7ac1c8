#pragma once

#include <QString>

// Whether an application named by a plugin manifest is running, answered from /proc.
class UtilitiesMac
{
public:
    // The identifier matches a process whose executable or first argument has that file name, or,
    // for a reverse-domain identifier ("com.example.app"), its last part; case is ignored.
    static bool applicationIsLaunched(const QString &application);
    static bool processMatches(const QString &application, const QString &executable, const QString &firstArgument);
};
