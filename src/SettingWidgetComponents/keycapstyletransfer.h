#pragma once

#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QStringList>

#include <atomic>

class OVDevice;

// Writes one keycap style to a keyboard: the write-style command, then for each of the twelve images
// its header and its JPEG, encoded and paced on a pool thread. One transfer at a time. The device is
// held through a guarded pointer that only this object's thread reads, where it is handed each pair,
// so a device that goes (on that thread) is never reached afterwards; the transfer then stops.
class KeycapStyleTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultPacingMs = 400;

    explicit KeycapStyleTransfer(QObject *parent = nullptr);
    ~KeycapStyleTransfer() override;

    // The lock every keycap hand-over to a device holds.
    static QRecursiveMutex &sendLock();
    // The pause after each image pair; tests shorten it.
    static void setPacingMs(int ms);

    bool isRunning() const { return m_running; }
    // Sends the write-style command at once and the images from the pool; false, nothing sent, when
    // a transfer runs already or the device is not open.
    bool start(OVDevice *device, int row, const QStringList &paths);

    // The image at path as the keys take it: turned a quarter clockwise, JPEG at the default
    // quality; empty when it cannot be read.
    static QByteArray keycapJpeg(const QString &path);

signals:
    // After each image pair: (int)(index / 12.0 * 100).
    void progress(int value);
    // The last image was handed over, or the transfer stopped at the image at failedPath (empty
    // when the device went or closed).
    void finished(bool ok, const QString &failedPath);

private:
    void run(int row, QStringList paths);
    // On this object's thread: the pair to the device; false (and the transfer stops) when the device
    // is gone or closed.
    void handOver(int index, int row, const QByteArray &jpeg);
    // On the pool thread: waits until the pair was handed over; false when this object goes meanwhile.
    bool waitForHandOver();

    QPointer<OVDevice> m_device;
    std::atomic_bool m_running{false};
    std::atomic_bool m_stopping{false}; // set by the destructor
    std::atomic_bool m_deviceGone{false};
    QSemaphore m_handedOver;
};
