/*
 * Keeps what is handed to it, announces it by signal, and plays a scripted answer to media
 * uploads. submitMedia records like submit and then starts a thread that runs answerUpload; a new
 * upload, a close, a failed connection, a StopUpload step and destruction end that thread through
 * stopAnswering. Records and steps are guarded by m_mutex, while m_answerMutex serves only the
 * waiting and waking of the answering thread.
 */
#include "recordingdevicebackend.h"

#include <QMutexLocker>

#include <chrono>
#include <ctime>

// Splits at colons and gives up on the first bad field. For example "0:1-3:finished:50" gives
// maximum 0, steps 1, 2 and 3, the end Finished and a pace of 50 ms.
std::optional<RecordingDeviceBackend::UploadScript> RecordingDeviceBackend::UploadScript::parse(const QString &text)
{
    const QStringList fields = text.split(':');
    if (fields.size() != 3 && fields.size() != 4)
        return std::nullopt;
    UploadScript script;
    bool ok = false;
    script.maximum = fields[0].toInt(&ok);
    if (!ok || script.maximum < 0)
        return std::nullopt;
    if (fields[1] != QLatin1String("-")) {
        const QStringList range = fields[1].split('-');
        if (range.size() == 2) {
            bool firstOk = false;
            bool lastOk = false;
            const int first = range[0].toInt(&firstOk);
            const int last = range[1].toInt(&lastOk);
            if (!firstOk || !lastOk || last < first)
                return std::nullopt;
            for (int value = first; value <= last; ++value)
                script.steps.append(value);
        } else {
            // Also takes a single number, as "7" holds no dash. Something like "1-2-3" lands here
            // too and fails in toInt.
            for (const QString &value : fields[1].split(';')) {
                script.steps.append(value.toInt(&ok));
                if (!ok)
                    return std::nullopt;
            }
        }
    }
    static const QHash<QString, End> ends{
        {"finished", Finished}, {"error", Error}, {"exceeded", Exceeded}, {"hold", Hold}};
    const auto end = ends.constFind(fields[2]);
    if (end == ends.constEnd())
        return std::nullopt;
    script.end = *end;
    if (fields.size() == 4) {
        script.paceMs = fields[3].toInt(&ok);
        if (!ok || script.paceMs < 0)
            return std::nullopt;
    }
    return script;
}

RecordingDeviceBackend::RecordingDeviceBackend(QObject *parent)
    : OVDeviceBackend(parent)
{
}

RecordingDeviceBackend::~RecordingDeviceBackend()
{
    stopAnswering();
}

bool RecordingDeviceBackend::open(const DeviceOpenAddress &address)
{
    if (m_failOpen)
        return false;
    m_address = address;
    // Set before the signal, since a directly connected slot may ask isOpen().
    m_open = true;
    emit opened();
    return true;
}

void RecordingDeviceBackend::close()
{
    stopAnswering();
    m_open = false;
}

bool RecordingDeviceBackend::isOpen() const { return m_open; }
void RecordingDeviceBackend::submit(const QList<ImageStruct> &records)
{
    // Taken before the lock, so that waiting for it does not shift the hand-over time.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    {
        QMutexLocker locker(&m_mutex);
        if (m_keepsRecords)
            m_records += records;
    }
    // Emitted with the mutex released: a slot run directly may call records() or steps(), which
    // lock it.
    emit submitted(records, qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
}

void RecordingDeviceBackend::submitMedia(const QList<ImageStruct> &records)
{
    // The earlier thread must be joined before m_answerer is assigned, as assigning over a
    // joinable std::thread terminates the program, and before m_stopAnswer is reset, or that
    // thread could miss its stop.
    stopAnswering();
    submit(records);
    UploadScript script = m_uploadScript;
    if (script.maximum == 0)
        script.maximum = int(records.size());
    m_stopAnswer = false;
    m_answerer = std::thread(&RecordingDeviceBackend::answerUpload, this, script);
}

void RecordingDeviceBackend::answerUpload(UploadScript script)
{
    // Waits one pace and tells whether to go on. A stop ends the wait early, and the flag is
    // checked even with a pace of 0.
    const auto waitOrStop = [&] {
        std::unique_lock<std::mutex> lock(m_answerMutex);
        return !m_answerWake.wait_for(lock, std::chrono::milliseconds(script.paceMs), [this] { return m_stopAnswer.load(); });
    };
    emit uploadStarted(script.maximum);
    for (int value : std::as_const(script.steps)) {
        if (!waitOrStop())
            return;
        emit uploadProgress(value, script.maximum);
    }
    // The end comes one pace after the last step: with steps 2 and 5 and a pace of 50 ms, it
    // follows about 150 ms after the start.
    if (script.end == UploadScript::Hold || !waitOrStop())
        return;
    switch (script.end) {
    case UploadScript::Finished:
        emit uploadProgress(script.maximum, script.maximum);
        break;
    case UploadScript::Error:
        emit uploadFailed(scriptedError);
        break;
    case UploadScript::Exceeded:
        emit uploadExceeded();
        break;
    case UploadScript::Hold:
        break;
    }
}

// Must not run on the answering thread, which cannot join itself. Calling it with no thread
// running is harmless, as submitMedia clears the flag again.
void RecordingDeviceBackend::stopAnswering()
{
    {
        // Setting the flag under the mutex keeps the wake from falling between the thread's check
        // of the flag and its sleep, where it would be lost.
        std::lock_guard<std::mutex> lock(m_answerMutex);
        m_stopAnswer = true;
    }
    m_answerWake.notify_all();
    if (m_answerer.joinable())
        m_answerer.join();
}

void RecordingDeviceBackend::step(OVDeviceStep step, int value, const QByteArray &data)
{
    if (step == OVDeviceStep::StopUpload)
        stopAnswering();
    {
        QMutexLocker locker(&m_mutex);
        m_steps.append({step, value, data});
    }
    emit stepped(step, value, data);
}

QString RecordingDeviceBackend::serialNumber() const { return m_address.serialNumber; }

QString RecordingDeviceBackend::firmwareVersion() const
{
    // A version set for the whole back end wins over the one by serial number; an unknown serial
    // gives an empty text.
    return m_firmware.isEmpty() ? m_firmwareBySerial.value(m_address.serialNumber) : m_firmware;
}

void RecordingDeviceBackend::setFailOpen(bool fail) { m_failOpen = fail; }
void RecordingDeviceBackend::setTakesPictures(bool takes) { m_takesPictures = takes; }
int RecordingDeviceBackend::takenPictures() const { return m_takenPictures; }

bool RecordingDeviceBackend::takePicture(const QImage &)
{
    if (!m_takesPictures)
        return false;
    ++m_takenPictures;
    return true;
}
void RecordingDeviceBackend::setFirmwareVersion(const QString &version) { m_firmware = version; }
void RecordingDeviceBackend::setFirmwareVersions(const QHash<QString, QString> &bySerialNumber)
{
    m_firmwareBySerial = bySerialNumber;
}
void RecordingDeviceBackend::setUploadScript(const UploadScript &script) { m_uploadScript = script; }
void RecordingDeviceBackend::pressKey(int location, int state) { emit keyEvent(location, state); }
void RecordingDeviceBackend::readReport(const QByteArray &report) { emit dataRead(report); }

void RecordingDeviceBackend::reportLinkStatus(int status) { emit linkStatus(status); }

void RecordingDeviceBackend::failConnection(const QString &reason)
{
    // The thread is ended and the state closed before the signal, so a slot already finds the
    // device closed.
    stopAnswering();
    m_open = false;
    emit closedOnError(reason);
}

DeviceOpenAddress RecordingDeviceBackend::address() const { return m_address; }
QList<ImageStruct> RecordingDeviceBackend::records() const
{
    QMutexLocker locker(&m_mutex);
    return m_records;
}

void RecordingDeviceBackend::setKeepsRecords(bool keeps)
{
    QMutexLocker locker(&m_mutex);
    m_keepsRecords = keeps;
    if (!keeps)
        m_records.clear();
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
