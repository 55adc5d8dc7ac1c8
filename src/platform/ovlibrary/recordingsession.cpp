/*
 * Runs recording back ends as one environment setting describes them. makeBackend hands out
 * devices and, when an output file is open, turns their signals into lines of it. In the other
 * direction, bytes from the reader thread are queued to this object's thread, where takeScript
 * cuts them into lines; these wait until a device is open, and handleScriptLine then plays them to
 * the open back ends. The reader itself is started when a device opens.
 */
#include "recordingsession.h"

#include "ovlibrarylog.h"
#include "recordingdevicebackend.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>

#include <algorithm>
#include <cctype>

namespace {

// Whole bytes in hexadecimal digits: an even number of them, at least two.
bool isHexBytes(const QByteArray &text)
{
    // Checked ahead of fromHex, which skips characters that are not digits instead of failing.
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

constexpr qsizetype maxScriptLine = 256;
// Lines that may wait for a device to open: about what a FIFO holds before its writer has to wait.
constexpr qsizetype maxWaitingLines = 4096;

QByteArray field(const QByteArray &value)
{
    // The dash holds the place of an empty value, so that the columns of a line split at spaces do
    // not shift.
    return value.isEmpty() ? QByteArrayLiteral("-") : value;
}

// Decimal, or hexadecimal after "0x".
int number(const QByteArray &text, bool *ok)
{
    // "0x1F" and "31" both give 31; a bare "0x" leaves no digits and clears ok.
    return text.startsWith("0x") ? text.mid(2).toInt(ok, 16) : text.toInt(ok, 10);
}

// Hexadecimal, with or without "0x".
int hexNumber(const QString &text)
{
    // Text that is not hexadecimal gives 0, as no success flag is asked for.
    return QStringView(text).mid(text.startsWith(QLatin1String("0x")) ? 2 : 0).toInt(nullptr, 16);
}
}

RecordingSession *RecordingSession::instance()
{
    // The setting is read once. The application object owns the session, and the QPointer turns
    // null when it is deleted, after which no second one is made.
    static QPointer<RecordingSession> session;
    static bool made = false;
    if (!made) {
        made = true;
        const QString setting = qEnvironmentVariable("ORVANE_DEVICE_BACKEND");
        if (setting.startsWith(QLatin1String("recording")))
            session = new RecordingSession(setting);
    }
    return session;
}

RecordingSession::RecordingSession(const QString &setting)
    : QObject(QCoreApplication::instance())
    , m_reader([this](const QByteArray &bytes) {
        // Runs on the reading thread; the queued call carries its own copy of the bytes to this
        // object's thread.
        QMetaObject::invokeMethod(this, [this, bytes] { takeScript(bytes); }, Qt::QueuedConnection);
    })
{
    // After the 10 characters of the prefix come comma-separated entries; "recording" alone leaves
    // none. Options are tested before devices, as a path or an upload script may hold colons too.
    // "12:0x34:A1:2.0" announces VID 18, PID 52 and serial A1 with firmware 2.0.
    for (const QString &entry : setting.mid(int(qstrlen("recording:"))).split(',', Qt::SkipEmptyParts)) {
        if (entry == QLatin1String("everymodel")) {
            m_everyModel = true;
            continue;
        }
        if (entry.startsWith(QLatin1String("script="))) {
            m_scriptPath = entry.mid(7);
            continue;
        }
        if (entry.startsWith(QLatin1String("out="))) {
            m_out.setFileName(entry.mid(4));
            if (!m_out.open(QIODevice::WriteOnly | QIODevice::Append))
                qCWarning(lcOVLibrary).noquote() << "recording back end: cannot write" << m_out.fileName() << m_out.errorString();
            continue;
        }
        if (entry == QLatin1String("stamped")) {
            m_stamped = true;
            continue;
        }
        if (entry == QLatin1String("failopen")) {
            m_failOpen = true;
            continue;
        }
        if (entry.startsWith(QLatin1String("upload="))) {
            m_uploadScript = RecordingDeviceBackend::UploadScript::parse(entry.mid(7));
            if (!m_uploadScript)
                qCWarning(lcOVLibrary).noquote() << "recording back end: not an upload script:" << entry;
            continue;
        }
        const QStringList fields = entry.split(':');
        if (fields.size() != 3 && fields.size() != 4) {
            qCWarning(lcOVLibrary).noquote() << "recording back end: not a device or option:" << entry;
            continue;
        }
        m_announced.append(QJsonObject{{"VID", hexNumber(fields[0])},
                                       {"PID", hexNumber(fields[1])},
                                       {"SerialNumber", fields[2]},
                                       {"UsagePage", 0xFFA0},
                                       {"Usage", 1}});
        if (fields.size() == 4)
            m_firmware.insert(fields[2], fields[3]);
    }
}

RecordingSession::~RecordingSession() = default;

QJsonArray RecordingSession::announcedDevices() const { return m_announced; }

bool RecordingSession::admitsEveryModel() const { return m_everyModel; }

// The caller owns the back end; the session keeps only a QPointer, which turns null on deletion
// and is swept out by the next call.
std::unique_ptr<OVDeviceBackend> RecordingSession::makeBackend()
{
    auto backend = std::make_unique<RecordingDeviceBackend>();
    RecordingDeviceBackend *made = backend.get();
    made->setFirmwareVersions(m_firmware);
    made->setFailOpen(m_failOpen);
    // The program's devices are read through the record file, never through records().
    made->setKeepsRecords(false);
    if (m_uploadScript)
        made->setUploadScript(*m_uploadScript);
    m_backends.removeAll(QPointer<RecordingDeviceBackend>());
    m_backends.append(made);
    connect(made, &RecordingDeviceBackend::opened, this, &RecordingSession::onDeviceOpened);
    if (m_out.isOpen()) {
        // The time is the hand-over's: the line is written later, on this object's thread.
        connect(made, &RecordingDeviceBackend::submitted, this,
                [this, made](const QList<ImageStruct> &records, qint64 handedMicroseconds) {
            const QByteArray serial = made->serialNumber().toUtf8();
            for (const ImageStruct &record : records) {
                // With stamps, a submission of three records gives six lines, and its three time
                // lines carry the same number.
                if (m_stamped)
                    writeLine({"time", serial, QByteArray::number(handedMicroseconds)});
                writeLine({"record", serial, QByteArray::number(record.type), QByteArray::number(record.location),
                           base64Of(record.payload)});
            }
        });
        connect(made, &RecordingDeviceBackend::stepped, this,
                [this, made](OVDeviceStep step, int value, const QByteArray &data) {
                    const QByteArray word = OVDeviceBackend::stepName(step);
                    if (!word.isEmpty())
                        writeLine({"step", made->serialNumber().toUtf8(), word, QByteArray::number(value),
                                   data.toHex()});
                });
    }
    return backend;
}

QByteArray RecordingSession::base64Of(const QByteArray &payload)
{
    // Smaller payloads are cheap to encode and would push the large ones out of the short list of
    // recent texts.
    constexpr qsizetype smallest = 1024;
    return payload.size() < smallest ? payload.toBase64() : m_recentBase64.of(payload);
}

void RecordingSession::writeLine(const QList<QByteArray> &fields)
{
    // Counts one byte per field for the space or final newline, plus the value or its dash: "step
    // A1 - 5" takes 4 + 4 + 2 + 1 + 1 = 12 bytes.
    qsizetype size = fields.size();
    for (const QByteArray &value : fields)
        size += qMax<qsizetype>(value.size(), 1);
    QByteArray line;
    line.reserve(size);
    for (const QByteArray &value : fields) {
        if (!line.isEmpty())
            line += ' ';
        line += field(value);
    }
    line += '\n';
    m_out.write(line);
    // Flushed line by line, so that another process reading the file need not wait for a buffer to
    // fill.
    m_out.flush();
}

void RecordingSession::onDeviceOpened()
{
    // A failed start is not tried again, so its warning comes once. isRunning() stays true after
    // the thread ends by itself, so a script that has ended is not read anew.
    if (!m_scriptPath.isEmpty() && !m_scriptFailed && !m_reader.isRunning()) {
        QString error;
        if (!m_reader.start(m_scriptPath, &error)) {
            m_scriptFailed = true;
            qCWarning(lcOVLibrary).noquote() << "recording back end: cannot read the script" << m_scriptPath << error;
        }
    }
    handleWaitingLines();
}

// Chunks may end in mid-line: after "1 1\n2" the line "1 1" waits its turn and "2" stays in
// m_pending for the next chunk.
void RecordingSession::takeScript(const QByteArray &bytes)
{
    m_pending.append(bytes);
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // Once the queue is full, lines are still cut from m_pending but dropped, with one warning
        // until the queue has emptied.
        if (m_waiting.size() < maxWaitingLines) {
            m_waiting.append(m_pending.left(end).trimmed());
        } else if (!m_droppingLines) {
            m_droppingLines = true;
            qCWarning(lcOVLibrary).noquote() << "recording back end: no device open for" << maxWaitingLines
                                             << "script lines; later ones are dropped";
        }
        m_pending.remove(0, end + 1);
    }
    // Only an unfinished line is left here, so the limit keeps text without a newline from piling
    // up.
    if (m_pending.size() > maxScriptLine) {
        qCWarning(lcOVLibrary).noquote() << "recording back end: script line too long, dropped";
        m_pending.clear();
    }
    handleWaitingLines();
}

// takeFirst removes a line before it is handled, since handling may open a device and so enter
// this method again.
void RecordingSession::handleWaitingLines()
{
    // A line may close or open devices: each is handed to those open when its turn comes.
    while (!m_waiting.isEmpty() && anyDeviceOpen())
        handleScriptLine(m_waiting.takeFirst());
    if (m_waiting.isEmpty())
        m_droppingLines = false;
}

bool RecordingSession::anyDeviceOpen() const
{
    return std::any_of(m_backends.cbegin(), m_backends.cend(),
                       [](const QPointer<RecordingDeviceBackend> &backend) { return backend && backend->isOpen(); });
}

// Takes three forms: "read" with hex bytes, "link" with a status, or a key code with its state, so
// "0x1F 1" presses code 31 with state 1. A "read" or "link" with a bad value falls through to the
// key form, where its first word is no number, and ends in the warning.
void RecordingSession::handleScriptLine(const QByteArray &line)
{
    if (line.isEmpty() || line.startsWith('#'))
        return;
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() == 2 && fields.at(0) == "read" && isHexBytes(fields.at(1))) {
        const QByteArray report = QByteArray::fromHex(fields.at(1));
        const QList<QPointer<RecordingDeviceBackend>> backends = m_backends;
        // The pointer is tested at each turn, because a slot run for one back end may close or
        // delete the next.
        for (const auto &backend : backends) {
            if (backend && backend->isOpen())
                backend->readReport(report);
        }
        return;
    }
    bool statusOk = false;
    const int status = fields.size() == 2 && fields.at(0) == "link" ? number(fields.at(1), &statusOk) : 0;
    if (statusOk) {
        const QList<QPointer<RecordingDeviceBackend>> backends = m_backends;
        for (const auto &backend : backends) {
            if (backend && backend->isOpen())
                backend->reportLinkStatus(status);
        }
        return;
    }
    bool codeOk = false;
    bool stateOk = false;
    const int code = number(fields.value(0), &codeOk);
    const int state = number(fields.value(1), &stateOk);
    if (fields.size() != 2 || !codeOk || !stateOk) {
        qCWarning(lcOVLibrary).noquote() << "recording back end: not a report:" << line.left(maxScriptLine);
        return;
    }
    const QList<QPointer<RecordingDeviceBackend>> backends = m_backends; // a report may open another device
    for (const auto &backend : backends) {
        if (backend && backend->isOpen())
            backend->pressKey(code, state);
    }
}
