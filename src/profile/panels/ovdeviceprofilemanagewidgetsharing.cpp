// The scene-sharing page of the keyboard families and the marketplace id of a model's family.
#include "ovdeviceprofilemanagewidget.h"

#include "devicedatasheet.h"
#include "devicefamilynames.h"
#include "ovhttprequest.h"
#include "utilities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Used both as the request address and as the tag sent with it; the reply handler takes a reply
// only when tag3 equals this string.
const QString deviceListPath = QStringLiteral("/user/productInfo/productDeviceList");

// Device ids go into the page address: digits and commas only.
bool isDeviceIdList(const QString &ids)
{
    // Static, so the pattern is built once. 12,34 passes, 12;34 does not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9,]*$"));
    return pattern.match(ids).hasMatch();
}
}

void OVDeviceProfileManageWidget::getDeviceInfo(const QString &deviceUUID)
{
    // One request per model at a time; the list build asks once per scene button.
    if (deviceInfoRequests.contains(deviceUUID))
        return;
    deviceInfoRequests.insert(deviceUUID);
    const QString family = getDeviceFamilyNames().value(DeviceDatasheet::getOriginType(deviceUUID));
    const QString type = family == QLatin1String("Sibrow") || family == QLatin1String("Tovrin75") ? QStringLiteral("8")
                                                                                                  : QStringLiteral("5");
    auto *request = new OVHttpRequest;
    connect(request, &OVHttpRequest::onHttpRequestReturn, this,
            [this, request, family, deviceUUID](const QString &, const QString &, const QString &tag3, const QString &body) {
                // Cleared before the reply is judged, so that a later call can ask again after a
                // failed reply.
                deviceInfoRequests.remove(deviceUUID);
                // A body that is not a JSON object gives an empty object here; its code then reads
                // as 0 and the reply is dropped.
                const QJsonObject reply = QJsonDocument::fromJson(body.toUtf8()).object();
                if (reply.value(QStringLiteral("code")).toInt() == 200 && tag3 == deviceListPath) {
                    for (const QJsonValue &entry : reply.value(QStringLiteral("data")).toArray()) {
                        const QJsonObject device = entry.toObject();
                        const QString id = device.value(QStringLiteral("id")).toString();
                        // Entries are compared with the family name, but the ids are kept under
                        // the model, which is the key connectShareButton looks up.
                        if (device.value(QStringLiteral("deviceUuid")).toString() == family && isDeviceIdList(id))
                            deviceIdsByModel.insert(deviceUUID, id);
                    }
                }
                request->deleteLater();
            });
    // A panel gone before the reply takes its request along.
    connect(this, &QObject::destroyed, request, &QObject::deleteLater);
    request->postHttpRequest2(Utilities::getUserTokenDecryptECB(), deviceListPath + QStringLiteral("?type=") + type, QString(),
                              deviceListPath, QByteArray(), false);
}

void OVDeviceProfileManageWidget::connectShareButton(const QString &deviceUUID, const QString &defaultIds)
{
    sceneShareButton->setObjectName(QStringLiteral("sceneShareButton"));
    connect(sceneShareButton, &QPushButton::clicked, this, [this, deviceUUID, defaultIds] {
        // Looked up at the click, not when the button is connected: a reply that has come in
        // meanwhile is used, and defaultIds serve until then.
        const QString ids = deviceIdsByModel.contains(deviceUUID) ? deviceIdsByModel.value(deviceUUID) : defaultIds;
        // Encoding turns commas into %2C, so 12,34 goes out as 12%2C34. It covers defaultIds too,
        // which do not pass isDeviceIdList here.
        Utilities::openWebUrl(Utilities::getPortalBaseUrl() + QStringLiteral("/gruvel/scene?deviceIds=")
                              + QString::fromLatin1(QUrl::toPercentEncoding(ids)));
    });
}
