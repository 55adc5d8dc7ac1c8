#include "ovuserinfoanddeviceinfoupload.h"

#include "configfile.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovhttprequest.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QSysInfo>
#include <QTimer>

#include <utility>

std::atomic<bool> OVUserInfoAndDeviceInfoUpload::s_agreed{false};

namespace {
constexpr int heartbeatMs = 3360000;
constexpr int quitWaitMs = 3000;
constexpr qint64 deviceReportGapMs = 1999;
// The application's key for the machine id: the same machine gives this program its own id.
const QByteArray applicationKey = QByteArrayLiteral("Verrow/Orvane usage report");

QString platformName()
{
    const QString type = QSysInfo::productType();
    return type == QLatin1String("macos") ? QStringLiteral("mac") : type;
}

qint64 decimalText(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong(nullptr, 10) : 0;
}
}

OVUserInfoAndDeviceInfoUpload *OVUserInfoAndDeviceInfoUpload::instance()
{
    static OVUserInfoAndDeviceInfoUpload *reporter = [] {
        auto *made = new OVUserInfoAndDeviceInfoUpload;
        s_agreed.store(made->isAgreeUploadInformation());
        return made;
    }();
    return reporter;
}

bool OVUserInfoAndDeviceInfoUpload::agreedAtStart()
{
    return s_agreed.load();
}

OVUserInfoAndDeviceInfoUpload::OVUserInfoAndDeviceInfoUpload(QObject *parent)
    : QObject(parent)
    , m_request(new OVHttpRequest(this))
{
    m_agreed = ConfigFile::value("Privacy/PrivacySecurityAgreeState", QString()).toString() == QLatin1String("Agree");
}

bool OVUserInfoAndDeviceInfoUpload::isAgreeUploadInformation() const
{
    return m_agreed;
}

qint64 OVUserInfoAndDeviceInfoUpload::softwareRecordId() const
{
    return m_softwareRecordId;
}

QString OVUserInfoAndDeviceInfoUpload::systemId()
{
    const QByteArray machine = Utilities::getOSUniqueID().toLatin1();
    if (machine.isEmpty())
        return {};
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(applicationKey, machine, QCryptographicHash::Sha256).toHex().left(32));
}

QString OVUserInfoAndDeviceInfoUpload::pidvid(int productId, int vendorId)
{
    const auto hex = [](int value) { return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("%1-%2").arg(hex(productId), hex(vendorId));
}

void OVUserInfoAndDeviceInfoUpload::post(const QString &path, const QJsonObject &body)
{
    if (m_request)
        m_request->postHttpRequest4(Utilities::getSoftwareServiceBaseUrl(), path,
                                    QJsonDocument(body).toJson(QJsonDocument::Compact), QString(), QString());
}

void OVUserInfoAndDeviceInfoUpload::uploadSoftwareAdd()
{
    if (!m_agreed)
        return;
    QJsonObject body{{"name", OVCoreConfiguration::getSoftwareName()},
                     {"version", Utilities::getSoftwareVersion()},
                     {"systemId", systemId()},
                     {"platform", platformName()}};
    const qint64 ipId = Utilities::getIpid();
    if (ipId > 0)
        body.insert("ipId", ipId);
    post(QStringLiteral("/software/add"), body);
    connect(m_request, &OVHttpRequest::onHttpRequestReturnError, this,
            [this](const QString &path) { m_addReplyFailed = path == QLatin1String("/software/add"); });
    connect(m_request, &OVHttpRequest::onHttpRequestReturn, this,
            [this](const QString &path, const QString &, const QString &, const QString &reply) {
                onSoftwareAddReply(path, reply);
            });
    auto *timer = new QTimer(this);
    timer->setInterval(heartbeatMs);
    connect(timer, &QTimer::timeout, this, &OVUserInfoAndDeviceInfoUpload::heartbeat);
    timer->start();
}

void OVUserInfoAndDeviceInfoUpload::onSoftwareAddReply(const QString &path, const QString &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
    const QJsonObject reply = document.object();
    if (path != QLatin1String("/software/add"))
        return;
    const bool failed = std::exchange(m_addReplyFailed, false);
    // No answer at all (the network failed): the stored ipId stays.
    if (failed && !document.isObject())
        return;
    if (reply.value("code").toInt() != 200) {
        Utilities::saveIpid(0);
        return;
    }
    const QJsonObject data = reply.value("data").toObject();
    Utilities::saveIpid(decimalText(data.value("ipId")));
    if (m_softwareRecordId == -1)
        m_softwareRecordId = decimalText(data.value("id"));
}

void OVUserInfoAndDeviceInfoUpload::heartbeat()
{
    if (m_softwareRecordId > 0)
        post(QStringLiteral("/software/update"), {{"id", QString::number(m_softwareRecordId)}});
}

void OVUserInfoAndDeviceInfoUpload::uploadSoftwareQuit()
{
    if (!m_agreed || m_softwareRecordId <= 0 || !m_request)
        return;
    post(QStringLiteral("/software/software/stop"), {{"id", QString::number(m_softwareRecordId)}});
    QEventLoop loop;
    connect(m_request, &OVHttpRequest::onHttpRequestReturn, &loop, &QEventLoop::quit);
    connect(m_request, &OVHttpRequest::onHttpRequestReturnError, &loop, &QEventLoop::quit);
    QTimer::singleShot(quitWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void OVUserInfoAndDeviceInfoUpload::upLoadDeviceInfo(OVDevice *device)
{
    if (!device || !m_agreed)
        return;
    const QString model = device->getCurrentDeviceUUID();
    const QString serialNumber = device->getSerialNumber();
    const QString key = model + "_" + serialNumber;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto last = m_lastDeviceReport.constFind(key);
    if (last != m_lastDeviceReport.constEnd() && now - *last <= deviceReportGapMs)
        return;
    m_lastDeviceReport.insert(key, now);
    if (m_softwareRecordId <= 0)
        return;
    const QString system = systemId();
    const QString pair = pidvid(device->getProductId(), device->getVendorId());
    post(QStringLiteral("/device/add"),
         {{"softwareId", QString::number(m_softwareRecordId)},
          {"softwareName", OVCoreConfiguration::getSoftwareName()},
          {"systemId", system},
          {"pidvid", pair},
          {"version", device->getFirmwareVersion()},
          {"name", OVCoreConfiguration::getDeviceInfoName(model)},
          {"unique", serialNumber.isEmpty() ? "0" : "1"},
          {"serialNumber", serialNumber.isEmpty() ? system + "-" + pair : serialNumber}});
}
