#pragma once

#include "ovdevicebackend.h"

#include <QList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct hid_device_;

// The device back end on hidraw through hidapi: one read thread, one write thread with a bounded queue.
//
// Output: every record and command goes through HidReportFramer (its header is described there).
// Device steps are command records (type 15) whose payload is "CRT", two zero bytes, the step's
// name in capitals and, for steps with a value, that value as 4 bytes big-endian, then their data.
//
// Input: a report starting with "KEY" is a key event (byte 3 location, byte 4 state); every
// report is also handed on unchanged as read data.
//
// The first read or write error closes the device and emits closedOnError once.
class HidDeviceBackend : public OVDeviceBackend
{
    Q_OBJECT
public:
    static constexpr int defaultReportSize = 512;
    static constexpr int maxQueuedRecords = 512;

    explicit HidDeviceBackend(QObject *parent = nullptr);
    ~HidDeviceBackend() override;

    bool open(const DeviceOpenAddress &address) override;
    void close() override;
    bool isOpen() const override;
    void submit(const QList<ImageStruct> &records) override;
    void submitUpload(const QList<ImageStruct> &records) override;
    void step(OVDeviceStep step, int value, const QByteArray &data) override;
    QString serialNumber() const override;
    QString firmwareVersion() const override;

    // The command record the HID device gets for a step; empty for steps handled here.
    static ImageStruct stepRecord(OVDeviceStep step, int value, const QByteArray &data);

private:
    void readLoop();
    void writeLoop();
    void fail(const QString &reason);
    // The record's output reports, and its place in an upload (index -1: not part of one).
    struct Queued
    {
        QList<QByteArray> reports;
        int uploadIndex = -1;
        int uploadTotal = 0;
    };
    // False when the record was refused.
    bool enqueue(const ImageStruct &record, int uploadIndex = -1, int uploadTotal = 0);

    hid_device_ *m_device = nullptr;
    DeviceOpenAddress m_address;
    int m_reportSize = defaultReportSize;
    std::thread m_reader;
    std::thread m_writer;
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Queued> m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
};
