#pragma once

#include "imagestruct.h"

#include <QImage>
#include <QObject>
#include <QString>

// Where an open device is found on its bus.
struct DeviceOpenAddress
{
    int vendorId = 0;
    int productId = 0;
    QString serialNumber;
    int usagePage = 0;
    int usage = 0;
    int reportId = 0;
    int connectMethod = 1;
    int reportSize = 0; // bytes of payload per output report; 0 for the back end's default
};

// Device steps that carry no record of their own; a back end turns each into its own packets.
enum class OVDeviceStep {
    StopOutput,
    Standby,
    ScreenOff,
    ScreenOffTime,
    Brightness,
    Reset,
    Wake,
    ClearAllKeys,
    Refresh,
    ClearWholeScreen,
    LinkUp,
    CalibrationReset,
    CalibrationRestart,
    LeaveKeyMode,
    ProfileLoaded,
    ModeChanged,
    ChangeDirection,
    BLEF,
    DiscardWaiting,
    ClearKey,
    StopUpload,
    LogoState,
};

// The transport under an OVDevice: HID on a real machine, a recorder in tests.
class OVDeviceBackend : public QObject
{
    Q_OBJECT
public:
    explicit OVDeviceBackend(QObject *parent = nullptr);

    virtual bool open(const DeviceOpenAddress &address) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void submit(const QList<ImageStruct> &records) = 0;
    // Hands over a list whose transfer is followed: uploadProgress after each record written, or
    // uploadFailed once when it cannot go on. Here: submit, written at once.
    virtual void submitUpload(const QList<ImageStruct> &records);
    // Hands over media records whose transfer is followed in the back end's own units: uploadStarted
    // with the maximum, uploadProgress below it, then one of uploadProgress at the maximum (finished),
    // uploadFailed or uploadExceeded. Here: submit, finished at once, one unit a record.
    virtual void submitMedia(const QList<ImageStruct> &records);
    virtual void step(OVDeviceStep step, int value, const QByteArray &data) = 0;
    virtual QString serialNumber() const = 0;
    virtual QString firmwareVersion() const = 0;
    // A key's picture offered before its record is built: true when the back end shows it itself
    // (and no record follows). Here, and on the HID back end: false, the key's records carry it.
    virtual bool takePicture(const QImage &picture);

    // The step's command word in capitals ("STANDBY"); empty for a step that sends nothing.
    static QByteArray stepName(OVDeviceStep step);

signals:
    void keyEvent(int location, int state);
    void dataRead(const QByteArray &data);
    void closedOnError(const QString &reason);
    void tooMuchDataWaiting();
    // May come from the back end's own threads.
    void uploadStarted(int maximum);
    void uploadProgress(int written, int total);
    void uploadFailed(const QString &reason);
    // The state of the device's wireless link behind this interface: 1 up, other values down.
    void linkStatus(int status);
    // The device cannot hold the media it was handed.
    void uploadExceeded();
};
