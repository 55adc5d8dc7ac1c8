/*
 * Two threads share the work: start() sends the write command on the caller's thread, run()
 * encodes the images on the global pool, and handOver() is queued back to the object's own thread,
 * where the device is used. The semaphore m_handedOver makes the pool wait for each hand-over
 * before it pauses and encodes the next image, so the pairs keep the order of paths. The object's
 * thread needs a running event loop, or the queued hand-overs do not run.
 */
#include "keycapstyletransfer.h"

#include "devicecommandpacket.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "settingswindowlog.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QThread>
#include <QThreadPool>
#include <QTransform>

namespace {
std::atomic_int &pacing()
{
    static std::atomic_int ms{KeycapStyleTransfer::defaultPacingMs};
    return ms;
}
}

KeycapStyleTransfer::KeycapStyleTransfer(QObject *parent)
    : QObject(parent)
{
}

// The pool's task holds a pointer to this object: it stops at its next step and is waited for.
KeycapStyleTransfer::~KeycapStyleTransfer()
{
    m_stopping = true;
    while (m_running)
        QThread::msleep(5);
}

QRecursiveMutex &KeycapStyleTransfer::sendLock()
{
    static QRecursiveMutex lock;
    return lock;
}

void KeycapStyleTransfer::setPacingMs(int ms)
{
    pacing() = ms;
}

QByteArray KeycapStyleTransfer::keycapJpeg(const QString &path)
{
    // An unreadable file gives a null image and rotating that gives null again, so one check after
    // the rotation is enough.
    const QImage image = QImage(path).transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    if (image.isNull())
        return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return jpeg;
}

bool KeycapStyleTransfer::start(OVDevice *device, int row, const QStringList &paths)
{
    // The exchange comes last so that a missing or closed device leaves m_running untouched; it
    // tests and claims the flag in one step.
    if (!device || !device->isHidDeviceOpen() || m_running.exchange(true))
        return false;
    {
        QMutexLocker locker(&sendLock());
        ImageStruct record = ImageStruct::command(DeviceCommandPacket::writeKeycapStyle(row));
        device->sendSingleData(record, false);
    }
    m_device = device;
    m_deviceGone = false;
    // Drains left-over permits, so that the first wait matches the first image of this transfer.
    m_handedOver.acquire(m_handedOver.available());
    QThreadPool::globalInstance()->start([this, row, paths] { run(row, paths); });
    return true;
}

void KeycapStyleTransfer::run(int row, QStringList paths)
{
    QString failedPath;
    bool ok = true;
    for (int index = 0; index < paths.size(); ++index) {
        const QByteArray jpeg = keycapJpeg(paths.at(index));
        if (jpeg.isEmpty()) {
            qCCritical(lcSettingsWindow) << "operator()" << ": pixmap is not exists." << paths.at(index);
            failedPath = paths.at(index);
            ok = false;
            break;
        }
        QMetaObject::invokeMethod(this, [this, index, row, jpeg] { handOver(index, row, jpeg); }, Qt::QueuedConnection);
        if (!waitForHandOver())
            break;
        if (m_deviceGone) {
            ok = false;
            break;
        }
        QThread::msleep(ulong(pacing().load()));
        // The divisor is 12 whatever the size of paths: index 3 gives 25, and index 11, the last
        // of twelve, gives 91.
        emit progress(int(index / 12.0 * 100));
    }
    if (!m_stopping)
        emit finished(ok, failedPath);
    // This must stay the last access to the object: once the flag is false, the destructor may
    // return.
    m_running = false;
}

void KeycapStyleTransfer::handOver(int index, int row, const QByteArray &jpeg)
{
    QMutexLocker locker(&sendLock());
    if (!m_device || !m_device->isHidDeviceOpen()) {
        m_deviceGone = true;
    } else {
        ImageStruct record =
            ImageStruct::command(DeviceCommandPacket::keycapImageHeader(index, quint32(jpeg.size()), row));
        record.location = row;
        QList<ImageStruct> header{record};
        m_device->sendDataList(header, false);
        record.payload = jpeg;
        QList<ImageStruct> data{record};
        m_device->sendDataList(data, false);
    }
    // Released on the closed-device path too, or run() would keep waiting; it reads m_deviceGone
    // only after this.
    m_handedOver.release();
}

bool KeycapStyleTransfer::waitForHandOver()
{
    constexpr int stepMs = 10;
    // Waits in short steps because the destructor blocks the thread that would run handOver(), so
    // the release may not come and m_stopping has to be polled.
    while (!m_handedOver.tryAcquire(1, stepMs)) {
        if (m_stopping)
            return false;
    }
    return true;
}
