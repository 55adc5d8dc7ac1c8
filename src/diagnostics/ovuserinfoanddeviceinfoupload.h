#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

class OVDevice;
class OVHttpRequest;
class QTimer;

// The usage reporter: whether the user agreed to send usage information ("Privacy/PrivacySecurity
// AgreeState" exactly "Agree"), and the reports of the program's start, run and end and of connected
// devices to the statistics service (<software service>/software/..., /device/add). Nothing is sent
// without the agreement; the machine is named by a hash of its id, never the id itself.
class OVUserInfoAndDeviceInfoUpload : public QObject
{
    Q_OBJECT
public:
    // The program's reporter; made at start-up on the GUI thread.
    static OVUserInfoAndDeviceInfoUpload *instance();
    // The program's reporter's agreement; false before it exists. Safe from any thread.
    static bool agreedAtStart();

    // A reporter with the agreement the settings hold now.
    explicit OVUserInfoAndDeviceInfoUpload(QObject *parent = nullptr);

    bool isAgreeUploadInformation() const;
    // Reports the start; its answer gives the run's record id, which the heartbeat and the other
    // reports need.
    void uploadSoftwareAdd();
    // Reports the end and waits at most 3 s for the answer.
    void uploadSoftwareQuit();
    // Reports a connected device, at most once in 2 s per model and serial number.
    void upLoadDeviceInfo(OVDevice *device);

    // "systemId": the machine id hashed for this program, 32 hexadecimal characters.
    static QString systemId();
    // "0X0003-0X1F2E" for product 0x3 and vendor 0x1F2E.
    static QString pidvid(int productId, int vendorId);
    qint64 softwareRecordId() const;

private:
    void onSoftwareAddReply(const QString &path, const QString &body);
    void heartbeat();
    void post(const QString &path, const QJsonObject &body);

    static std::atomic<bool> s_agreed;

    qint64 m_softwareRecordId = -1;
    QPointer<OVHttpRequest> m_request;
    bool m_agreed = false;
    bool m_addReplyFailed = false;
    QHash<QString, qint64> m_lastDeviceReport;
};
