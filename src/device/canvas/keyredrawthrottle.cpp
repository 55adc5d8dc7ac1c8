/*
 * Runs a key's redraw at once or parks it in the key's entry until the interval is over. One
 * single-shot timer serves all keys: request starts it when idle, and onTimer collects what is
 * due, then rearms for the nearest remaining wait.
 */
#include "keyredrawthrottle.h"

#include "ovactioncanvaslabel.h"

#include <QList>

#include <utility>

KeyRedrawThrottle::KeyRedrawThrottle(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &KeyRedrawThrottle::onTimer);
}

void KeyRedrawThrottle::request(OVActionCanvasLabel *key, std::function<void()> redraw)
{
    Entry &entry = m_keys[key];
    // The table is keyed by address, which a new key can reuse after the old one is destroyed; the
    // cleared QPointer shows this and the entry starts afresh.
    if (entry.key != key) {
        entry = Entry();
        entry.key = key;
    }
    if (entry.last.isValid() && entry.last.elapsed() < intervalMs) {
        entry.pending = std::move(redraw);
        if (!m_timer.isActive())
            m_timer.start(int(intervalMs - entry.last.elapsed()));
        return;
    }
    // Drops an older parked redraw, which would otherwise run after this newer one.
    entry.pending = nullptr;
    entry.last.start();
    redraw();
}

void KeyRedrawThrottle::onTimer()
{
    int nextMs = -1;
    QList<std::function<void()>> due;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        Entry &entry = it.value();
        if (!entry.key) {
            it = m_keys.erase(it);
            continue;
        }
        if (entry.pending) {
            const qint64 waited = entry.last.elapsed();
            if (waited >= intervalMs) {
                due.append(std::exchange(entry.pending, nullptr));
                entry.last.start();
            } else {
                const int remaining = int(intervalMs - waited);
                nextMs = nextMs < 0 ? remaining : qMin(nextMs, remaining);
            }
        }
        ++it;
    }
    // A redraw may ask for another one; the table is not walked while they run.
    for (const std::function<void()> &redraw : std::as_const(due))
        redraw();
    if (nextMs >= 0 && !m_timer.isActive())
        m_timer.start(nextMs);
}
