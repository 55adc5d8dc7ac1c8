#pragma once

#include "ovdevicebackend.h"

#include <QMutex>

#include <atomic>

// A device back end that keeps every record and step handed to it (from any thread); tests press
// its keys.
class RecordingDeviceBackend : public OVDeviceBackend
{
    Q_OBJECT
public:
    struct Step
    {
        OVDeviceStep step;
        int value;
        QByteArray data;
    };

    explicit RecordingDeviceBackend(QObject *parent = nullptr);

    bool open(const DeviceOpenAddress &address) override;
    void close() override;
    bool isOpen() const override;
    void submit(const QList<ImageStruct> &records) override;
    void step(OVDeviceStep step, int value, const QByteArray &data) override;
    QString serialNumber() const override;
    QString firmwareVersion() const override;

    void setFailOpen(bool fail);
    void setFirmwareVersion(const QString &version);
    void pressKey(int location, int state);
    // Hands a report to the device as if it had read it.
    void readReport(const QByteArray &report);
    void failConnection(const QString &reason);

    DeviceOpenAddress address() const;
    QList<ImageStruct> records() const;
    QList<Step> steps() const;
    void clear();

signals:
    // Each hand-over, as it is kept.
    void submitted(const QList<ImageStruct> &records);
    void stepped(OVDeviceStep step, int value, const QByteArray &data);

private:
    DeviceOpenAddress m_address;
    mutable QMutex m_mutex;
    QList<ImageStruct> m_records;
    QList<Step> m_steps;
    QString m_firmware;
    std::atomic_bool m_open{false};
    bool m_failOpen = false;
};
