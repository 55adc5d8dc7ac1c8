#include "keyscreenfollow.h"

#include "ovactioncanvaslabel.h"

#include <utility>

KeyScreenFollow::KeyScreenFollow(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &KeyScreenFollow::refresh);
}

void KeyScreenFollow::request(OVActionCanvasLabel *key)
{
    if (!m_keys.contains(key))
        m_keys.append(key);
    if (!m_timer.isActive())
        m_timer.start();
}

void KeyScreenFollow::refresh()
{
    // A refresh may ask for another one: it waits for the next moment.
    const QList<QPointer<OVActionCanvasLabel>> keys = std::exchange(m_keys, {});
    for (const QPointer<OVActionCanvasLabel> &key : keys) {
        if (!key)
            continue;
        key->updateThisPixmap();
        emit key->tryToUpdateChoosingLabelPixmap(key);
    }
}
