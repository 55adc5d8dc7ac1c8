#include "keyscreenfollow.h"

#include "ovactioncanvaslabel.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <utility>

KeyScreenFollow::KeyScreenFollow(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &KeyScreenFollow::refresh);
    // Back in its loop, the thread refreshes what is due before it waits again: the refresh shares
    // the loop's turn with the repaint it asks for. Loops that only take the events at hand (no wait)
    // leave it to the timer.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_timer.isActive() && m_due.hasExpired()) {
                m_timer.stop();
                refresh();
            }
        });
}

void KeyScreenFollow::request(OVActionCanvasLabel *key)
{
    if (!m_keys.contains(key))
        m_keys.append(key);
    if (m_timer.isActive())
        return;
    const qint64 since = m_sinceRefresh.isValid() ? m_sinceRefresh.elapsed() : qint64(delayMs);
    const int wait = int(std::max<qint64>(0, delayMs - since));
    m_due.setRemainingTime(wait);
    m_timer.start(wait);
}

void KeyScreenFollow::refresh()
{
    m_sinceRefresh.start();
    // A refresh may ask for another one: it waits for the next refresh.
    const QList<QPointer<OVActionCanvasLabel>> keys = std::exchange(m_keys, {});
    for (const QPointer<OVActionCanvasLabel> &key : keys) {
        if (!key)
            continue;
        key->updateThisPixmap();
        emit key->tryToUpdateChoosingLabelPixmap(key);
    }
}
