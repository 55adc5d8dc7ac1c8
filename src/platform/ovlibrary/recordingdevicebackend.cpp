#include "recordingdevicebackend.h"

#include <QMutexLocker>

RecordingDeviceBackend::RecordingDeviceBackend(QObject *parent)
    : OVDeviceBackend(parent)
{
}

bool RecordingDeviceBackend::open(const DeviceOpenAddress &address)
{
    if (m_failOpen)
        return false;
    m_address = address;
    m_open = true;
    return true;
}

void RecordingDeviceBackend::close() { m_open = false; }
bool RecordingDeviceBackend::isOpen() const { return m_open; }
void RecordingDeviceBackend::submit(const QList<ImageStruct> &records)
{
    {
        QMutexLocker locker(&m_mutex);
        m_records += records;
    }
    emit submitted(records);
}

void RecordingDeviceBackend::step(OVDeviceStep step, int value, const QByteArray &data)
{
    {
        QMutexLocker locker(&m_mutex);
        m_steps.append({step, value, data});
    }
    emit stepped(step, value, data);
}

QString RecordingDeviceBackend::serialNumber() const { return m_address.serialNumber; }
QString RecordingDeviceBackend::firmwareVersion() const { return m_firmware; }
void RecordingDeviceBackend::setFailOpen(bool fail) { m_failOpen = fail; }
void RecordingDeviceBackend::setFirmwareVersion(const QString &version) { m_firmware = version; }
void RecordingDeviceBackend::pressKey(int location, int state) { emit keyEvent(location, state); }
void RecordingDeviceBackend::readReport(const QByteArray &report) { emit dataRead(report); }

void RecordingDeviceBackend::failConnection(const QString &reason)
{
    m_open = false;
    emit closedOnError(reason);
}

DeviceOpenAddress RecordingDeviceBackend::address() const { return m_address; }
QList<ImageStruct> RecordingDeviceBackend::records() const
{
    QMutexLocker locker(&m_mutex);
    return m_records;
}

QList<RecordingDeviceBackend::Step> RecordingDeviceBackend::steps() const
{
    QMutexLocker locker(&m_mutex);
    return m_steps;
}

void RecordingDeviceBackend::clear()
{
    QMutexLocker locker(&m_mutex);
    m_records.clear();
    m_steps.clear();
}
