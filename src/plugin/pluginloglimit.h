#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QTimer>

#include <functional>

// The lines a plugin causes in the program's log (its messages, its error output, the commands of
// its that are refused): a few in each second per plugin, so that a plugin's flood cannot roll the
// program's own lines out of the log folder. The lines past them are counted, and one line says how
// many once that second is over.
class PluginLogLimit
{
public:
    // A plugin's second starts with its first line after the last one ended, and takes this many.
    static constexpr int linesPerSecond = 5;
    static constexpr qint64 secondMs = 1000;

    // Milliseconds on a steady clock; the default is the process's own.
    using Clock = std::function<qint64()>;
    explicit PluginLogLimit(Clock clock = {});

    // True when the plugin's second has room for one more line, which the caller then writes;
    // otherwise the line is counted as dropped.
    bool admit(const QString &plugin);

private:
    struct Second
    {
        qint64 start = 0;
        int lines = 0;
        int dropped = 0;
    };

    // Says how many were dropped in each second that is over by now, forgets those seconds, and
    // wakes for the next one that holds dropped lines.
    void endSeconds(qint64 now);

    Clock m_clock;
    QElapsedTimer m_elapsed;
    QHash<QString, Second> m_seconds;
    // When the first of the seconds ends.
    qint64 m_endsAt;
    QTimer m_timer;
};
