#include "macroreceiver.h"

#include "macrocodec.h"
#include "macrojsonreader.h"

#include <memory>

namespace {

QByteArray withoutTrailingNuls(const QByteArray &bytes)
{
    qsizetype size = bytes.size();
    while (size > 0 && bytes.at(size - 1) == '\0')
        --size;
    return bytes.left(size);
}

// The bytes left after a macro object: the zero fill of its report and white space go.
QByteArray withoutLeadingFill(const QByteArray &bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && (bytes.at(start) == '\0' || QChar::isSpace(uchar(bytes.at(start)))))
        ++start;
    return bytes.mid(start);
}

bool isIgnoredTag(const QByteArray &tag)
{
    return tag == "DEVC" || tag == "GCRC" || tag == "LYDM" || tag == "HANL" || tag == "RGBF";
}

} // namespace

MacroReceiver::MacroReceiver(int mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(receiveTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        clear();
        emit timedOut();
    });
}

void MacroReceiver::setMode(int mode) { m_mode = mode; }
bool MacroReceiver::isReceiving() const { return m_receiving; }

void MacroReceiver::startWaiting()
{
    m_timer.start();
}

void MacroReceiver::reset()
{
    clear();
    m_timer.stop();
}

void MacroReceiver::clear()
{
    m_receiving = false;
    m_chunks.clear();
    m_buffer.clear();
    m_expectedSize = 0;
    m_expectedChunks = 0;
}

void MacroReceiver::receive(const QByteArray &report)
{
    if (report.size() < 4 || report.startsWith("ACK"))
        return;
    const QByteArray tag = report.left(4);
    if (tag == "CRTE") {
        if (m_receiving) {
            m_timer.stop();
            completeTransfer();
        }
    } else if (tag == "CRTS") {
        startTransfer(report);
    } else if (tag == "RECD") {
        if (m_receiving)
            storeChunk(report);
    } else if (!isIgnoredTag(tag)) {
        receiveRaw(report);
    }
}

void MacroReceiver::startTransfer(const QByteArray &report)
{
    m_receiving = true;
    m_chunks.clear();
    m_expectedSize = 0;
    if (report.size() >= 7)
        m_expectedSize = (quint32(uchar(report.at(4))) << 16) | (quint32(uchar(report.at(5))) << 8) | uchar(report.at(6));
    if (m_expectedSize > maxTransferSize) {
        // More chunks than one-byte indexes can name: the transfer can never complete.
        clear();
        m_timer.start();
        emit transferEnded();
        return;
    }
    m_expectedChunks = static_cast<int>((m_expectedSize + chunkSize - 1) / chunkSize);
    m_timer.start();
}

void MacroReceiver::storeChunk(const QByteArray &report)
{
    const int index = report.size() > 4 ? uchar(report.at(4)) : 0;
    // The report's zero fill after the chunk's 57 bytes is not data.
    if (report.size() > 5)
        m_chunks.insert(index, report.mid(5, chunkSize));
    m_timer.start();
}

QByteArray MacroReceiver::missingChunks() const
{
    QByteArray missing;
    for (int index = 0; index < m_expectedChunks; ++index) {
        if (!m_chunks.contains(index))
            missing.append(static_cast<char>(index));
    }
    return missing;
}

void MacroReceiver::completeTransfer()
{
    const QByteArray missing = missingChunks();
    if (!missing.isEmpty()) {
        emit retransmissionNeeded(missing + char(0xFF));
        // Whether or not the request reached the device, a transfer that stalls ends.
        m_timer.start();
        return;
    }
    QByteArray data;
    for (int index = 0; index < m_expectedChunks; ++index)
        data += m_chunks.value(index);
    // A binary record's last bytes may be zeros of its own: it is cut to the announced length.
    data = m_mode == MacroModeJson ? withoutTrailingNuls(data) : data.left(m_expectedSize);
    decodeAndDeliver(data);
    clear();
    m_timer.start();
    emit transferEnded();
}

bool MacroReceiver::decodeAndDeliver(const QByteArray &data)
{
    auto record = std::make_unique<MacroRecord>();
    if (decodeMacroRecord(data.constData(), static_cast<int>(data.size()), m_mode, record.get()) != 0)
        return false;
    if (record->bindKeyCount == 0 && record->actionCount == 0)
        return false;
    emit macroReceived(*record);
    return true;
}

void MacroReceiver::receiveRaw(const QByteArray &report)
{
    if (!m_receiving) {
        m_receiving = true;
        m_buffer.clear();
    }
    m_buffer += report;
    m_timer.start();
    if (m_mode == MacroModeJson)
        receiveRawJson();
    else
        receiveRawBinary();
}

void MacroReceiver::receiveRawJson()
{
    const QByteArray text = withoutTrailingNuls(m_buffer);
    MacroHead head = {};
    if (decodeMacroHead(text.constData(), static_cast<int>(text.size()), &head) == 0) {
        m_expectedSize = static_cast<quint32>(head.size);
        m_buffer.clear();
        m_timer.start();
        return;
    }
    // Every complete object in the buffer is taken, so a second macro in one report is not lost.
    while (m_buffer.startsWith('{')) {
        const int end = macro_json_object_end(m_buffer.constData(), static_cast<int>(m_buffer.size()));
        if (end <= 0 || !decodeAndDeliver(m_buffer.left(end + 1)))
            return;
        m_buffer = withoutLeadingFill(m_buffer.mid(end + 1));
        m_receiving = !m_buffer.isEmpty();
        m_expectedSize = 0;
        m_timer.start();
    }
}

void MacroReceiver::receiveRawBinary()
{
    if (m_expectedSize != 0) {
        if (m_buffer.size() < qsizetype(m_expectedSize))
            return;
        m_timer.stop();
        decodeAndDeliver(m_buffer.left(m_expectedSize));
        clear();
        m_timer.start();
        return;
    }
    // The record is read once its header's length is there; the zero fill after it is ignored.
    if (m_buffer.size() < 16 || !decodeAndDeliver(m_buffer))
        return;
    m_receiving = false;
    m_buffer.clear();
    m_timer.start();
}
