#pragma once

#include "ovdevicebackend.h"

#include <QHash>
#include <QMutex>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// A device back end that keeps every record (unless told not to) and step handed to it (from any
// thread); tests press its keys and script how it answers media uploads.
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

    // How the device answers each media upload, from a thread of its own: the maximum, the progress
    // steps paceMs apart, then the end. A maximum of 0 stands for the number of records handed over.
    struct UploadScript
    {
        enum End { Finished, Error, Exceeded, Hold };
        int maximum = 0;
        QList<int> steps;
        End end = Finished;
        int paceMs = 0;

        // "MAX:STEPS:END[:PACE]", STEPS a range "1-9", a list "2;5" or "-" for none, END one of
        // "finished", "error", "exceeded" and "hold" (nothing more is told); nothing when malformed.
        static std::optional<UploadScript> parse(const QString &text);
    };
    static inline const QString scriptedError = QStringLiteral("the device refused the file");

    explicit RecordingDeviceBackend(QObject *parent = nullptr);
    ~RecordingDeviceBackend() override;

    bool open(const DeviceOpenAddress &address) override;
    void close() override;
    bool isOpen() const override;
    void submit(const QList<ImageStruct> &records) override;
    void submitMedia(const QList<ImageStruct> &records) override;
    void step(OVDeviceStep step, int value, const QByteArray &data) override;
    QString serialNumber() const override;
    QString firmwareVersion() const override;

    void setFailOpen(bool fail);
    // Whether the device takes the pictures it is offered (takePicture); the ones taken are counted.
    void setTakesPictures(bool takes);
    int takenPictures() const;
    bool takePicture(const QImage &picture) override;
    void setFirmwareVersion(const QString &version);
    // The firmware text each serial number reports, where none was set for every device.
    void setFirmwareVersions(const QHash<QString, QString> &bySerialNumber);
    void setUploadScript(const UploadScript &script);
    void pressKey(int location, int state);
    // Hands a report to the device as if it had read it.
    void readReport(const QByteArray &report);
    // The device's wireless link behind this interface went up (1) or down (other values).
    void reportLinkStatus(int status);
    void failConnection(const QString &reason);

    DeviceOpenAddress address() const;
    QList<ImageStruct> records() const;
    QList<Step> steps() const;
    void clear();
    // Whether the records are kept for records() (by default): a back end whose hand-overs are
    // written elsewhere as they come keeps none, or a playing video would fill the memory.
    void setKeepsRecords(bool keeps);

signals:
    // The device was opened.
    void opened();
    // Each hand-over, as it is kept, and when it was handed over (microseconds of the system's
    // monotonic clock, taken on the handing thread).
    void submitted(const QList<ImageStruct> &records, qint64 handedMicroseconds);
    void stepped(OVDeviceStep step, int value, const QByteArray &data);

private:
    void answerUpload(UploadScript script);
    void stopAnswering();

    DeviceOpenAddress m_address;
    mutable QMutex m_mutex;
    QList<ImageStruct> m_records;
    bool m_keepsRecords = true;
    QList<Step> m_steps;
    QString m_firmware;
    QHash<QString, QString> m_firmwareBySerial;
    UploadScript m_uploadScript;
    std::atomic_bool m_open{false};
    bool m_failOpen = false;
    std::atomic_bool m_takesPictures{false};
    std::atomic_int m_takenPictures{0};
    std::thread m_answerer;
    std::mutex m_answerMutex;
    std::condition_variable m_answerWake;
    std::atomic<bool> m_stopAnswer{false};
};
