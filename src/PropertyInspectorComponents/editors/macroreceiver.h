#pragma once

#include "macrorecord.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QTimer>

// Reassembles the macros a device reports: chunked transfers ("CRTS", "RECD", "CRTE") and raw
// records in the transfer form, possibly split over several reports.
class MacroReceiver : public QObject
{
    Q_OBJECT
public:
    static constexpr int chunkSize = 57;
    // A chunk index is one byte.
    static constexpr int maxTransferSize = 256 * chunkSize;
    static constexpr int receiveTimeoutMs = 3000;

    explicit MacroReceiver(int mode, QObject *parent = nullptr);

    void setMode(int mode);
    // Handles one report of the device.
    void receive(const QByteArray &report);
    // Starts the time-out, as after a request for the device's macros.
    void startWaiting();
    // Forgets the transfer under way and stops the time-out.
    void reset();
    bool isReceiving() const;

signals:
    // A complete macro with actions or bind keys arrived.
    void macroReceived(const MacroRecord &record);
    // Chunks are missing: the REACK list (their indexes, then 0xFF).
    void retransmissionNeeded(const QByteArray &list);
    // A chunked transfer ended, whether its macro could be read or not.
    void transferEnded();
    // The receive timer fired: the state was cleared.
    void timedOut();

private:
    void startTransfer(const QByteArray &report);
    void storeChunk(const QByteArray &report);
    void completeTransfer();
    void receiveRaw(const QByteArray &report);
    void receiveRawJson();
    void receiveRawBinary();
    QByteArray missingChunks() const;
    void clear();
    bool decodeAndDeliver(const QByteArray &data);

    int m_mode;
    bool m_receiving = false;
    quint32 m_expectedSize = 0;
    int m_expectedChunks = 0;
    QMap<int, QByteArray> m_chunks;
    QByteArray m_buffer;
    QTimer m_timer;
};
