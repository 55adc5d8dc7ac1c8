#include "keyscreenfollow.h"

#include "ovactioncanvaslabel.h"

#include <algorithm>
#include <utility>

KeyScreenFollow::KeyScreenFollow(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &KeyScreenFollow::refresh);
}

void KeyScreenFollow::request(OVActionCanvasLabel *key)
{
    if (!m_keys.contains(key))
        m_keys.append(key);
    if (m_timer.isActive())
        return;
    const qint64 since = m_sinceRefresh.isValid() ? m_sinceRefresh.elapsed() : qint64(delayMs);
    m_timer.start(int(std::max<qint64>(0, delayMs - since)));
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
