#include "triggerkeyqueue.h"

#include "imagestruct.h"
#include "ovdevice.h"

#include <QTimer>

TriggerKeyQueue::TriggerKeyQueue(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TriggerKeyQueue::sendNext);
}

bool TriggerKeyQueue::enqueue(OVDevice *device, const QList<QByteArray> &reports)
{
    bool all = true;
    for (const QByteArray &packet : reports) {
        if (m_reports.size() >= capacity) {
            all = false;
            break;
        }
        m_reports.enqueue({device, packet});
    }
    if (!m_timer->isActive()) {
        const qint64 elapsed = m_sinceLastSend.isValid() ? m_sinceLastSend.elapsed() : pacingMs;
        m_timer->start(int(qMax<qint64>(0, pacingMs - elapsed)));
    }
    return all;
}

void TriggerKeyQueue::sendNext()
{
    // A report whose device is gone or closed is skipped without a pause.
    while (!m_reports.isEmpty()) {
        const Report report = m_reports.dequeue();
        if (!report.device || !report.device->isHidDeviceOpen())
            continue;
        ImageStruct record = ImageStruct::command(report.packet);
        report.device->sendSingleData(record, false);
        m_sinceLastSend.start();
        break;
    }
    if (!m_reports.isEmpty())
        m_timer->start(pacingMs);
}
