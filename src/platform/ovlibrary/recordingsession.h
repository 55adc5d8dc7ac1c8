#pragma once

#include "recordingdevicebackend.h"
#include "recentbase64.h"
#include "recordingscriptreader.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>


// The recording back end for a whole run of the program, as ORVANE_DEVICE_BACKEND asks for it,
// so the real program can be driven the way a USB device drives it:
//
//   ORVANE_DEVICE_BACKEND=recording[:VID:PID:SERIAL[:FIRMWARE],...][,everymodel][,script=PATH][,out=PATH]
//                                  [,upload=SCRIPT][,failopen][,stamped]
//
// VID:PID:SERIAL  a device the enumeration announces (vendor and product in hexadecimal, with or
//                 without "0x"; usage page 0xFFA0, usage 1), and the firmware text it reports
//                 (none without FIRMWARE). Paths hold no comma.
// failopen        every device is announced but cannot be opened.
// everymodel      the program connects the announced devices whatever models its edition supports, so
//                 the views of models other editions carry can be driven too.
// script=PATH     a file or FIFO of reports, read while a device is open, one per line:
//                     CODE STATE
//                 the key code and state as the device reports them (decimal, or hexadecimal with
//                 "0x"), handed to every open device; or
//                     read HEX
//                 a report the devices read (its bytes in hexadecimal; a line holds 256 characters at
//                 most, so a report holds 125 bytes at most); or
//                     link STATUS
//                 the state of the wireless link behind every open device: 1 up, other values down
//                 (the HID back end tells it as the wireless interface comes and goes). Lines appended later are read as they come,
//                 and a FIFO is read from one writer after another; lines that come while no device is open wait for one.
//                 Blank lines and lines starting with "#" are skipped, others are logged and skipped.
// out=PATH        a file each hand-over to a device is appended to, one line each, fields
//                 separated by one blank, "-" for an empty field:
//                     record SERIAL TYPE LOCATION PAYLOAD     (payload in Base64)
//                     step SERIAL WORD VALUE DATA             (the step's command word, data in hex)
// stamped         each record line follows a line telling when the device was handed it, in
//                 microseconds of the system's monotonic clock:
//                     time SERIAL MICROSECONDS
// upload=SCRIPT   how every device answers each media upload (pictures, animations, videos, logos),
//                 from a thread of its own: MAX:STEPS:END[:PACE], for example 10:1-9:finished:50 tells
//                 the maximum 10, the progress 1 to 9 at 50 ms apart, then that the upload finished.
//                 STEPS is a range, values separated by ";" or "-" for none; END is finished, error,
//                 exceeded (the file is too large) or hold (the device tells nothing more, as if the
//                 transfer hung). Without it an upload finishes at once, its maximum the number of
//                 records.
class RecordingSession : public QObject
{
    Q_OBJECT
public:
    // The session of this run; null unless ORVANE_DEVICE_BACKEND starts with "recording".
    static RecordingSession *instance();

    // The devices the enumeration announces: "VID", "PID", "SerialNumber", "UsagePage", "Usage".
    QJsonArray announcedDevices() const;
    bool admitsEveryModel() const;
    std::unique_ptr<OVDeviceBackend> makeBackend();

    ~RecordingSession() override;

private:
    explicit RecordingSession(const QString &setting);
    // A device opened: the script is read from now on, and what waited for a device is handed over.
    void onDeviceOpened();
    void takeScript(const QByteArray &bytes);
    void handleWaitingLines();
    bool anyDeviceOpen() const;
    void handleScriptLine(const QByteArray &line);
    void writeLine(const QList<QByteArray> &fields);
    // The Base64 text of a payload; a picture handed over again as the same bytes (a view at rest
    // resends its last frame) is not encoded again.
    QByteArray base64Of(const QByteArray &payload);

    QJsonArray m_announced;
    QHash<QString, QString> m_firmware; // by serial number
    bool m_failOpen = false;
    bool m_stamped = false;
    std::optional<RecordingDeviceBackend::UploadScript> m_uploadScript;
    QString m_scriptPath;
    bool m_everyModel = false;
    bool m_scriptFailed = false;
    QByteArray m_pending;          // a script line not complete yet
    QList<QByteArray> m_waiting;   // whole lines read while no device was open
    bool m_droppingLines = false;  // the waiting lines are at their limit (told once)
    QFile m_out;
    RecentBase64 m_recentBase64{4}; // the three panels of a card-strip frame and one more
    QList<QPointer<RecordingDeviceBackend>> m_backends;
    // Declared last: its thread, which posts to this object, ends first.
    RecordingScriptReader m_reader;
};
