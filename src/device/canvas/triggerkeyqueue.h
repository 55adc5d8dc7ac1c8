#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQueue>

class OVDevice;
class QTimer;

// Hands simulated key reports to their devices at least the pacing interval apart, from a timer,
// so the GUI thread never waits. Reports beyond the capacity are dropped.
class TriggerKeyQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int pacingMs = 15;
    static constexpr int capacity = 512;

    explicit TriggerKeyQueue(QObject *parent = nullptr);
    // Queues the reports for the device; false when some did not fit.
    bool enqueue(OVDevice *device, const QList<QByteArray> &reports);

private:
    void sendNext();

    struct Report
    {
        QPointer<OVDevice> device;
        QByteArray packet;
    };
    QQueue<Report> m_reports;
    QTimer *m_timer;
    QElapsedTimer m_sinceLastSend;
};
