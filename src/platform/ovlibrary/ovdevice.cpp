/*
 * Passes records and steps to the back end of one key-pad and turns the back end's signals into
 * those of OVDevice. The constructors pick the back end and attachBackend() wires it; open() must
 * succeed before anything is sent, though brightness and screen-off time given earlier are kept
 * for it. Uploads share m_uploading and m_answerWait: beginUpload() sets both before the
 * hand-over, answered() restarts the wait, and takeUploadEnd() clears them, so that finishing,
 * failing, stopping and timing out compete for one closing signal.
 */
#include "ovdevice.h"

#include "devicecommandpacket.h"
#include "hiddevicebackend.h"
#include "hidenumeration.h"
#include "ovlibrarylog.h"
#include "recordingsession.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

#include <hidapi.h>

namespace {
// One media record makes the whole list a followed upload; an empty list goes out as ordinary
// records.
bool holdsMedia(const QList<ImageStruct> &records)
{
    return std::any_of(records.cbegin(), records.cend(), [](const ImageStruct &record) { return record.isMedia(); });
}

OVDevice::BackendFactory &backendFactory()
{
    static OVDevice::BackendFactory factory;
    return factory;
}

// A set factory wins over the environment, and its result is taken as it is: if it returns null,
// the device has no back end and open() fails.
std::unique_ptr<OVDeviceBackend> makeBackend()
{
    if (backendFactory())
        return backendFactory()();
    // ORVANE_DEVICE_BACKEND: unset or "hid" for the HID back end; "recording..." for the recording
    // back end, driven and written as recordingsession.h describes.
    if (RecordingSession *session = RecordingSession::instance())
        return session->makeBackend();
    return std::make_unique<HidDeviceBackend>();
}
}

OVDevice::OVDevice(LanguageUtilities *, QObject *parent)
    : QObject(parent)
    , m_backend(makeBackend())
{
    attachBackend();
}

OVDevice::OVDevice(std::unique_ptr<OVDeviceBackend> backend, QObject *parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
    attachBackend();
}

OVDevice::~OVDevice()
{
    close();
}

void OVDevice::setBackendFactory(BackendFactory factory)
{
    backendFactory() = std::move(factory);
}

QJsonArray OVDevice::getAllConnectedDevices()
{
    // Same precedence as makeBackend(): the session's devices are listed only when a device made
    // now would also get the session's back end.
    if (RecordingSession *session = RecordingSession::instance(); session && !backendFactory())
        return session->announcedDevices();
    QJsonArray devices;
    // Zero for vendor and product matches any HID device. The strings are copied into the JSON
    // before the list is freed; a null one becomes empty text.
    hid_device_info *list = HidEnumeration::enumerate(0, 0);
    for (hid_device_info *info = list; info; info = info->next) {
        devices.append(QJsonObject{
            {"VID", info->vendor_id},
            {"PID", info->product_id},
            {"SerialNumber", info->serial_number ? QString::fromWCharArray(info->serial_number) : QString()},
            {"UsagePage", info->usage_page},
            {"Usage", info->usage},
            {"ProductString", info->product_string ? QString::fromWCharArray(info->product_string) : QString()},
            {"InterfaceNumber", info->interface_number},
            {"ManufacturerString",
             info->manufacturer_string ? QString::fromWCharArray(info->manufacturer_string) : QString()},
        });
    }
    HidEnumeration::freeEnumeration(list);
    return devices;
}

void OVDevice::exitLibrary()
{
    hid_exit();
}

void OVDevice::attachBackend()
{
    m_answerWait.setSingleShot(true);
    connect(&m_answerWait, &QTimer::timeout, this, &OVDevice::answerTimedOut);
    m_screenOffCountdown.setSingleShot(true);
    // closedOnError does not stop this countdown, so whether the device is open is asked when the
    // time is up.
    connect(&m_screenOffCountdown, &QTimer::timeout, this, [this] {
        if (isHidDeviceOpen())
            emit sigTurnOffTheScreen();
    });
    if (!m_backend)
        return;
    // The unique_ptr owns the back end; a QObject parent would delete it a second time.
    m_backend->setParent(nullptr);
    // Slots run in the order of connection, so the countdown is restarted before receivers of
    // sigHandleKeyEvents act on the key.
    connect(m_backend.get(), &OVDeviceBackend::keyEvent, this, &OVDevice::restartScreenOffCountdown);
    connect(m_backend.get(), &OVDeviceBackend::keyEvent, this, [this](int code, int state) {
        qCDebug(lcOVLibrary).noquote() << "Key report from" << m_address.serialNumber << "code" << code << "state" << state;
    });
    connect(m_backend.get(), &OVDeviceBackend::keyEvent, this, &OVDevice::sigHandleKeyEvents);
    connect(m_backend.get(), &OVDeviceBackend::linkStatus, this, [this](int status) {
        m_connectStatus = status;
        emit sigNearLinkConnectStatus(status);
    });
    connect(m_backend.get(), &OVDeviceBackend::dataRead, this, [this](const QByteArray &data) {
        if (m_reportReadData)
            emit sigReadData(data);
    });
    connect(m_backend.get(), &OVDeviceBackend::closedOnError, this, [this](const QString &reason) {
        // The upload ends first, so whoever follows it gets sigLogoUploadError before the news
        // that the connection is gone.
        endUpload(reason);
        emit sigClosedHidDeviceConnectionOnError(m_address.serialNumber, reason);
    });
    connect(m_backend.get(), &OVDeviceBackend::uploadProgress, this, [this](int written, int total) {
        // Progress that arrives after a stop or time-out belongs to no upload and is ignored.
        if (!m_uploading)
            return;
        answered();
        emit sigUpdateLogoUploadProgress(written);
        // A receiver of the progress signal may have stopped the upload meanwhile; takeUploadEnd()
        // then returns false and no success follows the error already sent. With a total of 3, the
        // values 1 and 2 leave the upload running and 3 ends it.
        if (written >= total && takeUploadEnd())
            emit sigLogoUploaded();
    });
    connect(m_backend.get(), &OVDeviceBackend::uploadStarted, this, [this](int maximum) {
        if (!m_uploading)
            return;
        answered();
        emit sigSetUploadProgressMaxSize(maximum);
    });
    connect(m_backend.get(), &OVDeviceBackend::uploadExceeded, this, [this] {
        if (takeUploadEnd())
            emit sigExceededLogoSizeLimit();
    });
    connect(m_backend.get(), &OVDeviceBackend::uploadFailed, this, &OVDevice::endUpload);
    connect(m_backend.get(), &OVDeviceBackend::tooMuchDataWaiting, this, &OVDevice::sigTooMuchDataWaitingToBeSent);
}

bool OVDevice::open(int vendorId, int productId, const QString &serialNumber, int usagePage, int usage,
                    int reportId, int connectMethod)
{
    if (!m_backend) {
        emit sigPrintLog(QStringLiteral("No device back end to open %1.").arg(serialNumber));
        return false;
    }
    // Stored before the attempt, so after a failed open the getters and logs name the device last
    // tried. The report size is copied here, which is why setReportSize() has to come first.
    m_address = {vendorId, productId, serialNumber, usagePage, usage, reportId, connectMethod, m_reportSize};
    if (!m_backend->open(m_address)) {
        qCDebug(lcOVLibrary, "Device %04x:%04x %s did not open", vendorId, productId, qUtf8Printable(serialNumber));
        return false;
    }
    qCDebug(lcOVLibrary, "Device %04x:%04x %s opened", vendorId, productId, qUtf8Printable(serialNumber));
    m_connectStatus = 1;
    // Settings made while closed are sent before sigWriteThreadHasStarted, so they precede what
    // its receivers send. A failed open has returned above and leaves them pending for the next
    // try.
    if (m_pendingScreenOffTime)
        m_backend->step(OVDeviceStep::ScreenOffTime, *m_pendingScreenOffTime, {});
    m_pendingScreenOffTime.reset();
    if (m_brightnessPending)
        m_backend->step(OVDeviceStep::Brightness, m_brightness, {});
    m_brightnessPending = false;
    restartScreenOffCountdown();
    emit sigWriteThreadHasStarted();
    return true;
}

bool OVDevice::open(int vendorId, int productId, const QString &serialNumber, bool)
{
    return open(vendorId, productId, serialNumber, 0, 0, 0, 1);
}

void OVDevice::close()
{
    if (!m_backend)
        return;
    // A back end that failed still holds its handle and threads until closed.
    const bool wasOpen = m_backend->isOpen();
    m_screenOffCountdown.stop();
    m_backend->close();
    endUpload(QStringLiteral("the device was closed"));
    // Uses the state from before the close, so a back end that was no longer open gives no closing
    // signal here.
    if (wasOpen) {
        qCDebug(lcOVLibrary).noquote() << "Device" << m_address.serialNumber << "closed";
        emit sigClosedHidDeviceConnection(m_address.serialNumber);
    }
}

bool OVDevice::isHidDeviceOpen() const
{
    return m_backend && m_backend->isOpen();
}

bool OVDevice::isUnsupportedDevice() const
{
    return false;
}

bool OVDevice::sendSingleData(ImageStruct &record, bool)
{
    // A media record takes the upload path, where a closed device also raises sigLogoUploadError;
    // for other records false is the whole answer. True means handed to the back end, not shown by
    // the device.
    if (record.isMedia())
        return sendMedia({record});
    if (!isHidDeviceOpen())
        return false;
    qCDebug(lcOVLibrary).noquote() << "Record of type" << record.type << "at" << record.location << "to"
                                   << m_address.serialNumber << "," << record.payload.size() << "bytes";
    m_backend->submit({record});
    return true;
}

bool OVDevice::offerPicture(const QImage &picture)
{
    return isHidDeviceOpen() && m_backend->takePicture(picture);
}

bool OVDevice::sendDataList(QList<ImageStruct> &records, bool)
{
    if (holdsMedia(records))
        return sendMedia(records);
    if (!isHidDeviceOpen())
        return false;
    qCDebug(lcOVLibrary).noquote() << records.size() << "records to" << m_address.serialNumber;
    m_backend->submit(records);
    return true;
}

bool OVDevice::sendMedia(const QList<ImageStruct> &records)
{
    if (!isHidDeviceOpen()) {
        emit sigLogoUploadError(QStringLiteral("the device is not open"));
        return false;
    }
    // All records are checked before the first is sent: a list whose last payload is too large
    // sends nothing. A payload of exactly the limit passes.
    for (const ImageStruct &record : records) {
        if (record.payload.size() > record.fileLimit()) {
            emit sigExceededLogoSizeLimit();
            return false;
        }
    }
    // Begun before the hand-over, because reports that come while m_uploading is false are
    // dropped, even one raised during submitMedia() itself.
    beginUpload(records);
    m_backend->submitMedia(records);
    return true;
}

ImageStruct OVDevice::getTrailingRecord() const
{
    return ImageStruct::command(DeviceCommandPacket::make("STP"));
}

ImageStruct OVDevice::getUploadFinishedCommand() const
{
    return ImageStruct::command(DeviceCommandPacket::make("UPEND"));
}

// Takes the same steps as sendMedia(), but for records of any type and through submitUpload(). It
// returns nothing, so a refusal is known by its signal alone.
void OVDevice::insertSettings(const QList<ImageStruct> &records)
{
    if (!isHidDeviceOpen()) {
        emit sigLogoUploadError(QStringLiteral("the device is not open"));
        return;
    }
    for (const ImageStruct &record : records) {
        if (record.payload.size() > record.fileLimit()) {
            emit sigExceededLogoSizeLimit();
            return;
        }
    }
    beginUpload(records);
    m_backend->submitUpload(records);
}

void OVDevice::stopUpload()
{
    // Ended first: what the back end reports of the dropped records belongs to no upload.
    if (!takeUploadEnd())
        return;
    sendStep(OVDeviceStep::StopUpload);
    emit sigLogoUploadError(QStringLiteral("the upload was stopped"));
}

// Works like stopUpload(): the upload is ended before the StopUpload step, so that reports on the
// dropped records find none running. The interval is the time beginUpload() chose.
void OVDevice::answerTimedOut()
{
    const int answerMs = m_answerWait.interval();
    if (!takeUploadEnd())
        return;
    qCWarning(lcOVLibrary).noquote() << "Upload to" << m_address.serialNumber << "dropped: no answer for" << answerMs << "ms";
    sendStep(OVDeviceStep::StopUpload);
    emit sigLogoUploadError(noAnswerText(answerMs));
}

QString OVDevice::noAnswerText(int answerMs)
{
    // Three significant digits: 5000 ms reads 5 s and 12500 ms reads 12.5 s.
    return QStringLiteral("the device did not answer within %1 s").arg(QString::number(answerMs / 1000.0, 'g', 3));
}

void OVDevice::beginUpload(const QList<ImageStruct> &records)
{
    // The slowest record sets the wait for every answer: timings of 5000 and 12000 give 12000 ms.
    // With an empty list or no positive timing the default of ImageStruct, 5000 ms, is used, as a
    // wait of 0 would time out at once.
    int answerMs = 0;
    for (const ImageStruct &record : records)
        answerMs = qMax(answerMs, record.timing);
    m_uploading = true;
    m_answerWait.start(answerMs > 0 ? answerMs : ImageStruct().timing);
}

void OVDevice::answered()
{
    // Without an argument the timer starts again with the interval set by beginUpload().
    m_answerWait.start();
}

bool OVDevice::takeUploadEnd()
{
    m_answerWait.stop();
    // Returns the old state and clears it in one go: the first caller gets true and sends the
    // closing signal, later ones get false and stay silent.
    return std::exchange(m_uploading, false);
}

void OVDevice::updateUploadLogoState(bool uploading, bool interrupted)
{
    // Bit 0 says uploading, bit 1 interrupted: a running upload gives 1, one broken off and no
    // longer running gives 2.
    sendStep(OVDeviceStep::LogoState, (uploading ? 1 : 0) | (interrupted ? 2 : 0));
}

void OVDevice::endUpload(const QString &reason)
{
    if (takeUploadEnd())
        emit sigLogoUploadError(reason);
}

void OVDevice::sendTextCommand(const QString &text, bool)
{
    ImageStruct record = ImageStruct::command(text.toUtf8());
    sendSingleData(record, false);
}

void OVDevice::sendByteCommand(const QByteArray &data, bool)
{
    ImageStruct record = ImageStruct::command(data);
    sendSingleData(record, false);
}

// A step for a closed device is dropped without a signal; setBrightness() and setScreenOffTime()
// therefore keep their values for open() themselves.
void OVDevice::sendStep(OVDeviceStep step, int value, const QByteArray &data)
{
    if (isHidDeviceOpen())
        m_backend->step(step, value, data);
}

void OVDevice::clearWaitingData() { sendStep(OVDeviceStep::DiscardWaiting); }
void OVDevice::stopOutput() { sendStep(OVDeviceStep::StopOutput); }
void OVDevice::standby() { sendStep(OVDeviceStep::Standby); }
void OVDevice::turnOffScreen() { sendStep(OVDeviceStep::ScreenOff); }
void OVDevice::setScreenOffTime(int milliseconds)
{
    if (!isHidDeviceOpen())
        m_pendingScreenOffTime = milliseconds;
    sendStep(OVDeviceStep::ScreenOffTime, milliseconds);
    // -1 keeps the stored time and merely starts it afresh. 60000 is stored and counted, while 0
    // and -10087 are stored as 0, which stops the countdown.
    if (milliseconds != -1)
        m_screenOffMs = qMax(0, milliseconds);
    if (m_screenOffMs > 0)
        restartScreenOffCountdown();
    else
        m_screenOffCountdown.stop();
}

void OVDevice::restartScreenOffCountdown()
{
    if (m_screenOffMs > 0 && isHidDeviceOpen())
        m_screenOffCountdown.start(m_screenOffMs);
}

void OVDevice::reset() { sendStep(OVDeviceStep::Reset); }
void OVDevice::wake()
{
    sendStep(OVDeviceStep::Wake);
    restartScreenOffCountdown();
}
void OVDevice::clearAllKeys() { sendStep(OVDeviceStep::ClearAllKeys); }
void OVDevice::clearKey(quint8 location) { sendStep(OVDeviceStep::ClearKey, location); }
void OVDevice::refresh() { sendStep(OVDeviceStep::Refresh); }
void OVDevice::clearWholeScreen() { sendStep(OVDeviceStep::ClearWholeScreen); }
void OVDevice::linkUp() { sendStep(OVDeviceStep::LinkUp); }
void OVDevice::calibrationReset() { sendStep(OVDeviceStep::CalibrationReset); }
void OVDevice::calibrationRestart(int value) { sendStep(OVDeviceStep::CalibrationRestart, value); }
void OVDevice::leaveKeyMode() { sendStep(OVDeviceStep::LeaveKeyMode); }
void OVDevice::profileLoaded() { sendStep(OVDeviceStep::ProfileLoaded); }
void OVDevice::addModeChangedCommand(quint8 mode) { sendStep(OVDeviceStep::ModeChanged, mode); }
void OVDevice::sendBLEFCommand() { sendStep(OVDeviceStep::BLEF); }

void OVDevice::sendChangeDirectionCommand(uchar first, uchar second)
{
    // Two bytes: a brace list would pick the (size, fill) constructor.
    const char bytes[] = {char(first), char(second)};
    // The length is given because the array has no terminator and a byte of 0 is valid data.
    sendStep(OVDeviceStep::ChangeDirection, 0, QByteArray(bytes, 2));
}

void OVDevice::setBrightness(int percent)
{
    setBrightness(percent, false);
}

void OVDevice::setBrightness(int percent, bool save)
{
    // 130 becomes 100 and -5 becomes 0. The value is kept even when the device is closed, and the
    // pending mark makes open() send it.
    m_brightness = qBound(0, percent, 100);
    m_brightnessPending = !isHidDeviceOpen();
    sendStep(OVDeviceStep::Brightness, m_brightness, save ? QByteArray("save") : QByteArray());
}

void OVDevice::setSoftwareUUID(const QString &softwareUUID) { m_softwareUUID = softwareUUID; }
void OVDevice::setCurrentDeviceUUID(const QString &deviceUUID) { m_deviceUUID = deviceUUID; }
QString OVDevice::getCurrentDeviceUUID() const { return m_deviceUUID; }

int OVDevice::getCurrentConnectMethod() const { return m_address.connectMethod; }
int OVDevice::getCurrentConnectStatus() const { return m_connectStatus; }
void OVDevice::setSupportAdjustBrightness(bool support) { m_supportBrightness = support; }
void OVDevice::setSupportGetDeviceVersion(bool support) { m_supportVersion = support; }
void OVDevice::setIsLampControlDevice(bool lamp) { m_lamp = lamp; }
void OVDevice::setMaxPacketSubtractLenght(int length) { m_maxPacketSubtract = length; }
void OVDevice::setReportReadData(bool report) { m_reportReadData = report; }
void OVDevice::setInterfaceFlag(bool flag) { m_interfaceFlag = flag; }
bool OVDevice::getInterfaceFlag() const { return m_interfaceFlag; }
void OVDevice::setReportSize(int bytes) { m_reportSize = bytes; }
int OVDevice::getMaxPacket() const { return m_reportSize; }

void OVDevice::setSupportDisplayLogoAfterUpload(bool support, int delayMs)
{
    m_supportLogoAfterUpload = support;
    m_logoDelayMs = delayMs;
}

int OVDevice::getVendorId() const { return m_address.vendorId; }
int OVDevice::getProductId() const { return m_address.productId; }
int OVDevice::getBrightness() const { return m_brightness; }

QString OVDevice::getSerialNumber() const
{
    // The number the back end reports wins over the one passed to open(), which serves while the
    // back end has none.
    const QString own = m_backend ? m_backend->serialNumber() : QString();
    return own.isEmpty() ? m_address.serialNumber : own;
}

QString OVDevice::getFirmwareVersion() const
{
    return m_backend ? m_backend->firmwareVersion() : QString();
}

QString OVDevice::getDottedFirmwareVersion() const
{
    // A run of separators gives one dot, so V2_-1 reads V2.1; trimming first keeps blanks at the
    // ends from turning into dots.
    static const QRegularExpression separators(QStringLiteral("[_\\-\\s]+"));
    return getFirmwareVersion().trimmed().replace(separators, QStringLiteral("."));
}
