#pragma once

#include "imagestruct.h"
#include "ovdevicebackend.h"

#include <QJsonArray>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class LanguageUtilities;

// Drives one key-pad: opens it, hands it records and steps, reports its keys.
class OVDevice : public QObject
{
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<OVDeviceBackend>()>;

    OVDevice(LanguageUtilities *language, QObject *parent = nullptr);
    OVDevice(std::unique_ptr<OVDeviceBackend> backend, QObject *parent = nullptr);
    ~OVDevice() override;

    // The back end every device made afterwards uses; when none is set, the one the environment
    // variable ORVANE_DEVICE_BACKEND names (see recordingsession.h), the HID back end by default.
    static void setBackendFactory(BackendFactory factory);
    // One object per HID interface present: "VID", "PID", "SerialNumber", "UsagePage", "Usage", "ProductString",
    // "InterfaceNumber", "ManufacturerString".
    static QJsonArray getAllConnectedDevices();
    // Releases the HID library; called once when the program ends.
    static void exitLibrary();

    bool open(int vendorId, int productId, const QString &serialNumber, int usagePage, int usage,
              int reportId, int connectMethod);
    bool open(int vendorId, int productId, const QString &serialNumber, bool exclusive);
    void close();
    bool isHidDeviceOpen() const;
    bool isUnsupportedDevice() const;

    // One record handed over: a record or a command packet (the record and command sends).
    bool sendSingleData(ImageStruct &record, bool urgent);
    // The picture hook: a key's picture offered first; true when the device shows it itself, so that
    // the key sends no record of it.
    bool offerPicture(const QImage &picture);
    // A list of records handed over in order (the record-list send).
    bool sendDataList(QList<ImageStruct> &records, bool urgent);
    // A hand-over that holds a media record (ImageStruct::isMedia) is an upload the device reports on:
    // sigSetUploadProgressMaxSize, sigUpdateLogoUploadProgress below the maximum, then one of
    // sigLogoUploaded, sigLogoUploadError or sigExceededLogoSizeLimit. A payload over its record's
    // file limit is refused at once with sigExceededLogoSizeLimit, nothing sent. Each answer of the
    // device (the maximum, a progress value, the end) is awaited for the longest answer time of the
    // records handed over (ImageStruct::timing); a device that stays silent longer has the rest of
    // the upload dropped, as stopUpload does, and the upload fails with noAnswerText.
    // The record that closes a list of key images, pictures or a video (the closing record): the
    // device shows what it was sent.
    ImageStruct getTrailingRecord() const;
    // Uploads the records as one transfer: sigUpdateLogoUploadProgress after each record written,
    // then sigLogoUploaded, or sigLogoUploadError when it cannot finish. A record whose payload
    // exceeds its file limit stops the upload before anything is sent (sigExceededLogoSizeLimit).
    // The device's answers are awaited as for media.
    void insertSettings(const QList<ImageStruct> &records);
    // The error text of an upload whose device stayed silent for longer than its answer time.
    static QString noAnswerText(int answerMs);
    // Drops what is left of a running upload; the device is told (its STOPUPLOAD step), and whoever
    // follows the upload learns that it ended (sigLogoUploadError).
    void stopUpload();
    // Tells the device whether a logo upload runs and whether one was broken off, so that a model that
    // shows its logo right after the upload does not keep a half-sent one.
    void updateUploadLogoState(bool uploading, bool interrupted);
    // The record that closes a settings upload: the device keeps what it was given.
    ImageStruct getUploadFinishedCommand() const;
    void sendTextCommand(const QString &text, bool urgent);
    void sendByteCommand(const QByteArray &data, bool urgent);
    void clearWaitingData();

    void stopOutput();
    void standby();
    void turnOffScreen();
    // Both may be given before the open: the device gets them once it is open.
    // The screen-off time in milliseconds: once that long has passed on an open device with no key
    // event, wake or activity, sigTurnOffTheScreen asks for the screen to be turned off. -1 is activity
    // (the time kept runs again); 0, "follow the system" (-10087) and other negative values end it.
    void setScreenOffTime(int milliseconds);
    void setBrightness(int percent);
    void setBrightness(int percent, bool save);
    void reset();
    // Wakes the device's screen (also before a screensaver picture: the wake send).
    void wake();
    void clearAllKeys();
    // Clears the picture of the key at location.
    void clearKey(quint8 location);
    void refresh();
    void clearWholeScreen();
    void linkUp();
    void calibrationReset();
    void calibrationRestart(int value);
    void leaveKeyMode();
    void profileLoaded();
    void addModeChangedCommand(quint8 mode);
    void sendChangeDirectionCommand(uchar first, uchar second);
    void sendBLEFCommand();

    void setSoftwareUUID(const QString &softwareUUID);
    void setCurrentDeviceUUID(const QString &deviceUUID);
    QString getCurrentDeviceUUID() const;
    int getCurrentConnectMethod() const;
    // The wireless link's state as last reported (sigNearLinkConnectStatus): 1 up, other values down;
    // 1 from each open on, for a device without such a link.
    int getCurrentConnectStatus() const;
    void setSupportAdjustBrightness(bool support);
    void setSupportDisplayLogoAfterUpload(bool support, int delayMs);
    void setSupportGetDeviceVersion(bool support);
    void setIsLampControlDevice(bool lamp);
    void setMaxPacketSubtractLenght(int length);
    void setReportReadData(bool report);
    // Which interface of its device this object drives, as the view opens it; kept, not used here.
    void setInterfaceFlag(bool flag);
    bool getInterfaceFlag() const;
    // Payload bytes per HID output report (the model's packet size); used by the next open.
    void setReportSize(int bytes);
    // The model's packet size; 0 when none was set.
    int getMaxPacket() const;

    int getVendorId() const;
    int getProductId() const;
    QString getSerialNumber() const;
    QString getFirmwareVersion() const;
    // The firmware version with its fields joined by dots ("V2_1_3" and "V2-1 3" read "V2.1.3").
    QString getDottedFirmwareVersion() const;
    int getBrightness() const;

signals:
    void sigWriteThreadHasStarted();
    void sigClosedHidDeviceConnection(const QString &serialNumber);
    void sigClosedHidDeviceConnectionOnError(const QString &serialNumber, const QString &reason);
    void sigHandleKeyEvents(int location, int state);
    void sigReadData(const QByteArray &data);
    void sigRefreshDisplay();
    void sigTurnOffTheScreen();
    void sigPrintLog(const QString &text);
    void sigSoftwareNotification(OVDevice *device, const QString &text);
    void sigTooMuchDataWaitingToBeSent();
    void sigErrorIOPending(const QString &text);
    void sigNearLinkConnectStatus(int status);
    void sigSetUploadProgressMaxSize(int maximum);
    void sigUpdateLogoUploadProgress(int written);
    void sigLogoUploaded();
    void sigLogoUploadError(const QString &text);
    void sigExceededLogoSizeLimit();

private:
    void attachBackend();
    // Hands a list holding media records over as a followed upload.
    bool sendMedia(const QList<ImageStruct> &records);
    // A followed upload of the records starts: their device's answers are awaited from now.
    void beginUpload(const QList<ImageStruct> &records);
    // The device answered the running upload: its next answer is awaited afresh.
    void answered();
    // Ends the running upload, if one runs; false when none did.
    bool takeUploadEnd();
    // A running upload fails with the reason.
    void endUpload(const QString &reason);
    // The device stayed silent for the answer time: the rest is dropped and the upload fails.
    void answerTimedOut();
    void sendStep(OVDeviceStep step, int value = 0, const QByteArray &data = {});
    // Runs the screen-off countdown again from its start while a time is kept and the device is open.
    void restartScreenOffCountdown();

    std::unique_ptr<OVDeviceBackend> m_backend;
    DeviceOpenAddress m_address;
    QString m_softwareUUID;
    QString m_deviceUUID;
    int m_brightness = 100;
    int m_connectStatus = 1;
    int m_maxPacketSubtract = 0;
    int m_reportSize = 0;
    int m_logoDelayMs = 0;
    bool m_supportBrightness = false;
    bool m_supportLogoAfterUpload = false;
    bool m_supportVersion = false;
    bool m_lamp = false;
    bool m_uploading = false;
    // Runs while an upload waits for the device's next answer.
    QTimer m_answerWait;
    bool m_interfaceFlag = true;
    bool m_reportReadData = false;
    // Given while the device was closed: applied as soon as it opens.
    std::optional<int> m_pendingScreenOffTime;
    int m_screenOffMs = 0;
    QTimer m_screenOffCountdown;
    bool m_brightnessPending = false;
};
