#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QThreadPool>

#include <atomic>
#include <cstdint>

class OVDevice;

// Sends 1680 × 176 strip pictures of the touch-strip keyboard as three 176 × 560 JPEG panels, each
// after its 18-byte "BAT" header. A panel equal to the last picture's keeps its encoded bytes; the
// others are encoded side by side. Sends from any thread, one at a time.
class StripPictureSender
{
public:
    static constexpr int panels = 3;

    StripPictureSender();
    ~StripPictureSender();

    // The header of panel p (0 to 2) of frame with the JPEG length that follows.
    static QByteArray header(int panel, quint8 frame, quint32 length);
    // Raises the process-wide frame counter (8 bits, wrapping) and returns the new value.
    static quint8 nextFrame();
    // Cuts and encodes the picture and hands each header and panel to the device when it is open; the
    // frame counter advances either way. A null picture does nothing. False when nothing was handed over.
    bool send(OVDevice *device, const QImage &picture);
    // How many panels the last send encoded (0 to 3); the others reused the last bytes.
    int lastEncodedPanels() const { return m_lastEncoded; }

private:
    // Whether panel p of the picture shows the same pixels as the last picture's.
    bool samePanel(const QImage &picture, int panel) const;

    QMutex m_sending;
    QImage m_lastPicture;
    QByteArray m_lastPanels[panels];
    int m_lastEncoded = 0;
    QThreadPool m_encoders;
};
