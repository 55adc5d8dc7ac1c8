/*
 * Carries macros between the slots and the device: it encodes and uploads records, asks for the
 * stored ones, and files what the receiver delivers. Outgoing packets pass through sendCommand()
 * or sendCrtCommand(), which hold the hand-over lock while they send. The methods that start an
 * exchange or clear the device reset the receiver first, so that a transfer under way cannot mix
 * with the new state. Binding a key may upload two macros, first the one that loses the key and
 * then the one that gains it.
 */
#include "devicehandoverlock.h"
#include "devicecommandpacket.h"
#include "imagestruct.h"
#include "macrocodec.h"
#include "macrokeycodes.h"
#include "macrorecorder.h"
#include "ovdevice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMutexLocker>
#include <QThread>

#include <memory>

namespace {

// Used when there is no device or it reports no positive packet size.
constexpr int kDefaultPacket = 64;
// Ten bytes of command followed by two bytes of payload length.
constexpr int kUploadHeadSize = 12;
// Bounds both forms: the binary encoder gets a buffer of this size, and JSON text that reaches it
// is rejected.
constexpr int kEncodeBufferSize = 40256;
constexpr int kReinfValue = 20;

// Only the first bindKeyCount and actionCount entries are written, so both counts must lie within
// the record's arrays. The id becomes text, as "M3" for 3.
QByteArray recorderJson(const MacroRecord &record)
{
    QJsonArray bindKeys;
    for (int i = 0; i < record.bindKeyCount; ++i)
        bindKeys.append(record.bindKeys[i]);
    QJsonArray actions;
    for (int i = 0; i < record.actionCount; ++i) {
        const MacroAction &action = record.actions[i];
        // The cast of the interval is needed because QJsonValue has no constructor for unsigned
        // int, which would make the call ambiguous.
        actions.append(QJsonObject{{"key", macroKeyCodeToName(action.keyCode)},
                                   {"keyCode", action.keyCode},
                                   {"timeInterval", qint64(action.timeInterval)},
                                   {"isKeyDown", action.isKeyDown != 0}});
    }
    return QJsonDocument(QJsonObject{{"macroId", QStringLiteral("M%1").arg(record.macroId)},
                                     {"bindKeys", bindKeys},
                                     {"actions", actions}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

bool MacroRecorder::deviceOpen() const
{
    return m_device && m_device->isHidDeviceOpen();
}

int MacroRecorder::packetSize() const
{
    const int size = m_device ? m_device->getMaxPacket() : 0;
    return size > 0 ? size : kDefaultPacket;
}

// Does nothing, without notice, when the device is closed or the packet is empty; callers that
// want to tell the user check deviceOpen() themselves.
void MacroRecorder::sendCommand(const QByteArray &packet)
{
    if (!deviceOpen() || packet.isEmpty())
        return;
    ImageStruct record = ImageStruct::command(packet);
    QMutexLocker locker(&deviceHandOverLock());
    m_device->sendSingleData(record, false);
}

void MacroRecorder::sendCrtCommand(const QByteArray &head, const QByteArray &payload)
{
    if (!deviceOpen())
        return;
    // Held from the head to the last piece, so that another sender taking the same lock cannot
    // slip a packet into the middle of the upload.
    QMutexLocker locker(&deviceHandOverLock());
    ImageStruct headRecord = ImageStruct::command(head);
    m_device->sendSingleData(headRecord, false);
    const int piece = packetSize();
    // The last piece may be shorter and is not padded here: 150 bytes at a packet size of 64 go
    // out as 64, 64 and 22.
    for (qsizetype offset = 0; offset < payload.size(); offset += piece) {
        // A sleep of zero sets no minimum gap; it merely lets other threads run between two
        // pieces.
        if (offset > 0)
            QThread::msleep(0);
        ImageStruct record = ImageStruct::command(payload.mid(offset, piece));
        m_device->sendSingleData(record, false);
    }
}

// True means that the record was encoded and passed on for sending, not that the device accepted
// it. An encoding failure is shown to the user here, so callers need no message of their own.
bool MacroRecorder::sendMacroRecord(const MacroRecord &record)
{
    if (!m_device)
        return false;
    // Set before anything is sent, so reports that arrive during the upload and shortly after it
    // cannot change the slots.
    m_busy = true;
    m_busyTimer.start();
    QByteArray payload;
    if (m_mode == MacroModeJson) {
        payload = recorderJson(record);
        // An empty payload is the common sign of failure: text that is too long ends in the same
        // error message as a failed binary encoding.
        if (payload.size() >= kEncodeBufferSize)
            payload.clear();
    } else {
        QByteArray buffer(kEncodeBufferSize, '\0');
        const int length = macro_encode(&record, MacroModeBinary, buffer.data(), kEncodeBufferSize);
        if (length > 0)
            payload = buffer.left(length);
    }
    // The head names the length in 16 bits.
    if (payload.isEmpty() || payload.size() > 0xFFFF) {
        QMessageBox::warning(this, tr("Error"), tr("Failed to encode macro data"));
        return false;
    }
    // A packet size below the head's 12 bytes still gets the whole head.
    QByteArray head(qMax(packetSize(), kUploadHeadSize), '\0');
    head.replace(0, 10, DeviceCommandPacket::make("REC", 10));
    // High byte first: a payload of 300 bytes gives 0x01 and 0x2C.
    head[10] = static_cast<char>((payload.size() >> 8) & 0xFF);
    head[11] = static_cast<char>(payload.size() & 0xFF);
    sendCrtCommand(head, payload);
    return true;
}

void MacroRecorder::readFromDevice()
{
    if (!deviceOpen())
        return;
    // Drops chunks of an earlier transfer before the device is asked to start over.
    m_receiver.reset();
    QByteArray packet(packetSize(), '\0');
    if (macro_build_reinf(kReinfValue, packet.data(), static_cast<int>(packet.size())) > 0)
        sendCommand(packet);
    m_receiver.startWaiting();
}

void MacroRecorder::onDeviceDataReceived(const QByteArray &data)
{
    // Such reports are discarded, not kept for later, so a capture in progress is never
    // overwritten by a macro from the device.
    if (m_recording || m_busy)
        return;
    m_receiver.receive(data);
}

// The receiver has already cleared its own state, so redrawing from the store is enough; macros
// that arrived before the time-out stay.
void MacroRecorder::onReceiveTimeout()
{
    refreshActionTable();
    refreshBindArea();
    refreshMacroTabs();
}

void MacroRecorder::requestRetransmission(const QByteArray &list)
{
    if (!deviceOpen())
        return;
    QByteArray packet(packetSize(), '\0');
    if (macro_build_reack(list.constData(), static_cast<int>(list.size()), packet.data(), static_cast<int>(packet.size())) > 0)
        sendCommand(packet);
}

void MacroRecorder::applyReceivedMacro(const MacroRecord &record)
{
    // The store picks the slot, which need not be the one on display. That is why the table is
    // redrawn only for the current slot.
    const int slot = m_store.findSlotForMacro(&record, m_currentSlot);
    m_store.applySlotMacroData(slot, &record);
    if (slot == m_currentSlot) {
        if (m_recording) {
            m_refreshPending = true;
            m_refreshTimer.start();
        } else {
            refreshActionTable();
        }
    }
    refreshMacroTabs();
    refreshBindArea();
}

// Uploads the current slot and, if needed, first binds the key to it. For a key that is already
// bound, the limit and conflict checks are skipped and the macro is sent again, which is how later
// edits reach the device.
void MacroRecorder::bindMacroToKey()
{
    if (!deviceOpen()) {
        QMessageBox::warning(this, tr("Error"), tr("Device not connected"));
        return;
    }
    if (m_store.slotActionCount(m_currentSlot) == 0) {
        QMessageBox::warning(this, tr("Cannot Bind"), tr("No actions recorded. Please record actions before binding."));
        return;
    }
    const bool bound = m_store.slotHasBindKey(m_currentSlot, m_keyIndex);
    // A macro holds at most 8 keys: binding a ninth would upload the macro without it.
    if (!bound && m_store.slotBindKeyCount(m_currentSlot) >= MACRO_MAX_BIND_KEYS) {
        QMessageBox::warning(this, tr("Cannot Bind"), tr("A macro can be bound to at most 8 keys."));
        return;
    }
    // A transfer still coming in could otherwise replace the slot that is about to be uploaded.
    m_receiver.reset();
    if (!bound) {
        const int conflict = checkBindConflict(m_currentSlot);
        if (conflict == -1)
            return;
        // The other slot has already lost the key in the store, so sending it again takes the key
        // from that macro on the device too. The pause separates the two uploads and blocks the
        // window for 100 ms. A result of -2 skips this block and goes straight on to binding.
        if (conflict >= 0) {
            auto other = std::make_unique<MacroRecord>();
            m_store.collectMacroData(conflict, other.get());
            sendMacroRecord(*other);
            QThread::msleep(100);
        }
        m_store.bindSlotToKey(m_currentSlot, m_keyIndex);
    }
    auto record = std::make_unique<MacroRecord>();
    m_store.collectMacroData(m_currentSlot, record.get());
    if (!sendMacroRecord(*record))
        return;
    refreshBindArea();
    emit sigMacroSent(m_keyIndex);
}

int MacroRecorder::checkBindConflict(int slot)
{
    const int other = m_store.slotBindingKey(m_keyIndex, slot);
    if (other < 0)
        return -2;
    const auto answer = QMessageBox::warning(this, tr("Bind Conflict"),
                                             tr("Key %1 is already bound to %2.\nOverwrite?")
                                                 .arg(m_keyIndex + 1)
                                                 .arg(m_store.slotName(other)),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return -1;
    // Changes the store alone; uploading the shortened macro is left to the caller, which needs
    // the returned slot for it.
    m_store.removeSlotBindKey(other, m_keyIndex);
    refreshBindArea();
    return other;
}

// The store is changed even when the device is closed, and the packet goes out only if it is open.
// The early return keeps a key that is not bound to this slot from triggering a packet.
void MacroRecorder::unbindKeyFromSlot(int slot, int key)
{
    if (!m_store.slotHasBindKey(slot, key))
        return;
    m_store.removeSlotBindKey(slot, key);
    QByteArray packet(packetSize(), '\0');
    if (deviceOpen() && macro_build_rekey(key, packet.data(), static_cast<int>(packet.size())) > 0)
        sendCommand(packet);
    refreshBindArea();
}

void MacroRecorder::clearAllMacros()
{
    if (!deviceOpen())
        return;
    const auto answer = QMessageBox::warning(this, tr("Confirm"), tr("Clear all macros on device?"),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Keeps a transfer under way from filling the slots again after they have been cleared.
    m_receiver.reset();
    QByteArray packet(packetSize(), '\0');
    if (macro_build_rerec(packet.data(), static_cast<int>(packet.size())) > 0)
        sendCommand(packet);
    m_store.clearAllSlotData();
    refreshActionTable();
    refreshBindArea();
    refreshMacroTabs();
}
