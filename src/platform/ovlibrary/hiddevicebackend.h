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
// Discarding the waiting records and stopping an upload send nothing: the waiting records are dropped.
//
// Input: a report starting with "KEY" is a key event (byte 3 location, byte 4 state); every
// report is also handed on unchanged as read data.
//
// The firmware version is the USB device release number Linux reports for the interface (bcdDevice),
// read as "V<major>.<minor>.<sub-minor>" ("V2.1.3" for 0x0213, "V25.0.1" for 0x2501); empty when the
// device reports none.
//
// An interface opened with connect method 2 is a wireless receiver: its link is up (linkStatus 1) from
// the open on, and down (0) when the interface goes away, before closedOnError.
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
    // Followed report by report: the maximum is the number of output reports.
    void submitMedia(const QList<ImageStruct> &records) override;
    void step(OVDeviceStep step, int value, const QByteArray &data) override;
    QString serialNumber() const override;
    QString firmwareVersion() const override;

    // The command record the HID device gets for a step; empty for steps handled here.
    static ImageStruct stepRecord(OVDeviceStep step, int value, const QByteArray &data);
    // The firmware text of a USB device release number; empty for 0.
    static QString firmwareText(unsigned short releaseNumber);

private:
    void readLoop();
    void writeLoop();
    void fail(const QString &reason);
    // The record's output reports, and its place in a followed upload.
    struct Queued
    {
        QList<QByteArray> reports;
        bool upload = false;
        int uploadDone = 0;      // progress once the record is written, or before it when byReport
        int uploadTotal = 0;
        bool byReport = false;   // progress counts reports, not records
        bool announces = false;  // the first record of a media upload: it tells the maximum
        int generation = 0;      // the upload it belongs to
    };
    // False when the record was refused.
    bool enqueue(const ImageStruct &record);
    bool enqueue(const ImageStruct &record, Queued place);
    bool enqueueReports(Queued queued);
    // Drops the waiting records; an upload among them fails. Stopping also breaks off the record
    // being written when it belongs to an upload.
    void discardWaiting(bool stopUpload);

    hid_device_ *m_device = nullptr;
    DeviceOpenAddress m_address;
    QString m_firmware;
    int m_reportSize = defaultReportSize;
    std::thread m_reader;
    std::thread m_writer;
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Queued> m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::atomic<int> m_uploadGeneration{0};
    std::atomic<int> m_stoppedGeneration{0};
};
