#include "inspectorconnectline.h"

#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QJsonDocument>

namespace {
QString quotable(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))
        .replace(QLatin1Char('\''), QLatin1String("\\u0027"));
}
}

QString InspectorConnectLine::functionName(const QString &actionUUID, const QJsonObject &manifest)
{
    if (actionUUID == QLatin1String("com.vmix.shortcuts.shortcut"))
        return QStringLiteral("connectSocket");
    return manifest.value(QStringLiteral("APIVersion")).toString().isEmpty()
               ? QStringLiteral("connectOstrenQuilbarSocket")
               : QStringLiteral("connectCalvexOVSocket");
}

QString InspectorConnectLine::compose(const QString &function, quint16 port, const QString &context,
                                      const QJsonObject &registration, const QJsonObject &action)
{
    QString line = QStringLiteral("%1('%2','%3','%4','%5','%6')")
                       .arg(function, QString::number(port), context, QStringLiteral("registerPropertyInspector"),
                            quotable(registration), quotable(action));
    return line.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

QJsonObject InspectorConnectLine::actionInformation(OVActionCanvasLabel *key)
{
    const QString model = key->getCurrentDeviceUUID();
    QString device = Utilities::getDeviceInfo(model, key->getThisSerialNumber()).value(QStringLiteral("id")).toString();
    if (device.isEmpty())
        device = model;
    const QPoint place = Utilities::getCoordinatesByLocation(Utilities::getCurrentDevice(), key->getLocation());
    const QJsonObject payload{{QStringLiteral("controller"), key->getController()},
                              {QStringLiteral("coordinates"),
                               QJsonObject{{QStringLiteral("column"), place.x()}, {QStringLiteral("row"), place.y()}}},
                              {QStringLiteral("isInMultiAction"), key->isInMultiAction()},
                              {QStringLiteral("settings"), key->getSettings(-2)},
                              {QStringLiteral("state"), key->getState(-2)}};
    return QJsonObject{{QStringLiteral("action"), key->getActionUUID()},
                       {QStringLiteral("context"), key->getContext()},
                       {QStringLiteral("device"), device},
                       {QStringLiteral("payload"), payload}};
}
