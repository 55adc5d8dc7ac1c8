#include "ovdevicedisplaywidget.h"

#include "utilities.h"

#include <QJsonDocument>
#include <QJsonObject>

// The keyboard's configuration report: "DEVCFG", one byte, then a JSON text padded with zero bytes.

bool OVDeviceDisplayWidget::hasHeader(const QByteArray &data, int)
{
    return data.startsWith("DEVCFG");
}

void OVDeviceDisplayWidget::applyConfigurationReport(const QByteArray &report)
{
    QByteArray text = report.mid(7).trimmed();
    text.removeIf([](char byte) { return byte == '\0'; });
    // A text that does not parse reads as an empty configuration.
    const QJsonObject configuration = QJsonDocument::fromJson(text).object();
    const QJsonObject light = configuration.value(QLatin1String("led_info")).toObject();
    m_ledBrightness = light.value(QLatin1String("brightness")).toInt();
    m_ledMode = light.value(QLatin1String("mode")).toInt();
    m_ledSpeed = light.value(QLatin1String("speed")).toInt();
    Utilities::saveSkinCap(configuration.value(QLatin1String("style")).toInt());
    emit sigUpdateKeycapSkinWidget();
}
