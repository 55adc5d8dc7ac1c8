/*
 * Finds a HID interface, opens it and serves it with two threads. Records and steps are framed
 * into reports on the caller's thread and queued under m_queueMutex; writeLoop() takes them out in
 * order and writes them, while readLoop() emits what the device sends. The device handle, address
 * and report size are set before the threads start, and the handle is closed only after both have
 * been joined. Stop, failure and upload generations are atomics that both sides read without the
 * lock. Many signals are emitted on the worker threads, so receivers must allow for that.
 */
#include "hiddevicebackend.h"

#include "devicecommandpacket.h"
#include "hidenumeration.h"
#include "hidinputreport.h"
#include "hidreportframer.h"
#include "hidtransport.h"
#include "ovlibrarylog.h"

#include <QtEndian>
#include <QtGlobal>

#include <hidapi.h>

namespace {
// Bounds how long the reader takes to notice m_stop, and so how long close() waits for it on a
// quiet device.
constexpr int readTimeoutMs = 100;
constexpr int maxInputReport = 1025;
constexpr int wirelessConnectMethod = 2;
constexpr int linkUp = 1;
constexpr int linkDown = 0;

// A step missing from this list loses its value argument, since stepRecord() then appends only the
// data.
bool stepHasValue(OVDeviceStep step)
{
    return step == OVDeviceStep::ScreenOffTime || step == OVDeviceStep::Brightness
        || step == OVDeviceStep::CalibrationRestart || step == OVDeviceStep::ModeChanged
        || step == OVDeviceStep::ClearKey || step == OVDeviceStep::LogoState;
}

QString wideText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}
}

HidDeviceBackend::HidDeviceBackend(QObject *parent)
    : OVDeviceBackend(parent)
{
}

HidDeviceBackend::~HidDeviceBackend()
{
    close();
}

bool HidDeviceBackend::open(const DeviceOpenAddress &address)
{
    // Ends an earlier session first; assigning to a std::thread that is still joinable would
    // terminate the program.
    close();
    QByteArray path;
    unsigned short releaseNumber = 0;
    hid_device_info *list = HidEnumeration::enumerate(quint16(address.vendorId), quint16(address.productId));
    for (hid_device_info *info = list; info && path.isEmpty(); info = info->next) {
        // An empty serial number, or a usage page or usage of 0, matches any interface; the first
        // entry that passes all three tests wins.
        if (!address.serialNumber.isEmpty() && wideText(info->serial_number) != address.serialNumber)
            continue;
        if (address.usagePage > 0 && info->usage_page != address.usagePage)
            continue;
        if (address.usage > 0 && info->usage != address.usage)
            continue;
        // Copies the path, because the listing's strings are gone once the list is freed below.
        path = info->path;
        releaseNumber = info->release_number;
    }
    HidEnumeration::freeEnumeration(list);
    if (path.isEmpty())
        return false;
    m_device = HidTransport::openPath(path.constData());
    if (!m_device) {
        qCWarning(lcOVLibrary, "Cannot open HID device %s", path.constData());
        return false;
    }
    m_address = address;
    m_firmware = firmwareText(releaseNumber);
    // A report must hold the header and at least one payload byte, so 9 or less falls back to 512.
    m_reportSize = address.reportSize > HidReportFramer::headerSize ? address.reportSize : defaultReportSize;
    // Both flags must be reset before the threads start, or the loops would see the last session's
    // stop and return at once.
    m_stop = false;
    m_failed = false;
    m_reader = std::thread(&HidDeviceBackend::readLoop, this);
    m_writer = std::thread(&HidDeviceBackend::writeLoop, this);
    if (address.connectMethod == wirelessConnectMethod)
        emit linkStatus(linkUp);
    return true;
}

void HidDeviceBackend::close()
{
    // After an I/O error m_device is still set, so close() is still needed to join the threads and
    // release the handle. It must not run on either worker thread, as a thread cannot join itself.
    if (!m_device)
        return;
    {
        // Setting m_stop under the lock keeps the writer from testing its wait condition just
        // before the change and then sleeping through the notification.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stop = true;
        m_queue.clear();
    }
    m_queueChanged.notify_all();
    if (m_reader.joinable())
        m_reader.join();
    if (m_writer.joinable())
        m_writer.join();
    HidTransport::close(m_device);
    m_device = nullptr;
}

bool HidDeviceBackend::isOpen() const
{
    return m_device && !m_failed;
}

void HidDeviceBackend::submit(const QList<ImageStruct> &records)
{
    for (const ImageStruct &record : records)
        enqueue(record);
}

void HidDeviceBackend::submitUpload(const QList<ImageStruct> &records)
{
    const int total = int(records.size());
    // Each upload gets a higher number, starting at 1. Stopping stores the latest number, which
    // ends that upload and older ones but lets later ones through.
    const int generation = ++m_uploadGeneration;
    for (int index = 0; index < total; ++index) {
        Queued place;
        place.upload = true;
        place.generation = generation;
        place.uploadDone = index + 1;
        place.uploadTotal = total;
        if (!enqueue(records.at(index), place)) {
            emit uploadFailed(QStringLiteral("the device took no more records"));
            return;
        }
    }
}

void HidDeviceBackend::submitMedia(const QList<ImageStruct> &records)
{
    QList<QList<QByteArray>> framed;
    int total = 0;
    for (const ImageStruct &record : records) {
        // All records are framed before any is queued: the total is known for the first progress
        // signal, and one oversized record turns down the whole upload with nothing sent.
        framed.append(HidReportFramer::frame(record, m_reportSize, quint8(m_address.reportId)));
        if (framed.last().isEmpty()) {
            emit uploadExceeded();
            return;
        }
        total += int(framed.last().size());
    }
    int done = 0;
    const int generation = ++m_uploadGeneration;
    for (qsizetype index = 0; index < framed.size(); ++index) {
        Queued queued;
        queued.generation = generation;
        queued.reports = framed.at(index);
        queued.upload = true;
        // Reports that come before this record: with records of 3 and 5 reports the total is 8,
        // and the second record starts at 3.
        queued.uploadDone = done;
        queued.uploadTotal = total;
        queued.byReport = true;
        queued.announces = index == 0;
        done += int(queued.reports.size());
        if (!enqueueReports(std::move(queued))) {
            emit uploadFailed(QStringLiteral("the device took no more records"));
            return;
        }
    }
}

void HidDeviceBackend::step(OVDeviceStep step, int value, const QByteArray &data)
{
    if (step == OVDeviceStep::DiscardWaiting || step == OVDeviceStep::StopUpload) {
        discardWaiting(step == OVDeviceStep::StopUpload);
        return;
    }
    enqueue(stepRecord(step, value, data));
}

void HidDeviceBackend::discardWaiting(bool stopUpload)
{
    // Stored before the queue is emptied, so a writer in the middle of an upload record breaks off
    // at its next report. A plain discard lets that record finish.
    if (stopUpload)
        m_stoppedGeneration = m_uploadGeneration.load();
    bool uploadDropped = false;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        for (const Queued &queued : m_queue)
            uploadDropped = uploadDropped || queued.upload;
        m_queue.clear();
    }
    if (uploadDropped)
        emit uploadFailed(QStringLiteral("the upload was stopped"));
}

ImageStruct HidDeviceBackend::stepRecord(OVDeviceStep step, int value, const QByteArray &data)
{
    QByteArray packet = DeviceCommandPacket::make(OVDeviceBackend::stepName(step));
    if (stepHasValue(step)) {
        uchar bytes[4];
        // A value of 300 becomes 00 00 01 2C; a negative one is sent as two's complement.
        qToBigEndian<quint32>(quint32(value), bytes);
        packet.append(reinterpret_cast<const char *>(bytes), 4);
    }
    packet += data;
    return ImageStruct::command(packet);
}

bool HidDeviceBackend::enqueue(const ImageStruct &record)
{
    return enqueue(record, Queued());
}

bool HidDeviceBackend::enqueue(const ImageStruct &record, Queued place)
{
    if (!isOpen())
        return false;
    place.reports = HidReportFramer::frame(record, m_reportSize, quint8(m_address.reportId));
    // Even an empty payload yields one report, so an empty list means the record was refused.
    if (place.reports.isEmpty()) {
        qCWarning(lcOVLibrary, "Refused a device record of %lld bytes: a record holds at most %d.",
                 qlonglong(record.payload.size()), HidReportFramer::maxPayload(m_reportSize));
        return false;
    }
    return enqueueReports(std::move(place));
}

bool HidDeviceBackend::enqueueReports(Queued queued)
{
    // Checked here as well because submitMedia() comes straight to this method with reports it
    // framed itself.
    if (!isOpen())
        return false;
    bool full = false;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // The limit counts records, not reports, so one large media record takes a single place.
        full = m_queue.size() >= size_t(maxQueuedRecords);
        if (!full)
            m_queue.push_back(std::move(queued));
    }
    // Outside the lock: a receiver may discard the waiting records at once.
    if (full)
        emit tooMuchDataWaiting();
    else
        m_queueChanged.notify_one();
    return !full;
}

QString HidDeviceBackend::serialNumber() const
{
    return m_address.serialNumber;
}

QString HidDeviceBackend::firmwareVersion() const
{
    return m_firmware;
}

QString HidDeviceBackend::firmwareText(unsigned short releaseNumber)
{
    if (releaseNumber == 0)
        return {};
    // Binary-coded decimal: two digits of major version, one of minor, one of sub-minor.
    const auto digit = [releaseNumber](int shift) {
        // Base 16 keeps a nibble above 9 to one character: 0x021A reads "V2.1.A".
        return QString::number((releaseNumber >> shift) & 0xF, 16).toUpper();
    };
    // For 0x1234 the major version is 1 * 10 + 2 = 12, giving "V12.3.4".
    const int major = ((releaseNumber >> 12) & 0xF) * 10 + ((releaseNumber >> 8) & 0xF);
    return QStringLiteral("V%1.%2.%3").arg(major).arg(digit(4), digit(0));
}

void HidDeviceBackend::readLoop()
{
    // Input reports may be longer than our output reports; a short buffer would cut them.
    QByteArray buffer(qMax(m_reportSize + 1, maxInputReport), '\0');
    while (!m_stop) {
        const int read = HidTransport::readTimeout(m_device, reinterpret_cast<unsigned char *>(buffer.data()),
                                                   size_t(buffer.size()), readTimeoutMs);
        if (read < 0) {
            fail(wideText(HidTransport::error(m_device)));
            return;
        }
        // Zero means the timeout passed without a report; going round again checks m_stop.
        if (read == 0)
            continue;
        const QByteArray report = buffer.left(read);
        int code = 0, state = 0;
        if (HidInputReport::readKey(report, code, state))
            emit keyEvent(code, state);
        emit dataRead(report);
    }
}

void HidDeviceBackend::writeLoop()
{
    while (true) {
        Queued queued;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueChanged.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            // The record is moved out under the lock and written without it, so callers can go on
            // queueing during slow writes.
            queued = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (queued.announces)
            emit uploadStarted(queued.uploadTotal);
        // Media progress is told about a hundred times over the whole upload.
        const int stride = qMax(1, queued.uploadTotal / 100);
        int written = queued.uploadDone;
        for (const QByteArray &report : std::as_const(queued.reports)) {
            // Tested before each report, so closing does not wait for the rest of a long record.
            if (m_stop)
                return;
            if (queued.upload && queued.generation <= m_stoppedGeneration) {
                emit uploadFailed(QStringLiteral("the upload was stopped"));
                // Leaves only this record; the thread goes on with the queue.
                break;
            }
            if (HidTransport::write(m_device, reinterpret_cast<const unsigned char *>(report.constData()),
                                    size_t(report.size())) < 0) {
                if (queued.upload)
                    emit uploadFailed(wideText(HidTransport::error(m_device)));
                fail(wideText(HidTransport::error(m_device)));
                return;
            }
            ++written;
            // With 350 reports the stride is 3, so progress is told at 3, 6 and so on up to 348;
            // the second test adds the final 350. Below 200 reports each one is told.
            if (queued.byReport && (written % stride == 0 || written == queued.uploadTotal))
                emit uploadProgress(written, queued.uploadTotal);
        }
        if (queued.upload && !queued.byReport && queued.generation > m_stoppedGeneration)
            emit uploadProgress(queued.uploadDone, queued.uploadTotal);
    }
}

void HidDeviceBackend::fail(const QString &reason)
{
    // Both threads can fail at about the same time; the exchange lets only the first one announce
    // it. The handle stays open for close() to release.
    if (m_failed.exchange(true))
        return;
    m_stop = true;
    m_queueChanged.notify_all();
    if (m_address.connectMethod == wirelessConnectMethod)
        emit linkStatus(linkDown);
    emit closedOnError(reason.isEmpty() ? QStringLiteral("HID I/O error") : reason);
}
