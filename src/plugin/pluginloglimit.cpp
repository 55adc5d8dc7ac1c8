#include "pluginloglimit.h"

#include "pluginlog.h"

#include <limits>

namespace {
constexpr qint64 never = std::numeric_limits<qint64>::max();
}

PluginLogLimit::PluginLogLimit(Clock clock) : m_clock(std::move(clock)), m_endsAt(never)
{
    if (!m_clock) {
        m_elapsed.start();
        m_clock = [this] { return m_elapsed.elapsed(); };
    }
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { endSeconds(m_clock()); });
}

bool PluginLogLimit::admit(const QString &plugin)
{
    const qint64 now = m_clock();
    if (now >= m_endsAt)
        endSeconds(now);
    auto second = m_seconds.find(plugin);
    if (second == m_seconds.end()) {
        second = m_seconds.insert(plugin, Second{now, 0, 0});
        m_endsAt = qMin(m_endsAt, now + secondMs);
    }
    if (second->lines < linesPerSecond) {
        ++second->lines;
        return true;
    }
    // Seconds that started earlier end earlier: a running timer is due first.
    if (second->dropped++ == 0 && !m_timer.isActive())
        m_timer.start(int(second->start + secondMs - now));
    return false;
}

void PluginLogLimit::endSeconds(qint64 now)
{
    m_endsAt = never;
    qint64 countDue = never;
    for (auto second = m_seconds.begin(); second != m_seconds.end();) {
        const qint64 end = second->start + secondMs;
        if (end > now) {
            m_endsAt = qMin(m_endsAt, end);
            if (second->dropped > 0)
                countDue = qMin(countDue, end);
            ++second;
            continue;
        }
        // The count unquoted: the plugin's messages are quoted, so none of them passes for this line.
        if (second->dropped > 0)
            qCInfo(lcPlugin) << "Plugin" << second.key()
                             << qUtf8Printable(QStringLiteral("%1 lines dropped (more than %2 a second)")
                                                   .arg(second->dropped)
                                                   .arg(linesPerSecond));
        second = m_seconds.erase(second);
    }
    if (countDue != never)
        m_timer.start(int(countDue - now));
    else
        m_timer.stop();
}
